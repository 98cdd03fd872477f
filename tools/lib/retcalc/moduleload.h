// The return module of a calculation module library, loaded by absolute
// path and created through the library's own class factory (no
// registration needed), as the calculator, its tests and the benchmarks
// use it.
#pragma once

#include <string>

#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"

namespace retcalc {

// Raises std::runtime_error (or the loader's EOleSysError for a relative
// path or a library that cannot be loaded).
com::ComPtr<IKBModule> LoadReturnModule(const std::string& libraryPath);

}  // namespace retcalc
