/*
 * Shows the model's printers and bins in two combo boxes and passes the user's picks back to the
 * model through Guarded. A change in the model returns through its OnChange, which refills the
 * combos before the owner is told, so the owner finds them up to date. While ShowModel fills them,
 * showing_ holds back the pick handlers. Properties edits a copy of the device mode and hands it
 * back to the model at the end.
 */
#include "app/print/setup/qt/printerpanel.h"

#include <QComboBox>
#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/printer/qt/printerslibrary.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/setup/printerpanellayout.h"

namespace {

constexpr char kPropertiesCaption[] = "Properties";

}  // namespace

TPrinterPanel::TPrinterPanel(TKBPrinter& printer, QWidget* parent)
    : QGroupBox(parent),
      model_(printer),
      printerCombo_(new QComboBox(this)),
      binCombo_(new QComboBox(this)),
      button_(new QPushButton(kPropertiesCaption, this)) {
  model_.OnChange = [this] {
    ShowModel();
    if (OnChange) OnChange(*this);
  };
  connect(printerCombo_, &QComboBox::activated, this, [this](int index) {
    if (!showing_ && index >= 0) Guarded([this, index] { model_.SelectPrinter(index); });
  });
  connect(binCombo_, &QComboBox::activated, this, [this](int index) {
    if (!showing_) Guarded([this, index] { model_.SelectBin(index); });
  });
  connect(button_, &QPushButton::clicked, this, [this] { Guarded([this] { EditProperties(); }); });
  LoadPrinters();
  resize(kPanelMinWidth, kPanelDefaultHeight);
  // Arrives at changeEvent, so the model starts out disabled together with the widget.
  setEnabled(false);
  Realign();
}

void TPrinterPanel::Guarded(const std::function<void()>& work) {
  if (GuardHandler) return GuardHandler(work);
  RunGuarded(work, [this](const QString& message) { QMessageBox::warning(this, title(), message); });
}

void TPrinterPanel::LoadPrinters() {
  const QSignalBlocker blocker(printerCombo_);
  printerCombo_->clear();
  for (const std::string& entry : model_.Entries()) printerCombo_->addItem(Utf8Text(entry));
  // QComboBox selects the first item added to an empty list; this undoes it, so no printer looks
  // chosen until ShowModel sets the model's selection.
  printerCombo_->setCurrentIndex(-1);
}

void TPrinterPanel::SetPrinterInfo(const std::string& name, const std::string& devMode) {
  model_.SetPrinterInfo(name, devMode);
  // Only ever disables: with a device mode present, enabling the panel is left to the owner.
  if (!model_.DevMode()) setEnabled(false);
  ShowModel();
}

void TPrinterPanel::RefreshPrinters() {
  LoadPrinters();
  model_.RefreshPrinters();
  ShowModel();
}

// The combos show the model's choices; the bin combo is usable only with bins.
void TPrinterPanel::ShowModel() {
  showing_ = true;
  printerCombo_->setCurrentIndex(model_.PrinterSelection());
  binCombo_->clear();
  for (const TPaperBin& bin : model_.Bins()) binCombo_->addItem(Utf8Text(bin.Name), bin.Number);
  binCombo_->setCurrentIndex(model_.BinSelection());
  binCombo_->setEnabled(model_.BinsEnabled());
  showing_ = false;
}

void TPrinterPanel::changeEvent(QEvent* event) {
  // Qt also sends this when a parent is enabled or disabled, so the model follows the effective
  // state. It must be told before BinsEnabled is asked.
  if (event->type() == QEvent::EnabledChange) {
    model_.SetEnabled(isEnabled());
    binCombo_->setEnabled(model_.BinsEnabled());
  }
  QGroupBox::changeEvent(event);
}

void TPrinterPanel::SetShowBorder(bool show) {
  showBorder_ = show;
  Realign();
  update();
}

void TPrinterPanel::SetShowButton(bool show) {
  showButton_ = show;
  button_->setVisible(show);
  Realign();
}

void TPrinterPanel::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  Realign();
}

void TPrinterPanel::Realign() {
  // An empty title would measure no height, so a digit stands in for it. A caption 15 pixels high
  // gives a half of 7.
  const QString caption = title().isEmpty() ? QStringLiteral("0") : title();
  const int captionHalf = showBorder_ ? fontMetrics().boundingRect(caption).height() / 2 : 0;
  const TPrinterPanelLayout layout =
      LayOutPrinterPanel(width(), height(), binCombo_->sizeHint().height(), captionHalf, showBorder_, showButton_);
  setMinimumSize(kPanelMinWidth, layout.MinHeight);
  const auto place = [](QWidget* widget, const TPanelRect& rect) {
    widget->setGeometry(rect.Left, rect.Top, rect.Width, rect.Height);
  };
  if (showButton_) place(button_, layout.Button);
  place(binCombo_, layout.BinCombo);
  place(printerCombo_, layout.PrinterCombo);
}

void TPrinterPanel::paintEvent(QPaintEvent* event) {
  if (showBorder_) {
    QGroupBox::paintEvent(event);
    return;
  }
  // Without the border only the background is filled, as the group box's own painting would draw
  // its frame and title.
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
}

// The page set-up of the chosen printer, on a printer made from the panel's
// device mode and the owner's margins, read back into both.
void TPrinterPanel::EditProperties() {
  if (!model_.DevMode() || !model_.SelectChosenPrinter()) return;
  // A copy: the edits below reach the model only through TakeEditedDevMode, so the early return
  // leaves its mode as it was.
  TDeviceMode mode = *model_.DevMode();
  printers::IPrinters* library = printers::LoadedPrinters();
  if (library == nullptr) return;
  const QPageLayout shown = PageLayoutFor(mode, PageMargins ? PageMargins() : QMarginsF());
  const QPageLayout edited = library->EditPageLayout(printerCombo_->currentText(), shown, mode.Copies, this);
  SetDeviceModeLayout(mode, edited);
  // No cancelled result is told apart here: whatever layout comes back is applied, its margins to
  // the owner in millimetres and its mode to the model.
  if (OnPageMarginsEdited) OnPageMarginsEdited(edited.margins(QPageLayout::Millimeter));
  model_.TakeEditedDevMode(mode);
}
