#include "module/server.h"

#include <dlfcn.h>

#include <filesystem>

#include "module/classids.h"

namespace ret2003 {

namespace {

// An address inside this library for dladdr; internal, so that it cannot be
// resolved to a like-named symbol of the main program.
void AnchorInThisLibrary() {}

std::string ProgId(const char* className) { return std::string(kServerName) + "." + className; }

}  // namespace

const std::vector<com::ServerClass>& RegisteredClasses() {
  static const std::vector<com::ServerClass> classes = {
      {kModuleClassId, ProgId("Ret2003Module"), "Ret2003Module"},
      {kFileClassId, ProgId("Ret2003File"), "Ret2003File"},
      {kConverterClassId, ProgId("TRet2002FiscoraConvert"), "2002 Fiscora SA Conversion"},
  };
  return classes;
}

std::string LibraryPath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&AnchorInThisLibrary), &info) || !info.dli_fname) return "";
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
  if (error) return "";
  return path.lexically_normal().string();
}

bool UpdateRegistry(bool doRegister) {
  if (!doRegister) {
    bool removed = true;
    for (const com::ServerClass& serverClass : RegisteredClasses()) {
      removed = com::UnregisterInprocServer(serverClass) && removed;
    }
    return removed;
  }
  const std::string path = LibraryPath();
  if (path.empty()) return false;
  for (const com::ServerClass& serverClass : RegisteredClasses()) {
    if (!com::RegisterInprocServer(serverClass, path)) return false;
  }
  return true;
}

}  // namespace ret2003
