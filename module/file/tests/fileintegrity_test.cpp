// What a return file keeps to: it never hands out its password, a sealed
// file's header is bound to its body, and any damage to a file refuses it
// before anything of it is used.
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/stream.h"
#include "framework/textutil.h"
#include "framework/variantstream.h"
#include "module/file/testing/returnfiletest.h"

using namespace filetest;

namespace {

// Loads Bytes as the file Name into a new file object; the error text, or
// "" when it opened.
std::string LoadError(TestReturnFile& file, const Bytes& bytes, const std::string& name) {
  file.SetFileName(Utf8ToWide(name));
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    file.LoadFromFiler(filer, false);
  } catch (const Exception& error) {
    return error.what();
  }
  return {};
}

bool Contains(const Bytes& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class FileIntegrityTest : public ReturnFileTest {
 protected:
  Bytes SavedCouple(const char16_t* password) {
    TestReturnFile& file = FilledCouple();
    file.First().Page()->SetNumber(2, Pounds(221.30));
    if (password != nullptr) file.SetFilePassword(password);
    file.SaveFileAs(returnPath.string(), false);
    files.clear();
    return ReadBytes(returnPath);
  }
  std::string damaged = "The file " + returnPath.string() + " is damaged.";
};

TEST_F(FileIntegrityTest, NoInterfaceOfTheFileHandsOutItsPassword) {
  const Bytes saved = SavedCouple(u"Secret");
  TestReturnFile& given = NewFile();
  given.SetFilePassword(u"Secret");
  EXPECT_FALSE(Contains(saved, "SECRET"));
  TestReturnFile& opened = NewFile();
  opened.answer = "secret";
  opened.OpenFile(returnPath.string(), false);
  ASSERT_EQ(opened.HasFilePassword(), kWordTrue);

  for (TestReturnFile* file : {&given, &opened}) {
    com::ComPtr<IUnknown> unknown(static_cast<IKBFileHeader*>(file));
    com::ComPtr<IKBFileHeader> header = unknown.As<IKBFileHeader>();
    com::ComPtr<IKBFile> asFile = unknown.As<IKBFile>();
    com::ComPtr<ICaprisaFile> automation = unknown.As<ICaprisaFile>();
    ASSERT_TRUE(header && asFile && automation);
    EXPECT_EQ(header->GetFilePassword(), u"");
    EXPECT_EQ(asFile->GetFilePassword(), u"");
    EXPECT_EQ(automation.As<IKBFileHeader>()->GetFilePassword(), u"");
    EXPECT_THROW(automation->Get_FilePassword(), ENotSupported);
    EXPECT_EQ(file->StoredPassword().View(), "SECRET");  // kept for the module's own saves
  }

  // The password held is still the one the next save seals with.
  opened.SaveFileAs(returnPath.string(), false);
  files.clear();
  TestReturnFile& again = NewFile();
  again.answer = "SECRET";
  again.OpenFile(returnPath.string(), false);
  EXPECT_EQ(again.First().Page()->GetNumber(2), Pounds(221.30));
}

TEST_F(FileIntegrityTest, ASealedFileRefusesAChangedHeaderEvenWithItsCheckMadeAnew) {
  const Bytes good = SavedCouple(u"pw");
  ASSERT_EQ(good[kFileKindAt], 2);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  const std::size_t trailerEnd = good.size() - kFileCheckBytes - 1;
  const Case cases[] = {
      {"a couple made a single return", kFileKindAt, 1},
      {"the extra bytes", kFileKindAt - 1, 0x55},
      {"the module data version", kDataVersionAt + 1, 0x01},
      {"the last byte of the trailer", trailerEnd, static_cast<std::uint8_t>(good[trailerEnd] ^ 0x10)},
  };
  for (const Case& c : cases) {
    Bytes changed = good;
    changed[c.at] = c.value;
    TestReturnFile& file = NewFile();
    file.answer = "pw";
    const std::string error = LoadError(file, Resealed(changed), returnPath.string());
    EXPECT_EQ(error, "Incorrect password for file: " + returnPath.string() + ", or the file is damaged.")
        << c.what;
    EXPECT_EQ(LoadError(NewFile(), changed, returnPath.string()), damaged) << c.what;
  }
  TestReturnFile& untouched = NewFile();
  untouched.answer = "pw";
  EXPECT_EQ(LoadError(untouched, Resealed(good), returnPath.string()), "");
  EXPECT_NE(untouched.SecondClient(), nullptr);
}

TEST_F(FileIntegrityTest, EveryChangedByteOfAFileWithoutPasswordIsRefusedAsDamaged) {
  const Bytes good = SavedCouple(nullptr);
  for (std::size_t at = 0; at < good.size(); ++at) {
    Bytes changed = good;
    changed[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
    TestReturnFile& file = NewFile();
    ASSERT_EQ(LoadError(file, changed, returnPath.string()), damaged) << "byte " << at;
    ASSERT_EQ(file.First().Page()->GetNumber(2), 0) << "byte " << at;
    files.clear();
  }
  TestReturnFile& file = NewFile();
  EXPECT_EQ(LoadError(file, good, returnPath.string()), "");
  EXPECT_EQ(file.First().Page()->GetNumber(2), Pounds(221.30));
}

// A program that holds the return open for editing keeps it: another
// program's save is refused, naming the file, and the holder's own saves
// go on and stay on disk.
TEST_F(FileIntegrityTest, TwoProgramsSavingOneFileEndWithOneRefusedAndTheOthersReturnOnDisk) {
  TestReturnFile& holder = FilledCouple();
  holder.SaveFileAs(returnPath.string(), false);
  TestReturnFile& other = NewFile();
  other.First().Page()->SetNumber(0, Pounds(1));
  const std::string inUse = "The file " + returnPath.string() + " is in use by another program.";
  const auto refusal = [&] {
    try {
      other.SaveFileAs(returnPath.string(), false);
    } catch (const EKBFileException& error) {
      return std::string(error.what());
    }
    return std::string("saved");
  };
  EXPECT_EQ(refusal(), inUse);
  EXPECT_TRUE(other.FileName().empty());  // the refused save did not take the name

  holder.First().Page()->SetNumber(0, Pounds(777));
  holder.SaveFileAs(returnPath.string(), false);
  EXPECT_EQ(refusal(), inUse);  // the holder's save keeps its hold on the new file

  // Another process is refused the same way.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool refused = refusal() == inUse;
    std::_Exit(refused ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  files.clear();
  TestReturnFile& reopened = NewFile();
  reopened.OpenFile(returnPath.string(), false);
  EXPECT_EQ(reopened.First().Page()->GetNumber(0), Pounds(777));
  ASSERT_NE(reopened.SecondClient(), nullptr);
}

// A program that replaces the file behind the return's back, ignoring its
// lock, can make a save be refused but never make the read-back of what the
// save wrote fail.
TEST_F(FileIntegrityTest, ARacingWriterNeverMakesTheReadBackFail) {
  const fs::path other = folder / "other.bin";
  const fs::path stop = folder / "stop";
  // The racer starts before the return holds anything, so it inherits no lock.
  const pid_t racer = ::fork();
  ASSERT_GE(racer, 0);
  if (racer == 0) {
    for (int i = 0; i < 20000 && !fs::exists(stop); ++i) {
      WriteBytes(other, Bytes(64, static_cast<std::uint8_t>(i)));
      ::rename(other.c_str(), returnPath.c_str());
      ::usleep(300);  // room for saves between the replacements
    }
    std::_Exit(0);
  }
  TestReturnFile& file = FilledCouple();
  int refused = 0;
  for (int i = 0; i < 100; ++i) {
    try {
      file.First().Page()->SetNumber(0, Pounds(i));
      file.SaveFileAs(returnPath.string(), false);
    } catch (const Exception& error) {
      ++refused;  // refused while the racer held the name: an honest answer
      EXPECT_EQ(std::string(error.what()).find("could not be verified"), std::string::npos) << error.what();
    }
  }
  WriteBytes(stop, {});
  int status = -1;
  ASSERT_EQ(::waitpid(racer, &status, 0), racer);
  EXPECT_LT(refused, 100);  // the race let saves through to their read-back
}

// A save removes what killed saves of the same file left behind, and
// nothing else.
TEST_F(FileIntegrityTest, SaveRemovesStaleTemporariesOfItsOwnFileOnly) {
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::string base = returnPath.filename().string();
  const auto leave = [&](const std::string& name, fs::file_time_type when) {
    const fs::path path = folder / name;
    WriteBytes(path, Bytes(10, 7));
    fs::last_write_time(path, when);
    return path;
  };
  const fs::path stale = leave(base + ".tmp.a1B2c3", past);
  const fs::path recent = leave(base + ".tmp.z9Y8x7", fs::file_time_type::clock::now() + std::chrono::hours(1));
  const fs::path held = leave(base + ".tmp.h0LdEr", past);
  const fs::path otherFile = leave("other.S03.tmp.a1B2c3", past);
  const fs::path otherPattern = leave(base + ".tmp.abc", past);
  TFileStream holding(held.string(), FileMode::OpenRead, FileShare::Exclusive);  // a save still running

  NewFile().SaveFileAs(returnPath.string(), false);
  EXPECT_FALSE(fs::exists(stale));
  for (const fs::path& kept : {recent, held, otherFile, otherPattern}) EXPECT_TRUE(fs::exists(kept)) << kept;
}

}  // namespace
