#include "tools/lib/retcalc/moduleload.h"

#include <dlfcn.h>

#include <stdexcept>

#include "framework/module/ret2003classids.h"
#include "platform/com/createobject.h"
#include "platform/com/serverexports.h"

namespace retcalc {

com::ComPtr<IKBModule> LoadReturnModule(const std::string& libraryPath) {
  void* library = com::LoadServerLibrary(libraryPath);
  auto getClassObject = reinterpret_cast<com::DllGetClassObjectFunc>(dlsym(library, com::kDllGetClassObject));
  if (getClassObject == nullptr) throw std::runtime_error(libraryPath + " is no calculation module");
  com::ComPtr<IClassFactory> factory;
  if (FAILED(getClassObject(ret2003::kModuleClassId, IClassFactory::kIid, factory.PutVoid())) || !factory) {
    throw std::runtime_error(libraryPath + " does not serve the return module");
  }
  com::ComPtr<IKBModule> module;
  if (FAILED(factory->CreateInstance(nullptr, IKBModule::kIid, module.PutVoid())) || !module) {
    throw std::runtime_error("the return module cannot be created");
  }
  return module;
}

}  // namespace retcalc
