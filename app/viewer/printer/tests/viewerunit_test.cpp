// What every viewer shares: cursors, the shadow pattern, the palette and the
// clipboard format.
#include "app/viewer/printer/viewerunit.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "qtshared/testing/widgetapp.h"

namespace {

// Each image is compared with all earlier ones, so five cursors make ten comparisons. The shape is
// asserted first because only a bitmap cursor has a pixmap to compare.
TEST(ViewerUnit, FiveDistinctCursorsFromSixToTen) {
  TestWidgetApplication();
  std::vector<QImage> images;
  for (int number = crHighlighter; number < crHighlighter + kViewerCursorCount; ++number) {
    const QCursor cursor = ViewerCursor(number);
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
    const QImage image = cursor.pixmap().toImage();
    for (const QImage& earlier : images) EXPECT_NE(image, earlier) << number;
    images.push_back(image);
  }
  // 5 and 11 are the nearest numbers outside the range on either side.
  EXPECT_EQ(ViewerCursor(5).shape(), Qt::ArrowCursor);
  EXPECT_EQ(ViewerCursor(11).shape(), Qt::ArrowCursor);
}

TEST(ViewerUnit, ShadowPatternIsACheckerboardStartingBlack) {
  TestWidgetApplication();
  const QImage& pattern = ViewerUnit().ShadowPattern;
  ASSERT_EQ(pattern.size(), QSize(8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(pattern.pixelColor(x, y), (x + y) % 2 == 0 ? QColor(Qt::black) : QColor(Qt::white)) << x << "," << y;
}

TEST(ViewerUnit, PaletteHoldsTheNineteenColoursAndTheFormatIsKBForm) {
  TestWidgetApplication();
  const std::vector<TPaletteEntry>& palette = ViewerUnit().ViewerPalette;
  ASSERT_EQ(palette.size(), 19u) << "a true-colour screen adds no system entries";
  // Entries hold red, green, blue, so colour 0xFFFFCC, written blue first, becomes 204, 255, 255.
  EXPECT_EQ(palette[0], (TPaletteEntry{204, 255, 255, 0}));
  EXPECT_EQ(palette[14], (TPaletteEntry{0, 0, 128, 0}));
  // The table repeats some colours, and the repeats must keep their own places.
  EXPECT_EQ(palette[15], palette[8]);
  EXPECT_EQ(palette[17], palette[0]);
  EXPECT_EQ(palette[18], palette[5]);
  EXPECT_TRUE(ViewerUnit().FormClipboardFormat.contains("\"KB Form\""));

  // The palette reference taken above dangles after this call, so the next check asks ViewerUnit
  // again.
  ShutdownViewerUnit();
  EXPECT_EQ(ViewerUnit().ViewerPalette.size(), 19u) << "made again after a shut-down";
}

}  // namespace
