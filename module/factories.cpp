// The class factories of the library, created when it is loaded. The
// module's factory (TRet2003AutoObjectFactory) hands out one live module
// object, forgotten at its last release, and so does the previous-year
// converter's; return files and file headers are created anew for each
// request.
#include "framework/header/fileheader.h"
#include "framework/module/classids.h"
#include "module/resources.h"
#include "module/ret2003/ret2002convert.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/ret2003module.h"
#include "platform/com/comobject.h"

namespace {

com::ComObjectBase* NewModule() { return new TRet2003Module(Ret2003Resources()); }

com::ComObjectBase* NewConverter() { return new TRet2002FiscoraConvert; }

com::ComObjectBase* NewFile() { return TRet2003File::Create(); }

// The file header ("KBFileHeader"): internal, never entered in the registry.
com::ComObjectBase* NewFileHeader() { return new TKBFileHeader; }

com::ClassFactory moduleFactory(ret2003::kModuleClassId, NewModule, com::Instancing::Single);
com::ClassFactory converterFactory(ret2003::kConverterClassId, NewConverter, com::Instancing::Single);
com::ClassFactory fileFactory(ret2003::kFileClassId, NewFile, com::Instancing::Multiple);
com::ClassFactory fileHeaderFactory(ret2003::kFileHeaderClassId, NewFileHeader, com::Instancing::Multiple);

}  // namespace
