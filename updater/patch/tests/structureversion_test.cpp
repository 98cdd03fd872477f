/*
 * Checks that the structure version is read from a library or program file on disk without running
 * any of its code. Files with a proper record give 179, while everything else gives -1 and not an
 * exception. Damaged files are made by changing copies of a good library in a temporary folder.
 */
#include "updater/patch/structureversion.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/versionmark/versionmark.h"
#include "platform/identifiers.h"
#include "platform/testing/envscope.h"
#include "platform/testing/temphome.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector; the check of the unchanged copy would then
// fail first.
std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StructureVersionTest : public ::testing::Test {
 protected:
  // The temporary stream is closed at the end of its statement, so the file is complete on disk
  // before the path is returned.
  fs::path Write(const std::string& name, const std::vector<char>& bytes) {
    const fs::path path = home_.Root() / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  platform::testing::TempHome home_{"structure-test"};
};

TEST_F(StructureVersionTest, TheProductsFilesCarry179) {
  const fs::path bin = FISCORA_BIN_DIR;
  EXPECT_EQ(GetStructureVersion((bin / ids::kModuleLibraryName).string()), 179);
  EXPECT_EQ(GetStructureVersion((bin / ids::kMainProgramName).string()), 179);
  EXPECT_EQ(GetStructureVersion((bin / ids::kUpdaterProgramName).string()), 179);
}

TEST_F(StructureVersionTest, FilesWithoutARecordGiveMinusOne) {
  // Text that merely contains such names is not a record, so finding the words in a file must not
  // be enough.
  const std::string text = "DllGetKBVersion FQSTRVER .fiscora.structure\n";
  EXPECT_EQ(GetStructureVersion(Write("notes.txt", {text.begin(), text.end()}).string()), -1);
  EXPECT_EQ(GetStructureVersion(PATCH_UNMARKED_PATH), -1);
  EXPECT_EQ(GetStructureVersion((home_.Root() / "missing.so").string()), -1);
  EXPECT_EQ(GetStructureVersion(home_.Root().string()), -1);  // a folder
  EXPECT_EQ(GetStructureVersion(Write("empty.so", {}).string()), -1);
}

TEST_F(StructureVersionTest, ADamagedLibraryGivesMinusOne) {
  const std::vector<char> good = ReadAll(PATCH_MARKED_PATH);
  // The unchanged copy has to give 179 first; otherwise the -1 results below would prove nothing
  // about the damage.
  ASSERT_EQ(GetStructureVersion(Write("good.so", good).string()), 179);

  // Cut short: the section table at the end is gone.
  EXPECT_EQ(GetStructureVersion(Write("cut.so", {good.begin(), good.begin() + good.size() / 2}).string()), -1);

  // The record's magic damaged.
  std::vector<char> badMagic = good;
  const std::string magic(versionmark::kMagic.begin(), versionmark::kMagic.end());
  const auto at = std::search(badMagic.begin(), badMagic.end(), magic.begin(), magic.end());
  // A search without a match returns the end, which must not be written to below.
  ASSERT_NE(at, badMagic.end());
  *at = 'X';
  EXPECT_EQ(GetStructureVersion(Write("badmagic.so", badMagic).string()), -1);

  // Section table offset pointing past the end of the file (e_shoff at 0x28).
  std::vector<char> badTable = good;
  // Fills all 8 bytes of the field, giving 0x7f7f7f7f7f7f7f7f. That stays positive as a signed
  // number yet lies far beyond any real file.
  for (int i = 0; i < 8; ++i) badTable[0x28 + i] = '\x7f';
  EXPECT_EQ(GetStructureVersion(Write("badtable.so", badTable).string()), -1);
}

TEST_F(StructureVersionTest, ALibraryIsNeverLoaded) {
  // The library's start-up code would create this file if it ever ran.
  const fs::path mark = home_.Root() / "loaded";
  platform::testing::EnvironmentScope environment;
  // Must be set before the version is read, so that a load during that call would leave the mark.
  environment.Set("FISCORA_LOAD_MARK", mark.string());
  EXPECT_EQ(GetStructureVersion(PATCH_MARKED_PATH), 179);
  // Has to come before the dlopen below, which creates the mark itself.
  EXPECT_FALSE(fs::exists(mark));

  // The mark does show a load.
  void* library = dlopen(PATCH_MARKED_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_TRUE(fs::exists(mark));
  dlclose(library);
}

}  // namespace
