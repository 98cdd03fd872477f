// Tests that start the main program: the settings under its key that keep
// the start quiet, with no tip of the day and no update program started.
#pragma once

#include <string>

#include "app/help/tipofday.h"
#include "base/regini.h"
#include "platform/identifiers.h"

namespace help::testing {

inline void QuietStart(const std::string& registryKey) {
  TRegIniFile settings(registryKey);
  settings.WriteBool(kTipSection, kTipShowOnStartupValue, false);
  settings.WriteBool(ids::kUpdateSection, ids::kAutomaticUpdatesValue, false);
}

}  // namespace help::testing
