// The drawing routines, checked on the pixels of images.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "app/lib/draw/qt/drawframes.h"
#include "app/lib/draw/qt/drawgeometry.h"
#include "app/lib/draw/qt/drawhatch.h"
#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/draw/qt/palette.h"
#include "app/lib/draw/qt/rotatedfont.h"
#include "app/lib/screen/qt/screencolor.h"
#include "qtshared/testing/widgetapp.h"

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// RGB32 pixels read back as opaque, so they compare directly with qRgb() values.
QImage WhiteImage(int width, int height) {
  TestWidgetApplication();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The area includes its last row and column and has to lie within the image. A result of 0 means
// the whole area has the one colour.
int CountNot(const QImage& image, QRgb colour, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) != colour;
  return count;
}

TEST(DrawGeometry, BoundsPolarPointsAndSteps) {
  // All three points have y 5, so the height is zero and the result is all zeros instead of (3, 5,
  // 9, 5).
  const QPoint line[] = {{3, 5}, {9, 5}, {6, 5}};
  EXPECT_EQ(PolygonBounds(line), TBounds{});
  const QPoint column[] = {{4, 1}, {4, 8}};
  EXPECT_EQ(PolygonBounds(column), TBounds{});
  const QPoint triangle[] = {{3, 5}, {-2, 9}, {6, 1}};
  EXPECT_EQ(PolygonBounds(triangle), (TBounds{-2, 1, 6, 9}));

  // 10 cos 45 is 7.07, truncated to 7, which gives 50 + 7 and 50 - 7. At 270 degrees the sine is
  // -1, so the point lies below the centre at 50 + 10.
  EXPECT_EQ(PolarPoint({50, 50}, 10, 45), QPoint(57, 43));
  EXPECT_EQ(PolarPoint({50, 50}, 10, 180), QPoint(40, 50));
  EXPECT_EQ(PolarPoint({50, 50}, 10, 270), QPoint(50, 60));

  EXPECT_EQ(HatchStep(10, 96), 4);     // 3.78
  EXPECT_EQ(HatchStep(4, 600), 9);     // 9.45
  EXPECT_EQ(HatchStep(127, 100), 50);  // 50.0
  // The position stays and only the size grows, by 1 in width and 2 in height.
  EXPECT_EQ(ExtendRect(QRect(1, 2, 10, 10), 1, 2), QRect(1, 2, 11, 12));
}

TEST(DrawHatch, StylesWithoutLinesAndTheCrossSpacing) {
  // 1 and 8 lie just outside the range of styles that draw. A new painter's pen is black, so a
  // stray line would show.
  for (int style : {0, 1, 8, -1}) {
    QImage image = WhiteImage(40, 40);
    {
      // The inner block ends the painter before the image is read.
      QPainter painter(&image);
      DrawHatch(painter, QRect(0, 0, 40, 40), style, 4, 4);
    }
    EXPECT_EQ(CountNot(image, kWhite, image.rect()), 0) << style;
  }
  QImage image = WhiteImage(40, 40);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    DrawHatch(painter, QRect(0, 0, 40, 40), 6, 5, 8);  // vertical every 5, horizontal every 8
  }
  // Row 1 lies between the horizontal lines at 0 and 8, so only vertical lines darken it; column 1
  // does the same for the horizontal ones.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(image.pixel(x, 1) != kWhite, x % 5 == 0) << x;
  for (int y = 0; y < 40; ++y) EXPECT_EQ(image.pixel(1, y) != kWhite, y % 8 == 0) << y;
}

// The image has the same DPI on both axes, so a line moves one column per row and x - y stays
// constant along it.
TEST(DrawHatch, DiagonalsRunAtFortyFiveDegreesOnTheGrid) {
  QImage image = WhiteImage(40, 40);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setClipRect(QRect(10, 10, 20, 20));
    // The first line runs from (-14, 10) to (8, 32), where x - y is -24. Lines start and end
    // outside the rectangle, hence the clip. The check below adds 8 before its second remainder
    // because % keeps the sign of a negative x - y.
    HatchFallingDiagonal(painter, QRect(10, 10, 20, 20), 8);
  }
  // "\" lines: x - y constant along a line, lines on multiples of 8.
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) EXPECT_EQ(image.pixel(x, y) != kWhite, ((x - y) % 8 + 8) % 8 == 0) << x << "," << y;
}

TEST(DrawFrames, SunkenInnerEdgeAroundAFilledInside) {
  QImage image = WhiteImage(20, 20);
  QRect rect(2, 2, 10, 8);  // columns 2..11, rows 2..9
  {
    QPainter painter(&image);
    Draw3DFrame(painter, rect, 1, 0, 0, Qt::green, kSideAll | kSideFill, kInnerSunken);
  }
  const QRgb shadow = ToQColor(clBtnShadow).rgb(), light = ToQColor(clBtnHighlight).rgb();
  // If the two colours were equal, the side checks below could not tell a sunken edge from a
  // raised one.
  ASSERT_NE(shadow, light);
  EXPECT_EQ(image.pixel(2, 5), shadow);                               // left
  EXPECT_EQ(image.pixel(6, 2), shadow);                               // top
  EXPECT_EQ(image.pixel(11, 5), light);                               // right
  EXPECT_EQ(image.pixel(6, 9), light);                                // bottom
  // One pixel of frame on each side leaves columns 3 to 10 and rows 3 to 8.
  EXPECT_EQ(CountNot(image, qRgb(0, 255, 0), QRect(3, 3, 8, 6)), 0);  // the inside, filled to its last pixel
  EXPECT_EQ(CountNot(image, kWhite, QRect(12, 0, 8, 20)), 0);
  EXPECT_EQ(CountNot(image, kWhite, QRect(0, 10, 20, 10)), 0);
  EXPECT_EQ(rect, QRect(2, 2, 10, 8));  // not handed back without the adjust bit
}

TEST(DrawFrames, SidesAreMitredAndTheInnerRectangleHandedBack) {
  QImage image = WhiteImage(20, 20);
  QRect rect(2, 2, 12, 12);  // 2..13
  {
    QPainter painter(&image);
    DrawFrameSides(painter, rect, 1, 1, 1, Qt::red, Qt::green, Qt::blue, Qt::black, kSideLeft | kSideAdjust);
  }
  // Three layers of one pixel on the left side alone move the left edge from 2 to 5.
  EXPECT_EQ(rect, QRect(QPoint(5, 2), QPoint(13, 13)));  // Top, Right, Bottom unchanged
  EXPECT_EQ(image.pixel(2, 7), qRgb(0, 0, 255));         // outer layer outermost
  EXPECT_EQ(image.pixel(3, 7), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(4, 7), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(4, 3), kWhite);  // the mitre: the inner layer starts two rows down
  EXPECT_EQ(image.pixel(4, 4), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(8, 7), kWhite);  // no fill bit

  // The same image is painted over. Two pixels on every side take 2..13 down to 4..11, so (11, 11)
  // is the last filled pixel and (12, 12) belongs to the frame.
  QRect all(2, 2, 12, 12);
  {
    QPainter painter(&image);
    DrawFrameSides(painter, all, 2, 0, 0, Qt::red, Qt::red, Qt::red, Qt::black, kSideAll | kSideAdjust | kSideFill);
  }
  EXPECT_EQ(all, QRect(QPoint(4, 4), QPoint(11, 11)));
  EXPECT_EQ(image.pixel(11, 11), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(12, 12), qRgb(255, 0, 0));
}

TEST(DrawFrames, SliderThumbsPointingDownAndTriangles) {
  QImage image = WhiteImage(20, 20);
  {
    QPainter painter(&image);
    DrawSliderThumb(painter, 2, 2, 11, 8, Qt::yellow);
  }
  // Tip row 9 holds the one tip column 7; nothing below it.
  EXPECT_EQ(CountNot(image, kWhite, QRect(0, 9, 20, 1)), 1);
  // The base covers columns 2 to 12, and its middle is 2 + 11 / 2 = 7.
  EXPECT_NE(image.pixel(7, 9), kWhite);
  EXPECT_EQ(CountNot(image, kWhite, QRect(0, 10, 20, 10)), 0);
  // The sides run straight down to the shoulder, then slope to the tip.
  EXPECT_NE(image.pixel(2, 4), kWhite);
  EXPECT_NE(image.pixel(12, 4), kWhite);
  EXPECT_EQ(image.pixel(2, 8), kWhite);

  QImage triangle = WhiteImage(20, 20);
  {
    QPainter painter(&triangle);
    DrawSliderThumb(painter, 2, 10, 11, -3, Qt::yellow);  // point up: rows 10 to 8
  }
  EXPECT_NE(triangle.pixel(7, 8), kWhite);
  EXPECT_EQ(CountNot(triangle, kWhite, QRect(0, 0, 20, 8)), 0);
  // The base row is full: 11 pixels, columns 2 to 12.
  EXPECT_EQ(CountNot(triangle, kWhite, QRect(0, 10, 20, 1)), 11);
  EXPECT_EQ(triangle.pixel(2, 9), kWhite);  // no shoulder: the sides slope from the base corners
  EXPECT_EQ(triangle.pixel(12, 9), kWhite);

  QImage none = WhiteImage(20, 20);
  {
    QPainter painter(&none);
    // A height of zero and a negative width both have to draw nothing.
    DrawSliderThumb(painter, 2, 2, 11, 0, Qt::yellow);
    DrawSliderThumb(painter, 2, 2, -1, 5, Qt::yellow);
  }
  EXPECT_EQ(CountNot(none, kWhite, none.rect()), 0);
}

TEST(DrawSlices, QuarterSliceFillsOnlyTheLowerLeftQuarter) {
  QImage image = WhiteImage(60, 60);
  const QRect rect(10, 10, 40, 40);  // centre (30, 30), radius 20
  {
    QPainter painter(&image);
    // Style 0 selects the solid brush, so the red counts and the size is not used. With y pointing
    // down, 180 to 270 degrees is the lower left quarter, from (10, 30) to (30, 50).
    FillPieSlice(painter, rect, 0, 180, 270, {10, 30}, {30, 50}, {0, Qt::black, Qt::red, 0, false});
  }
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_EQ(image.pixel(20, 40), red);
  EXPECT_EQ(image.pixel(13, 32), red);
  EXPECT_EQ(image.pixel(28, 47), red);
  // The two areas stop short of the centre lines at 30: row 29 and columns 30 and 31 are left
  // unchecked, as the slice's straight edges run there.
  EXPECT_EQ(CountNot(image, kWhite, QRect(0, 0, 60, 29)), 0);   // upper half
  EXPECT_EQ(CountNot(image, kWhite, QRect(32, 0, 28, 60)), 0);  // right half
  // This pixel is 17 left of and 17 below the centre, about 24 away and so beyond the radius of
  // 20.
  EXPECT_EQ(image.pixel(13, 47), kWhite);                       // outside the ellipse, inside the wedge

  EXPECT_TRUE(PtInPieSlice(rect, 0, 180, 270, {20, 40}));
  EXPECT_FALSE(PtInPieSlice(rect, 0, 180, 270, {40, 40}));
  EXPECT_FALSE(PtInPieSlice(rect, 0, 180, 270, {12, 48}));
  EXPECT_TRUE(PtInPieSlice(rect, 0, 0, 360, {40, 20}));
}

TEST(DrawSlices, WholeCircleIsOutlinedAsAnEllipseAndThePainterComesBack) {
  QImage image = WhiteImage(60, 60);
  // The outline leaves out the last column and row, so a size of 41 puts its extremes at exactly
  // 10 and 50 around the centre 30.
  const QRect rect(10, 10, 41, 41);
  QPainter painter(&image);
  painter.setPen(Qt::green);
  painter.setBrush(Qt::blue);
  // Equal start and end points choose the full ellipse without radius lines.
  FillPieSlice(painter, rect, 0, 0, 360, {50, 30}, {50, 30}, {2, Qt::black, Qt::red, 10, true});
  // Pen, brush and clip are read while the painter is still active; end() comes only after that.
  EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
  EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
  EXPECT_FALSE(painter.hasClipping());
  painter.end();
  // The outline at the four extremes; no radius line from the centre.
  for (QPoint p : {QPoint(10, 30), QPoint(50, 30), QPoint(30, 10), QPoint(30, 50)})
    EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  // With a step of 4 the nearest hatch rows are 28 and 32.
  EXPECT_EQ(image.pixel(40, 31), kWhite);  // between hatch rows
}

TEST(DrawSlices, HatchedPolygonStaysInsideItsOutline) {
  QImage image = WhiteImage(40, 40);
  const QPoint triangle[] = {{5, 5}, {35, 5}, {5, 35}};
  {
    QPainter painter(&image);
    FillPolygonHatched(painter, triangle, {3, Qt::black, {}, 10, false});
  }
  EXPECT_GT(CountNot(image, kWhite, QRect(5, 5, 10, 10)), 0);
  // The hypotenuse is the line x + y = 40, and the area's nearest corner, (22, 22), already sums
  // to 44.
  EXPECT_EQ(CountNot(image, kWhite, QRect(22, 22, 18, 18)), 0);  // beyond the hypotenuse
  QImage flat = WhiteImage(40, 40);
  const QPoint line[] = {{5, 5}, {35, 5}};
  {
    QPainter painter(&flat);
    // Both calls ask for an outline, yet the flat polygon and the empty region return before any
    // drawing.
    FillPolygonHatched(painter, line, {3, Qt::black, {}, 10, true});
    FillRegionHatched(painter, QRegion(), {3, Qt::black, {}, 10, true});
  }
  EXPECT_EQ(CountNot(flat, kWhite, flat.rect()), 0);
}

TEST(DrawSlices, RegionIsFramedAndHatchedInside) {
  QImage image = WhiteImage(40, 40);
  {
    QPainter painter(&image);
    FillRegionHatched(painter, QRegion(10, 10, 20, 20), {2, Qt::black, {}, 10, true});
  }
  EXPECT_EQ(image.pixel(10, 15), qRgb(0, 0, 0));  // frame
  // Column 29 is the region's last, 10 + 20 - 1.
  EXPECT_EQ(image.pixel(29, 15), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(15, 12), qRgb(0, 0, 0));  // a line every 4 rows from row 0
  EXPECT_EQ(image.pixel(15, 13), kWhite);
  // The hatch starts at row 8, the multiple of 4 above the region, and the clip has to keep that
  // line out.
  EXPECT_EQ(CountNot(image, kWhite, QRect(0, 0, 40, 10)), 0);
}

// Unwinding destroys the guard before the handler runs, so the checks see the pen and the
// transform as they were before the block.
TEST(DrawState, GuardRestoresThePainterWhenAnExceptionPasses) {
  QImage image = WhiteImage(10, 10);
  QPainter painter(&image);
  painter.setPen(Qt::red);
  try {
    TPainterStateGuard guard(painter);
    SetRotatedFont(painter, QPointF(5, 5), 900);
    painter.setPen(Qt::blue);
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
  EXPECT_TRUE(painter.transform().isIdentity());
}

TEST(DrawText, RotatedTextRunsUpFromItsOrigin) {
  QImage image = WhiteImage(60, 200);
  {
    QPainter painter(&image);
    TPainterStateGuard guard(painter);
    // 900 tenths are a quarter turn: the text runs up from row 190, and its baseline is column 40.
    SetRotatedFont(painter, QPointF(40, 190), 900);
    painter.setPen(Qt::black);
    painter.drawText(0, 0, "MMMMMM");
  }
  // The limits start reversed, so the first dark pixel sets all four. If nothing is drawn, bottom
  // stays -1 and the assertion below stops the test.
  int top = 200, bottom = -1, left = 60, right = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 60; ++x)
      if (image.pixel(x, y) != kWhite)
        top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(bottom, 0);
  EXPECT_GT(bottom - top, 2 * (right - left));  // taller than wide
  EXPECT_LE(bottom, 190);
  EXPECT_LE(right, 40);  // the glyphs stand left of the baseline
}

TEST(DrawPalette, SystemEntriesAroundTheColoursOnPaletteDisplays) {
  std::vector<TPaletteEntry> system(256);
  // Each system entry carries its index in red, which shows below where it ended up.
  for (std::size_t i = 0; i < system.size(); ++i) system[i].red = static_cast<std::uint8_t>(i);
  std::vector<TColor> colours(19, 0x00332211);
  const auto entries = CreatePaletteFromColors(colours, system);
  // 8 system entries, 19 colours and 8 more system entries. The closing ones start at index 27
  // with system entry 256 - 8 = 248.
  ASSERT_EQ(entries.size(), 35u);
  EXPECT_EQ(entries[7].red, 7);
  EXPECT_EQ(entries[8], (TPaletteEntry{0x11, 0x22, 0x33, 0}));
  EXPECT_EQ(entries[27].red, 248);
  EXPECT_EQ(entries[34].red, 255);

  EXPECT_EQ(CreatePaletteFromColors(colours, ScreenSystemPalette()).size(), 19u);
  // 300 colours exceed both the 240 places between the system entries and the 256 without them, so
  // both lists end at the limit.
  std::vector<TColor> many(300, 0);
  EXPECT_EQ(CreatePaletteFromColors(many, system).size(), kMaxPaletteEntries);
  EXPECT_EQ(CreatePaletteFromColors(many, {}).size(), kMaxPaletteEntries);
}

TEST(DrawColors, EdgeKindsAndColourValues) {
  TColor topLeft = 1, bottomRight = 2;
  // The kind 7 has to leave the colour passed in as it was.
  EdgeColors(7, topLeft, bottomRight);
  EXPECT_EQ(topLeft, 1);
  EdgeColors(ekSunken, topLeft, bottomRight);
  EXPECT_EQ(topLeft, clBtnShadow);
  EXPECT_EQ(bottomRight, clBtnHighlight);
  EdgeColors(ekRaised, topLeft, bottomRight);
  EXPECT_EQ(topLeft, clBtnHighlight);
}

}  // namespace
