#include "platform/hivedamage.h"

#include <mutex>
#include <set>
#include <utility>

#include "platform/fileaccess.h"

namespace platform {
namespace {

// Names tried for one copy before giving up (a folder full of copies made in
// the same second is not a case worth more).
constexpr int kMaxCopyNames = 100;

struct NoticeBoard {
  std::mutex mutex;
  std::set<std::filesystem::path> noted;  // hive files that gave their notice
  std::vector<HiveDamageNotice> waiting;
};

NoticeBoard& Board() {
  static NoticeBoard board;
  return board;
}

// ".bad-YYYYMMDDTHHMMSS" in local time (".bad-unknown-time" when the time
// cannot be converted).
std::string CopySuffix(std::time_t when) {
  std::tm local{};
  char stamp[32] = "unknown-time";
  if (::localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);
  return std::string(".bad-") + stamp;
}

}  // namespace

std::string HiveDamageNotice::Message() const {
  return "The settings file " + hive.string() +
         " was damaged. The settings that could be read were kept and the damaged lines left out; "
         "the damaged file was kept as " +
         keptCopy.string() + ".";
}

std::vector<HiveDamageNotice> TakeHiveDamageNotices() {
  NoticeBoard& board = Board();
  std::lock_guard guard(board.mutex);
  return std::exchange(board.waiting, {});
}

void NoteHiveDamage(const std::filesystem::path& hive, const std::filesystem::path& keptCopy) {
  NoticeBoard& board = Board();
  std::lock_guard guard(board.mutex);
  if (board.noted.insert(hive).second) board.waiting.push_back(HiveDamageNotice{hive, keptCopy});
}

std::optional<std::filesystem::path> KeepDamagedCopy(const std::filesystem::path& hive, std::string_view bytes,
                                                     std::time_t when) {
  const std::string base = hive.string() + CopySuffix(when);
  for (int attempt = 1; attempt <= kMaxCopyNames; ++attempt) {
    const std::filesystem::path copy = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    switch (WriteNewFile(copy, bytes, 0600)) {
      case NewFile::Written: return copy;
      case NewFile::NameTaken: continue;
      case NewFile::Failed: return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace platform
