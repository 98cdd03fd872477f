// Entry points the program exports to the modules it loads.
#include <cstdint>

#include "platform/exception.h"
#include "platform/identifiers.h"

extern "C" {

// The framework structure version of the program; a module must report the same.
FISCORA_EXPORT std::int32_t DllGetKBVersion() { return ids::kModuleDataVersion; }
}
