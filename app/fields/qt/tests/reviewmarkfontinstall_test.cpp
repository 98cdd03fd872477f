/*
 * Tests the copying of a font file into the user's fonts and the list of font families.
 * InstallFontFile is given the families already present; it returns false and copies nothing when
 * the face is among them or the file is missing. The fixture points XDG_DATA_HOME at a temporary
 * folder, so the tests can look for the copy there and leave the user's own fonts alone.
 */
#include "app/fields/qt/reviewmarkfontinstall.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <cstdlib>
#include <filesystem>

#include "platform/cp1252.h"
#include "qtshared/testing/widgetapp.h"
#include "testpaths.h"

namespace fs = std::filesystem;

namespace {

// A temporary XDG_DATA_HOME for one test.
class ReviewMarkFontInstall : public ::testing::Test {
 protected:
  ReviewMarkFontInstall() {
    TestWidgetApplication();
    std::string pattern = (fs::temp_directory_path() / "reviewmarkfont-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so it needs a buffer that can be changed;
    // dataHome takes its own copy.
    dataHome = mkdtemp(pattern.data());
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. An empty string stands
    // for "was not set" in the destructor.
    if (old != nullptr) oldDataHome = old;
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  }
  ~ReviewMarkFontInstall() override {
    if (oldDataHome.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    fs::remove_all(dataHome);
  }
  static std::string FontFile() { return (fs::path(FISCORA_BIN_DIR) / kReviewMarkFontFile).string(); }
  fs::path Installed() const { return dataHome / "fonts" / kReviewMarkFontFile; }

  fs::path dataHome;
  std::string oldDataHome;
};

TEST_F(ReviewMarkFontInstall, AFamilyAlreadyPresentUnderAnyCaseCopiesNothing) {
  ASSERT_TRUE(fs::exists(FontFile()));
  EXPECT_FALSE(InstallFontFile(kReviewMarkFace, FontFile(), {"Default", "KESTRELBAY", "Liberation Sans"}));
  EXPECT_FALSE(fs::exists(dataHome / "fonts"));
}

TEST_F(ReviewMarkFontInstall, AMissingFileDoesNothing) {
  EXPECT_FALSE(InstallFontFile(kReviewMarkFace, (dataHome / "absent.TTF").string(), {"Default"}));
  EXPECT_FALSE(fs::exists(dataHome / "fonts"));
}

TEST_F(ReviewMarkFontInstall, TheFileGoesIntoTheUsersFontsAndTheRunningProgramHasTheFamily) {
  EXPECT_TRUE(InstallFontFile(kReviewMarkFace, FontFile(), {"Default", "Liberation Sans"}));
  ASSERT_TRUE(fs::exists(Installed()));
  EXPECT_EQ(fs::file_size(Installed()), fs::file_size(FontFile()));
  // Counts the entries of the folder: the distance from its first entry to the end iterator.
  EXPECT_EQ(std::distance(fs::directory_iterator(dataHome / "fonts"), fs::directory_iterator()), 1)
      << "no temporary file is left";
  EXPECT_TRUE(QFontDatabase::families().contains("Kestrelbay"));
}

TEST(FontFamilies, DefaultAndEachFamilyOnceWithoutRegardToCaseSorted) {
  // "Default" is added although it was not passed in, and of "arial" and "Arial" the first one
  // stays.
  EXPECT_EQ(FontFamilyList({"Zed", "arial", "Arial", "Courier"}),
            (std::vector<std::string>{"arial", "Courier", "Default", "Zed"}));
  const std::vector<std::string> installed = ListFontFamilies();
  ASSERT_FALSE(installed.empty());
  EXPECT_NE(std::find(installed.begin(), installed.end(), "Default"), installed.end());
  // Has to compare as the list was sorted; a plain < would want "Courier" before "arial".
  EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end(), [](const std::string& a, const std::string& b) {
    return platform::cp1252::CompareText(a, b) < 0;
  }));
}

}  // namespace
