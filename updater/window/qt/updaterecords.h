// What the update window keeps in the registry besides the check's
// settings: the dates of the last check and installation, the main
// program's path, and the settings written back when the window closes.
#pragma once

#include <string>

#include "base/appkey.h"
#include "platform/identifiers.h"
#include "updater/check/updatesettings.h"

namespace update {

// The main program's key under the current user's root, as the main
// program names its own.
inline std::string ProgramRegistryKey() { return AppRegistryKeyFor(ids::kMainProgramName); }
inline constexpr const auto& kLastUpdateCheckValue = ids::kLastUpdateCheckValue;
inline constexpr char kLastUpdateAppliedValue[] = "LastUpdateApplied";

// A date value (a day count as 8 binary bytes); 0 when absent or of another size.
double ReadDateValue(const std::string& registryKey, const std::string& name);
void WriteDateValue(const std::string& registryKey, const std::string& name, double value);

// The present local date and time as a day count from 30 December 1899.
double NowAsDays();

// Folder followed by '/' (unless empty or already so).
std::string WithTrailingSlash(std::string folder);

// Folder without its trailing '/' (the root keeps it).
std::string WithoutTrailingSlash(std::string folder);

// The program folder, with a trailing '/': the folder of the main program's
// recorded path, else OwnFolder.
std::string DeriveProgramFolder(const std::string& registryKey, const std::string& ownFolder);

// The product name and password, the proxy flag, host and port.
void WriteUpdateSettings(const std::string& registryKey, const UpdateSettings& settings);

}  // namespace update
