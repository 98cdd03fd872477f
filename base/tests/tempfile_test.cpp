/*
 * Checks that temporary names differ between calls and that the file already exists, empty, in the
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include "base/tempfile.h"
#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TempHome;

TEST(MakeTempFileName, PrivateNewFilesWithPrefixInTheTempFolder) {
  TempHome temp;  // TMPDIR is its temporary folder

  const std::string first = MakeTempFileName();
  const std::string second = MakeTempFileName();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::path(first).parent_path(), temp.Temp());
  EXPECT_EQ(fs::path(first).filename().string().substr(0, 3), "KBY");
  struct stat info {};
  ASSERT_EQ(stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);
  // The mask removes the file type bits; 0600 lets the owner alone read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // With no such folder the file cannot be created, and the result is empty.
  temp.Set("TMPDIR", (temp.Root() / "missing").string());  // restored with the home
  EXPECT_EQ(MakeTempFileName(), "");
}

}  // namespace
