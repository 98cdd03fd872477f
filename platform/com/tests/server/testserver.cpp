// A small in-process server for the tests of object creation.
#include <dlfcn.h>

#include "platform/com/classregistry.h"
#include "platform/com/comobject.h"
#include "platform/com/tests/server/counter.h"

namespace {

class TestCounter : public com::ComObject<ITestCounter> {
 public:
  int Increment() override { return ++value_; }
  int Value() override { return value_; }

 private:
  int value_ = 0;
};

// With single instancing, creators share the live counter, and so its value_, until it is
// destroyed.
com::ClassFactory gCounterFactory(
    kTestCounterClassId, [] { return new TestCounter; }, com::Instancing::Single);

const com::ServerClass kCounterClass{kTestCounterClassId, kTestCounterProgId, "Test counter"};

// Internal linkage ties this function's address to this library, which is what DllRegisterServer
// needs to find its own file.
void Anchor() {}

}  // namespace

extern "C" {

FISCORA_EXPORT HRESULT DllGetClassObject(const GUID& classId, const GUID& iid, void** object) {
  return com::ComServer::GetClassObject(classId, iid, object);
}

FISCORA_EXPORT HRESULT DllCanUnloadNow() { return com::ComServer::CanUnloadNow(); }

FISCORA_EXPORT HRESULT DllRegisterServer() {
  Dl_info info{};
  // dladdr maps the address to the file it was loaded from; without a file name there is nothing
  // to register, so the call fails.
  if (!dladdr(reinterpret_cast<void*>(&Anchor), &info) || !info.dli_fname) return E_FAIL;
  return com::RegisterInprocServer(kCounterClass, info.dli_fname) ? S_OK : E_FAIL;
}

FISCORA_EXPORT HRESULT DllUnregisterServer() { return com::UnregisterInprocServer(kCounterClass) ? S_OK : E_FAIL; }

}  // extern "C"
