// Creation of objects of registered in-process server classes.
#pragma once

#include <string>

#include "platform/com/comptr.h"
#include "platform/com/guid.h"

namespace com {

// Loads the library at an absolute path (RTLD_NOW) and keeps it loaded for
// the life of the process. Raises EOleSysError: E_ACCESSDENIED for a
// relative path, CO_E_DLLNOTFOUND when it cannot be loaded.
void* LoadServerLibrary(const std::string& absolutePath);

// The class factory of a registered class: reads the class's registered
// library path, loads the library and asks its DllGetClassObject. Raises
// EOleSysError: REGDB_E_CLASSNOTREG when the class is not registered,
// E_ACCESSDENIED when the registered path is not absolute,
// CO_E_DLLNOTFOUND, CO_E_ERRORINDLL when the library lacks the export, or
// the library's own failure (CLASS_E_CLASSNOTAVAILABLE and the like).
ComPtr<IClassFactory> GetClassObject(const GUID& classId);

// A new object of a registered class (the live one of a single-instance
// class), with the failures of GetClassObject and CreateInstance raised as
// EOleSysError.
ComPtr<IUnknown> CreateComObject(const GUID& classId);

}  // namespace com
