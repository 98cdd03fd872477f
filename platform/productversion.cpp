#include "platform/identifiers.h"

// The build defines it from the project's version (platform/CMakeLists.txt).
const char ids::kProductVersion[] = FISCORA_PRODUCT_VERSION;
