// The return module served inside a test or fuzz program as the library
// serves it: a factory for its class id that hands out one live module, read
// from the compiled module data. Return files find their module through it.
#pragma once

#include <stdexcept>

#include "framework/module/ret2003classids.h"
#include "framework/moduledef/resourcemodule.h"
#include "module/ret2003/ret2003module.h"
#include "platform/com/comobject.h"
#include "platform/testing/temphome.h"
#include "ret2003testpaths.h"

namespace ret2003test {

// Hidden like the factory it holds.
class FISCORA_HIDDEN ModuleServer {
 public:
  // The live module (a new one when none lives).
  com::ComPtr<IKBModule> Module() {
    com::ComPtr<IKBModule> module;
    if (factory_.CreateInstance(nullptr, IKBModule::kIid, module.PutVoid()) != S_OK) {
      throw std::runtime_error("the return module could not be made");
    }
    return module;
  }
  TRet2003Module& Object() { return *dynamic_cast<TRet2003Module*>(held_.Get()); }

 private:
  static com::ComObjectBase* NewModule() { return new TRet2003Module(ResourceModule::FromFile(RET2003_BLOB_PATH)); }

  platform::testing::TempHome home_;
  com::ClassFactory factory_{ret2003::kModuleClassId, NewModule, com::Instancing::Single};
  // Kept for the life of the fixture, as the host keeps it.
  com::ComPtr<IKBModule> held_ = Module();
};

}  // namespace ret2003test
