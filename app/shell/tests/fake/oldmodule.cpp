// A module library of an older structure version (178), which the main
// program must refuse. Its registration leaves a mark in the classes root,
// so a refusal that still registers shows.
#include <cstdint>

#include "platform/com/hresult.h"
#include "platform/exception.h"
#include "platform/registry.h"

extern "C" {

FISCORA_EXPORT std::int32_t DllGetKBVersion() { return 178; }

FISCORA_EXPORT HRESULT DllRegisterServer() {
  auto& root = platform::RegistryStore::ForHive(platform::Hive::ClassesRoot);
  return root.CreateKey("OldModuleRegistered") ? S_OK : E_FAIL;
}

}  // extern "C"
