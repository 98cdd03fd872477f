// UpdateWindowModel: the rules of the update window without any widget.
// It holds the present state, the visible buttons and the update-ready
// flag, keeps an error state on screen until the next check, decides which
// panel and icon a state shows, lays out the button row, and tells the
// window what a command, the timer or a close answer leads to. The window
// only carries out what the model decides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/identifiers.h"
#include "updater/check/updatestate.h"

namespace update {

// The window's buttons, one bit each, in layout order.
enum ButtonBit : std::uint8_t {
  kButtonYes = 1,
  kButtonNo = 2,
  kButtonOk = 4,
  kButtonCancel = 8,
  kButtonCheckNow = 16,
  kButtonInstallNow = 32,
  kButtonLaunch = 64,
  kButtonClose = 128,
};
inline constexpr int kButtonCount = 8;

// The sets of buttons the window shows.
inline constexpr std::uint8_t kButtonsCheckClose = kButtonCheckNow | kButtonClose;
inline constexpr std::uint8_t kButtonsInstallClose = kButtonInstallNow | kButtonClose;
inline constexpr std::uint8_t kButtonsLaunchClose = kButtonLaunch | kButtonClose;
inline constexpr std::uint8_t kButtonsClose = kButtonClose;
inline constexpr std::uint8_t kButtonsCheckRunning = kButtonCancel | kButtonClose;
inline constexpr std::uint8_t kButtonsOkCancel = kButtonOk | kButtonCancel;
inline constexpr std::uint8_t kButtonsYesNoCancel = kButtonYes | kButtonNo | kButtonCancel;

// The button row's geometry.
inline constexpr int kButtonTop = 10;
inline constexpr int kButtonWidth = 103;
inline constexpr int kButtonHeight = 25;
inline constexpr int kButtonPitch = 113;

enum class Panel : std::uint8_t { Status, Progress };
enum class StateIcon : std::uint8_t { Application, Information, Error };

// How a state looks: its panel and icon.
struct StateLook {
  Panel panel = Panel::Status;
  StateIcon icon = StateIcon::Application;
};
StateLook LookOf(UpdateState state);

bool IsHeldState(std::uint8_t state);

// One visible button: its bit and its left edge.
struct ButtonPlace {
  ButtonBit bit;
  int left;
};
// The visible buttons of Set, centred in a window Width pixels wide.
std::vector<ButtonPlace> LayOutButtons(std::uint8_t set, int width);

// A state's text with its arguments: "%s" takes Text, the first "%d"
// Current and the second Total; "%%" is a percent sign. Text is never used
// as a format.
std::string FormatStateText(UpdateState state, const std::string& text, int current, int total);

// What a command text from another process asks for.
struct CommandAction {
  bool abortAndEnd = false;  // abort the work and end the program when that succeeds
  // Ask the user before a running check is aborted. Not at "/exit": the
  // main program has closed and its user may be gone, and a stopped check
  // loses nothing.
  bool askFirst = false;
  bool check = false;  // then run the Check now command
};

// What the hourly timer does.
enum class TimerAction : std::uint8_t { Nothing, EndProgram, Check };

// What follows the main program's answer to the request to close.
enum class CloseOutcome : std::uint8_t { AskUser, KeepReady, Install };

// The highest answer of the main program's windows to the request to
// close; no window answered.
inline constexpr std::int64_t kNoMainProgram = 0;

// Days between automatic checks.
inline constexpr double kCheckIntervalDays = 2.0;

class UpdateWindowModel {
 public:
  std::uint8_t State() const { return state_; }
  std::uint8_t ButtonSet() const { return buttons_; }
  std::uint8_t UpdateReadyFlag() const { return updateReady_; }
  void SetUpdateReadyFlag(std::uint8_t flag) { updateReady_ = flag; }
  void SetButtons(std::uint8_t set) { buttons_ = set; }

  // Moves to State unless a held error state is on screen; false when the
  // report was ignored. Shows the buttons that act in the state and, in
  // state 6, sets the update-ready flag.
  bool SetStatus(UpdateState state);
  // Clears a held state and shows "Ready".
  void ResetStatus();

  // The check has ended: a held error state now offers a new check.
  void CheckEnded();

  // Work runs: a check, a close request, or a step of the installation.
  bool checkRunning = false;
  bool closeRunning = false;
  bool IsBusy() const;

  // A command text (compared in any letter case). Nothing while a close
  // request runs; "/exit" does not end the program while an update is
  // ready to install.
  CommandAction Command(const std::string& text) const;

  // The timer's decision. Now and LastCheck are day counts.
  TimerAction OnTimer(double now, double lastCheck, bool selfUpdatePending, bool hasLocalAddress) const;

  // The next step after the close request's highest answer.
  static CloseOutcome AfterCloseRequest(std::int64_t highestAnswer);

  // The state the installation ends in when the user cancels the question
  // about newer installed files.
  UpdateState StateAfterCancelledQuestion() const;

 private:
  std::uint8_t state_ = kStateNone;
  std::uint8_t buttons_ = 0;
  std::uint8_t updateReady_ = 0;
};

}  // namespace update
