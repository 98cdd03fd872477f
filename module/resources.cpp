#include "module/resources.h"

#include <cstdint>

#include "platform/incbin.h"
#include "ret2003blobdigest.h"  // a new blob, a new object (never a cached one)
#include "ret2003paths.h"

// The blob is placed in the library's read-only data as it stands; the
// build writes its path into ret2003paths.h and rebuilds this file when the
// blob changes.
FISCORA_INCBIN(ret2003_resource_blob, RET2003_BLOB_PATH_ASM);

ModuleHandle Ret2003Resources() {
  static const ModuleHandle handle = ResourceModule::FromStatic(
      ret2003_resource_blob_begin, static_cast<std::size_t>(ret2003_resource_blob_end - ret2003_resource_blob_begin));
  return handle;
}
