/*
 * Finds the structure version record in an ELF image by walking its section table.
 * GetStructureVersion opens a file and wraps it in a ReadAt callback; StructureVersionOfImage
 * works through that callback alone. It reads the header, then the section name table, then the
 * section headers in turn until a name matches. Offsets come from the image itself, so they are
 * checked against its size before use.
 */
#include "updater/patch/structureversion.h"

#include <elf.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/versionmark/versionmark.h"

static_assert(std::endian::native == std::endian::little, "ELF headers are read in the host's byte order");

namespace patch {
namespace {

// A section name table larger than this is no table of ours to read.
constexpr std::uint64_t kMaxNameTable = 1 << 20;

// Subtracts rather than adds, because offset + count could wrap past 64 bits and look small. With
// size 100, offset 90 and count 20, the count exceeds the remaining 10 and the range is refused.
bool InImage(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  return offset <= size && count <= size - offset;
}

bool ReadHeader(std::uint64_t size, const ReadAt& read, Elf64_Ehdr& header) {
  if (!InImage(0, sizeof header, size) || !read(0, &header, sizeof header)) return false;
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
         header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_shentsize == sizeof(Elf64_Shdr) &&
         header.e_shstrndx < header.e_shnum &&
         InImage(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr), size);
}

// Has no bounds check of its own: ReadHeader must have accepted the header, and index must be
// below e_shnum.
bool ReadSection(const Elf64_Ehdr& header, std::uint16_t index, const ReadAt& read, Elf64_Shdr& section) {
  return read(header.e_shoff + std::uint64_t{index} * sizeof(Elf64_Shdr), &section, sizeof section);
}

}  // namespace

std::int32_t StructureVersionOfImage(std::uint64_t size, const ReadAt& read) {
  Elf64_Ehdr header;
  if (!ReadHeader(size, read, header)) return kNoStructure;
  Elf64_Shdr namesSection;
  if (!ReadSection(header, header.e_shstrndx, read, namesSection) || namesSection.sh_size == 0 ||
      namesSection.sh_size > kMaxNameTable || !InImage(namesSection.sh_offset, namesSection.sh_size, size))
    return kNoStructure;
  std::vector<char> names(namesSection.sh_size);
  if (!read(namesSection.sh_offset, names.data(), names.size())) return kNoStructure;

  const std::size_t wantedLength = sizeof(versionmark::kSectionName);  // with its terminating zero
  for (std::uint16_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    if (!ReadSection(header, i, read, section)) return kNoStructure;
    // Comparing the terminating zero too keeps a longer name with the same beginning from
    // matching; the length test before it keeps memcmp inside the table.
    if (section.sh_name >= names.size() || names.size() - section.sh_name < wantedLength ||
        std::memcmp(names.data() + section.sh_name, versionmark::kSectionName, wantedLength) != 0)
      continue;
    versionmark::Record record;
    // The first section of the right name settles the result: if its record does not hold, later
    // sections are not tried. A SHT_NOBITS section occupies no bytes in the file, so its offset
    // leads to no record.
    if (section.sh_type == SHT_NOBITS || section.sh_size < sizeof record ||
        !InImage(section.sh_offset, sizeof record, size) || !read(section.sh_offset, &record, sizeof record) ||
        record.magic != versionmark::kMagic)
      return kNoStructure;
    return record.structureVersion;
  }
  return kNoStructure;
}

}  // namespace patch

std::int32_t GetStructureVersion(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return patch::kNoStructure;
  std::ifstream file(path, std::ios::binary);
  if (!file) return patch::kNoStructure;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) return patch::kNoStructure;
  return patch::StructureVersionOfImage(static_cast<std::uint64_t>(size),
                                        [&file](std::uint64_t offset, void* buffer, std::size_t count) {
                                          // A short read sets failbit, and seekg does nothing
                                          // while that is set.
                                          file.clear();
                                          file.seekg(static_cast<std::streamoff>(offset));
                                          file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
                                          return file.gcount() == static_cast<std::streamsize>(count);
                                        });
}
