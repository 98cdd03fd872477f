// Tests: an entry point of the built calculation module, loaded from the
// program folder.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "module/testing/modulepath.h"
#include "platform/com/createobject.h"

template <class F>
F ModuleExport(const char* name) {
  void* library = com::LoadServerLibrary(ModuleLibraryPath());
  auto function = reinterpret_cast<F>(dlsym(library, name));
  if (!function) throw std::runtime_error(std::string("missing export ") + name);
  return function;
}
