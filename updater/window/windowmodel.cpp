/*
 * Turns update states and outside events into decisions and leaves acting on them to the caller.
 * SetStatus is the entry for state reports: it stores the state, picks the buttons through
 * ButtonsOf and raises the update-ready flag, which later decisions read. A held state blocks
 * further reports until ResetStatus, so a new check has to begin there. The command, timer and
 * close methods change nothing and only return what should follow.
 */
#include "updater/window/windowmodel.h"

#include <array>

#include "platform/cp1252.h"
#include "updater/install/patcher.h"

namespace update {
namespace {

constexpr std::array<ButtonBit, kButtonCount> kLayoutOrder = {
    kButtonYes, kButtonNo, kButtonOk, kButtonCancel, kButtonCheckNow, kButtonInstallNow, kButtonLaunch, kButtonClose};

// The buttons that act in a state; 0 leaves the present ones. While work
// runs (a check, the backup or the installation) Cancel stops it; an error
// state offers a new check once no check runs.
std::uint8_t ButtonsOf(UpdateState state, bool checkRunning) {
  switch (state) {
    case kStateReady:
    case kStateUserAborted: return kButtonsCheckClose;
    case kStateGathering:
    case kStateChecking:
    case kStateDownloading:
    case kStateDownloadingFile:
    case kStateInstallingFile:
    case kStateDeletingFile:
    case kStateBackingUpFile: return kButtonsCheckRunning;
    case kStateUpdateReady: return kButtonsInstallClose;
    case kStateCloseProgram:
    case kStateCurrent: return kButtonsClose;
    case kStateUpdateComplete: return kButtonsLaunchClose;
    default:
      // An error can be reported while its check still runs, so Cancel stays until CheckEnded asks
      // again with false.
      if (IsHeldState(state)) return checkRunning ? kButtonsCheckRunning : kButtonsCheckClose;
      return 0;
  }
}

constexpr const auto& kRemoveCommand = ids::kUpdaterRemoveCommand;
constexpr const auto& kExitCommand = ids::kUpdaterExitCommand;
constexpr const auto& kCheckCommand = ids::kUpdaterCheckCommand;

}  // namespace

StateLook LookOf(UpdateState state) {
  switch (state) {
    case kStateDownloading:
    case kStateDownloadingFile:
    case kStateInstallingFile:
    case kStateDeletingFile:
    case kStateBackingUpFile:
    case kStateInstalledIsNewer: return {Panel::Progress, StateIcon::Application};
    case kStateNoConnection: return {Panel::Progress, StateIcon::Error};
    case kStateUpdateReady:
    case kStateCloseProgram: return {Panel::Status, StateIcon::Information};
    default: return {Panel::Status, IsHeldState(state) ? StateIcon::Error : StateIcon::Application};
  }
}

// The upper bound keeps values without a text in kStateTexts from counting as held.
bool IsHeldState(std::uint8_t state) { return state >= kFirstHeldState && state < kStateTexts.size(); }

std::vector<ButtonPlace> LayOutButtons(std::uint8_t set, int width) {
  int visible = 0;
  for (ButtonBit bit : kLayoutOrder) visible += (set & bit) ? 1 : 0;
  std::vector<ButtonPlace> places;
  // Each button takes a full pitch, gap included. Two buttons in a width of 500 give (500 - 226) /
  // 2 = 137, so they start at 137 and 250. A row wider than the window gets a negative left edge.
  int left = (width - kButtonPitch * visible) / 2;  // truncates toward zero
  for (ButtonBit bit : kLayoutOrder) {
    if (!(set & bit)) continue;
    places.push_back({bit, left});
    left += kButtonPitch;
  }
  return places;
}

std::string FormatStateText(UpdateState state, const std::string& text, int current, int total) {
  // A state beyond the table yields an empty text instead of a read past its end.
  const std::string format = state < kStateTexts.size() ? kStateTexts[state] : "";
  std::string out;
  int numbersUsed = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A percent sign at the very end has no kind after it and is copied as it is.
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    const char kind = format[++i];
    if (kind == 's') {
      out += text;
      // A reason that is a sentence of its own ends before the text's own
      // closing: "(... could not be read)." not "(... could not be read.).".
      if (!text.empty() && text.back() == '.' && format.compare(i + 1, 2, ").") == 0) out.pop_back();
    } else if (kind == 'd') {
      // With current 3 and total 10, "%d of %d" becomes "3 of 10"; further numbers would repeat
      // total.
      out += std::to_string(numbersUsed++ == 0 ? current : total);
    } else {
      out += kind;
    }
  }
  return out;
}

bool UpdateWindowModel::SetStatus(UpdateState state) {
  if (IsHeldState(state_)) return false;
  state_ = state;
  // An empty set means the state has no buttons of its own, so the previous ones stay.
  if (const std::uint8_t set = ButtonsOf(state, checkRunning)) buttons_ = set;
  if (state == kStateUpdateReady) updateReady_ = patch::kUpdateReady;
  return true;
}

void UpdateWindowModel::ResetStatus() {
  // SetStatus refuses to leave a held state, so the state must be cleared first.
  state_ = kStateNone;
  SetStatus(kStateReady);
}

void UpdateWindowModel::CheckEnded() {
  checkRunning = false;
  if (IsHeldState(state_)) buttons_ = ButtonsOf(static_cast<UpdateState>(state_), false);
}

bool UpdateWindowModel::IsBusy() const {
  return checkRunning || closeRunning || state_ == kStateCloseProgram || state_ == kStateInstallingFile ||
         state_ == kStateDeletingFile || state_ == kStateBackingUpFile;
}

CommandAction UpdateWindowModel::Command(const std::string& text) const {
  CommandAction action;
  if (!closeRunning) {
    if (platform::cp1252::SameText(text, kRemoveCommand)) action.abortAndEnd = action.askFirst = true;
    // In the update-ready state the exit command is recognised but leaves abortAndEnd false.
    if (platform::cp1252::SameText(text, kExitCommand)) action.abortAndEnd = state_ != kStateUpdateReady;
  }
  action.check = platform::cp1252::SameText(text, kCheckCommand);
  return action;
}

TimerAction UpdateWindowModel::OnTimer(double now, double lastCheck, bool selfUpdatePending,
                                       bool hasLocalAddress) const {
  // Tested first, so that a pending self-update cannot end the program in the middle of work.
  if (IsBusy()) return TimerAction::Nothing;
  if (selfUpdatePending) return TimerAction::EndProgram;
  // The comparison is strict: after a check at day 100.0, nothing happens at 102.0 exactly, only
  // later.
  if (now > lastCheck + kCheckIntervalDays && hasLocalAddress) return TimerAction::Check;
  return TimerAction::Nothing;
}

CloseOutcome UpdateWindowModel::AfterCloseRequest(std::int64_t highestAnswer) {
  if (highestAnswer == kNoMainProgram) return CloseOutcome::AskUser;
  if (highestAnswer == ids::kMayInstallRefused) return CloseOutcome::KeepReady;
  // Any answer other than zero or the refusal counts as consent.
  return CloseOutcome::Install;
}

UpdateState UpdateWindowModel::StateAfterCancelledQuestion() const {
  // Reads the flag, not state_, because the flag outlasts the states reported during installation.
  return updateReady_ == patch::kUpdateReady ? kStateUpdateReady : kStateUserAborted;
}

}  // namespace update
