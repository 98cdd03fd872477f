/*
 * Turns a class identifier into a live object: the registered library path is looked up, the
 * library is loaded, its exported entry point is asked for a class factory, and the factory
 * creates the object. Every step that fails throws EOleSysError, so a pointer that is returned is
 * never empty. The map of loaded handles is the only state shared between calls, and its mutex
 * guards it.
 */
#include "platform/com/createobject.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/com/classregistry.h"
#include "platform/com/olesyserror.h"
#include "platform/com/serverexports.h"

namespace com {

namespace {

struct LoadedLibraries {
  std::mutex mutex;
  std::map<std::string, void*> handles;  // never closed
};

LoadedLibraries& Loaded() {
  static LoadedLibraries* libraries = new LoadedLibraries;  // outlives every static destructor
  return *libraries;
}

}  // namespace

void* LoadServerLibrary(const std::string& absolutePath) {
  // Absolute on this system is a leading slash (as std::filesystem has it),
  // checked without splitting the path into parts.
  if (!absolutePath.starts_with('/')) {
    throw EOleSysError("Refused to load a server library by relative path: " + absolutePath, E_ACCESSDENIED);
  }
  LoadedLibraries& loaded = Loaded();
  // Held across dlopen as well as the lookup, so two threads asking for the same new path cannot
  // both miss the map.
  std::lock_guard lock(loaded.mutex);
  if (auto found = loaded.handles.find(absolutePath); found != loaded.handles.end()) return found->second;
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
  // the equally named exports of different servers apart.
  void* handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* reason = dlerror();
    throw EOleSysError("Cannot load " + absolutePath + ": " + (reason ? reason : "unknown error"), CO_E_DLLNOTFOUND);
  }
  loaded.handles.emplace(absolutePath, handle);
  return handle;
}

ComPtr<IClassFactory> GetClassObject(const GUID& classId) {
  const std::string path = RegisteredServerPath(classId);
  if (path.empty()) throw EOleSysError("Class not registered: " + GuidToString(classId), REGDB_E_CLASSNOTREG);
  void* library = LoadServerLibrary(path);
  auto getClassObject = reinterpret_cast<DllGetClassObjectFunc>(dlsym(library, kDllGetClassObject));
  if (!getClassObject) throw EOleSysError(path + " exports no " + kDllGetClassObject, CO_E_ERRORINDLL);
  ComPtr<IClassFactory> factory;
  const HRESULT result = getClassObject(classId, IClassFactory::kIid, factory.PutVoid());
  if (FAILED(result)) throw EOleSysError("", result);
  // A success code with a null pointer still counts as a failure.
  if (!factory) throw EOleSysError(path + " answered no class factory", CO_E_ERRORINDLL);
  return factory;
}

ComPtr<IUnknown> CreateComObject(const GUID& classId) {
  ComPtr<IClassFactory> factory = GetClassObject(classId);
  ComPtr<IUnknown> object;
  OleCheck(factory->CreateInstance(nullptr, IUnknown::kIid, object.PutVoid()));
  if (!object) throw EOleSysError("", E_FAIL);
  return object;
}

}  // namespace com
