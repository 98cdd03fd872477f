// The kind of drive a file lies on, as Linux tells them apart: a removable
// drive by its block device's removable flag (/sys/block/<disk>/removable,
// a partition's disk's), a CD-ROM or DVD by an optical file system
// (iso9660, udf), a RAM disk by a RAM-backed file system (tmpfs, ramfs).
// Everything else (a fixed disk, a network share, a path that cannot be
// looked at) counts as fixed. Tests set the answer through a probe, and a
// test run through the environment (FISCORA_FIXED_DRIVE_FOLDER, a folder
// whose files count as on a fixed drive: the tests' temporary home, which
// stands for the user's own folders wherever the machine keeps it).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace platform {

enum class VolumeKind : std::uint8_t { Fixed, Removable, Optical, RamDisk };

inline constexpr const char* kFixedDriveFolderVariable = "FISCORA_FIXED_DRIVE_FOLDER";

// The kind a file system's type (statfs's f_type) makes a drive: Optical,
// RamDisk, or Fixed for any other.
VolumeKind KindOfFileSystem(long type);

// Whether the block device is removable, as the sysfs tree below SysRoot
// says (<SysRoot>/dev/block/<major>:<minor>/removable, for a partition its
// disk's); false when the tree does not say.
bool RemovableBlockDevice(dev_t device, const std::filesystem::path& sysRoot = "/sys");

// The kind of drive the path lies on (the path, else its nearest folder
// that exists); a probe set by SetVolumeKindProbe answers first, then
// FISCORA_FIXED_DRIVE_FOLDER.
VolumeKind VolumeKindOf(const std::filesystem::path& path);

// A probe answers for the paths it knows (nullopt: ask the system).
using VolumeKindProbe = std::function<std::optional<VolumeKind>(const std::filesystem::path&)>;
// Sets the probe (an empty one asks the system alone); answers the one
// set before, so that a caller can put it back.
VolumeKindProbe SetVolumeKindProbe(VolumeKindProbe probe);

}  // namespace platform
