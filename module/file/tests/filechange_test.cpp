// The file change watcher: the folder it watches, the notices it posts for
// the watched file only, and a folder it cannot watch.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "module/file/filechange.h"
#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;

TEST(FileChangeFolder, RootKeepsItsSlashOthersLoseIt) {
  EXPECT_EQ(WatchedFolder("/J.S03"), "/");
  EXPECT_EQ(WatchedFolder("/home/user/Documents/J.S03"), "/home/user/Documents");
  EXPECT_EQ(WatchedFolder("J.S03"), ".");
}

// Collects the posted notices; waits for a given count (bounded, so a
// missing notice fails the test rather than hanging it).
class Notices {
 public:
  TPostMessage Poster() {
    return [this](std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
      const std::lock_guard<std::mutex> lock(mutex_);
      posted_.push_back({msg, wParam, lParam});
      changed_.notify_all();
    };
  }
  bool WaitFor(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return posted_.size() >= count; });
  }
  struct Notice {
    std::uint32_t msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  std::vector<Notice> Posted() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return posted_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Notice> posted_;
};

// Sets a file's modification time in one step, as one write would.
void Touch(const fs::path& file, int seconds) {
  if (!fs::exists(file)) std::ofstream(file) << "x";
  fs::last_write_time(file, fs::file_time_type(std::chrono::seconds(1'000'000'000 + seconds)));
}

TEST(FileChange, PostsTheFileIdForTheWatchedFileOnly) {
  platform::testing::TempHome home;
  const fs::path watched = home.Home() / "J.S03";
  const fs::path other = home.Home() / "K.S03";
  Touch(watched, 0);
  Touch(other, 0);
  Notices notices;
  {
    TFileChange watcher(watched.string(), 42, notices.Poster());
    Touch(watched, 1);
    ASSERT_TRUE(notices.WaitFor(1));
    Touch(other, 2);  // wakes the watcher, posts nothing
    Touch(watched, 3);
    ASSERT_TRUE(notices.WaitFor(2));
  }
  const auto posted = notices.Posted();
  ASSERT_EQ(posted.size(), 2u);
  for (const auto& notice : posted) {
    EXPECT_EQ(notice.msg, FileChangedMessage());
    EXPECT_EQ(notice.wParam, 0u);
    EXPECT_EQ(notice.lParam, 42);
  }
  EXPECT_GE(FileChangedMessage(), 0xC000u);
}

TEST(FileChange, AFolderThatCannotBeWatchedEndsQuietly) {
  platform::testing::TempHome home;
  Notices notices;
  TFileChange watcher((home.Home() / "missing" / "J.S03").string(), 1, notices.Poster());
  EXPECT_TRUE(notices.Posted().empty());
}

}  // namespace
