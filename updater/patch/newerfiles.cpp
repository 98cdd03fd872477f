// The NewerFiles store: for each file whose installed version is newer than
// its patch and that the user chose to keep, the patch version declined.
#include "updater/patch/newerfiles.h"

#include "base/custominifile.h"
#include "updater/patch/fileversion.h"

namespace {

constexpr char kCRCValue[] = "CRCValue";
constexpr char kFileLength[] = "FileLength";
constexpr char kFileVersionMS[] = "FileVersionMS";
constexpr char kFileVersionLS[] = "FileVersionLS";

}  // namespace

// The section check comes first because an absent value reads as 0: without it, a version whose
// four values are all 0 would match a file that was never stored. The section is the file name
// alone, so keys that differ just in Number share one entry.
bool TFileVersion::MatchesNewerFiles(TCustomIniFile* newerFiles) const {
  if (newerFiles == nullptr || !newerFiles->SectionExists(FileName())) return false;
  const std::string& section = FileName();
  // The store holds signed 32-bit integers, so each value is cast back to unsigned before
  // comparing.
  return static_cast<std::uint32_t>(newerFiles->ReadInteger(section, kCRCValue, 0)) == CRCValue &&
         newerFiles->ReadInt64(section, kFileLength, 0) == FileLength &&
         static_cast<std::uint32_t>(newerFiles->ReadInteger(section, kFileVersionMS, 0)) == FileVersionMS() &&
         static_cast<std::uint32_t>(newerFiles->ReadInteger(section, kFileVersionLS, 0)) == FileVersionLS();
}

void TFileVersion::SaveToNewerFiles(TCustomIniFile& newerFiles) const {
  const std::string& section = FileName();
  // The casts keep the bit pattern: a CRC of 0xFFFFFFFF is written as -1 and becomes 0xFFFFFFFF
  // again in MatchesNewerFiles.
  newerFiles.WriteInteger(section, kCRCValue, static_cast<std::int32_t>(CRCValue));
  newerFiles.WriteInt64(section, kFileLength, FileLength);
  newerFiles.WriteInteger(section, kFileVersionMS, static_cast<std::int32_t>(FileVersionMS()));
  newerFiles.WriteInteger(section, kFileVersionLS, static_cast<std::int32_t>(FileVersionLS()));
}

std::unique_ptr<TRegistryIniFile> patch::OpenNewerFiles(const std::string& registryKey) {
  return std::make_unique<TRegistryIniFile>(registryKey + "\\" + kUpdateSection + "\\" + kNewerFilesKey);
}
