/*
 * Edits an adding-tape worksheet in a dialog and gives a copy of the result back. The worksheet
 * widget's model is the shared state: the check boxes, the decimals and the total label are
 * refreshed from it, and the model's callbacks report changes back to the dialog. The decimals are
 * shown twice, in a line edit and in a spin box reduced to its arrows, and each handler keeps both
 * in step with the model. ShowFieldTape moves the worksheet in, runs the dialog and puts a sheet
 * back.
 */
#include "app/fields/qt/dlgtape.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/fields/qt/popupnearfield.h"
#include "app/fields/qt/returnkey.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
#include "app/lib/text/qt/screentext.h"

namespace {

constexpr int kClientWidth = 282, kClientHeight = 264;
constexpr int kMinimumWidth = 290, kMinimumHeight = 274;
constexpr int kPanelHeight = 74;
constexpr int kUpDownWidth = 18;
constexpr char kDefaultCaption[] = "Tape";

}  // namespace

TDlgSCForm::TDlgSCForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(ScreenText(kDefaultCaption));
  resize(kClientWidth, kClientHeight);

  worksheet_ = new TKBSpreadCalcWidget(this);
  TKBSpreadCalc& model = worksheet_->Model();
  // Clears just the automatic decimal option; the model's other options stay as they are.
  worksheet_->SetOptions(static_cast<TKBSpreadCalcOptions>(model.Options() & ~ScOpt(scoAutoDecimal)));
  model.OnShowDescriptionChanged = [this] { FollowWorksheet(); };
  // The queued call closes the dialog from the event loop, after the model has returned from the
  // code that reported the total.
  model.OnTotal = [this] { QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection); };

  descriptions_ = new QCheckBox(QStringLiteral("&Descriptions"), this);
  post_ = new QCheckBox(QStringLiteral("&Post"), this);
  post_->setChecked(true);
  auto* label = new QLabel(QStringLiteral("Decimal&s"), this);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit1_ = new QLineEdit(QStringLiteral("2"), this);
  edit1_->setInputMask(QStringLiteral("9"));  // one digit, required
  edit1_->setMaxLength(1);
  label->setBuddy(edit1_);
  spin_ = new QSpinBox(this);
  spin_->setRange(0, TKBSpreadCalcData::kMaxDecimals);
  spin_->setValue(2);
  spin_->setWrapping(false);
  spin_->setFixedWidth(kUpDownWidth);  // its arrows only: the digit shows in Edit1
  // The least a line edit needs for a character in the style's frame.
  edit1_->setFixedWidth(edit1_->minimumSizeHint().width());
  carryForwardDescriptions_ = new QCheckBox(QStringLiteral("Carry-forward descriptions"), this);
  runningTotal_ = new QLabel(this);
  runningTotal_->setObjectName(QStringLiteral("RunningTotal"));
  runningTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  runningTotal_->setContentsMargins(4, 2, 4, 0);
  QPalette totalPalette = runningTotal_->palette();
  totalPalette.setColor(QPalette::WindowText, worksheet_->TotalColor);
  runningTotal_->setPalette(totalPalette);
  model.OnFiguresChanged = [this] { ShowRunningTotal(); };
  auto* ok = new QPushButton(QStringLiteral("O&k"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  clearButton_ = new QPushButton(QStringLiteral("&Clear"), this);
  // None of the three is a default button, so a plain Enter in the tape does not press one of
  // them.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  clearButton_->setAutoDefault(false);

  connect(spin_, &QSpinBox::valueChanged, this, &TDlgSCForm::DecimalPlacesSpinClick);
  connect(edit1_, &QLineEdit::editingFinished, this, &TDlgSCForm::Edit1Change);
  // clicked answers the user and not setChecked, so FollowWorksheet can set the boxes without
  // running this handler.
  connect(descriptions_, &QCheckBox::clicked, this, &TDlgSCForm::DescriptionsClick);
  connect(carryForwardDescriptions_, &QCheckBox::clicked, this, &TDlgSCForm::DescriptionsClick);
  connect(post_, &QCheckBox::clicked, this, &TDlgSCForm::FocusWorksheet);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(clearButton_, &QPushButton::clicked, this, [this] {
    worksheet_->Model().Clear();
    FocusWorksheet();
  });

  // Three rows: the tape's settings, the carry-forward box, the buttons.
  // At least its usual height, more where the desktop's font needs it.
  auto* panel = new QWidget(this);
  panel->setMinimumHeight(kPanelHeight);
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* settings = new QHBoxLayout;
  settings->addWidget(descriptions_);
  settings->addWidget(post_);
  settings->addStretch(1);
  settings->addWidget(label);
  settings->addWidget(edit1_);
  settings->addWidget(spin_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(clearButton_);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(2);
  rows->addLayout(settings);
  rows->addWidget(carryForwardDescriptions_);
  rows->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(worksheet_, 1);
  layout->addWidget(runningTotal_);  // under the tape, where an adding machine shows it
  layout->addWidget(panel);
  // Never smaller than what the controls need in the desktop's font.
  setMinimumSize(QSize(kMinimumWidth, kMinimumHeight).expandedTo(layout->totalMinimumSize()));
  // Installed on the application to catch keys whichever control has the focus; eventFilter must
  // therefore sort out keys meant for other windows.
  qApp->installEventFilter(this);
  FollowWorksheet();
  ShowRunningTotal();
  worksheet_->setFocus();
}

// The label goes before the tape: the tape stops reporting to it.
TDlgSCForm::~TDlgSCForm() { worksheet_->Model().OnFiguresChanged = nullptr; }

// Takes ownership and hands it to the widget, then refreshes every control that shows something of
// the sheet.
void TDlgSCForm::SetWorksheet(std::unique_ptr<TKBSpreadCalcData> worksheet) {
  worksheet_->SetData(std::move(worksheet));
  FollowWorksheet();
  ShowRunningTotal();
}

std::unique_ptr<TKBSpreadCalcData> TDlgSCForm::Worksheet() const {
  TKBSpreadCalc& model = worksheet_->Model();
  // An open cell editor is ended before the copy is made, so the clone is not taken in the middle
  // of an edit.
  if (model.EditorShown()) model.EndEdit();
  std::unique_ptr<TKBSpreadCalcData> sheet = model.Data().Clone(false);
  const std::uint8_t carry = TKBSpreadCalcData::kCarryForwardDescriptions;
  // The carry-forward box is written into the returned copy here, not into the model when it is
  // clicked.
  sheet->Settings = static_cast<std::uint8_t>(carryForwardDescriptions_->isChecked() ? sheet->Settings | carry
                                                                                     : sheet->Settings & ~carry);
  return sheet;
}

// The description boxes and the decimals show the worksheet's.
void TDlgSCForm::FollowWorksheet() {
  TKBSpreadCalc& model = worksheet_->Model();
  descriptions_->setChecked(model.ShowDescription());
  carryForwardDescriptions_->setEnabled(model.ShowDescription());
  carryForwardDescriptions_->setChecked(model.Data().CarryForwardDescriptions());
  // Without the blocker the new value would run DecimalPlacesSpinClick, which would write the
  // decimals back into the model being read.
  const QSignalBlocker blocker(spin_);
  spin_->setValue(model.Decimals());
  edit1_->setText(QString::number(model.Decimals()));
}

void TDlgSCForm::DecimalPlacesSpinClick(int position) {
  // The model is set first, since the repaint and the running total below depend on its decimals.
  worksheet_->Model().SetDecimals(position);
  edit1_->setText(QString::number(position));
  worksheet_->update();
  ShowRunningTotal();
}

void TDlgSCForm::Edit1Change() {
  bool isNumber = false;
  const int typed = edit1_->text().trimmed().toInt(&isNumber);
  // Text that is no number falls back to the spin box's value. With a maximum of 4, a typed 7
  // becomes 4.
  const int decimals = std::clamp(isNumber ? typed : spin_->value(), 0, int{TKBSpreadCalcData::kMaxDecimals});
  worksheet_->Model().SetDecimals(decimals);
  {
    // This handler does the whole update itself, so the spin box must not start its own handler as
    // well.
    const QSignalBlocker blocker(spin_);
    spin_->setValue(decimals);
  }
  // Text that is already right is not set again, which would move the caret.
  if (edit1_->text() != QString::number(decimals)) edit1_->setText(QString::number(decimals));
  worksheet_->update();
  ShowRunningTotal();
}

void TDlgSCForm::DescriptionsClick() {
  worksheet_->SetShowDescription(descriptions_->isChecked());
  carryForwardDescriptions_->setEnabled(descriptions_->isChecked());
  // While the dialog is not yet shown, or is disabled, the focus stays where it is.
  if (isVisible() && isEnabled()) FocusWorksheet();
}

void TDlgSCForm::FocusWorksheet() { worksheet_->setFocus(); }

void TDlgSCForm::ShowRunningTotal() {
  const std::string total = worksheet_->Model().RunningTotalText();
  runningTotal_->setText(QStringLiteral("Total: ") + ScreenText(total));
}

// The dialog sees its keys before its controls: Ctrl+Enter closes it with
// OK, Escape with Cancel.
bool TDlgSCForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The application filter also sees keys of other windows and of objects that are not widgets;
    // both pass on untouched.
    if (widget != nullptr && widget->window() == this) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsReturnKey(key->key()) && (key->modifiers() & Qt::ControlModifier)) {
        accept();
        return true;
      }
      // Taken here before the focused control can use Escape for itself.
      if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowFieldTape(IKBViewer* viewer, bool showDescription, const std::string& caption) {
  ShowFieldTape(viewer, showDescription, caption, [](TTapeContents& contents) {
    TDlgSCForm dialog;
    // An empty caption keeps the "Tape" title set by the constructor.
    if (!contents.Caption.empty()) dialog.setWindowTitle(ScreenText(contents.Caption));
    // The move leaves contents.Worksheet null until the dialog's copy replaces it below.
    dialog.SetWorksheet(std::move(contents.Worksheet));
    dialog.Post()->setChecked(contents.Post);
    PlaceBesideField(dialog, contents.FieldRect);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Done after Cancel too, so the worksheet is filled again in either case; the driver drops the
    // contents when the answer is false.
    contents.Worksheet = dialog.Worksheet();
    contents.Post = dialog.Post()->isChecked();
    return confirmed;
  });
}
