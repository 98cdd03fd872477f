// Loading of the calculation modules by the main program.
#include "app/shell/modules/moduleloader.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/module/classids.h"
#include "module/testing/modulepath.h"
#include "platform/com/classregistry.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ProgramFolder;

// Expected for a folder without the library, for a library of another structure version and for a
// relative folder alike, so callers can't tell these failures apart by the text.
constexpr char kUnableToLoad[] = "Unable to load libRet2003.so";
// RegisterModulePathOnly does not write this key, so finding it later shows that the module's own
// registration has run.
constexpr char kModuleProgId[] = "Ret2003.Ret2003Module";

platform::RegistryStore& Root() { return platform::RegistryStore::ForHive(platform::Hive::ClassesRoot); }

// Registers the module class with only its server path, as another copy
// of the library would have left it.
void RegisterModulePathOnly(const std::string& path) {
  const std::string key = com::ClassIdKey(ret2003::kModuleClassId) + "\\InprocServer32";
  ASSERT_TRUE(Root().CreateKey(key));
  // The stored text carries its ending null character, as string data in the registry does.
  ASSERT_TRUE(Root().SetValue(key, "", {platform::RegType::String, path + '\0'}));
}

// The registry and the manager are fresh for each test, so a registration made in one test can't
// decide another.
class ModuleLoader : public ::testing::Test {
 protected:
  // Loads and registers the return module from the folder.
  bool Load(const std::string& folder, bool forceRegister, std::string& error) {
    return shell::LoadModule(manager_, folder, shell::ReturnModuleLibrary(), forceRegister, error);
  }

  // Without the built library the tests would fail with misleading load errors, so a missing file
  // stops them here and names the path.
  void SetUp() override { ASSERT_TRUE(std::filesystem::exists(ModuleLibraryPath())) << ModuleLibraryPath(); }

  // A folder of the temporary home holding a copy of file as libRet2003.so.
  fs::path FolderWith(const fs::path& file, const fs::path& folder) {
    fs::create_directories(folder);
    // copy_file does not overwrite: a second copy into the same folder would throw, so each caller
    // passes a folder of its own.
    fs::copy_file(file, folder / "libRet2003.so");
    return folder;
  }

  platform::testing::TempHome home_;
  TModuleManager manager_{"\\Software\\Orvane\\Test"};
};

TEST_F(ModuleLoader, LoadsFromTheProgramFolderAndRegistersAnUnregisteredModule) {
  // The old text must be gone after a successful load, which shows that the loader clears the
  // error as well as setting it.
  std::string error = "stale";
  ASSERT_TRUE(Load(ProgramFolder().string(), false, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), ModuleLibraryPath());
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kConverterClassId), ModuleLibraryPath());
}

TEST_F(ModuleLoader, RegistersAgainWhenAnotherCopyIsRegistered) {
  // The registered path names a file that is not the program folder's, so the load has to replace
  // the registration although it isn't forced.
  RegisterModulePathOnly("/elsewhere/libRet2003.so");
  std::string error;
  ASSERT_TRUE(Load(ProgramFolder().string(), false, error));
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), ModuleLibraryPath());
  EXPECT_TRUE(Root().KeyExists(kModuleProgId));
  // The object registered with the manager comes from the program folder's library.
  ASSERT_EQ(manager_.DisplayOrder().Count(), 1);
  Dl_info info{};
  // The first word of a COM object points to its table of functions, which lies inside the library
  // that made it. dladdr therefore names the file the code really came from, whatever the registry
  // says.
  ASSERT_NE(dladdr(*reinterpret_cast<void**>(manager_.DisplayOrder().At(0)->Module.Get()), &info), 0);
  EXPECT_EQ(fs::path(info.dli_fname).lexically_normal().string(), ModuleLibraryPath());
}

TEST_F(ModuleLoader, LoadsTheReturnModuleWithItsDirectoriesAndIsSilentAboutOptionalOnes) {
  std::string error = "stale";
  ASSERT_TRUE(shell::LoadModules(manager_, ProgramFolder().string(), false, error));
  EXPECT_EQ(error, "");
  // The converter (sort key 0) comes before the return module; the optional
  // libraries are absent.
  ASSERT_EQ(manager_.DisplayOrder().Count(), 2);
  EXPECT_EQ(manager_.DisplayOrder().At(0)->ClassID, ret2003::kConverterClassId);
  EXPECT_EQ(manager_.DisplayOrder().At(0)->SortKey, 0u);
  const TKBModuleRecord& record = *manager_.DisplayOrder().At(1);
  EXPECT_EQ(record.ClassID, ret2003::kModuleClassId);
  EXPECT_EQ(record.SortKey, 0x3F00003Fu);
  EXPECT_EQ(record.Module->GetModuleRecord(), &record);
  // The return module's two directories and the converter's "2002 SA".
  ASSERT_EQ(manager_.Directories().Count(), 3);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(manager_.Directories().At(i)->GetName());
  // The directories stand in another order than the modules: the converter is first for display,
  // yet its directory comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"2002 SA100", "2003 SA100", "2002 SA"}));
  EXPECT_EQ(manager_.Directories().At(1)->FindLinkedModule(kLinkThisYear), record.Module);
}

TEST_F(ModuleLoader, TheConverterIsCreatedOnlyFromTheProgramFolder) {
  const std::string key = com::ClassIdKey(ret2003::kConverterClassId) + "\\InprocServer32";
  // One path is absolute but elsewhere, the other a bare file name. With either one registered no
  // converter is made, although the program folder does hold the library.
  for (const std::string& path : {std::string("/elsewhere/libRet2003.so"), std::string("libRet2003.so")}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Root().CreateKey(key));
    ASSERT_TRUE(Root().SetValue(key, "", {platform::RegType::String, path + '\0'}));
    EXPECT_EQ(shell::CreateConverter(ProgramFolder().string()), nullptr);
  }
}

TEST_F(ModuleLoader, RegistersWhenPathsAgreeOnlyWhenForced) {
  // The registered path already equals the library's, so the plain load leaves the registry alone
  // and the missing ProgID key proves it. Only the forced load below writes that key.
  RegisterModulePathOnly(ModuleLibraryPath());
  std::string error;
  ASSERT_TRUE(Load(ProgramFolder().string(), false, error));
  EXPECT_FALSE(Root().KeyExists(kModuleProgId));  // left as it was

  ASSERT_TRUE(Load(ProgramFolder().string(), true, error));
  EXPECT_TRUE(Root().KeyExists(kModuleProgId));
}

TEST_F(ModuleLoader, PathsDifferingOnlyInLetterCaseAreDifferentCopies) {
  std::string upper = ModuleLibraryPath();
  // The file name has 13 characters, so just the name changes its letter case and the folder stays
  // as it was.
  upper.replace(upper.size() - 13, 13, "LIBRET2003.SO");
  RegisterModulePathOnly(upper);
  std::string error;
  ASSERT_TRUE(Load(ProgramFolder().string(), false, error));
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), ModuleLibraryPath());
}

// A registered value of 256 characters or more reads as empty, which forces
// registration even when it names this very library.
TEST_F(ModuleLoader, ARegisteredPathOf256CharactersOrMoreForcesRegistration) {
  const fs::path base = home_.Root() / "long";
  for (const std::size_t length : {255u, 256u}) {
    // The fixed part is the base folder, 5 characters for the number with its slashes and 14 for
    // the file name. Both numbers have three digits, so one literal serves for both. With a base
    // of 40 characters it is 59, and 196 letters fill the path up to 255.
    SCOPED_TRACE(length);
    // Pad the folder so that folder + "/libRet2003.so" has exactly `length` characters.
    const std::size_t fixed = base.string().size() + std::string(
                                                         "/255/"
                                                         "/libRet2003.so")
                                                         .size();
    // The subtraction below is unsigned and would wrap round to a huge count if the temporary
    // home's path were too long.
    ASSERT_LT(fixed, length);
    const fs::path folder = base / std::to_string(length) / std::string(length - fixed, 'x');
    const std::string local = (folder / "libRet2003.so").string();
    ASSERT_EQ(local.size(), length);
    FolderWith(ModuleLibraryPath(), folder);
    // The key must not survive from an earlier round, or it would look like a registration made by
    // this one.
    Root().DeleteKey(kModuleProgId);
    RegisterModulePathOnly(local);

    std::string error;
    ASSERT_TRUE(Load(folder.string(), false, error)) << error;
    // At 255 characters the path is read whole, agrees with the library and nothing is registered.
    // At 256 it reads as empty, so the module registers itself.
    EXPECT_EQ(Root().KeyExists(kModuleProgId), length >= 256);
    // This lookup returns the whole path at both lengths, so the limit applies to the loader's
    // comparison and not to what the registry holds.
    EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), local);
  }
}

TEST_F(ModuleLoader, FailsFromAFolderWithoutTheLibrary) {
  std::string error;
  EXPECT_FALSE(Load(home_.Root().string(), false, error));
  EXPECT_EQ(error, kUnableToLoad);
}

TEST_F(ModuleLoader, RefusesAnotherStructureVersionWithoutRegisteringIt) {
  // The copy bears the expected file name, so the refusal can't come from a library that wasn't
  // found.
  const fs::path folder = FolderWith(OLD_MODULE_PATH, home_.Root() / "old");
  std::string error;
  // Registration is forced here, so the version has to be checked before the library gets a chance
  // to register itself.
  EXPECT_FALSE(shell::LoadModules(manager_, folder.string(), true, error));
  EXPECT_EQ(error, kUnableToLoad);
  EXPECT_FALSE(Root().KeyExists("OldModuleRegistered"));
  EXPECT_EQ(manager_.DisplayOrder().Count(), 0);
}

TEST_F(ModuleLoader, RefusesARelativeProgramFolder) {
  std::string error;
  fs::path relative = ProgramFolder().lexically_relative(fs::current_path());
  // lexically_relative gives an empty path when no relative form exists; the dot keeps the
  // argument relative in that case too.
  if (relative.empty()) relative = ".";
  EXPECT_FALSE(Load(relative.string(), false, error));
  EXPECT_EQ(error, kUnableToLoad);
  // The refusal comes before any registration, so the registry stays empty.
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kModuleClassId), "");
}

}  // namespace
