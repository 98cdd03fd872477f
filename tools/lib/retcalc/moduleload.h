// The return module of a calculation module library, loaded by absolute
// path and created through the library's own class factory (no
// registration needed), as the calculator, its tests and the benchmarks
// use it.
#pragma once

#include <string>

#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"

namespace retcalc {

// Raises std::runtime_error (or the loader's EOleSysError for a relative
// path or a library that cannot be loaded).
com::ComPtr<IKBModule> LoadReturnModule(const std::string& libraryPath);
// Any module object the library serves, by its class id; the same failures.
com::ComPtr<IKBModule> LoadModuleObject(const std::string& libraryPath, const GUID& classId);

}  // namespace retcalc
