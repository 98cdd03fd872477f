// The committed module data, compiled once for the whole test program and
// shared by every test that reads it.
#pragma once

#include <string>

#include "testpaths.h"
#include "tools/lib/modc/compiler.h"

inline const modc::CompiledModule& CompiledModuleData() {
  static const modc::CompiledModule module = modc::CompileDirectory(std::string(FISCORA_SOURCE_DIR) + "/moduledata");
  return module;
}
