// The NewerFiles store: an ini-style view over the registry key
// "<program key>\Freshline\NewerFiles", one section per file name, holding
// the patch version the user declined because the installed file is newer
// (TFileVersion::SaveToNewerFiles and MatchesNewerFiles).
#pragma once

#include <memory>
#include <string>

#include "base/regini.h"
#include "platform/identifiers.h"

namespace patch {

// The update program's section under the program's registry key.
inline constexpr const auto& kUpdateSection = ids::kUpdateSection;
inline constexpr char kNewerFilesKey[] = "NewerFiles";

// The store under RegistryKey (e.g. "\Software\Orvane\Fiscora2003").
std::unique_ptr<TRegistryIniFile> OpenNewerFiles(const std::string& registryKey);

}  // namespace patch
