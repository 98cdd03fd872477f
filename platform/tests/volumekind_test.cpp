/*
 * Checks how a volume's kind is found: from a file system's magic number, from the removable flag
 * in sysfs, and from the order in which the sources of an answer are asked. The sysfs tests build
 * a small tree in a temporary folder and pass its root in, so they need no real devices. The last
 * test changes the probe and the environment, and puts the earlier probe back itself.
 */
#include "platform/volumekind.h"

#include <linux/magic.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/envscope.h"
#include "platform/testing/temphome.h"
#include "platform/testing/volumekindscope.h"

namespace fs = std::filesystem;
using platform::VolumeKind;

namespace {

TEST(VolumeKind, OpticalAndRamBackedFileSystemsAreToldApart) {
  const struct {
    long type;
    VolumeKind kind;
  } cases[] = {{ISOFS_SUPER_MAGIC, VolumeKind::Optical}, {UDF_SUPER_MAGIC, VolumeKind::Optical},
               {TMPFS_MAGIC, VolumeKind::RamDisk},       {static_cast<long>(RAMFS_MAGIC), VolumeKind::RamDisk},
               {EXT4_SUPER_MAGIC, VolumeKind::Fixed},    {NFS_SUPER_MAGIC, VolumeKind::Fixed}};
  for (const auto& c : cases) EXPECT_EQ(platform::KindOfFileSystem(c.type), c.kind) << std::hex << c.type;
}

// A sysfs tree as the kernel lays it out: /sys/dev/block/<major>:<minor>
// links to the device's folder, a partition's folder inside its disk's,
// whose "removable" holds the flag.
class RemovableFlag : public ::testing::Test {
 protected:
  void Disk(const std::string& name, const char* removable, unsigned major, unsigned minor) {
    fs::create_directories(sys_ / "block" / name);
    std::ofstream(sys_ / "block" / name / "removable") << removable << "\n";
    Link(fs::path("block") / name, major, minor);
  }
  // The partition's folder gets no "removable" file of its own, so the flag can only come from the
  // disk's folder above it. Call Disk first for the same name, since that writes the flag.
  void Partition(const std::string& disk, const std::string& name, unsigned major, unsigned minor) {
    fs::create_directories(sys_ / "block" / disk / name);
    std::ofstream(sys_ / "block" / disk / name / "partition") << "1\n";
    Link(fs::path("block") / disk / name, major, minor);
  }
  // The link's target is relative and resolves from sys/dev/block, so "../.." leads back to the
  // root of the tree: 8:17 points to ../../block/sdb/sdb1.
  void Link(const fs::path& target, unsigned major, unsigned minor) {
    fs::create_directories(sys_ / "dev" / "block");
    fs::create_symlink(fs::path("../..") / target,
                       sys_ / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor)));
  }
  platform::testing::TempHome home_;
  // Built from home_, so it must stay declared after it.
  const fs::path sys_ = home_.Root() / "sys";
};

TEST_F(RemovableFlag, AStickAndItsPartitionAreRemovableAFixedDiskIsNot) {
  Disk("sdb", "1", 8, 16);
  Partition("sdb", "sdb1", 8, 17);
  Disk("sda", "0", 8, 0);
  Partition("sda", "sda1", 8, 1);
  EXPECT_TRUE(platform::RemovableBlockDevice(makedev(8, 16), sys_));
  EXPECT_TRUE(platform::RemovableBlockDevice(makedev(8, 17), sys_));
  EXPECT_FALSE(platform::RemovableBlockDevice(makedev(8, 0), sys_));
  EXPECT_FALSE(platform::RemovableBlockDevice(makedev(8, 1), sys_));
  EXPECT_FALSE(platform::RemovableBlockDevice(makedev(0, 42), sys_)) << "a device sysfs does not list";
}

// The injected answer comes first; then the tests' fixed folder; a probe
// that does not know a path leaves it to the system.
TEST(VolumeKind, TheInjectedAnswerAndTheFixedFolderComeBeforeTheSystem) {
  platform::testing::TempHome home;
  // The test creates neither this folder nor the file, so an answer is needed for a path that is
  // still to be made.
  const fs::path copy = home.Home() / "not yet" / "Work.903";
  EXPECT_EQ(platform::VolumeKindOf(copy), VolumeKind::Fixed);
  {
    const platform::testing::VolumeKindScope stick(VolumeKind::Removable);
    EXPECT_EQ(platform::VolumeKindOf(copy), VolumeKind::Removable);
  }
  EXPECT_EQ(platform::VolumeKindOf(copy), VolumeKind::Fixed);
  platform::testing::EnvironmentScope environment;
  environment.Set(platform::kFixedDriveFolderVariable, (home.Root() / "elsewhere").string());
  // The probe holds a reference to home, so it must be taken out again before home goes out of
  // scope.
  const platform::VolumeKindProbe before =
      platform::SetVolumeKindProbe([&home](const fs::path& path) -> std::optional<VolumeKind> {
        // Answers only for direct children of the home folder; the path under "elsewhere" gets
        // nullopt and falls through to the fixed folder.
        if (path.parent_path() == home.Home()) return VolumeKind::Optical;
        return std::nullopt;
      });
  EXPECT_EQ(platform::VolumeKindOf(home.Home() / "Work.903"), VolumeKind::Optical);
  EXPECT_EQ(platform::VolumeKindOf(home.Root() / "elsewhere" / "Work.903"), VolumeKind::Fixed);
  platform::SetVolumeKindProbe(before);
}

}  // namespace
