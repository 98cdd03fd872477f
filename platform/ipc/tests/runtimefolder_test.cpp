/*
 * Checks how the runtime folder is chosen, created and refused. Choice and privacy are tested
 * directly with made-up values and user ids, then RuntimeFolder is run as a whole against the
 * environment that TempHome sets up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/ipc/runtimefolder.h"
#include "platform/testing/temphome.h"

namespace {

using platform::testing::TempHome;

TEST(RuntimeFolder, ChosenFromXdgRuntimeDirOrTmp) {
  TempHome temp;
  EXPECT_EQ(ipc::RuntimeFolderFor(temp.Root().string(), 1000), temp.Root() / "fiscora");
  EXPECT_EQ(ipc::RuntimeFolderFor("", 1000), "/tmp/fiscora-1000");
  EXPECT_EQ(ipc::RuntimeFolderFor("relative/run", 1000), "/tmp/fiscora-1000");
  EXPECT_EQ(ipc::RuntimeFolderFor((temp.Root() / "missing").string(), 42), "/tmp/fiscora-42");
}

TEST(RuntimeFolder, CreatedPrivateUnderXdgRuntimeDir) {
  TempHome home;
  std::string error;
  const auto folder = ipc::RuntimeFolder(&error);
  ASSERT_FALSE(folder.empty()) << error;
  EXPECT_EQ(folder, home.Runtime() / "fiscora");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(RuntimeFolder, UnsafeFoldersRefused) {
  TempHome temp;
  const auto good = temp.Root() / "good";
  ASSERT_EQ(mkdir(good.c_str(), 0700), 0);
  EXPECT_TRUE(ipc::FolderIsPrivate(good, getuid()));

  std::string why;
  // Asking for the next user id makes this folder look foreign without needing a second account.
  EXPECT_FALSE(ipc::FolderIsPrivate(good, getuid() + 1, &why));
  EXPECT_NE(why.find("another user"), std::string::npos);

  for (mode_t mode : {0720, 0702, 0777}) {
    const auto open = temp.Root() / ("open" + std::to_string(mode));
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    // mkdir filters its mode through the umask, which could strip the very write bits under test;
    // chmod sets them exactly.
    ASSERT_EQ(chmod(open.c_str(), mode), 0);
    EXPECT_FALSE(ipc::FolderIsPrivate(open, getuid())) << std::oct << mode;
  }

  const auto link = temp.Root() / "link";
  // The target passed the check above, so a refusal can only be due to the link.
  ASSERT_EQ(symlink(good.c_str(), link.c_str()), 0);
  EXPECT_FALSE(ipc::FolderIsPrivate(link, getuid()));

  const auto file = temp.Root() / "file";
  FILE* f = fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_FALSE(ipc::FolderIsPrivate(file, getuid()));
  EXPECT_FALSE(ipc::FolderIsPrivate(temp.Root() / "missing", getuid()));
}

TEST(RuntimeFolder, GroupWritableExistingFolderIsNotUsed) {
  TempHome home;
  const auto folder = home.Runtime() / "fiscora";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // RuntimeFolder's mkdir then meets EEXIST, and the check refuses mode 0770 for its group write
  // bit; the folder is not repaired.
  ASSERT_EQ(chmod(folder.c_str(), 0770), 0);
  std::string error;
  EXPECT_TRUE(ipc::RuntimeFolder(&error).empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
