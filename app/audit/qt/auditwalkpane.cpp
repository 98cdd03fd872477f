/*
 * Puts a walk through audit messages on screen and turns button clicks into steps of that walk.
 * The position and the texts live in walk_; the widgets hold only a copy, which ShowView takes
 * from its view. Steps go through Run, which guards the step and then refreshes that copy, so a
 * new step should go the same way. The walk's own events and the Finish click pass straight to the
 * owner's callbacks. Child widgets are placed by hand in Arrange at each resize, as there is no
 * layout.
 */
#include "app/audit/qt/auditwalkpane.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <exception>

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/style/qt/dialogbuttons.h"
#include "app/lib/text/qt/screentext.h"
#include "platform/identifiers.h"

namespace {

constexpr int kCaptionHeight = 24;
constexpr int kButtonPanelHeight = 41;
constexpr int kButtonWidth = 100;
constexpr int kWalkButtonGap = 20;
constexpr int kDescriptionHeight = 57;
// The label column and what the description leaves of the group's width.
constexpr int kLabelLeft = 8;
constexpr int kValueLeft = 92;
// The 92 pixels before the value column plus 8 free at the right edge, so the description ends
// level with the form text: a width of 720 leaves 620 for both.
constexpr int kDescriptionMargin = 100;

QLabel* NewLabel(const char* text, QWidget* parent) { return new QLabel(ScreenText(text), parent); }

}  // namespace

// group_ and pnlButton_ are parents of the widgets after them, so the header must keep declaring
// them first; members are initialised in declaration order.
TFrameAudit::TFrameAudit(QWidget* parent)
    : QWidget(parent),
      group_(new QWidget(this)),
      caption_(new QLabel(group_)),
      errorForm_(new QLabel(group_)),
      errorDescription_(new QLabel(group_)),
      pnlButton_(new QWidget(group_)),
      btnPrevious_(new QPushButton(QStringLiteral("Previous"), pnlButton_)),
      btnNext_(new QPushButton(QStringLiteral("Next"), pnlButton_)),
      btnSignOff_(new QPushButton(QStringLiteral("Sign-off"), pnlButton_)),
      btnFinish_(new QPushButton(QStringLiteral("Finish"), pnlButton_)),
      chkSignedOff_(new QCheckBox(QStringLiteral("Hide signed off messages"), pnlButton_)) {
  setObjectName(QStringLiteral("AuditFrame"));
  group_->setObjectName(QStringLiteral("ebgAuditMessage"));
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  caption_->setIndent(kLabelLeft);
  caption_->setAutoFillBackground(true);
  caption_->setBackgroundRole(QPalette::Button);
  NewLabel("Form:", group_)->setGeometry(kLabelLeft, kCaptionHeight + 12, kValueLeft - kLabelLeft, 20);
  NewLabel("Description:", group_)->setGeometry(kLabelLeft, kCaptionHeight + 40, kValueLeft - kLabelLeft, 20);
  errorDescription_->setWordWrap(true);
  errorDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pnlButton_->setAutoFillBackground(true);
  pnlButton_->setBackgroundRole(QPalette::Base);
  for (QPushButton* button : {btnPrevious_, btnNext_, btnSignOff_, btnFinish_})
    button->resize(kButtonWidth, kDialogButtonHeight);
  chkSignedOff_->setChecked(true);
  // The handler below listens to clicked, which setChecked does not emit, so the walk has to be
  // told the starting state here.
  walk_.SetHideSignedOff(true);
  walk_.OnShowAuditMessage = [this](const TAuditRef& entry) {
    if (OnShowAuditMessage) OnShowAuditMessage(entry);
  };
  walk_.OnClearMarks = [this](IKBClient* client) {
    if (OnClearMarks) OnClearMarks(client);
  };
  QObject::connect(btnNext_, &QPushButton::clicked, this, [this] { Next(); });
  QObject::connect(btnPrevious_, &QPushButton::clicked, this, [this] { Previous(); });
  QObject::connect(btnSignOff_, &QPushButton::clicked, this, [this] { Run([this] { walk_.SignOff(); }); });
  QObject::connect(btnFinish_, &QPushButton::clicked, this, [this] {
    if (OnAuditFinish) OnAuditFinish();
  });
  QObject::connect(chkSignedOff_, &QCheckBox::clicked, this,
                   [this](bool checked) { Run([this, checked] { walk_.HideSignedOffClicked(checked); }); });
  ShowView();
}

void TFrameAudit::LoadAuditMessages(std::int32_t signOffSet, std::int32_t kinds, std::int32_t, std::int32_t redKinds) {
  Run([&] {
    // Handed over again before the load, so that the new list is filtered by what the box shows
    // now.
    walk_.SetHideSignedOff(chkSignedOff_->isChecked());
    walk_.LoadAuditMessages(signOffSet, kinds, redKinds);
  });
}

void TFrameAudit::ShowCurrentMessage() {
  Run([this] { walk_.ShowCurrentMessage(); });
}

void TFrameAudit::Next() {
  Run([this] { walk_.Next(); });
}

void TFrameAudit::Previous() {
  Run([this] { walk_.Previous(); });
}

void TFrameAudit::Run(const std::function<void()>& step) {
  RunGuarded(step, [this](const QString& message) {
    // Shown without blocking, as the main window shows its errors.
    auto* box = new QMessageBox(QMessageBox::Critical, ScreenText(ids::kProductName), message, QMessageBox::Ok, this);
    // The box outlives this call because show() returns at once; without this attribute closed
    // boxes would pile up as children of the pane.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
  });
  // Also reached after a reported failure, so the widgets still match the state the walk was left
  // in.
  ShowView();
}

void TFrameAudit::ShowView() {
  const TAuditWalkView& view = walk_.View();
  caption_->setText(ScreenText(view.Caption));
  errorForm_->setText(ScreenText(view.Form));
  errorDescription_->setText(ScreenText(view.Description));
  btnNext_->setEnabled(view.NextEnabled);
  btnPrevious_->setEnabled(view.PreviousEnabled);
  btnSignOff_->setEnabled(view.SignOffEnabled);
  btnFinish_->setEnabled(view.FinishEnabled);
}

void TFrameAudit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

// The buttons centred in the panel, kept left of the box at its right edge.
void TFrameAudit::Arrange() {
  group_->setGeometry(rect());
  const int width = group_->width();
  caption_->setGeometry(0, 0, width, kCaptionHeight);
  errorForm_->setGeometry(kValueLeft, kCaptionHeight + 12, std::max(0, width - kValueLeft - 8), 20);
  errorDescription_->setGeometry(kValueLeft, kCaptionHeight + 40, std::max(0, width - kDescriptionMargin),
                                 kDescriptionHeight);
  // Anchored to the bottom edge. In a group lower than 162 pixels (24 + 40 + 57 + 41) it covers
  // the end of the description.
  pnlButton_->setGeometry(0, group_->height() - kButtonPanelHeight, width, kButtonPanelHeight);
  const QSize box = chkSignedOff_->sizeHint();
  chkSignedOff_->setGeometry(width - box.width() - 4, (kButtonPanelHeight - box.height()) / 2, box.width(),
                             box.height());
  // The 60 is three gaps of kWalkButtonGap between four buttons, 460 in all; change them together.
  const int buttons = 4 * kButtonWidth + 60;
  // Needs the box placed first. With width 720 and a box 180 wide at x 536, centring gives 130 but
  // the box allows 56, so the buttons start at 56 and end at 516. In a narrow pane 0 wins and the
  // buttons may reach the box.
  int left = std::max(0, std::min((width - buttons) / 2, chkSignedOff_->x() - buttons - 20));
  const int top = (kButtonPanelHeight - kDialogButtonHeight) / 2;
  for (QPushButton* button : {btnPrevious_, btnNext_, btnSignOff_, btnFinish_}) {
    button->move(left, top);
    left += kButtonWidth + kWalkButtonGap;
  }
}
