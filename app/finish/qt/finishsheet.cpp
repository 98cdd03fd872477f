/*
 * Builds the Finish page as a fixed stack of panels and passes the user's clicks on through two
 * callbacks. State goes one way, from Refresh into the widgets, and clicks go the other way,
 * through OnFilingMethod and OnLock. The two stay apart because the handlers listen to clicked,
 * which setChecked does not emit. SetActions must be called for the two panel buttons to have a
 * caption and do anything.
 */
#include "app/finish/qt/finishsheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/finish/finishtexts.h"
#include "app/lib/text/qt/screentext.h"

namespace {

// The panels' heights, from the top.
constexpr int kStatusHeight = 79;
constexpr int kFilingMethodHeight = 33;
constexpr int kFileByInternetHeight = 87;
constexpr int kPrintHeight = 89;
constexpr int kSecurityHeight = 33;
// The room the memos keep around them inside their groups.
constexpr int kPanelMargin = 4;

// The height is fixed so that spare room goes to the stretch at the end of the page's layout
// instead of into the panels.
QWidget* FixedPanel(QWidget* parent, const char* name, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(ScreenText(name));
  panel->setFixedHeight(height);
  return panel;
}

}  // namespace

TFinishSheet::TFinishSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FinishSheet"));
  setBackgroundRole(QPalette::Base);
  // A child widget does not paint its own background by default; without this the Base role would
  // have no visible effect.
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BuildStatus());
  layout->addWidget(pnlFilingMethod_ = BuildFilingMethod());
  // BuildCommandPanel stores the new button in btnFileByInternet_ through its last parameter,
  // while the returned panel is kept so that it can be hidden.
  layout->addWidget(pnlFileByInternet_ =
                        BuildCommandPanel("pnlFileByInternet", "File By Internet (FBI)", finish_text::kFileByInternet,
                                          kFileByInternetHeight, btnFileByInternet_));
  layout->addWidget(BuildCommandPanel("pnlPrint", "Print", finish_text::kFileByPost, kPrintHeight, btnPrint_));
  QWidget* security = FixedPanel(this, "pnlSecurity", kSecurityHeight);
  auto* securityRow = new QHBoxLayout(security);
  chkTaxpayerLocked_ = new QCheckBox(QStringLiteral("Lock return (prevent further changes)"), security);
  chkTaxpayerLocked_->setObjectName(QStringLiteral("chkTaxpayerLocked"));
  securityRow->addWidget(chkTaxpayerLocked_);
  layout->addWidget(security);
  // The five panels take 79 + 33 + 87 + 89 + 33 = 321 pixels, so in a page 400 high the stretch
  // takes the remaining 79.
  layout->addStretch();
  QObject::connect(chkTaxpayerLocked_, &QCheckBox::clicked, this, [this](bool checked) {
    // An unset callback is skipped, since calling an empty std::function throws.
    if (OnLock) OnLock(checked);
  });
}

QWidget* TFinishSheet::BuildStatus() {
  QWidget* panel = FixedPanel(this, "pnlReturnStatus", kStatusHeight);
  auto* row = new QHBoxLayout(panel);
  lblReturnStatus_ = new QLabel(panel);
  lblReturnStatus_->setObjectName(QStringLiteral("lblReturnStatus"));
  lblReturnStatus_->setAlignment(Qt::AlignCenter);
  lblReturnStatus_->setWordWrap(true);
  row->addWidget(lblReturnStatus_);
  return panel;
}

QWidget* TFinishSheet::BuildFilingMethod() {
  QWidget* panel = FixedPanel(this, "pnlFilingMethod", kFilingMethodHeight);
  auto* row = new QHBoxLayout(panel);
  row->addWidget(new QLabel(QStringLiteral("Filing method:"), panel));
  rbnPaperFile_ = new QRadioButton(QStringLiteral("Paper file"), panel);
  rbnPaperFile_->setObjectName(QStringLiteral("rbnPaperFile"));
  rbnFBI_ = new QRadioButton(ScreenText(kInternetFilingCaption), panel);
  rbnFBI_->setObjectName(QStringLiteral("rbnFBI"));
  rbnPaperFile_->setChecked(true);
  auto* group = new QButtonGroup(panel);
  // The group also overrides the automatic exclusivity of radio buttons that share a parent. A
  // click therefore does not clear the other button; Refresh sets both.
  group->setExclusive(false);  // the client's method may check neither
  for (const auto& [button, method] :
       {std::pair{rbnPaperFile_, TFilingMethod::Paper}, {rbnFBI_, TFilingMethod::Internet}}) {
    row->addWidget(button);
    group->addButton(button);
    // The copy "method = method" is needed because C++17 lambdas cannot capture a structured
    // binding by name.
    QObject::connect(button, &QRadioButton::clicked, this, [this, method = method] {
      if (OnFilingMethod) OnFilingMethod(method);
    });
  }
  row->addStretch();
  return panel;
}

// Lays out a titled box with wrapped text on the left and a button on the right. The button comes
// back through the reference parameter and stays blank until SetActions gives it an action.
QWidget* TFinishSheet::BuildCommandPanel(const char* name, const char* title, const char* text, int height,
                                         QWidget*& button) {
  QWidget* panel = FixedPanel(this, name, height);
  auto* outer = new QHBoxLayout(panel);
  outer->setContentsMargins(kPanelMargin, 0, kPanelMargin, 0);
  auto* box = new QGroupBox(ScreenText(title), panel);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
  auto* memo = new QLabel(ScreenLines(text), box);
  memo->setWordWrap(true);
  // The stretch factor gives the text the spare width, leaving the button at its natural size.
  row->addWidget(memo, 1);
  auto* command = new QToolButton(box);
  command->setToolButtonStyle(Qt::ToolButtonTextOnly);
  row->addWidget(command);
  outer->addWidget(box);
  button = command;
  return panel;
}

// A default action supplies the button's caption, enabled state and tips, and is triggered by its
// click. The casts hold because BuildCommandPanel stores a QToolButton in both pointers.
void TFinishSheet::SetActions(QAction* print, QAction* fileByInternet) {
  static_cast<QToolButton*>(btnPrint_)->setDefaultAction(print);
  static_cast<QToolButton*>(btnFileByInternet_)->setDefaultAction(fileByInternet);
}

void TFinishSheet::Refresh(const TFinishPageState& state) {
  // The enabled and checked states are independent, so paper can be shown as the chosen method
  // while it cannot be clicked.
  rbnPaperFile_->setEnabled(state.PaperEnabled);
  rbnPaperFile_->setChecked(state.PaperChecked);
  rbnFBI_->setChecked(state.InternetChecked);
  lblReturnStatus_->setText(ScreenLines(state.StatusText));
  chkTaxpayerLocked_->setChecked(state.Locked);
}

// A hidden panel gives up its place in the layout, so the Print and lock panels move up by 33 + 87
// = 120 pixels.
void TFinishSheet::SetFilingPanelsVisible(bool visible) {
  pnlFilingMethod_->setVisible(visible);
  pnlFileByInternet_->setVisible(visible);
}
