// Damaged registry hives: the copy of a damaged hive file kept beside it
// before the hive is written again, and the notice the program shows the
// user once per hive file. The platform layer cannot show windows; the
// program takes the notices and shows them.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A hive found damaged and written again by this process.
struct HiveDamageNotice {
  std::filesystem::path hive;      // the hive file that had lines that could not be read
  std::filesystem::path keptCopy;  // where the damaged file was kept

  // The text for the user, naming both files.
  std::string Message() const;
};

// The notices given since the last call, oldest first; each hive file gives
// at most one per process, however often it is found damaged. Thread-safe.
std::vector<HiveDamageNotice> TakeHiveDamageNotices();

// Queues the notice for `hive` unless this process already gave one for it.
void NoteHiveDamage(const std::filesystem::path& hive, const std::filesystem::path& keptCopy);

// Writes `bytes` to a new file "<hive>.bad-YYYYMMDDTHHMMSS" (the local time
// of `when`) beside the hive, mode 0600, flushed to disk. An existing file of
// that name is never replaced: "-2", "-3", ... is added instead. The copy's
// path, or nullopt when no copy could be written.
std::optional<std::filesystem::path> KeepDamagedCopy(const std::filesystem::path& hive, std::string_view bytes,
                                                     std::time_t when);

}  // namespace platform
