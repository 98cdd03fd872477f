/*
 * Shows the tips in a small dialog and ties its opening and closing to the stored settings. The
 * controller asks its TTipOfTheDay whether a request may show, opens at most one dialog at a time,
 * and hands the check box's state back to be stored when the dialog finishes. The settings should
 * be read before the start message is handled, because that step goes by the startup state they
 * hold.
 */
#include "app/help/qt/dlgtip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "app/help/tips.h"
#include "app/lib/style/qt/wraplabel.h"
#include "app/lib/text/qt/screentext.h"
#include "base/daycount.h"
#include "base/regini.h"

namespace help {
namespace {

constexpr char kCaption[] = "Tip of the Day";
constexpr char kHeader[] = "Did you know...";
constexpr char kNextCaption[] = "&Next";
constexpr char kCloseCaption[] = "&Close";
constexpr char kStartupCaption[] = "&Show tips at startup";
constexpr int kTipWidth = 360;
constexpr int kTipHeight = 140;

}  // namespace

TTipDialog::TTipDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TipDialog"));
  setWindowTitle(ScreenText(kCaption));
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("TipPanel"));
  // The white palette set below shows only because the panel fills its own background; a plain
  // child widget would let the dialog's colour through.
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  auto* header = new QLabel(ScreenText(kHeader), panel);
  QFont bold = header->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  header->setFont(bold);
  text_ = new TWrapLabel(panel);
  text_->setObjectName(QStringLiteral("TipText"));
  text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The dialog takes its size from its contents, so a fixed tip area keeps it from changing size
  // between a short tip and a long one.
  text_->setFixedSize(kTipWidth, kTipHeight);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(header);
  panelLayout->addWidget(text_);

  startup_ = new QCheckBox(ScreenText(kStartupCaption), this);
  startup_->setObjectName(QStringLiteral("ShowAtStartup"));
  auto* next = new QPushButton(ScreenText(kNextCaption), this);
  next->setObjectName(QStringLiteral("NextButton"));
  auto* close = new QPushButton(ScreenText(kCloseCaption), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  // Enter closes the dialog rather than paging on.
  close->setDefault(true);
  connect(next, &QPushButton::clicked, this, [this] { ShowTip(index_ + 1); });
  // Accepting emits finished, which is where the controller picks up the check box.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(startup_);
  buttons->addStretch();
  buttons->addWidget(next);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addLayout(buttons);
  // A fixed dialog: the window system offers no resizing, and so draws no
  // resizing strip along its foot.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // This must come after text_ is created, since ShowTip writes into it.
  ShowTip(0);
}

void TTipDialog::SetStartupState(bool on) { startup_->setChecked(on); }
bool TTipDialog::StartupState() const { return startup_->isChecked(); }

void TTipDialog::ShowTip(std::size_t index) {
  // Next passes index_ + 1 without a check. On the last tip that equals the table's size, and the
  // remainder brings it back to 0.
  index_ = index % kTipsOfTheDay.size();
  text_->setText(Utf8Text(kTipsOfTheDay[index_].Text));
}

// The fraction is the time of day, so 37987.75 gives day 37987 and every moment of a day has the
// same number.
std::int32_t TodayDayNumber() { return static_cast<std::int32_t>(std::floor(LocalNowDateTime())); }

TTipOfTheDayController::TTipOfTheDayController(QWidget* owner, std::string registryKey,
                                               std::function<std::int32_t()> today)
    : owner_(owner), registryKey_(std::move(registryKey)), today_(std::move(today)) {}

void TTipOfTheDayController::ReadTipSettings() {
  try {
    TRegIniFile settings(registryKey_);
    tips_.ReadSettings(settings, today_());
  } catch (const std::exception&) {
    // The defaults stay.
  }
}

void TTipOfTheDayController::ShowAtStart() {
  // Two conditions apply at startup: the user's choice here, then the request check in ShowTips.
  if (tips_.StartupState()) ShowTips();
}

void TTipOfTheDayController::ShowTips() {
  if (tips_.TakeShowRequest()) Open();
}

void TTipOfTheDayController::ShowFromMenu() {
  if (tips_.TakeMenuRequest()) Open();
}

void TTipOfTheDayController::Open() {
  // An open dialog is brought to the front instead of building a second one, so the user keeps the
  // tip being read.
  if (dialog_) {
    dialog_->raise();
    return;
  }
  dialog_ = new TTipDialog(owner_);
  dialog_->setAttribute(Qt::WA_DeleteOnClose);
  dialog_->SetStartupState(tips_.StartupState());
  // Closing only schedules the deletion, so the check box can still be read here. The pointer must
  // be cleared, or the next Open would raise a deleted dialog. The handler uses the controller,
  // which therefore has to outlive the open dialog.
  QObject::connect(dialog_, &QDialog::finished, dialog_, [this] {
    const bool startup = dialog_->StartupState();
    dialog_ = nullptr;
    Closed(startup);
  });
  // This returns at once without waiting for the user; the outcome arrives through the handler
  // above.
  dialog_->show();
}

void TTipOfTheDayController::Closed(bool startupState) {
  try {
    TRegIniFile settings(registryKey_);
    // The day is asked for again at closing, so a dialog left open past midnight passes on the new
    // day.
    tips_.Closed(startupState, settings, today_());
  } catch (const std::exception&) {
    // The choice is not kept; nothing else depends on it.
  }
}

}  // namespace help
