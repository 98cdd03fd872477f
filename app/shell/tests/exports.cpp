// The program's export that a loaded module may look up: its structure version.
#include <cstdint>

#include "platform/exception.h"
#include "platform/identifiers.h"

extern "C" FISCORA_EXPORT std::int32_t DllGetKBVersion() { return ids::kModuleDataVersion; }
