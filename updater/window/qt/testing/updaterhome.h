// Tests: the registry of a fresh temporary home set up for the update
// program: the main program's path in a program folder of the test's own,
// and, when asked, a check made just now so that the start does not check.
#pragma once

#include <filesystem>
#include <string>

#include "base/regini.h"
#include "updater/window/qt/updaterecords.h"

namespace update::testing {

inline void RecordMainProgramPath(const std::filesystem::path& programFolder) {
  std::filesystem::create_directories(programFolder);
  TRegIniFile(ProgramRegistryKey())
      .WriteString(ids::kLaunchHistorySection, ids::kLaunchPathValue, (programFolder / ids::kMainProgramName).string());
}

inline void RecordCheckJustMade() { WriteDateValue(ProgramRegistryKey(), kLastUpdateCheckValue, NowAsDays()); }

}  // namespace update::testing
