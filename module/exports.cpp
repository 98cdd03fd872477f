// The entry points of libRet2003.so.
#include <cstdint>

#include "module/file/unitsetup.h"
#include "module/server.h"
#include "platform/com/comobject.h"
#include "platform/com/serverexports.h"
#include "platform/identifiers.h"

namespace {

// The data model's start-up runs as the library is loaded.
[[maybe_unused]] const bool dataModelStarted = (StartDataModelUnit(), true);

}  // namespace

extern "C" {

// The framework structure version; the host uses the module only when it
// equals its own.
FISCORA_EXPORT std::int32_t DllGetKBVersion() { return ids::kModuleDataVersion; }

// The library offers no list of modules: releases what list holds.
FISCORA_EXPORT void DllGetKBModuleList(IUnknown** list) {
  if (!list) return;
  if (IUnknown* held = *list) {
    *list = nullptr;
    held->Release();
  }
}

// The factory of a class this library serves. A class whose factory is not
// present answers CLASS_E_CLASSNOTAVAILABLE.
FISCORA_EXPORT HRESULT DllGetClassObject(const GUID& classId, const GUID& iid, void** object) {
  return com::ComServer::GetClassObject(classId, iid, object);
}

FISCORA_EXPORT HRESULT DllCanUnloadNow() { return com::ComServer::CanUnloadNow(); }

FISCORA_EXPORT HRESULT DllRegisterServer() {
  try {
    return ret2003::UpdateRegistry(true) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

FISCORA_EXPORT HRESULT DllUnregisterServer() {
  try {
    return ret2003::UpdateRegistry(false) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

}  // extern "C"
