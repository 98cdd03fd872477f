// Small types the update program shares with the patch builder.
#pragma once

#include <cstdint>
#include <string>

// Kind of an installed or patched file; one byte in the binary form.
enum TFileType : std::uint8_t { ftUnknown = 0, ftDeployed = 1, ftCompressed = 2, ftDelta = 3 };
// Carried from the service's patch headers, never interpreted here.
enum TFileImportance : std::uint8_t { fiMandatory, fiOptional, fiHelpMandatory, fiHelpOptional };

// The key of a patch collection: a file name and a number (0 for every key
// the update program forms).
struct TPatchID {
  std::string FileName;
  std::int32_t Number = 0;
};

namespace patch {

// Installed files whose name ends in this character are compressed files,
// and patch files are named "*.??$".
inline constexpr char kCompressedSuffix = '$';

// The action byte of a patch record.
enum PatchAction : std::uint8_t {
  kActionNone = 0,
  kActionInstall = 8,
  kActionDelete = 9,
  kActionInstalledIsNewer = 11,
};

}  // namespace patch
