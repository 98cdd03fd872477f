/*
 * Runs the patch log writer against a real file in a temporary home folder. The tests cover how an
 * entry looks on disk, what a writer does while another holds the lock, and what becomes of an
 * entry that cannot be written. Entries go in through the sink, which is given the folder, or
 * through AppendLog, which is given the full path.
 */
#include "updater/install/patchlog.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/localefmt.h"
#include "platform/testing/temphome.h"
#include "updater/install/fileaccessstream.h"
#include "updater/install/testing/patchfolders.h"

namespace {

namespace fs = std::filesystem;
using patch::testing::ReadText;

class PatchLogTest : public ::testing::Test {
 protected:
  // Holds an exclusive lock on the log, as another writer does.
  int LockLog() {
    // Append mode creates a missing log and keeps the text of an existing one. The open below has
    // no O_CREAT and would fail without this.
    std::ofstream(log_, std::ios::app).flush();
    const int fd = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(fd, LOCK_EX), 0);
    return fd;
  }

  platform::testing::TempHome home_{"patchlog-test"};
  const fs::path log_ = home_.Root() / patch::kPatchLogName;
};

TEST_F(PatchLogTest, EntriesAreAppendedAsTimedLinesToAPrivateFile) {
  const patch::LogSink sink = patch::PatchLogSink(home_.Root().string());
  sink("first");
  sink("second\r\n  with a line of its own");
  const std::string text = ReadText(log_);
  const std::string first = ": first\r\n";
  ASSERT_NE(text.find(first), std::string::npos) << text;
  EXPECT_GT(text.find(first), 0u);  // after the date and time
  const std::string second = ": second\r\n  with a line of its own\r\n";
  EXPECT_EQ(text.substr(text.size() - second.size()), second);
  // One line feed ends the first entry, one stands inside the second and one ends the second.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  EXPECT_EQ(fs::status(log_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PatchLogTest, AWriterWaitsForTheLockAndGivesUpAfterItsTimeout) {
  const int held = LockLog();
  // A flock belongs to the open file description, so the lock on held shuts out this second open
  // even within the same process.
  EXPECT_THROW(TFileAccessStream(log_.string(), std::chrono::milliseconds(50), patch::CreationDisposition::OpenExisting,
                                 FileShare::Exclusive, true),
               EFOpenError);
  std::thread release([held] {
    // Held past the writer's first try, so that it has to wait for the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::close(held);
  });
  AppendLog(log_.string(), "after the wait");
  release.join();
  EXPECT_NE(ReadText(log_).find(": after the wait\r\n"), std::string::npos);
}

TEST_F(PatchLogTest, AnEntryThatCannotBeWrittenIsDropped) {
  // The parent folder is missing; AppendLog must neither throw nor create it.
  EXPECT_NO_THROW(AppendLog((home_.Root() / "missing" / "Patch.log").string(), "lost"));
  EXPECT_FALSE(fs::exists(home_.Root() / "missing"));
  EXPECT_THROW(TFileAccessStream((home_.Root() / "none").string(), std::chrono::milliseconds(1000),
                                 patch::CreationDisposition::OpenExisting, FileShare::DenyNone, false),
               EFOpenError);
}

}  // namespace
