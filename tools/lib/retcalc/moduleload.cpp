/*
 * Loads a module library and asks its exported class-object function for a factory, which makes
 * the module object handed back. Each step needs the one before it and throws on failure, so a
 * caller gets a non-null module or an exception.
 */
#include "tools/lib/retcalc/moduleload.h"

#include <dlfcn.h>

#include <stdexcept>

#include "framework/module/ret2003classids.h"
#include "platform/com/createobject.h"
#include "platform/com/serverexports.h"

namespace retcalc {

com::ComPtr<IKBModule> LoadReturnModule(const std::string& libraryPath) {
  return LoadModuleObject(libraryPath, ret2003::kModuleClassId);
}

com::ComPtr<IKBModule> LoadModuleObject(const std::string& libraryPath, const GUID& classId) {
  void* library = com::LoadServerLibrary(libraryPath);
  auto getClassObject = reinterpret_cast<com::DllGetClassObjectFunc>(dlsym(library, com::kDllGetClassObject));
  if (getClassObject == nullptr) throw std::runtime_error(libraryPath + " is no calculation module");
  com::ComPtr<IClassFactory> factory;
  // A success code alone is not enough: the pointer must be set too, as CreateInstance is called
  // through it.
  if (FAILED(getClassObject(classId, IClassFactory::kIid, factory.PutVoid())) || !factory) {
    throw std::runtime_error(libraryPath + " does not serve the class " + com::GuidToString(classId));
  }
  com::ComPtr<IKBModule> module;
  if (FAILED(factory->CreateInstance(nullptr, IKBModule::kIid, module.PutVoid())) || !module) {
    throw std::runtime_error("the module object " + com::GuidToString(classId) + " cannot be created");
  }
  return module;
}

}  // namespace retcalc
