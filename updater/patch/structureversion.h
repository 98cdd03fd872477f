// The structure version of a module or program, read as data from the
// record in its ELF section (base/versionmark/versionmark.h). The file is
// never loaded, so none of its code runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace patch {

// The result for a file that carries no structure version.
inline constexpr std::int32_t kNoStructure = -1;

// Reads Count bytes at Offset into Buffer; false when they are not all there.
using ReadAt = std::function<bool(std::uint64_t offset, void* buffer, std::size_t count)>;

// The structure version in an ELF image of Size bytes, or kNoStructure when
// the image is no little-endian 64-bit ELF file, has no record section, or
// any of its tables does not lie inside the image.
std::int32_t StructureVersionOfImage(std::uint64_t size, const ReadAt& read);

}  // namespace patch

// The structure version of the file at Path: -1 for a missing or unreadable
// file and for a file that carries no record.
std::int32_t GetStructureVersion(const std::string& path);
