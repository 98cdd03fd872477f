// Class ids of the 2003 return's own server classes.
#pragma once

#include "platform/com/guid.h"

namespace ret2003 {

// The return module (TRet2003Module).
inline constexpr CLSID kModuleClassId = com::MakeGuid("{9B0127F6-938C-4AEF-8F39-DBDC91F3A005}");
// The return file (TRet2003File).
inline constexpr CLSID kFileClassId = com::MakeGuid("{E1C70364-2767-4D25-B15A-43348BA52E2C}");

}  // namespace ret2003
