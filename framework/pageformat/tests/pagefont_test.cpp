/*
 * Checks that loading a font or changing its size makes it unmeasured again, and that the size
 * read from the stream is kept apart from the size in use.
 */
#include "framework/pageformat/pagefont.h"

#include <gtest/gtest.h>

#include "framework/pageformat/tests/pagetestutil.h"

namespace {

TEST(PageFont, ReadingKeepsTheNominalSizeAndChangesClearTheMetrics) {
  THTMLFont font;
  EXPECT_EQ(font.Color(), 0);
  font.StoreMetrics(TFontMetricsRecord{12, 6, 3, 1, 2, 14});
  ASSERT_TRUE(font.Measured());
  EXPECT_EQ(font.GetLineHeight(), 15);
  EXPECT_EQ(font.GetAverageCharWidth(), 6);

  const std::vector<uint8_t> bytes = Bytes().Str("Courier New").U8(kFontItalic | kFontStrikeOut).I32(14).data;
  font.Load(*ReaderOver(bytes));
  EXPECT_FALSE(font.Measured());
  EXPECT_EQ(font.Name(), "Courier New");
  EXPECT_EQ(font.Style(), kFontItalic | kFontStrikeOut);
  EXPECT_EQ(font.NominalSize(), 14);
  EXPECT_EQ(font.Size(), THTMLFont::kDefaultSize);  // the viewer sets the size
  EXPECT_EQ(Saved(font), bytes);

  // Load has already cleared the first metrics, so a record is stored again; otherwise the check
  // below would pass even if SetNominalSize left the metrics alone.
  font.StoreMetrics(TFontMetricsRecord{});
  font.SetNominalSize(9);
  EXPECT_FALSE(font.Measured());
  EXPECT_EQ(font.Size(), 9);
  EXPECT_EQ(font.NominalSize(), 9);
}

}  // namespace
