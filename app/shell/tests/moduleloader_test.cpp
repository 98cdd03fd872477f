// Loading of the calculation module by the main program.
#include "app/shell/moduleloader.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/module/classids.h"
#include "module/testing/modulepath.h"
#include "platform/com/classregistry.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"

// The main program exports its own structure version; a module's version
// must be looked up in the module, never found here.
extern "C" FISCORA_EXPORT std::int32_t DllGetKBVersion() { return 179; }

namespace {

namespace fs = std::filesystem;
using platform::testing::ProgramFolder;

constexpr char kUnableToLoad[] = "Unable to load libRet2003.so";
constexpr char kModuleProgId[] = "Ret2003.Ret2003Module";

platform::RegistryStore& Root() { return platform::RegistryStore::ForHive(platform::Hive::ClassesRoot); }

// Registers the module class with only its server path, as another copy
// of the library would have left it.
void RegisterModulePathOnly(const std::string& path) {
  const std::string key = com::ClassIdKey(ret2003::kModuleClassId) + "\\InprocServer32";
  ASSERT_TRUE(Root().CreateKey(key));
  ASSERT_TRUE(Root().SetValue(key, "", {platform::RegType::String, path + '\0'}));
}

class ModuleLoader : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(std::filesystem::exists(ModuleLibraryPath())) << ModuleLibraryPath(); }

  // A folder of the temporary home holding a copy of file as libRet2003.so.
  fs::path FolderWith(const fs::path& file, const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(file, folder / "libRet2003.so");
    return folder;
  }

  platform::testing::TempHome home_;
};

TEST_F(ModuleLoader, LoadsFromTheProgramFolderAndRegistersAnUnregisteredModule) {
  std::string error = "stale";
  ASSERT_TRUE(shell::LoadCalculationModule(ProgramFolder().string(), false, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), ModuleLibraryPath());
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kConverterClassId), ModuleLibraryPath());
}

TEST_F(ModuleLoader, RegistersAgainWhenAnotherCopyIsRegistered) {
  RegisterModulePathOnly("/elsewhere/libRet2003.so");
  std::string error;
  ASSERT_TRUE(shell::LoadCalculationModule(ProgramFolder().string(), false, error));
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), ModuleLibraryPath());
  EXPECT_TRUE(Root().KeyExists(kModuleProgId));
}

TEST_F(ModuleLoader, RegistersWhenPathsAgreeOnlyWhenForced) {
  RegisterModulePathOnly(ModuleLibraryPath());
  std::string error;
  ASSERT_TRUE(shell::LoadCalculationModule(ProgramFolder().string(), false, error));
  EXPECT_FALSE(Root().KeyExists(kModuleProgId));  // left as it was

  ASSERT_TRUE(shell::LoadCalculationModule(ProgramFolder().string(), true, error));
  EXPECT_TRUE(Root().KeyExists(kModuleProgId));
}

TEST_F(ModuleLoader, PathsDifferingOnlyInLetterCaseAreDifferentCopies) {
  std::string upper = ModuleLibraryPath();
  upper.replace(upper.size() - 13, 13, "LIBRET2003.SO");
  RegisterModulePathOnly(upper);
  std::string error;
  ASSERT_TRUE(shell::LoadCalculationModule(ProgramFolder().string(), false, error));
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), ModuleLibraryPath());
}

// A registered value of 256 characters or more reads as empty, which forces
// registration even when it names this very library.
TEST_F(ModuleLoader, ARegisteredPathOf256CharactersOrMoreForcesRegistration) {
  const fs::path base = home_.Root() / "long";
  for (const std::size_t length : {255u, 256u}) {
    SCOPED_TRACE(length);
    // Pad the folder so that folder + "/libRet2003.so" has exactly `length` characters.
    const std::size_t fixed = base.string().size() + std::string("/255/" "/libRet2003.so").size();
    ASSERT_LT(fixed, length);
    const fs::path folder = base / std::to_string(length) / std::string(length - fixed, 'x');
    const std::string local = (folder / "libRet2003.so").string();
    ASSERT_EQ(local.size(), length);
    FolderWith(ModuleLibraryPath(), folder);
    Root().DeleteKey(kModuleProgId);
    RegisterModulePathOnly(local);

    std::string error;
    ASSERT_TRUE(shell::LoadCalculationModule(folder.string(), false, error)) << error;
    EXPECT_EQ(Root().KeyExists(kModuleProgId), length >= 256);
    EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), local);
  }
}

TEST_F(ModuleLoader, FailsFromAFolderWithoutTheLibrary) {
  std::string error;
  EXPECT_FALSE(shell::LoadCalculationModule(home_.Root().string(), false, error));
  EXPECT_EQ(error, kUnableToLoad);
}

TEST_F(ModuleLoader, RefusesAnotherStructureVersionWithoutRegisteringIt) {
  const fs::path folder = FolderWith(OLD_MODULE_PATH, home_.Root() / "old");
  std::string error;
  EXPECT_FALSE(shell::LoadCalculationModule(folder.string(), true, error));
  EXPECT_EQ(error, kUnableToLoad);
  EXPECT_FALSE(Root().KeyExists("OldModuleRegistered"));
}

TEST_F(ModuleLoader, RefusesARelativeProgramFolder) {
  std::string error;
  fs::path relative = ProgramFolder().lexically_relative(fs::current_path());
  if (relative.empty()) relative = ".";
  EXPECT_FALSE(shell::LoadCalculationModule(relative.string(), false, error));
  EXPECT_EQ(error, kUnableToLoad);
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), "");
}

}  // namespace
