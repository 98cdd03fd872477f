#include "app/shell/moduleloader.h"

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

std::string RegisteredModulePath() {
  std::string path = com::RegisteredServerPath(ret2003::kModuleClassId);
  return path.size() >= kRegisteredPathLimit ? std::string() : path;
}

// Loads the library, checks its version and registers it when needed.
// Raises on every failure.
void LoadAndRegister(const std::string& localPath, const std::string& registeredPath, bool forceRegister) {
  void* library = com::LoadServerLibrary(localPath);
  auto getVersion = reinterpret_cast<com::DllGetKBVersionFunc>(dlsym(library, com::kDllGetKBVersion));
  if (!getVersion || getVersion() != ids::kModuleDataVersion) {
    throw Exception(localPath + " is not a module of structure version " +
                    std::to_string(ids::kModuleDataVersion));
  }
  // Paths on this system are case-sensitive: any difference means another copy.
  if (registeredPath != localPath || forceRegister) {
    auto registerServer = reinterpret_cast<com::DllRegisterServerFunc>(dlsym(library, com::kDllRegisterServer));
    if (registerServer) registerServer();  // a failed registration does not stop the start
  }
}

}  // namespace

bool LoadCalculationModule(const std::string& programFolder, bool forceRegister, std::string& error) {
  error.clear();
  try {
    const std::filesystem::path folder(programFolder);
    // Libraries are loaded by absolute path from the program folder only.
    if (!folder.is_absolute()) throw Exception("The program folder is not an absolute path");
    const std::string localPath = (folder / ids::kModuleLibraryName).lexically_normal().string();
    LoadAndRegister(localPath, RegisteredModulePath(), forceRegister);
    return true;
  } catch (const std::exception&) {
    error = FormatMessage1("Unable to load %s", ids::kModuleLibraryName);
    return false;
  }
}

}  // namespace shell
