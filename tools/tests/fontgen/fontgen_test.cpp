/*
 * Builds the review-mark font in memory and has FreeType check it. An empty answer means the
 * family name and the asked characters were found; any other text is a refusal.
 */
#include <gtest/gtest.h>

#include "tools/lib/fontgen/fontcheck.h"
#include "tools/lib/fontgen/reviewmarks.h"

namespace {

TEST(ReviewMarkFont, FreeTypeReadsItsFamilyAndAnOutlineForEachMark) {
  const TFontDesign design = ReviewMarkFontDesign();
  const std::string bytes = BuildTrueTypeFont(design);
  EXPECT_EQ(CheckFontWithFreeType(bytes, "Kestrelbay", "1234"), "");
  EXPECT_NE(CheckFontWithFreeType(bytes, "Kestrelbay", "5"), "");
  EXPECT_NE(CheckFontWithFreeType(bytes, "Other", "1"), "");
  EXPECT_EQ(BuildTrueTypeFont(design), bytes) << "the file is the same at every build";
}

TEST(ReviewMarkFont, ADamagedFileIsRefused) {
  std::string bytes = BuildTrueTypeFont(ReviewMarkFontDesign());
  // The first third keeps the file's start but loses most of its data.
  bytes.resize(bytes.size() / 3);
  EXPECT_NE(CheckFontWithFreeType(bytes, "Kestrelbay", "1"), "");
  EXPECT_NE(CheckFontWithFreeType("", "Kestrelbay", "1"), "");
}

}  // namespace
