/*
 * Connects the monitor dialog's widgets to a TMonitorEditor, which holds the actual state. User
 * input goes into the editor first, and ShowState then writes the editor's state back to the
 * widgets, with showing_ set so that the signals this causes are not taken for input. The form set
 * adapter at the end lets the editor check formulas and fetch default monitors.
 */
#include "app/shell/statusbar/qt/dlgmonitor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/lib/text/qt/screentext.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbformset.h"

namespace {

constexpr int kMinimumWidth = 420;
constexpr int kMinimumHeight = 221;
const QColor kFormulaErrorColour(255, 0, 0);

QGroupBox* Group(const char* caption, QWidget* content, QWidget* parent) {
  auto* group = new QGroupBox(ScreenText(caption), parent);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(content);
  return group;
}

}  // namespace

TDlgCustomMonitor::TDlgCustomMonitor(IMonitorModule* module, std::int32_t position, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Monitor"));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  editor_.SetModule(module);
  editor_.SetPosition(position);

  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("cbxMonitorType"));
  // Items are added in table order, so the editor's SelectedEntry serves directly as the combo box
  // index; the identifier travels along as item data.
  for (const auto& [id, text] : kMonitorTypeEntries) type_->addItem(ScreenText(text), id);
  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("DescriptionEdit"));
  formula_ = new QLineEdit(this);
  formula_->setObjectName(QStringLiteral("FormulaEdit"));
  descriptionGroup_ = Group("Description", description_, this);
  formulaGroup_ = Group("Formula", formula_, this);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // With ResetRole a click emits neither accepted nor rejected, so the dialog stays open after
  // Default or Clear.
  QPushButton* defaults = buttons->addButton(QStringLiteral("&Default"), QDialogButtonBox::ResetRole);
  QPushButton* clear = buttons->addButton(QStringLiteral("&Clear"), QDialogButtonBox::ResetRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Group("Monitor Type", type_, this));
  layout->addWidget(descriptionGroup_);
  layout->addWidget(formulaGroup_);
  layout->addWidget(buttons);

  QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QObject::connect(defaults, &QPushButton::clicked, this, [this] { Default(); });
  QObject::connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
  QObject::connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The index is -1 when the combo box has no selection, and there is no identifier to read
    // then.
    if (showing_ || index < 0) return;
    editor_.SetMonitorType(static_cast<std::uint8_t>(type_->itemData(index).toInt()));
    ShowState();
  });
  // textEdited is not emitted by setText, so this handler needs no showing_ check; textChanged
  // below is emitted by it and does.
  QObject::connect(description_, &QLineEdit::textEdited, this,
                   [this](const QString& text) { editor_.SetDescription(Cp1252Text(text)); });
  QObject::connect(formula_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (showing_) return;
    editor_.SetFormula(Cp1252Text(text));
    ShowState();
  });
  ShowState();
  description_->setFocus();
}

void TDlgCustomMonitor::Load(const TMonitorItem* monitor) {
  editor_.Load(monitor);
  ShowState();
}

void TDlgCustomMonitor::Default() {
  editor_.Default();
  ShowState();
}

void TDlgCustomMonitor::Clear() {
  editor_.Clear();
  ShowState();
}

void TDlgCustomMonitor::ShowState() {
  showing_ = true;
  type_->setCurrentIndex(static_cast<int>(editor_.SelectedEntry()));
  description_->setText(ScreenText(editor_.Description()));
  // Rewriting the text would move the cursor to the end at each key typed, so it is set only when
  // it differs. The comparison is made in Cp1252, the form in which the editor received it.
  if (Cp1252Text(formula_->text()) != editor_.Formula()) formula_->setText(ScreenText(editor_.Formula()));
  descriptionGroup_->setEnabled(editor_.FormulaEnabled());
  formulaGroup_->setEnabled(editor_.FormulaEnabled());
  // The colour is set both ways, so that a corrected formula turns black again.
  QPalette palette = formula_->palette();
  palette.setColor(QPalette::Text, editor_.FormulaRed() ? kFormulaErrorColour : QColor(Qt::black));
  formula_->setPalette(palette);
  showing_ = false;
}

void TFormSetMonitorModule::CheckFormula(const std::string& formula) {
  // The text is discarded, as only success matters: an exception reaches SetFormula, which marks
  // the formula red. Without an evaluator nothing is checked and the formula is not marked.
  if (IClientEvaluator* evaluator = formSet_.GetEvaluator()) evaluator->EvaluateToText(formula, nullptr);
}

const TMonitorList& TFormSetMonitorModule::DefaultMonitors() { return *formSet_.GetMonitors(); }
