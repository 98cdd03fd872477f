/*
 * Finds the drive kind by asking sources in order, the first decisive one winning: the installed
 * probe, the environment's folder, the file system's type, then the block device's flag in sysfs.
 * A failed system lookup falls through to Fixed. The probe is shared by the whole process, so swap
 * it only while no other thread asks.
 */
#include "platform/volumekind.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace platform {
namespace {

// Built on first use and returned by reference, so SetVolumeKindProbe can replace it in place.
VolumeKindProbe& Probe() {
  static VolumeKindProbe probe;
  return probe;
}

// The path itself when it exists, else its nearest folder that does: an
// autosave copy not written yet lies on its folder's drive.
std::filesystem::path NearestExisting(std::filesystem::path path) {
  std::error_code error;
  while (!path.empty() && !std::filesystem::exists(path, error)) {
    const std::filesystem::path parent = path.parent_path();
    // The root is its own parent; without this stop the loop would not end.
    if (parent == path) break;
    path = parent;
  }
  // A bare name such as "new.txt" has an empty parent, which means the current folder.
  return path.empty() ? std::filesystem::path(".") : path;
}

// Whether the path lies in the folder (the folder itself included).
bool InFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares text only, without resolving links. For folder /home/t, /home/t/a gives "a" and lies
  // inside, while /home/tx gives "../tx" and does not.
  const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

bool InFixedDriveFolder(const std::filesystem::path& path) {
  const char* folder = std::getenv(kFixedDriveFolderVariable);
  return folder != nullptr && *folder != '\0' && InFolder(path, folder);
}

}  // namespace

VolumeKind KindOfFileSystem(long type) {
  switch (type) {
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC: return VolumeKind::Optical;
    case TMPFS_MAGIC:
    case static_cast<long>(RAMFS_MAGIC): return VolumeKind::RamDisk;
    default: return VolumeKind::Fixed;
  }
}

bool RemovableBlockDevice(dev_t device, const std::filesystem::path& sysRoot) {
  const std::string number = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::error_code error;
  // The entry is a link named like "8:1"; only its resolved path has the disk's folder as parent.
  std::filesystem::path entry = std::filesystem::canonical(sysRoot / "dev" / "block" / number, error);
  if (error) return false;
  // A partition's folder lies in its disk's, which holds the flag.
  if (std::filesystem::exists(entry / "partition", error)) entry = entry.parent_path();
  std::ifstream flag(entry / "removable");
  // Stays '0' when the flag cannot be read, which answers false.
  char value = '0';
  return flag.get(value) && value == '1';
}

VolumeKind VolumeKindOf(const std::filesystem::path& path) {
  if (Probe()) {
    if (const std::optional<VolumeKind> answer = Probe()(path)) return *answer;
  }
  if (InFixedDriveFolder(path)) return VolumeKind::Fixed;
  const std::filesystem::path existing = NearestExisting(path);
  struct statfs system {};
  if (::statfs(existing.c_str(), &system) == 0) {
    const VolumeKind kind = KindOfFileSystem(static_cast<long>(system.f_type));
    // Fixed here only means an unrecognised file system, so the device's flag still has to be
    // asked.
    if (kind != VolumeKind::Fixed) return kind;
  }
  struct stat file {};
  if (::stat(existing.c_str(), &file) == 0 && RemovableBlockDevice(file.st_dev)) return VolumeKind::Removable;
  return VolumeKind::Fixed;
}

VolumeKindProbe SetVolumeKindProbe(VolumeKindProbe probe) { return std::exchange(Probe(), std::move(probe)); }

}  // namespace platform
