// Class ids of the calculation module's server classes. The main program
// finds the module and the previous-year converter by them.
#pragma once

#include "platform/com/guid.h"

namespace ret2003 {

// The return module (TRet2003Module).
inline constexpr CLSID kModuleClassId = com::MakeGuid("{9B0127F6-938C-4AEF-8F39-DBDC91F3A005}");
// The return file (TRet2003File).
inline constexpr CLSID kFileClassId = com::MakeGuid("{E1C70364-2767-4D25-B15A-43348BA52E2C}");
// The file header ("KBFileHeader"); internal, never entered in the registry.
inline constexpr CLSID kFileHeaderClassId = com::MakeGuid("{523F7241-4184-11D1-B9EE-00A024C5E036}");
// The previous-year converter (TRet2002FiscoraConvert).
inline constexpr CLSID kConverterClassId = com::MakeGuid("{43F8EDF8-92FD-4008-8C6A-FFF8DE9D93B7}");

}  // namespace ret2003
