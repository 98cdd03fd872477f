/*
 * Checks the search for return files at three levels: matching a name against a list of patterns,
 * walking a folder tree, and running that walk on a worker. The tree tests share a temporary home
 * with links and a locked folder in it. The caller gives a walk its report functions and an atomic
 * stop flag. The worker also takes a function that posts calls to the main thread; here a queue
 * plays that thread's event loop, so a posted report runs only when the test asks for it.
 */
#include "app/shell/returns/filesearch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>

#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;

// Semicolons separate the patterns and one match is enough. A question mark takes exactly one
// character: a.903 fits *.?03, but a.S003 does not, having two characters between the dot and 03.
// An empty list matches nothing, and empty entries are skipped.
TEST(FileMaskTest, PatternsIgnoreCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"Smith.S03", "*.s03", true},   {"smith.s03", "*.S03", true},   {"Smith.S03x", "*.s03", false},
      {"a.tax", "*.s03;*.TAX", true}, {"a.903", "*.s03;*.?03", true}, {"a.S003", "*.s03;*.?03", false},
      {"abc", "a*c", true},           {"abd", "a*c", false},          {"x", "", false},
      {"x.s03", ";;*.s03", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

// $HOME with returns, a symbolic link back to the home folder, a linked
// return, a folder nobody may read, and files of other kinds.
class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path home = home_.Home();
    fs::create_directories(home / "returns" / "2002");
    Touch(home / "returns" / "Smith.S03");
    Touch(home / "returns" / "2002" / "Jones.s03");
    Touch(home / "returns" / "notes.txt");
    Touch(home_.Root() / "outside.S03");
    // A walk that followed this link would enter the home folder again from inside itself.
    fs::create_directory_symlink(home, home / "returns" / "loop");
    fs::create_symlink(home_.Root() / "outside.S03", home / "linked.S03");
    fs::create_directory(home / "locked");
    Touch(home / "locked" / "Hidden.S03");
    // Comes after Hidden.S03 is written, because an ordinary user can make no file in the folder
    // once its permissions are gone.
    fs::permissions(home / "locked", fs::perms::none);
  }
  // Gives the permissions back before home_ is destroyed, so that the locked folder can be cleared
  // away with the rest.
  void TearDown() override { fs::permissions(home_.Home() / "locked", fs::perms::owner_all); }

  static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }
  std::string Home(const std::string& relative) const { return (home_.Home() / relative).string(); }

  platform::testing::TempHome home_;
};

TEST_F(FileSearchTest, FollowsNoLinkSkipsUnreadableFoldersAndReportsSubfoldersFirst) {
  EXPECT_EQ(SearchRoot(), home_.Home());
  std::vector<std::string> folders;
  std::vector<std::string> files;
  const std::atomic<bool> stop{false};
  SearchFolder(SearchRoot(), "*.s03", stop,
               {[&](const std::string& folder) { folders.push_back(folder); },
                [&](const std::string& file) { files.push_back(file); }});
  // The order in which a directory yields its entries is not fixed, so the files are compared
  // sorted.
  std::sort(files.begin(), files.end());
  // Already in sorted order, as the digit 2 comes before S. A path below "locked" sorts before
  // "returns" and therefore goes in at the front.
  std::vector<std::string> expected{Home("returns/2002/Jones.s03"), Home("returns/Smith.S03")};
  // A superuser reads the locked folder all the same.
  if (access(Home("locked").c_str(), R_OK | X_OK) == 0) expected.insert(expected.begin(), Home("locked/Hidden.S03"));
  EXPECT_EQ(files, expected);
  // Depth first: a folder after its subfolders; the home folder last.
  const auto at = [&](const std::string& folder) { return std::find(folders.begin(), folders.end(), folder); };
  ASSERT_NE(at(Home("returns/2002")), folders.end());
  EXPECT_LT(at(Home("returns/2002")), at(Home("returns")));
  EXPECT_EQ(folders.back(), home_.Home().string());
  EXPECT_EQ(at(Home("returns/loop")), folders.end());
}

// The return folder's own files: no subfolder, no link, no other kind.
TEST_F(FileSearchTest, AFoldersFilesAreItsOwnMatchingOnesInNameOrder) {
  Touch(home_.Home() / "returns" / "Adams.S03");
  fs::create_symlink(home_.Root() / "outside.S03", home_.Home() / "returns" / "Linked.S03");
  EXPECT_EQ(FilesInFolder(home_.Home() / "returns", "*.s03"),
            (std::vector<std::string>{Home("returns/Adams.S03"), Home("returns/Smith.S03")}));
  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(FilesInFolder(home_.Home() / "missing", "*.s03").empty());
  EXPECT_TRUE(FilesInFolder("", "*.s03").empty()) << "a directory without a folder";
}

TEST_F(FileSearchTest, AStopEndsTheWalk) {
  int reports = 0;
  std::atomic<bool> stop{false};
  // The first folder report sets the flag. No file is reported although the mask takes them all,
  // so a folder's report comes before those of its files, and the flag is looked at in between.
  SearchFolder(SearchRoot(), "*", stop,
               {[&](const std::string&) { stop = true; }, [&](const std::string&) { ++reports; }});
  EXPECT_EQ(reports, 0);
}

// The main thread's event queue: posted calls wait until the test runs them.
class PostedCalls {
 public:
  void Post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    ready_.notify_all();
  }
  // Runs posted calls until done says so.
  void RunUntil(const std::function<bool()>& done) {
    // done runs without the lock, on the same thread as the calls, so what they change needs no
    // guard. Some posted call must make it true, because the wait has no time limit.
    while (!done()) {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return !calls_.empty(); });
      auto call = std::move(calls_.front());
      calls_.pop_front();
      // Unlocked before the call runs, so that the worker can go on posting and the call itself
      // may post without locking the mutex twice.
      lock.unlock();
      call();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> calls_;
};

TEST_F(FileSearchTest, WorkerDeliversOnTheMainThreadAndDropsReportsOnceStopped) {
  PostedCalls queue;
  // Holds a reference to the queue, which is declared first and so outlives the worker.
  TFindFilesWorker worker([&](std::function<void()> call) { queue.Post(std::move(call)); });
  std::vector<std::string> found;
  int ends = 0;
  const auto reports = [&](bool stopAtFirstFile) {
    return TSearchReports{[](const std::string&) {},
                          [&, stopAtFirstFile](const std::string& file) {
                            found.push_back(file);
                            if (stopAtFirstFile) worker.Stop();
                          }};
  };
  ASSERT_TRUE(worker.Start(SearchRoot(), "*.S03", reports(false), [&] { ++ends; }));
  EXPECT_TRUE(worker.Running());
  queue.RunUntil([&] { return ends == 1; });
  EXPECT_EQ(found.size(), access(Home("locked").c_str(), R_OK | X_OK) == 0 ? 3u : 2u);
  EXPECT_FALSE(worker.Busy());

  // Stopped at the first file: what was found stays, later reports are dropped.
  found.clear();
  ASSERT_TRUE(worker.Start(SearchRoot(), "*.S03", reports(true), [&] { ++ends; }));
  // A search started while that one is stopping does nothing.
  worker.Stop();
  EXPECT_FALSE(worker.Running());
  EXPECT_FALSE(worker.Start(SearchRoot(), "*.S03", reports(false), [&] { ++ends; }));
  // The stopped search still delivers its end, and the refused start adds none, so ends goes from
  // 1 to 2.
  queue.RunUntil([&] { return ends == 2; });
  EXPECT_LE(found.size(), 1u);
  // Once it has ended a new search starts.
  EXPECT_TRUE(worker.Start(SearchRoot(), "*.S03", reports(false), [&] { ++ends; }));
  queue.RunUntil([&] { return ends == 3; });
}

}  // namespace
