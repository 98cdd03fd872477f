#include "module/resources.h"

#include <cstdint>

// The blob is placed in the library's read-only data as it stands; the
// build names the file in RET2003_BLOB_PATH and rebuilds this file when the
// blob changes.
__asm__(
    ".pushsection .rodata\n"
    ".balign 16\n"
    ".hidden ret2003_resource_blob_begin\n"
    ".hidden ret2003_resource_blob_end\n"
    "ret2003_resource_blob_begin:\n"
    ".incbin \"" RET2003_BLOB_PATH "\"\n"
    "ret2003_resource_blob_end:\n"
    ".popsection\n");

extern "C" const uint8_t ret2003_resource_blob_begin[];
extern "C" const uint8_t ret2003_resource_blob_end[];

ModuleHandle Ret2003Resources() {
  static const ModuleHandle handle = ResourceModule::FromStatic(
      ret2003_resource_blob_begin, static_cast<std::size_t>(ret2003_resource_blob_end - ret2003_resource_blob_begin));
  return handle;
}
