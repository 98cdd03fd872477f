// A page on its sheet: the origin shift, and the page painted at its place
// with the watermark asked for after the page.
#include "app/lib/draw/qt/sheetpainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framework/pageformat/pagedata.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Each case gives the shift in force, the page index, the page height and the shift expected. Page
// 9 of 3000 rows ends at 30000 and needs no shift; page 10 ends at 33000, past 32767, so the
// origin moves to its top at 30000. Back on page 0, a shift of 30000 gives -30000, which still
// fits and stays; one of 40000 gives -40000 and drops to 0.
TEST(SheetPainter, TheOriginShiftsOnlyWhenAPageLeavesSixteenBits) {
  struct Case {
    std::int32_t current, page;
    std::int64_t height;
    std::int32_t shift;
  };
  for (const Case& c : {Case{0, 9, 3000, 0}, Case{0, 10, 3000, 30000}, Case{30000, 10, 3000, 30000},
                        Case{30000, 0, 3000, 30000}, Case{40000, 0, 3000, 0}, Case{0, 1, 40000, 40000}})
    EXPECT_EQ(KeptOriginShift(c.current, c.page, c.height), c.shift) << c.page << " " << c.height;
}

TEST(SheetPainter, APageIsClippedToItsPlaceAndTheWatermarkComesAfterIt) {
  TestWidgetApplication();
  QImage sheet(40, 40, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the checks outside the clip need a known white.
  sheet.fill(Qt::white);
  QPainter canvas(&sheet);
  const TSheetBox box{.Left = 10,
                      .Right = 30,
                      .Top = 0,
                      .Bottom = 40,
                      .AreaLeft = 0,
                      .AreaTop = 0,
                      .AreaRight = 40,
                      .AreaBottom = 40,
                      .SheetWidth = 40,
                      .SheetHeight = 40};
  const TSheetPlacement place = PlaceOnSheet(box, spWholeSheet, {30, 40});
  EXPECT_EQ(place.Clip, QRect(10, 0, 20, 40));
  bool painted = false, paintedFirst = false;
  PaintSheetPage(
      canvas, place, 100, {30, 40},
      [&](QPainter& page) {
        painted = true;
        // Rows 100 to 109 land on sheet rows 0 to 9, so row 5 turns black and row 12 stays white.
        page.fillRect(QRect(-50, 100, 200, 10), Qt::black);  // the band's first rows, wider than the clip
      },
      [&] {
        // Stays false if this callback runs before the page's, or not at all.
        paintedFirst = painted;
        return QString();
      },
      kPrintFullColour);
  EXPECT_TRUE(paintedFirst);
  EXPECT_EQ(canvas.transform(), QTransform()) << "the painter comes back as it was";
  EXPECT_FALSE(canvas.hasClipping());
  canvas.end();
  EXPECT_EQ(sheet.pixel(9, 5), qRgb(255, 255, 255)) << "left of the clip";
  EXPECT_EQ(sheet.pixel(10, 5), qRgb(0, 0, 0)) << "document row 100 at the corner's top";
  EXPECT_EQ(sheet.pixel(30, 5), qRgb(255, 255, 255)) << "right of the clip";
  EXPECT_EQ(sheet.pixel(15, 12), qRgb(255, 255, 255)) << "below the band painted";
}

}  // namespace
