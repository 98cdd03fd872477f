// Reads arbitrary bytes as an ELF image for its structure version record:
// every table must be checked against the image's size before it is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "updater/patch/structureversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  patch::StructureVersionOfImage(size, [data, size](std::uint64_t offset, void* buffer, std::size_t count) {
    if (offset > size || count > size - offset) std::abort();  // the reader asked past the end
    std::memcpy(buffer, data + offset, count);
    return true;
  });
  return 0;
}
