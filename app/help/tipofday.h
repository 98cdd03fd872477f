// Whether the tip of the day is shown: at start when the user asked for
// tips at startup and none was closed today, always from the Help menu.
// The choices live in the section "TipOfTheDay" of the program's key.
#pragma once

#include <cstdint>

class TRegIniFile;

namespace help {

inline constexpr char kTipSection[] = "TipOfTheDay";
inline constexpr char kTipShowOnStartupValue[] = "ShowOnStartup";
// The day number (whole days from 30 December 1899) the dialog was last closed.
inline constexpr char kTipShowTodayValue[] = "ShowToday";

class TTipOfTheDay {
 public:
  // The stored choices; today is the current day number. A failing
  // registry leaves the defaults (tips at startup, not yet shown today).
  void ReadSettings(TRegIniFile& settings, std::int32_t today);

  bool StartupState() const { return startupState_; }
  bool ShownToday() const { return shownToday_; }

  // A request to show the dialog: true when it is to be shown (it then
  // counts as shown today), false when it was shown today already.
  bool TakeShowRequest();
  // The menu shows the tips even when they were shown today.
  bool TakeMenuRequest();
  // The dialog closed with the check box's state: both are stored.
  void Closed(bool startupState, TRegIniFile& settings, std::int32_t today);

 private:
  bool startupState_ = true;
  bool shownToday_ = false;
};

}  // namespace help
