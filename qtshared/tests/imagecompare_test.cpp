/*
 * Compares small images pixel by pixel with an optional tolerance, and drawn forms square by
 * square with a verdict of alike or not. The exact comparison is fed white images with single
 * pixels changed, so counts and boxes are known beforehand. The tolerant one gets a drawing of a
 * form, made again with one setting changed: font rendering must pass, while a shift or missing
 * boxes must fail. Images of different size differ in both.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include "qtshared/imagecompare.h"
#include "qtshared/testing/widgetapp.h"

namespace {

QImage White(int width, int height, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  image.fill(Qt::white);
  return image;
}

// The formats store the fourth byte differently, so the comparison must go by colour and not by
// raw memory.
TEST(ImageCompare, EqualPixelsAreTheSameWhateverTheFormat) {
  const TImageDifference difference = CompareImages(White(20, 10), White(20, 10, QImage::Format_ARGB32));
  EXPECT_TRUE(difference.Same());
  EXPECT_TRUE(difference.Box.isEmpty());
}

// The box runs from the smallest to the largest coordinates, both included: 3 to 15 and 2 to 7, so
// 13 by 6 pixels for only two that differ.
TEST(ImageCompare, TheBoxHoldsEveryDifferingPixel) {
  QImage changed = White(20, 10);
  changed.setPixelColor(3, 2, Qt::black);
  changed.setPixelColor(15, 7, Qt::red);
  const TImageDifference difference = CompareImages(White(20, 10), changed);
  EXPECT_FALSE(difference.Same());
  EXPECT_EQ(difference.Pixels, 2);
  EXPECT_EQ(difference.Box, QRect(QPoint(3, 2), QPoint(15, 7)));
}

// The tolerance is inclusive and applies to a channel. The pixels are off by 2 and by 4, so
// without a tolerance both count, with 3 only the second and with 4 neither.
TEST(ImageCompare, ATolerancePassesShadesWithinItAndNoMore) {
  QImage shaded = White(20, 10);
  shaded.setPixelColor(1, 1, QColor(253, 255, 255));
  shaded.setPixelColor(2, 2, QColor(255, 255, 251));
  EXPECT_EQ(CompareImages(White(20, 10), shaded).Pixels, 2);
  EXPECT_EQ(CompareImages(White(20, 10), shaded, 3).Pixels, 1);
  EXPECT_TRUE(CompareImages(White(20, 10), shaded, 4).Same());
}

TEST(ImageCompare, DifferentSizesDiffer) {
  const TImageDifference difference = CompareImages(White(20, 10), White(20, 11));
  EXPECT_TRUE(difference.SizeDiffers);
  EXPECT_FALSE(difference.Same());
}

// A form-like drawing: box numbers, captions, value boxes with figures, the
// text drawn as the font's version and the machine's settings draw it;
// shifted sideways as a form scrolled, or without its value boxes.
struct TDrawing {
  QFont::HintingPreference Hinting = QFont::PreferFullHinting;
  bool Antialiased = true;
  int Shift = 0;
  bool ValueBoxes = true;
};

QImage FormDrawing(const TDrawing& drawing) {
  // Qt needs the application before fonts can be used to draw text.
  TestWidgetApplication();
  QImage image(480, 320, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("Liberation Sans"), 10);
  font.setHintingPreference(drawing.Hinting);
  font.setStyleStrategy(drawing.Antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
  painter.setFont(font);
  // Moves everything drawn after it, so with a shift of -30 the box numbers start at -20 and are
  // cut off at the left edge.
  painter.translate(drawing.Shift, 0);
  for (int line = 0; line < 10; ++line) {
    // Lines start at 20, 48 and so on to 272, so the last box ends at 292, inside the height of
    // 320.
    const int top = 20 + line * 28;
    painter.drawText(10, top + 14, QStringLiteral("%1.%2").arg(line + 10).arg(line + 1));
    painter.drawText(60, top + 14, QStringLiteral("Income from savings and investments, line %1").arg(line));
    if (!drawing.ValueBoxes) continue;
    painter.fillRect(360, top, 100, 20, QColor(0xE0, 0xE8, 0xFF));
    painter.drawRect(360, top, 100, 20);
    painter.drawText(370, top + 14, QStringLiteral("1,234.00"));
  }
  return image;
}

TEST(ImageCompareWithin, TheSameFormDrawnWithOtherFontSettingsLooksAlike) {
  const QImage reference = FormDrawing({});
  // Each variant changes a single setting from the reference, so a failure points at that setting.
  for (const TDrawing& other : {TDrawing{.Hinting = QFont::PreferNoHinting}, TDrawing{.Antialiased = false},
                                TDrawing{.Hinting = QFont::PreferVerticalHinting}}) {
    const TToleratedDifference difference = CompareImagesWithin(reference, FormDrawing(other));
    EXPECT_TRUE(difference.Alike) << difference.Differing << " of " << difference.Squares << " squares moved (hinting "
                                  << other.Hinting << ", antialiased " << other.Antialiased << ")";
  }
}

TEST(ImageCompareWithin, AFormScrolledSidewaysOrWithoutItsValueBoxesDiffers) {
  const QImage reference = FormDrawing({});
  const TToleratedDifference scrolled = CompareImagesWithin(reference, FormDrawing({.Shift = -30}));
  EXPECT_FALSE(scrolled.Alike) << scrolled.Differing << " of " << scrolled.Squares;
  const TToleratedDifference missing = CompareImagesWithin(reference, FormDrawing({.ValueBoxes = false}));
  EXPECT_FALSE(missing.Alike) << missing.Differing << " of " << missing.Squares;
  // The rectangle covers the column of value boxes, so the difference must be found where they are
  // missing and not just somewhere.
  EXPECT_TRUE(missing.Box.intersects(QRect(360, 20, 100, 270))) << "the squares of the value boxes differ";
  // Identical images must be alike, or the two failures above would prove nothing.
  EXPECT_TRUE(CompareImagesWithin(reference, reference).Alike);
}

TEST(ImageCompareWithin, DifferentSizesDiffer) {
  const TToleratedDifference difference = CompareImagesWithin(White(20, 10), White(21, 10));
  EXPECT_TRUE(difference.SizeDiffers);
  EXPECT_FALSE(difference.Alike);
}

}  // namespace
