// An interview section that the data of an earlier module data version had
// and the module's data no longer has: returns of data version LastVersion
// and before may name it in their records, which are dropped on opening.
#pragma once

#include <cstdint>

struct TRetiredSection {
  const char* Name;
  std::int32_t LastVersion;
};
