#include "framework/stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;

// A temporary home whose scratch folder holds the test's files.
class TempFiles {
 public:
  std::string File(const std::string& name) const { return (home_.Root() / name).string(); }

 private:
  platform::testing::TempHome home_{"framework-stream"};
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MemoryStreamTest, ReadsWhatIsLeftAndWritesPastTheEndWithAGapOfZeros) {
  TMemoryStream stream({1, 2, 3});
  uint8_t buffer[8] = {};
  stream.SetPosition(1);
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 2u);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(stream.Read(buffer, 1), 0u);

  stream.Seek(2, SeekOrigin::End);
  uint8_t nine = 9;
  stream.WriteBuffer(&nine, 1);
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{1, 2, 3, 0, 0, 9}));
  EXPECT_EQ(stream.Seek(-1, SeekOrigin::Current), 5);
  EXPECT_THROW(stream.Seek(-7, SeekOrigin::Current), EStreamError);
  EXPECT_THROW(stream.ReadBuffer(buffer, 2), EReadError);
}

// Exact reads see the bytes as they are after every change: written over,
// grown (the bytes may move), cut short and emptied.
TEST(MemoryStreamTest, ExactReadsFollowWritesSizesAndSeeks) {
  TMemoryStream stream;
  uint8_t buffer[4] = {};
  EXPECT_THROW(stream.ReadBuffer(buffer, 1), EReadError);
  const std::vector<uint8_t> many(4096, 7);
  stream.WriteBuffer(many.data(), many.size());
  stream.SetPosition(4094);
  stream.ReadBuffer(buffer, 2);
  EXPECT_EQ(buffer[1], 7);
  EXPECT_EQ(stream.Remaining(), 0);
  const uint8_t more[] = {1, 2, 3, 4};
  stream.WriteBuffer(more, sizeof more);  // grows the bytes
  stream.Seek(-4, SeekOrigin::End);
  stream.ReadBuffer(buffer, 4);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
  stream.SetPosition(0);
  stream.WriteBuffer(more, 2);  // written over in place
  stream.SetPosition(0);
  stream.ReadBuffer(buffer, 3);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 3), (std::vector<uint8_t>{1, 2, 7}));
  stream.SetSize(2);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_THROW(stream.ReadBuffer(buffer, 1), EReadError);
  stream.SetPosition(1);
  EXPECT_EQ(stream.Remaining(), 1);
  stream.SetSize(0);
  EXPECT_EQ(stream.Remaining(), 0);
  EXPECT_THROW(stream.ReadBuffer(buffer, 1), EReadError);
}

TEST(FileStreamTest, CreateWriteAndReadBack) {
  TempFiles folder;
  std::string path = folder.File("data.bin");
  {
    TFileStream stream(path, FileMode::Create, FileShare::Default, 0600);
    stream.WriteBuffer("hello", 5);
    stream.SetSize(4);
    EXPECT_EQ(stream.Size(), 4);
  }
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  TFileStream stream(path, FileMode::OpenRead);
  char text[4];
  stream.ReadBuffer(text, 4);
  EXPECT_EQ(std::string(text, 4), "hell");
  EXPECT_THROW(stream.ReadBuffer(text, 1), EReadError);
  EXPECT_THROW(stream.WriteBuffer("x", 1), EWriteError);  // opened for reading only
}

TEST(FileStreamTest, MissingFileRaisesTheOpenError) {
  TempFiles folder;
  EXPECT_THROW(TFileStream(folder.File("missing"), FileMode::OpenRead), EFOpenError);
}

TEST(FileStreamTest, SharingFollowsTheLocks) {
  TempFiles folder;
  std::string path = folder.File("shared.bin");
  {
    TFileStream create(path, FileMode::Create);
    create.WriteBuffer("keep", 4);
  }

  {
    TFileStream reader1(path, FileMode::OpenRead);  // shared lock
    TFileStream reader2(path, FileMode::OpenRead);
    EXPECT_THROW(TFileStream(path, FileMode::OpenReadWrite), EFOpenError);
    TFileStream unlocked(path, FileMode::OpenRead, FileShare::DenyNone);
  }
  {
    TFileStream writer(path, FileMode::OpenReadWrite);  // exclusive lock
    EXPECT_THROW(TFileStream(path, FileMode::OpenRead), EFOpenError);
    // A create that cannot get its lock must not empty the file.
    EXPECT_THROW(TFileStream(path, FileMode::Create), EFOpenError);
  }
  EXPECT_EQ(Contents(path), "keep");
  { TFileStream again(path, FileMode::Create); }
  EXPECT_EQ(Contents(path), "");
}

// A file read whole is parsed from memory exactly as from the file, from
// where the file stream stood; the copy cannot be written, and a file held
// for writing by another user cannot be read into memory.
TEST(FileStreamTest, ReadIntoMemoryGivesTheRestOfTheFileReadOnly) {
  TempFiles folder;
  const std::string path = folder.File("whole.bin");
  const uint8_t contents[] = {5, 0, 'a', 'b', 'c', 'd', 'e', 'f'};
  {
    TFileStream create(path, FileMode::Create);
    create.WriteBuffer(contents, sizeof contents);
  }

  std::unique_ptr<TOwnedBytesStream> whole = ReadFileIntoMemory(path);
  EXPECT_EQ(whole->Size(), 8);
  char read[8] = {};
  whole->ReadBuffer(read, 2);
  EXPECT_EQ(whole->Remaining(), 6);
  whole->ReadBuffer(read, 6);
  EXPECT_EQ(std::string(read, 6), "abcdef");
  EXPECT_THROW(whole->ReadBuffer(read, 1), EReadError);
  EXPECT_THROW(whole->WriteBuffer("x", 1), EWriteError);
  EXPECT_THROW(whole->SetSize(0), EStreamError);

  TFileStream file(path, FileMode::OpenRead);
  file.SetPosition(6);
  EXPECT_EQ(ReadToEnd(file), (std::vector<uint8_t>{'e', 'f'}));
  {
    TFileStream writer(folder.File("held.bin"), FileMode::Create);
    EXPECT_THROW(ReadFileIntoMemory(folder.File("held.bin")), EFOpenError);
  }
}

}  // namespace
