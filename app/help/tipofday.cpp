/*
 * Keeps the startup choice and a shown-today mark, loaded by ReadSettings, changed by show
 * requests and stored by Closed.
 */
#include "app/help/tipofday.h"

#include <exception>

#include "base/regini.h"

namespace help {

void TTipOfTheDay::ReadSettings(TRegIniFile& settings, std::int32_t today) {
  try {
    startupState_ = settings.ReadBool(kTipSection, kTipShowOnStartupValue, true);
    // A missing day reads as yesterday, so fresh settings count as not shown.
    shownToday_ = settings.ReadInteger(kTipSection, kTipShowTodayValue, today - 1) == today;
  } catch (const std::exception&) {
    // Unreadable settings keep the defaults: the tips show.
  }
}

bool TTipOfTheDay::TakeShowRequest() {
  if (shownToday_) return false;
  shownToday_ = true;
  return true;
}

bool TTipOfTheDay::TakeMenuRequest() {
  // Clearing the mark first makes the request succeed, and taking it sets the mark again.
  shownToday_ = false;
  return TakeShowRequest();
}

void TTipOfTheDay::Closed(bool startupState, TRegIniFile& settings, std::int32_t today) {
  startupState_ = startupState;
  settings.WriteBool(kTipSection, kTipShowOnStartupValue, startupState);
  settings.WriteInteger(kTipSection, kTipShowTodayValue, today);
}

}  // namespace help
