/*
 * Describes a file by its length, checksum, version numbers and last-write time, and moves that
 * description between disk, a binary stream and readable text. LoadFromFile gathers the values
 * from the file itself; Load and SaveToStream handle the stored form and must keep the same field
 * order. Times are held as Windows file times split into two 32-bit halves, and the helpers
 * convert them from and to Unix time. Problems with reading the time go to the log sink, if there
 * is one, and do not stop the load.
 */
#include "updater/patch/fileversion.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/datefmt.h"
#include "base/daycount.h"
#include "framework/stream.h"
#include "updater/patch/patchcrc.h"
#include "updater/patch/structureversion.h"

namespace {

// Windows file times count 100-nanosecond ticks from 1 January 1601 (UTC).
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// The span is 369 years with 89 leap days: 134,774 days of 86,400 seconds.
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
constexpr double kSecondsPerDay = 86'400.0;
constexpr int kTmYearBase = 1900;  // own fact: the C library's year base
constexpr int kLastYear = 9999;    // own fact: the last year a stamp may name

// The start of 1970 becomes 116,444,736,000,000,000 ticks. Anything below 100 nanoseconds is cut
// off, so 250 nanoseconds count as 2 ticks.
std::uint64_t FileTimeOf(const struct timespec& time) {
  return static_cast<std::uint64_t>((time.tv_sec + kSecondsFrom1601To1970) * kTicksPerSecond + time.tv_nsec / 100);
}

// Sixteen hex digits and the terminator are the most that 64 bits need, so 20 characters suffice.
std::string HexText(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

// The last-write time of an open file, or a text saying why it is not known.
void ReadLastWriteTime(const TFileStream& file, const std::string& path, TFileVersion& version,
                       const patch::LogSink& log) {
  struct stat status {};
  // On failure the date halves stay as they were.
  if (fstat(file.Handle(), &status) != 0) {
    if (log) log(path + ": " + std::strerror(errno));
    return;
  }
  const std::uint64_t fileTime = FileTimeOf(status.st_mtim);
  const auto high = static_cast<std::uint32_t>(fileTime >> 32);
  const auto low = static_cast<std::uint32_t>(fileTime);
  // The low half is zero for one tick in every 2^32, about once in 429 seconds; the high half only
  // during the first 429 seconds of 1601. Both halves are then cleared, so a date is never stored
  // half set.
  if (high == 0 || low == 0) {
    if (log) log(path + ": last-write time " + HexText(fileTime) + " has a zero half and is read as 0");
    version.FixedInfo.dwFileDateMS = version.FixedInfo.dwFileDateLS = 0;
    return;
  }
  version.FixedInfo.dwFileDateMS = high;
  version.FixedInfo.dwFileDateLS = low;
}

}  // namespace

// The reverse of FileTimeOf, down to 100 nanoseconds. For a file time of 0 it returns false and
// leaves the time argument untouched.
bool LastWriteTimeOf(const TFileVersion& version, struct timespec& time) {
  const std::uint64_t fileTime = static_cast<std::uint64_t>(version.FileDateMS()) << 32 | version.FileDateLS();
  if (fileTime == 0) return false;
  // The subtraction follows the cast to a signed type, so times before 1970 come out negative
  // while the nanoseconds stay positive.
  time.tv_sec = static_cast<std::time_t>(fileTime / kTicksPerSecond) - kSecondsFrom1601To1970;
  time.tv_nsec = static_cast<long>(fileTime % kTicksPerSecond) * 100;
  return true;
}

// LoadFromFile gives this same pair to a path that is no regular file, so such a description
// counts as a marker too.
bool TFileVersion::IsDeletionMarker() const { return FileLength == 0 && CRCValue == patch::kEmptyCRC; }

void TFileVersion::Load(patch::FieldReader& reader) {
  CRCValue = reader.Read<std::uint32_t>();
  FileLength = reader.Read<std::int64_t>();
  FileType = reader.Read<TFileType>();
  ID.FileName = reader.ReadString();
  ID.Number = reader.Read<std::int32_t>();
  FormSetVersion = reader.Read<std::uint32_t>();
  StructureVersion = reader.Read<std::uint32_t>();
  // FixedInfo is walked as a row of 32-bit words from its first member. This needs dwSignature to
  // stay first and the struct to hold nothing but 32-bit fields.
  std::uint32_t* words = &FixedInfo.dwSignature;
  for (std::size_t i = 0; i < sizeof(FixedInfo) / sizeof(std::uint32_t); ++i) words[i] = reader.Read<std::uint32_t>();
}

void TFileVersion::LoadFromStream(TStream& stream) {
  patch::FieldReader reader(stream);
  Load(reader);
}

void TFileVersion::SaveToStream(TStream& stream) const {
  // The name is checked before the first write, so a name that is refused with an exception leaves
  // no partial record in the stream.
  patch::CheckShortString(ID.FileName);
  patch::WriteField(stream, CRCValue);
  patch::WriteField(stream, FileLength);
  patch::WriteField(stream, FileType);
  WriteShortString(stream, ID.FileName);
  patch::WriteField(stream, ID.Number);
  patch::WriteField(stream, FormSetVersion);
  patch::WriteField(stream, StructureVersion);
  const std::uint32_t* words = &FixedInfo.dwSignature;
  for (std::size_t i = 0; i < sizeof(FixedInfo) / sizeof(std::uint32_t); ++i) patch::WriteField(stream, words[i]);
}

// Copies everything but the key number, which stays that of the target.
void TFileVersion::Assign(const TFileVersion& source) {
  const std::int32_t number = ID.Number;
  *this = source;
  ID.Number = number;
}

void TFileVersion::LoadFromFile(const std::string& path, const patch::LogSink& log) {
  // This must come before ReadLastWriteTime, which sets the date halves within the same struct;
  // the other way round they could be overwritten.
  GetFixedFileInfo(path, FixedInfo);
  ID.FileName = std::filesystem::path(path).filename().string();
  StructureVersion = static_cast<std::uint32_t>(GetStructureVersion(path));
  std::error_code error;
  // The error_code form does not throw when the path cannot be examined. That case, a folder and a
  // missing file all end as length 0 with the empty checksum.
  if (!std::filesystem::is_regular_file(path, error)) {
    CRCValue = patch::kEmptyCRC;
    FileLength = 0;
    FileType = ftUnknown;
    return;
  }
  // The last character of the path alone decides the type; the content is not looked at.
  FileType = !path.empty() && path.back() == patch::kCompressedSuffix ? ftCompressed : ftDeployed;
  TFileStream file(path, FileMode::OpenRead, FileShare::DenyNone);
  // Time, length and checksum are all taken from the one open file, so they belong together even
  // if the path is replaced meanwhile.
  ReadLastWriteTime(file, path, *this, log);
  FileLength = file.Size();
  CRCValue = StreamRangeCRC32(file, 0, 0);
}

// The byte comparison of FixedInfo includes the dates, so two files with the same content but
// different times are not equal.
bool TFileVersion::operator==(const TFileVersion& other) const {
  return CRCValue == other.CRCValue && FileLength == other.FileLength && FileType == other.FileType &&
         ID.FileName == other.ID.FileName && ID.Number == other.ID.Number && FormSetVersion == other.FormSetVersion &&
         StructureVersion == other.StructureVersion && std::memcmp(&FixedInfo, &other.FixedInfo, sizeof FixedInfo) == 0;
}

std::string VersionString(const TFileVersion& version) {
  char text[64];
  if (version.FileVersionMS() != 0 || version.FileVersionLS() != 0) {
    // Each half holds two 16-bit parts: 0x00010002 and 0x00030004 give 1.2.3.4.
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", version.FileVersionMS() >> 16, version.FileVersionMS() & 0xFFFF,
                  version.FileVersionLS() >> 16, version.FileVersionLS() & 0xFFFF);
    return text;
  }
  const std::uint64_t fileTime = static_cast<std::uint64_t>(version.FileDateMS()) << 32 | version.FileDateLS();
  const auto seconds = static_cast<std::time_t>(fileTime / kTicksPerSecond) - kSecondsFrom1601To1970;
  struct tm local {};
  // File times with the top bit set, or beyond the year 9999, have no date.
  if (fileTime >> 63 != 0 || localtime_r(&seconds, &local) == nullptr || local.tm_year + kTmYearBase > kLastYear)
    return "<Unknown>";
  // The local wall-clock time as a day count of the date formatter.
  const double dateTime = static_cast<double>(kUnixEpochDay) + static_cast<double>(timegm(&local)) / kSecondsPerDay;
  // timegm took the local fields as if they were UTC, so noon on 2 January 1970 local time is
  // kUnixEpochDay + 1.5 in any time zone.
  return FormatDateTimeLang("ddddd", dateTime, 0) + " " + FormatDateTimeLang("tt", dateTime, 0);
}

std::string VersionText(const TFileVersion& version) {
  char text[160];
  // The labels and the widest numbers need 83 characters. The file name is joined outside the
  // buffer, so a long one cannot cut the text short.
  std::snprintf(text, sizeof text, "  Structure: %x  Age: %x/%x  Len: %llx  CRC: %x", version.StructureVersion,
                version.FileDateMS(), version.FileDateLS(), static_cast<unsigned long long>(version.FileLength),
                version.CRCValue);
  return version.FileName() + " " + VersionString(version) + text;
}
