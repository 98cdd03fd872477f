// The structure version record that every module and program of the product
// carries, so that the update program can read a file's structure version as
// data without ever loading the file.
//
// The record opens the ELF section kSectionName (a build with the address
// sanitizer pads the section behind it):
//   offset  bytes  field
//   0       8      magic "FQSTRVER"
//   8       4      Int32 structure version, little-endian
// A file without that section, or whose section does not open with this
// record, has no structure version.
#pragma once

#include <array>
#include <cstdint>

// A macro as well, because a section attribute takes only a literal.
#define FISCORA_STRUCTURE_SECTION ".fiscora.structure"

namespace versionmark {

inline constexpr char kSectionName[] = FISCORA_STRUCTURE_SECTION;
inline constexpr std::array<char, 8> kMagic = {'F', 'Q', 'S', 'T', 'R', 'V', 'E', 'R'};

struct Record {
  std::array<char, 8> magic;
  std::int32_t structureVersion;
};
static_assert(sizeof(Record) == 12);

}  // namespace versionmark
