#include "module/server.h"

#include <dlfcn.h>

#include <filesystem>

#include "framework/module/classids.h"
#include "platform/identifiers.h"
#include "platform/registry.h"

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

const std::vector<com::FileType>& ReturnFileTypes() {
  // Icons 1 and 2 of the library; no command of their own, so each is
  // opened by the main program (RegisterFileType's default).
  static const std::vector<com::FileType> types = {
      {".S03", "Fiscora.SA.2003", "Fiscora SA 2003", "", 1},
      {".903", "Fiscora.SA.2003.AutoSave", "Fiscora SA 2003 - Autosave", "", 2},
      {".803", "Fiscora.SA.2003.Backup", "Fiscora SA 2003 - Backup", "", 2},
  };
  return types;
}

std::string LibraryPath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&AnchorInThisLibrary), &info) || !info.dli_fname) return "";
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
  if (error) return "";
  return path.lexically_normal().string();
}

namespace {

bool WriteRegistration(bool doRegister) {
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
  // All three types are opened by the main program beside the library.
  for (const com::FileType& type : ReturnFileTypes()) {
    if (!com::RegisterFileType(path, ids::kMainProgramName, type, true)) return false;
  }
  return true;
}

}  // namespace

// The classes and file types reach the hive in one replace of its file: each
// value written alone replaces (and syncs) the whole file.
bool UpdateRegistry(bool doRegister) {
  platform::RegistryStore::Batch batch(platform::Hive::ClassesRoot);
  const bool written = WriteRegistration(doRegister);
  return batch.Commit() && written;
}

}  // namespace ret2003
