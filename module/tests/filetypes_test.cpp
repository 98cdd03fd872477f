// The return file types that registering the calculation module enters.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "module/testing/modulepath.h"
#include "platform/com/createobject.h"
#include "platform/com/serverexports.h"
#include "platform/registry.h"
#include "platform/testing/hivewrites.h"
#include "platform/testing/temphome.h"

namespace {

platform::RegistryStore& Root() { return platform::RegistryStore::ForHive(platform::Hive::ClassesRoot); }

std::string DefaultString(const std::string& key) {
  const auto value = Root().GetValue(key, "");
  return value ? value->data : "<missing>";
}

HRESULT CallExport(const char* name) {
  void* library = com::LoadServerLibrary(ModuleLibraryPath());
  auto function = reinterpret_cast<com::DllRegisterServerFunc>(dlsym(library, name));
  if (!function) throw std::runtime_error(std::string("missing export ") + name);
  return function();
}

TEST(ModuleFileTypes, RegisteringEntersTheThreeReturnFileTypes) {
  platform::testing::TempHome home;
  ASSERT_EQ(CallExport(com::kDllRegisterServer), S_OK);

  const std::string library = ModuleLibraryPath();
  const std::string program = (std::filesystem::path(library).parent_path() / "Fiscora2003").string();
  // The command names the program only when it is installed beside the
  // library; a program path with a blank (a build folder may hold one) is
  // quoted so the command still splits into the program and the file.
  const std::string quotedProgram = program.find(' ') == std::string::npos ? program : '"' + program + '"';
  const std::string command = std::filesystem::exists(program) ? quotedProgram + " \"%1\"" : "";
  struct Expected {
    const char* extension;
    const char* progId;
    const char* description;
    int icon;
  };
  for (const Expected& type : {Expected{".S03", "Fiscora.SA.2003", "Fiscora SA 2003", 1},
                               Expected{".903", "Fiscora.SA.2003.AutoSave", "Fiscora SA 2003 - Autosave", 2},
                               Expected{".803", "Fiscora.SA.2003.Backup", "Fiscora SA 2003 - Backup", 2}}) {
    const std::string progId = type.progId;
    EXPECT_EQ(DefaultString(type.extension), progId + '\0');
    EXPECT_EQ(DefaultString(progId), std::string(type.description) + '\0');
    EXPECT_EQ(DefaultString(progId + "\\DefaultIcon"), library + "," + std::to_string(type.icon) + '\0');
    EXPECT_EQ(DefaultString(progId + "\\Shell\\Open\\Command"), command + '\0');
  }
}

TEST(ModuleFileTypes, UnregisteringLeavesTheFileTypesInPlace) {
  platform::testing::TempHome home;
  ASSERT_EQ(CallExport(com::kDllRegisterServer), S_OK);
  ASSERT_EQ(CallExport(com::kDllUnregisterServer), S_OK);
  for (const char* key :
       {".S03", ".903", ".803", "Fiscora.SA.2003", "Fiscora.SA.2003.AutoSave", "Fiscora.SA.2003.Backup"}) {
    EXPECT_TRUE(Root().KeyExists(key)) << key;
  }
}

// Registering writes every class and file type in one replace of the hive's
// file, as does unregistering: each replace is a synced write of the whole
// file, on the first start of every user.
TEST(ModuleFileTypes, RegisteringAndUnregisteringEachReplaceTheHiveOnce) {
  platform::testing::TempHome home;
  const auto writes = [] { return platform::testing::HiveWrites(Root().File()); };
  const std::uint64_t before = writes();
  ASSERT_EQ(CallExport(com::kDllRegisterServer), S_OK);
  EXPECT_EQ(writes() - before, 1u);
  ASSERT_TRUE(Root().KeyExists("Fiscora.SA.2003.Backup"));
  ASSERT_EQ(CallExport(com::kDllUnregisterServer), S_OK);
  EXPECT_EQ(writes() - before, 2u);
}

}  // namespace
