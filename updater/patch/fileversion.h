// TFileVersion: the description of one version of one file, as installed in
// the program folder or as a patch delivers it.
//
// Binary form (79 bytes plus the name), integers little-endian:
//   offset  bytes  field
//   0       4      UInt32 CRCValue: patch CRC of the whole file
//   4       8      Int64 FileLength
//   12      1      FileType
//   13      2+L    FileName, a patch string of L bytes
//   15+L    4      Int32 Number (of the key the name belongs to)
//   19+L    4      UInt32 FormSetVersion
//   23+L    4      UInt32 StructureVersion
//   27+L    52     the fixed version record, with the file's last-write
//                  time (a Windows file time, UTC) in its two date words
// A description of a missing file has CRCValue 0xFFFFFFFF and length 0: the
// same as a patch block that asks for the file to be deleted.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "base/fileversion.h"
#include "updater/patch/patchtypes.h"
#include "updater/patch/shortstring.h"

class TStream;
class TCustomIniFile;

namespace patch {
inline constexpr std::size_t kFileVersionFixedSize = 79;
// The structure version of a file that is no module.
inline constexpr std::uint32_t kNoStructureVersion = 0xFFFFFFFF;
// Receives texts for the log.
using LogSink = std::function<void(const std::string&)>;
}  // namespace patch

class TFileVersion {
 public:
  std::uint32_t CRCValue = 0;
  std::int64_t FileLength = 0;
  TFileType FileType = ftUnknown;
  TPatchID ID;  // FileName and the key's Number
  std::uint32_t FormSetVersion = 0;
  std::uint32_t StructureVersion = 0;
  VS_FIXEDFILEINFO FixedInfo{};

  const std::string& FileName() const { return ID.FileName; }
  std::uint32_t FileVersionMS() const { return FixedInfo.dwFileVersionMS; }
  std::uint32_t FileVersionLS() const { return FixedInfo.dwFileVersionLS; }
  std::uint32_t FileDateMS() const { return FixedInfo.dwFileDateMS; }
  std::uint32_t FileDateLS() const { return FixedInfo.dwFileDateLS; }

  // A described file that is missing, or a patch block that deletes it.
  bool IsDeletionMarker() const;

  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  // Copies every value but the key's Number.
  void Assign(const TFileVersion& source);

  // Describes the file at Path without loading it: its version record, name,
  // structure version, type, last-write time, length and CRC. A missing file
  // gets CRC 0xFFFFFFFF, length 0 and type ftUnknown. A last-write time that
  // cannot be read, or that has a zero half, is reported to Log and read as 0.
  void LoadFromFile(const std::string& path, const patch::LogSink& log = {});

  // The values stored for a file whose newer installed version the user kept.
  // Matches is false for a missing store or section, else true exactly when
  // CRC, length and both version halves equal the stored ones.
  bool MatchesNewerFiles(TCustomIniFile* newerFiles) const;
  void SaveToNewerFiles(TCustomIniFile& newerFiles) const;

  bool operator==(const TFileVersion& other) const;

 private:
  void Load(patch::FieldReader& reader);
  friend class TPatchHeader;
};

// The last-write time in Version's date words as a POSIX time, or false
// when the words hold none (0).
bool LastWriteTimeOf(const TFileVersion& version, struct timespec& time);

// "a.b.c.d" of the version number; for a file without one, its last-write
// time as local date and time ("<Unknown>" when it cannot be converted).
std::string VersionString(const TFileVersion& version);
// One line for the log.
std::string VersionText(const TFileVersion& version);
