#include "framework/header/historylog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "framework/stream.h"
#include "platform/fileaccess.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class HistoryLog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "fiscora-log-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = folder_ + "/history.log";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string folder_;
  std::string path_;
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
  event.fileName.replace(250, 6, "/x.S03");

  const std::string line = HistoryLogLine(event);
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
  EXPECT_EQ(line[303], '\x0A');
  EXPECT_EQ(line[304], '\x0D');
}

TEST(HistoryLogLine, ShortTextsArePaddedWithBlanks) {
  THistoryLogEvent event;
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

TEST_F(HistoryLog, AWriterWaitsForAnotherWriterToFinish) {
  platform::UniqueFd other(open(path_.c_str(), O_WRONLY | O_CREAT, 0600));
  ASSERT_EQ(flock(other.Get(), LOCK_EX), 0);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    flock(other.Get(), LOCK_UN);
  });
  const bool appended = AppendHistoryLogLine(path_, std::string(305, 'w'));
  release.join();
  EXPECT_TRUE(appended);
  EXPECT_EQ(ReadAll(path_), std::string(305, 'w'));
}

TEST_F(HistoryLog, AWriterGivesUpAfterTheWaitAndLeavesTheLogUnchanged) {
  { std::ofstream(path_, std::ios::binary) << "old"; }
  platform::UniqueFd other(open(path_.c_str(), O_RDONLY));
  ASSERT_EQ(flock(other.Get(), LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(AppendHistoryLogLine(path_, std::string(305, 'w')));
  EXPECT_GE(std::chrono::steady_clock::now() - start, kHistoryLogWait);
  EXPECT_EQ(ReadAll(path_), "old");
}

TEST_F(HistoryLog, AFailedWriteRaisesTheWriteError) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(AppendHistoryLogLine("/dev/full", std::string(305, 'x')), EWriteError);
}

}  // namespace
