// Class ids of the calculation module's server classes. The main program
// finds the module and the previous-year converter by them.
#pragma once

#include "framework/module/ret2003classids.h"
#include "platform/com/guid.h"

namespace ret2003 {

// The file header ("KBFileHeader"); internal, never entered in the registry.
inline constexpr CLSID kFileHeaderClassId = com::MakeGuid("{523F7241-4184-11D1-B9EE-00A024C5E036}");
// The previous-year converter (TRet2002FiscoraConvert).
inline constexpr CLSID kConverterClassId = com::MakeGuid("{43F8EDF8-92FD-4008-8C6A-FFF8DE9D93B7}");

}  // namespace ret2003
