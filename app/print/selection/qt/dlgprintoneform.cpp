/*
 * Lets the user choose printer, pages and copies for one form. The constructor builds the
 * controls, and an event filter on them records the modifier keys of the latest mouse or key
 * press. Once the dialog is accepted, the caller uses Fill to put pages, copies and field codes
 * into its request. The printer and the collate check are not part of Fill and are read
 * separately.
 */
#include "app/print/selection/qt/dlgprintoneform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/lib/printer/devicemode.h"
#include "app/lib/printer/kbprinter.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/selection/oneformprint.h"
#include "app/viewer/frames/fieldviewer.h"

namespace {

// The value is set before BuildControls connects the change signal, so that filling the box does
// not switch the choice from Entire Form to Pages.
QSpinBox* PageBox(QWidget* parent, const char* name) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(kOneFormFirstPage, kOneFormLastPage);
  box->setValue(kOneFormFirstPage);
  return box;
}

}  // namespace

// The printer is used only while the controls are built and no reference to it is kept, so the
// list does not follow later changes.
TDlgPrintOneForm::TDlgPrintOneForm(QWidget* owner, TKBPrinter& printer) : QDialog(owner) {
  setWindowTitle(kPrintOneFormCaption);
  BuildControls(printer);
}

void TDlgPrintOneForm::BuildControls(TKBPrinter& printer) {
  auto* layout = new QVBoxLayout(this);

  auto* printerBox = new QGroupBox("Printer", this);
  auto* printerLayout = new QFormLayout(printerBox);
  printers_ = new QComboBox(printerBox);
  printers_->setObjectName("Printers");
  // Added in the order of the printer list, with none left out, so that a row number is also the
  // printer's index there. ChosenPrinter and the preselection below depend on this.
  for (const TPrinterDevice& device : printer.Printers()) printers_->addItem(ScreenText(device.EntryText()));
  try {
    printers_->setCurrentIndex(printer.PrinterIndex());
  } catch (const EPrinter&) {
    // No default printer: the list starts without a choice.
  }
  printerLayout->addRow("&Name:", printers_);
  layout->addWidget(printerBox);

  auto* range = new QGroupBox("Print range", this);
  auto* rangeLayout = new QGridLayout(range);
  // Both radio buttons have the group box as parent, which makes Qt treat them as exclusive:
  // checking Pages when a page number changes also unchecks Entire Form.
  entireForm_ = new QRadioButton("&Entire Form", range);
  entireForm_->setObjectName("EntireForm");
  entireForm_->setChecked(true);
  pages_ = new QRadioButton("Pa&ges", range);
  pages_->setObjectName("Pages");
  fromPage_ = PageBox(range, "FromPage");
  toPage_ = PageBox(range, "ToPage");
  rangeLayout->addWidget(entireForm_, 0, 0, 1, 5);
  rangeLayout->addWidget(pages_, 1, 0);
  auto* from = new QLabel("&from:", range);
  from->setBuddy(fromPage_);
  auto* to = new QLabel("&to:", range);
  to->setBuddy(toPage_);
  rangeLayout->addWidget(from, 1, 1);
  rangeLayout->addWidget(fromPage_, 1, 2);
  rangeLayout->addWidget(to, 1, 3);
  rangeLayout->addWidget(toPage_, 1, 4);
  layout->addWidget(range);

  auto* copiesBox = new QGroupBox("Copies", this);
  auto* copiesLayout = new QFormLayout(copiesBox);
  copies_ = new QSpinBox(copiesBox);
  copies_->setObjectName("Copies");
  copies_->setRange(1, kMaxCopies);
  collate_ = new QCheckBox("C&ollate", copiesBox);
  collate_->setObjectName("Collate");
  collate_->setChecked(true);
  copiesLayout->addRow("Number of &copies:", copies_);
  copiesLayout->addRow(collate_);
  layout->addWidget(copiesBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Choosing a page picks the page range.
  for (QSpinBox* box : {fromPage_, toPage_})
    connect(box, &QSpinBox::valueChanged, this, [this] { pages_->setChecked(true); });
  // The keys held when the dialog is confirmed, by click or by key.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Runs before the watched control gets the event, so held_ is up to date when a click or key leads
// to accept. Events are only looked at and go on as usual. The filter is installed once, at the
// end of BuildControls, so a control added after that would not be watched.
bool TDlgPrintOneForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)
    held_ = static_cast<QMouseEvent*>(event)->modifiers();
  else if (event->type() == QEvent::KeyPress) held_ = static_cast<QKeyEvent*>(event)->modifiers();
  return QDialog::eventFilter(watched, event);
}

void TDlgPrintOneForm::Fill(TFormPrintRequest& request) const {
  if (pages_->isChecked()) {
    // The boxes count pages from 1 and the request from 0: pages 2 to 5 are stored as 1 to 4.
    request.PageFrom = static_cast<std::int16_t>(fromPage_->value() - 1);
    request.PageTo = static_cast<std::int16_t>(toPage_->value() - 1);
  } else {
    request.PageFrom = 0;
    // One more than the highest page the boxes can give, which is stored as kOneFormLastPage less
    // one.
    request.PageTo = kOneFormLastPage;
  }
  request.Copies = static_cast<std::int16_t>(copies_->value());
  // Shift and Ctrl held at the command or at confirming print the field codes.
  const std::uint8_t held = FieldCodeOptionFor((held_ & Qt::ShiftModifier) != 0, (held_ & Qt::ControlModifier) != 0);
  // Written only when both keys were held, so that an option the request already carries from the
  // command is not cleared by confirming without them.
  if (held != fcoNone) request.FieldCodeOption = held;
}

int TDlgPrintOneForm::ChosenPrinter() const { return printers_->currentIndex(); }
