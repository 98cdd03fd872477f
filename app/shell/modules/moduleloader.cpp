#include "app/shell/modules/moduleloader.h"

#include <dlfcn.h>

#include <filesystem>

#include "framework/module/classids.h"
#include "platform/com/classregistry.h"
#include "platform/com/createobject.h"
#include "platform/com/serverexports.h"
#include "platform/exception.h"
#include "platform/identifiers.h"

namespace shell {

namespace {

// The registered path is read as into a 256-byte buffer: a longer value
// reads as empty, which forces registration.
constexpr std::size_t kRegisteredPathLimit = 256;

// The library's path in the program folder; raises for a relative folder.
std::string LocalPath(const std::string& programFolder, const std::string& dllName) {
  const std::filesystem::path folder(programFolder);
  if (!folder.is_absolute()) throw Exception("The program folder is not an absolute path");
  return (folder / dllName).lexically_normal().string();
}

// Loads the library, checks its version and registers it when needed.
// Raises on every failure.
void LoadAndRegister(const std::string& localPath, const std::string& registeredPath, bool forceRegister) {
  void* library = com::LoadServerLibrary(localPath);
  auto getVersion = reinterpret_cast<com::DllGetKBVersionFunc>(dlsym(library, com::kDllGetKBVersion));
  if (!getVersion || getVersion() != ids::kModuleDataVersion) {
    throw Exception(localPath + " is not a module of structure version " + std::to_string(ids::kModuleDataVersion));
  }
  // Paths on this system are case-sensitive: any difference means another copy.
  if (registeredPath != localPath || forceRegister) {
    auto registerServer = reinterpret_cast<com::DllRegisterServerFunc>(dlsym(library, com::kDllRegisterServer));
    if (registerServer) registerServer();  // a failed registration does not stop the start
  }
}

}  // namespace

TModuleLibrary ReturnModuleLibrary() { return {ids::kModuleLibraryName, ret2003::kModuleClassId, true}; }

std::string RegisteredServerPath(const GUID& classId) {
  std::string path = com::RegisteredServerPath(classId);
  return path.size() >= kRegisteredPathLimit ? std::string() : path;
}

com::ComPtr<IKBFormSet> LoadModuleFormSet(const std::string& programFolder, const TModuleLibrary& library,
                                          bool forceRegister) {
  try {
    const std::string path = LocalPath(programFolder, library.dllName);
    // A library that is not there (the optional ones seldom are) is not
    // loaded: the failed load would raise on every start.
    std::error_code notThere;
    if (!std::filesystem::exists(path, notThere)) return {};
    const std::string registered = RegisteredServerPath(library.classId);
    LoadAndRegister(path, registered, forceRegister);
    return com::CreateComObject(library.classId).As<IKBFormSet>();
  } catch (const std::exception&) {
    return {};
  }
}

bool LoadModule(TModuleManager& manager, const std::string& programFolder, const TModuleLibrary& library,
                bool forceRegister, std::string& error) {
  error.clear();
  const com::ComPtr<IKBFormSet> formSet = LoadModuleFormSet(programFolder, library, forceRegister);
  if (formSet) {
    manager.RegisterModule(library.classId, com::ComPtr<IKBModule>(formSet.Get()));
    return true;
  }
  if (!library.required) return true;
  error = FormatMessage1("Unable to load %s", library.dllName);
  return false;
}

com::ComPtr<IKBModule> CreateConverter(const std::string& programFolder) {
  try {
    const std::filesystem::path registered(RegisteredServerPath(ret2003::kConverterClassId));
    // Both folders without their trailing delimiter.
    const std::filesystem::path folder = (std::filesystem::path(programFolder) / "").lexically_normal().parent_path();
    if (!registered.is_absolute() || !folder.is_absolute()) return {};
    if (registered.lexically_normal().parent_path() != folder) return {};
    return com::CreateComObject(ret2003::kConverterClassId).As<IKBModule>();
  } catch (const std::exception&) {
    return {};
  }
}

bool LoadModules(TModuleManager& manager, const std::string& programFolder, bool forceRegister, std::string& error) {
  const bool loaded = LoadModule(manager, programFolder, ReturnModuleLibrary(), forceRegister, error);
  if (const com::ComPtr<IKBModule> converter = CreateConverter(programFolder))
    manager.RegisterModule(ret2003::kConverterClassId, converter);
  std::string ignored;
  LoadModule(manager, programFolder, kPartnershipLibrary, forceRegister, ignored);
  LoadModule(manager, programFolder, kRepaymentLibrary, forceRegister, ignored);
  return loaded;
}

}  // namespace shell
