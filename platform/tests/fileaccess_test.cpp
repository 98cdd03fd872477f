/*
 * Runs the platform's file functions on real files in a fresh temporary folder and checks content,
 * permission bits, locks and error codes after each call. The fixture makes the folder anew for
 * each test, and its listing of other names shows whether a replace left a temporary file behind.
 * Locks are probed through a second open of the same file, which flock treats as a rival even
 * within one process. Work that would block the test or change its process limits runs in a forked
 * child.
 */
#include "platform/fileaccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/testing/temphome.h"

namespace fs = std::filesystem;
using platform::AtomicReplace;
using platform::LockFileGuard;
using platform::LockMode;
using platform::ReadWholeFile;

namespace {

// The order of the two members matters: dir_ is initialised from home_, so home_ has to be
// declared first.
class FileAccessTest : public ::testing::Test {
 protected:
  // Names in the folder other than `keep`: left-over temporary files.
  std::vector<std::string> Others(const std::string& keep) const {
    // Folders count as well as files, and the order is whatever the iterator gives, so callers ask
    // only whether the list is empty.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename() != keep) names.push_back(entry.path().filename());
    }
    return names;
  }

  platform::testing::TempHome home_{"fileaccess"};
  const fs::path dir_ = home_.Temp();  // empty at the start
};

// Whole files of every size read back byte for byte, at the edges of the
// room first taken too; a file whose reported length is not its content
// (a kernel file says 0) and a pipe are read to their end.
TEST_F(FileAccessTest, ReadWholeFileReadsEveryByteWhateverTheLengthSays) {
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{200000}}) {
    std::string content(size, '\0');
    // Bytes 0, 1 and 2 become 0, 221 and 187 (0, 989 and 1979 modulo 256). The pattern repeats
    // only after 2048 bytes, so a smaller shift shows in the content, and a lost whole run shows
    // in the length.
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7919) >> 3);
    const fs::path file = dir_ / ("size" + std::to_string(size));
    std::ofstream(file, std::ios::binary) << content;
    // For size 0 this expects an empty string that is present, not the nullopt a missing file
    // gives.
    EXPECT_EQ(ReadWholeFile(file), content) << size;
  }
  const std::optional<std::string> status = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  // The newline in front keeps "PPid:" and "TracerPid:" from matching.
  EXPECT_NE(status->find("\nPid:"), std::string::npos);
  EXPECT_EQ(status->back(), '\n');

  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string piped(10000, 'p');
  // Opening a pipe waits until its other end is open too, so the writer has to be another process.
  const pid_t writer = ::fork();
  if (writer == 0) {
    // The stream is a temporary, flushed and closed when this statement ends. The close gives the
    // reader its end of file, and _exit would not flush a stream still open.
    std::ofstream(fifo, std::ios::binary) << piped;
    ::_exit(0);
  }
  EXPECT_EQ(ReadWholeFile(fifo), piped);
  int exitStatus = 0;
  ::waitpid(writer, &exitStatus, 0);
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing").has_value());
}

TEST_F(FileAccessTest, ReplaceWritesContentWithTheGivenMode) {
  const fs::path target = dir_ / "data.bin";
  // The length is given because the content holds a zero byte: 5 + 1 + 4 + 1 = 11. Without it the
  // string would end after "first".
  const std::string content("first\0line\n", 11);
  std::string error;
  ASSERT_TRUE(AtomicReplace(target, content, 0600, &error)) << error;
  EXPECT_EQ(ReadWholeFile(target), content);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // The new mode is wider than that of the file replaced, so a mode carried over from the old file
  // would show.
  ASSERT_TRUE(AtomicReplace(target, "second", 0644, &error)) << error;
  EXPECT_EQ(ReadWholeFile(target), "second");
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_TRUE(Others("data.bin").empty());
}

TEST_F(FileAccessTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  const fs::path target = dir_ / "return.dat";
  ASSERT_TRUE(AtomicReplace(target, "old content", 0600));

  // In a child limited to small files, the write of a large content fails.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The limit would hold for the rest of the test program, as a lowered hard limit cannot be
  // raised again without privilege. The signal is ignored because its default action ends the
  // process before the write can report an error. The child answers by its exit status, since a
  // failed expectation there would not reach the parent.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    // 65536 bytes against a limit of 1024.
    const bool ok = AtomicReplace(target, std::string(64 * 1024, 'x'), 0600, &error);
    ::_exit(!ok && !error.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
  EXPECT_EQ(ReadWholeFile(target), "old content");
  EXPECT_TRUE(Others("return.dat").empty());
}

TEST_F(FileAccessTest, FailedRenameKeepsTheTargetAndRemovesTheTemporary) {
  // A non-empty folder cannot be replaced by a file.
  const fs::path target = dir_ / "busy";
  fs::create_directory(target);
  std::ofstream(target / "inside") << "kept";
  std::string error;
  EXPECT_FALSE(AtomicReplace(target, "new", 0600, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadWholeFile(target / "inside"), "kept");
  EXPECT_TRUE(Others("busy").empty());
}

TEST_F(FileAccessTest, ReplaceInAMissingFolderFails) {
  std::string error;
  EXPECT_FALSE(AtomicReplace(dir_ / "missing" / "file", "x", 0600, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadWholeFile(dir_ / "missing" / "file"), std::nullopt);
}

TEST_F(FileAccessTest, WriteNewFileNeverReplacesAnything) {
  const fs::path target = dir_ / "copy";
  const std::string content("kept\0bytes", 10);
  std::string error;
  ASSERT_EQ(platform::WriteNewFile(target, content, 0600, &error), platform::NewFile::Written) << error;
  EXPECT_EQ(ReadWholeFile(target), content);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  EXPECT_EQ(platform::WriteNewFile(target, "other", 0600), platform::NewFile::NameTaken);
  EXPECT_EQ(ReadWholeFile(target), content);
  // A link by that name is taken too, and not followed.
  fs::create_symlink(dir_ / "absent", dir_ / "link");
  EXPECT_EQ(platform::WriteNewFile(dir_ / "link", "x", 0600), platform::NewFile::NameTaken);
  // Following the link would have created the file it points to.
  EXPECT_FALSE(fs::exists(dir_ / "absent"));

  EXPECT_EQ(platform::WriteNewFile(dir_ / "missing" / "file", "x", 0600, &error), platform::NewFile::Failed);
  EXPECT_FALSE(error.empty());
}

// Another open of the same file tries to lock without waiting.
bool CanLock(const fs::path& file, int operation) {
  // A flock lock belongs to the open file, not to the process, so this new open competes with a
  // guard held by the same test.
  platform::UniqueFd fd(::open(file.c_str(), O_RDWR));
  if (!fd.Valid()) return false;
  return ::flock(fd.Get(), operation | LOCK_NB) == 0;
}

TEST_F(FileAccessTest, SharedLocksShareAndExclusiveLocksExclude) {
  const fs::path lockFile = dir_ / "hive.lock";
  {
    LockFileGuard shared(lockFile, LockMode::Shared);
    ASSERT_TRUE(shared.Locked());
    struct stat st {};
    ASSERT_EQ(::stat(lockFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(CanLock(lockFile, LOCK_SH));
    EXPECT_FALSE(CanLock(lockFile, LOCK_EX));
  }
  {
    LockFileGuard exclusive(lockFile, LockMode::Exclusive);
    ASSERT_TRUE(exclusive.Locked());
    EXPECT_FALSE(CanLock(lockFile, LOCK_SH));
  }
  EXPECT_TRUE(CanLock(lockFile, LOCK_EX));  // released on destruction
}

TEST_F(FileAccessTest, PathLockIsRefusedWhileAnotherHoldsTheFileAndSaysWhy) {
  const fs::path file = dir_ / "return.S03";
  {
    platform::PathLock created = platform::LockPathExclusive(file, 0600);
    ASSERT_TRUE(created.fd.Valid()) << created.error;
    EXPECT_TRUE(created.created);
    EXPECT_TRUE(fs::exists(file));
    platform::PathLock second = platform::LockPathExclusive(file, 0600);
    EXPECT_FALSE(second.fd.Valid());
    EXPECT_EQ(second.error, EWOULDBLOCK);
  }
  {
    LockFileGuard reader(file, LockMode::Shared);  // a program holding it open
    EXPECT_EQ(platform::LockPathExclusive(file, 0600).error, EWOULDBLOCK);
  }
  // The file stays when its lock goes, so this call finds it and reports created as false.
  platform::PathLock again = platform::LockPathExclusive(file, 0600);
  EXPECT_TRUE(again.fd.Valid());
  EXPECT_FALSE(again.created);
  EXPECT_EQ(platform::LockPathExclusive(dir_, 0600).error, EISDIR);
  EXPECT_EQ(platform::LockPathExclusive(dir_ / "missing" / "x.S03", 0600).error, ENOENT);
}

TEST_F(FileAccessTest, ReplaceHoldingLockHandsBackTheNewFileAlreadyLocked) {
  const fs::path target = dir_ / "return.S03";
  ASSERT_TRUE(AtomicReplace(target, "old", 0600));
  int error = 0;
  platform::UniqueFd written = platform::ReplaceHoldingLock(target, "new content", 0600, error);
  ASSERT_TRUE(written.Valid()) << error;
  EXPECT_EQ(ReadWholeFile(target), "new content");
  // A lock belongs to the file itself, not to its name. After a replace, a lock on the old file
  // would keep nobody out of the new one.
  EXPECT_TRUE(platform::IsFileAt(written.Get(), target));
  EXPECT_FALSE(CanLock(target, LOCK_SH));
  // The exclusive lock becomes a shared one: readers get in from here on, while another exclusive
  // lock is still refused.
  ASSERT_TRUE(platform::ShareHeldLock(written.Get()));
  EXPECT_TRUE(CanLock(target, LOCK_SH));
  EXPECT_FALSE(CanLock(target, LOCK_EX));
  EXPECT_TRUE(Others("return.S03").empty());

  EXPECT_FALSE(platform::ReplaceHoldingLock(dir_ / "missing" / "x.S03", "x", 0600, error).Valid());
  EXPECT_EQ(error, ENOENT);
}

// A first save's name is made only by the rename of the whole file: the
// lock of an existing file makes nothing, and a name taken meanwhile is
// left as it is.
TEST_F(FileAccessTest, CreateHoldingLockMakesOnlyAFreeNameAndLockExistingMakesNone) {
  const fs::path target = dir_ / "return.S03";
  EXPECT_EQ(platform::LockExistingPathExclusive(target).error, ENOENT);
  EXPECT_FALSE(fs::exists(target));

  int error = 0;
  platform::UniqueFd created = platform::CreateHoldingLock(target, "whole return", 0600, error);
  ASSERT_TRUE(created.Valid()) << error;
  EXPECT_EQ(ReadWholeFile(target), "whole return");
  EXPECT_FALSE(CanLock(target, LOCK_SH));
  EXPECT_EQ(platform::LockExistingPathExclusive(target).error, EWOULDBLOCK);
  // With the lock released, the refusal below can come only from the name being taken, and the
  // last lock of the test can succeed.
  created.Reset();

  EXPECT_FALSE(platform::CreateHoldingLock(target, "another", 0600, error).Valid());
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(ReadWholeFile(target), "whole return");
  EXPECT_TRUE(Others("return.S03").empty());  // no temporary left behind
  EXPECT_TRUE(platform::LockExistingPathExclusive(target).fd.Valid());
}

TEST_F(FileAccessTest, ReadFailureCauseNamesWhatIsWrong) {
  EXPECT_EQ(platform::ReadFailureCause(dir_ / "missing.S03"), ENOENT);
  EXPECT_EQ(platform::ReadFailureCause(dir_), EISDIR);
  const fs::path file = dir_ / "held.S03";
  ASSERT_TRUE(AtomicReplace(file, "x", 0600));
  EXPECT_EQ(platform::ReadFailureCause(file), EWOULDBLOCK);  // readable: a lock is all that is left
}

TEST_F(FileAccessTest, LockInAMissingFolderIsNotHeld) {
  // The failure shows in Locked() and not as an exception, so a caller has to ask before relying
  // on the lock.
  LockFileGuard guard(dir_ / "missing" / "x.lock", LockMode::Exclusive);
  EXPECT_FALSE(guard.Locked());
}

TEST_F(FileAccessTest, CreateFoldersMakesEveryMissingLevel) {
  const fs::path deep = dir_ / "a" / "b" / "c";
  ASSERT_TRUE(platform::CreateFolders(deep, 0700));
  struct stat st {};
  // The topmost new folder is checked, as the mode has to reach the levels made on the way and not
  // just the last.
  ASSERT_EQ(::stat((dir_ / "a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(platform::CreateFolders(deep, 0700));  // already there
  // A plain file in the middle of the path cannot hold a folder.
  std::ofstream(dir_ / "file") << "x";
  EXPECT_FALSE(platform::CreateFolders(dir_ / "file" / "sub", 0700));
}

}  // namespace
