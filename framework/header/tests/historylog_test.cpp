/*
 * Checks the history log in two parts: how an event becomes a line of fixed width, and how such a
 * line is appended to a file that several writers share. The line tests compare each column by its
 * position. The file tests work in a temporary home and play the other writer themselves, by
 * holding a lock on the log through a descriptor of their own. Between them they cover waiting for
 * the lock, giving up on it, and the difference between a log that cannot be opened, which answers
 * false, and a write that fails, which throws.
 */
#include "framework/header/historylog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "framework/stream.h"
#include "platform/fileaccess.h"
#include "platform/testing/temphome.h"

namespace {

std::string ReadAll(const std::string& path) {
  // A file that cannot be opened reads as empty text, so comparing with the expected content also
  // catches a missing log.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class HistoryLog : public ::testing::Test {
 protected:
  // Must stay declared first, because folder_ and path_ are built from it.
  platform::testing::TempHome home_;
  const std::string folder_ = home_.Root().string();
  const std::string path_ = folder_ + "/history.log";
};

TEST(HistoryLogLine, ColumnsAreFixedAndALongFileNameIsCut) {
  THistoryLogEvent event;
  event.dateTime = 37716 + (13 * 3600 + 4 * 60 + 5) / 86400.0;  // 5 April 2003 13:04:05
  event.preparerInitial = "ABCDEFGH";
  event.action = 16;
  event.clientText = "CLIENT-1234";
  event.clientStatus = 3;
  event.efileStatus = 5;
  event.sendStatus = 12;
  event.logNumber = 12345678;
  event.fileName = std::string(300, 'f');
  // The six characters fill positions 250 to 255, the last ones that fit the 256-wide name column,
  // so the cut falls exactly behind them.
  event.fileName.replace(250, 6, "/x.S03");

  const std::string line = HistoryLogLine(event);
  // The columns add up to 303 characters and two line-end bytes follow. The size is asserted first
  // because the checks below index into the line.
  ASSERT_EQ(line.size(), 305u);
  EXPECT_EQ(line.substr(0, 2), "01");
  EXPECT_EQ(line.substr(2, 3), "303");
  EXPECT_EQ(line.substr(5, 8), "20030405");
  EXPECT_EQ(line.substr(13, 6), "130405");
  EXPECT_EQ(line.substr(19, 7), "1234567");  // a longer number keeps its first digits
  EXPECT_EQ(line.substr(26, 4), "ABCD");
  EXPECT_EQ(line.substr(30, 9), "CLIENT-12");
  EXPECT_EQ(line.substr(39, 2), "03");
  EXPECT_EQ(line.substr(41, 2), "05");
  EXPECT_EQ(line.substr(43, 2), "12");
  EXPECT_EQ(line.substr(45, 2), "16");
  EXPECT_EQ(line.substr(47, 256), event.fileName.substr(0, 256));
  // The line feed comes before the carriage return, the reverse of the usual pair; a program that
  // reads the log by position depends on this order.
  EXPECT_EQ(line[303], '\x0A');
  EXPECT_EQ(line[304], '\x0D');
}

TEST(HistoryLogLine, ShortTextsArePaddedWithBlanks) {
  THistoryLogEvent event;
  // A whole number of days is midnight, so the time column must be all zeros.
  event.dateTime = 37716;
  event.preparerInitial = "A";
  event.fileName = "a.S03";
  const std::string line = HistoryLogLine(event);
  EXPECT_EQ(line.substr(13, 6), "000000");
  EXPECT_EQ(line.substr(19, 7), "0000000");
  EXPECT_EQ(line.substr(26, 4), "A   ");
  EXPECT_EQ(line.substr(30, 9), std::string(9, ' '));
  EXPECT_EQ(line.substr(47, 256), "a.S03" + std::string(251, ' '));
}

TEST_F(HistoryLog, LinesAreAppendedToAPrivateFile) {
  const std::string first(305, '1');
  const std::string second(305, '2');
  ASSERT_TRUE(AppendHistoryLogLine(path_, first));
  ASSERT_TRUE(AppendHistoryLogLine(path_, second));
  EXPECT_EQ(ReadAll(path_), first + second);
  struct stat info {};
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(HistoryLog, AFileThatCannotBeOpenedIsSkipped) {
  EXPECT_FALSE(AppendHistoryLogLine(folder_ + "/missing/history.log", std::string(305, 'x')));
  EXPECT_FALSE(AppendHistoryLogLine(folder_, std::string(305, 'x')));  // a folder
}

TEST_F(HistoryLog, AWriterWaitsForAnotherWriterAndAppendsAfterIt) {
  const std::string others(305, 'o');
  const std::string waiting(305, 'w');
  // A flock lock belongs to the opened file, not to the process. This second open therefore blocks
  // the code under test although both run in the same process.
  platform::UniqueFd other(open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600));
  ASSERT_EQ(flock(other.Get(), LOCK_EX), 0);
  // The other writer finishes its line under the lock, then lets go; the
  // pause only gives the waiting writer time to find the log locked.
  std::thread finish([&] {
    // Long enough for the waiting writer to find the log locked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The result is kept and checked after the unlock, so the waiting writer is let go whether or
    // not this write worked.
    const bool written = write(other.Get(), others.data(), others.size()) == static_cast<ssize_t>(others.size());
    flock(other.Get(), LOCK_UN);
    EXPECT_TRUE(written);
  });
  const bool appended = AppendHistoryLogLine(path_, waiting);
  // The thread uses the locals by reference, and destroying a thread that was not joined would end
  // the program, so the join comes before any check.
  finish.join();
  EXPECT_TRUE(appended);
  EXPECT_EQ(ReadAll(path_), others + waiting);  // never inside or before the other's line
}

TEST_F(HistoryLog, AWriterGivesUpWhileTheLogStaysLockedAndLeavesItUnchanged) {
  { std::ofstream(path_, std::ios::binary) << "old"; }
  // Opening for reading is enough, as flock does not ask for write access.
  platform::UniqueFd other(open(path_.c_str(), O_RDONLY));
  ASSERT_EQ(flock(other.Get(), LOCK_EX), 0);
  EXPECT_FALSE(AppendHistoryLogLine(path_, std::string(305, 'w')));
  EXPECT_EQ(ReadAll(path_), "old");

  // The writer that gave up holds nothing: once the other lets go, the next line goes in.
  other.Reset();
  // Closing the descriptor has released the lock, so this call finds the log free.
  EXPECT_TRUE(AppendHistoryLogLine(path_, std::string(305, 'n')));
  EXPECT_EQ(ReadAll(path_), "old" + std::string(305, 'n'));
}

TEST_F(HistoryLog, AFailedWriteRaisesTheWriteError) {
  // On Linux this device can be opened but reports a full disk on writing, which reaches the
  // failure after a successful open.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(AppendHistoryLogLine("/dev/full", std::string(305, 'x')), EWriteError);
}

}  // namespace
