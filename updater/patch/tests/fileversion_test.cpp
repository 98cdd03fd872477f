/*
 * Tests how TFileVersion describes a file on disk, travels through a stream, is shown as text and
 * is matched against the stored newer files. Tests that need a dated file create it through the
 * fixture's Write, give it a known time with SetFileTime and then call LoadFromFile, so the
 * expected dates are exact.
 */
#include "updater/patch/fileversion.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "base/localefmt.h"
#include "platform/testing/envscope.h"
#include "platform/testing/temphome.h"
#include "updater/patch/newerfiles.h"
#include "updater/patch/patchcrc.h"
#include "updater/patch/tests/samples.h"

namespace {

namespace fs = std::filesystem;
using patch::testing::SampleVersion;

// Windows file time ticks of a POSIX time.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Windows file time counts from 1601 and POSIX time from 1970, so this is added on the way to
// ticks and subtracted on the way back.
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

class FileVersionTest : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& content) {
    const fs::path path = home_.Root() / name;
    // The temporary stream closes at the end of the statement, so the content is written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // Splits ticks of 100 ns into seconds and nanoseconds and sets both the access and the write
  // time. For example, 127026596960000000 ticks are 12702659696 s since 1601, which gives
  // 1058186096 s since 1970 and no nanoseconds. Call it after the content is written, since
  // writing sets the time anew.
  static void SetFileTime(const fs::path& path, std::uint64_t fileTime) {
    const auto ticks = static_cast<std::int64_t>(fileTime);
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = ticks / kTicksPerSecond - kSecondsFrom1601To1970;
    times[0].tv_nsec = times[1].tv_nsec = (ticks % kTicksPerSecond) * 100;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  platform::testing::TempHome home_{"fileversion-test"};
};

TEST_F(FileVersionTest, AMissingFileIsTheDeletionMarker) {
  TFileVersion version;
  version.LoadFromFile((home_.Root() / "gone.so").string());
  EXPECT_EQ(version.CRCValue, 0xFFFFFFFFu);
  EXPECT_EQ(version.FileLength, 0);
  EXPECT_EQ(version.FileType, ftUnknown);
  EXPECT_EQ(version.FileName(), "gone.so");
  EXPECT_EQ(version.StructureVersion, patch::kNoStructureVersion);
  EXPECT_TRUE(version.IsDeletionMarker());
}

TEST_F(FileVersionTest, DescribesAnInstalledFile) {
  const std::string content = "the file's bytes";
  const fs::path path = Write("Help.hlp", content);
  std::ofstream(path.string() + ".version") << "2.1.0.33\n";
  SetFileTime(path, 0x01C2F1A2'3B4C5D6EULL);
  TFileVersion version;
  version.LoadFromFile(path.string());
  EXPECT_EQ(version.FileName(), "Help.hlp");
  EXPECT_EQ(version.FileType, ftDeployed);
  EXPECT_EQ(version.FileLength, static_cast<std::int64_t>(content.size()));
  EXPECT_EQ(version.CRCValue, patch::PatchCRC(patch::testing::ToBytes(content)));
  EXPECT_EQ(version.FileVersionMS(), 0x00020001u);
  EXPECT_EQ(version.FileVersionLS(), 0x00000021u);
  EXPECT_EQ(version.FileDateMS(), 0x01C2F1A2u);
  EXPECT_EQ(version.FileDateLS(), 0x3B4C5D6Eu);
  EXPECT_EQ(version.StructureVersion, patch::kNoStructureVersion);
}

TEST_F(FileVersionTest, ANameEndingInDollarIsCompressed) {
  TFileVersion version;
  // The one byte written is no compressed data: the name alone decides the type.
  version.LoadFromFile(Write("Ret2003.so$", "x").string());
  EXPECT_EQ(version.FileType, ftCompressed);
}

TEST_F(FileVersionTest, ATimeWithAZeroHalfIsLoggedAndReadAsZero) {
  const fs::path path = Write("zero.dat", "z");
  // Low half zero: a whole multiple of 2^32 ticks (in 2003).
  SetFileTime(path, 0x01C2F1A2'00000000ULL);
  std::vector<std::string> log;
  TFileVersion version;
  version.LoadFromFile(path.string(), [&log](const std::string& text) { log.push_back(text); });
  // The high half was set to a value other than zero, yet it reads as zero too: one zero half
  // discards the whole time.
  EXPECT_EQ(version.FileDateMS(), 0u);
  EXPECT_EQ(version.FileDateLS(), 0u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(path.string()), std::string::npos);
  EXPECT_EQ(version.FileLength, 1);  // the rest of the description goes on
}

TEST_F(FileVersionTest, ReadsBackEqualAndIsItsFixedSizePlusTheName) {
  const TFileVersion written = SampleVersion("Fiscora2003", 9);
  TMemoryStream stream;
  written.SaveToStream(stream);
  EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(patch::kFileVersionFixedSize + written.FileName().size()));
  stream.SetPosition(0);
  TFileVersion read;
  read.LoadFromStream(stream);
  EXPECT_EQ(read, written);
}

TEST_F(FileVersionTest, VersionStringShowsTheNumberOrElseTheLastWriteTime) {
  platform::testing::EnvironmentScope environment;
  environment.Set("TZ", "Europe/London");
  // Makes the C library take up the new TZ, on which the local time expected below depends.
  tzset();
  const LocaleFormats saved = UserLocaleFormats();
  SetUserLocaleFormats(LocaleFormatsFor(2057));

  TFileVersion numbered;
  numbered.FixedInfo.dwFileVersionMS = 0x00010002;
  numbered.FixedInfo.dwFileVersionLS = 0x00030004;
  EXPECT_EQ(VersionString(numbered), "1.2.3.4");

  // A file without a version: 14 July 2003 12:34:56 UTC, 13:34:56 in London.
  const fs::path path = Write("noversion.txt", "n");
  const std::int64_t seconds = 1058186096;
  SetFileTime(path, static_cast<std::uint64_t>((seconds + kSecondsFrom1601To1970) * kTicksPerSecond));
  TFileVersion unnumbered;
  unnumbered.LoadFromFile(path.string());
  EXPECT_EQ(VersionString(unnumbered), "14/07/2003 13:34:56");

  TFileVersion undated;
  undated.FixedInfo.dwFileDateMS = 0xFFFFFFFF;
  EXPECT_EQ(VersionString(undated), "<Unknown>");

  // Reached after a failed EXPECT too, since that lets the test run on; otherwise later tests in
  // the process would see these formats.
  SetUserLocaleFormats(saved);
}

TEST_F(FileVersionTest, VersionTextIsTheLogLine) {
  TFileVersion version = SampleVersion("a.so", 0);
  version.FixedInfo.dwFileVersionMS = 0x00010000;
  version.FixedInfo.dwFileVersionLS = 0;
  version.FixedInfo.dwFileDateMS = 0x1c2;
  version.FixedInfo.dwFileDateLS = 0xabc;
  // Age, length and CRC are printed in hexadecimal without leading zeros, so a length of 0x10
  // shows as 10 and not as 16.
  version.FileLength = 0x10;
  version.CRCValue = 0xdead;
  EXPECT_EQ(VersionText(version), "a.so 1.0.0.0  Structure: b3  Age: 1c2/abc  Len: 10  CRC: dead");
}

TEST_F(FileVersionTest, NewerFilesMatchesOnlyTheStoredVersion) {
  const std::string key = "\\Software\\Orvane\\Fiscora2003";
  const TFileVersion declined = SampleVersion("Ret2003.so", 4);
  EXPECT_FALSE(declined.MatchesNewerFiles(nullptr));
  {
    // This store goes out of scope before the key is opened again, so the match below rests on
    // what was saved and not on the same object.
    auto store = patch::OpenNewerFiles(key);
    EXPECT_FALSE(declined.MatchesNewerFiles(store.get()));
    declined.SaveToNewerFiles(*store);
  }
  auto store = patch::OpenNewerFiles(key);
  EXPECT_TRUE(declined.MatchesNewerFiles(store.get()));
  EXPECT_EQ(store->ReadInt64("Ret2003.so", "FileLength", 0), declined.FileLength);

  // Each change alters one field of a fresh copy, which shows that each of the five matters by
  // itself. The unary plus turns the lambdas into plain function pointers, giving the list a
  // single element type.
  for (auto change : {+[](TFileVersion& v) { v.CRCValue ^= 1; }, +[](TFileVersion& v) { v.FileLength += 1; },
                      +[](TFileVersion& v) { v.FixedInfo.dwFileVersionMS += 1; },
                      +[](TFileVersion& v) { v.FixedInfo.dwFileVersionLS += 1; },
                      +[](TFileVersion& v) { v.ID.FileName = "Other.so"; }}) {
    TFileVersion other = declined;
    change(other);
    EXPECT_FALSE(other.MatchesNewerFiles(store.get()));
  }
}

}  // namespace
