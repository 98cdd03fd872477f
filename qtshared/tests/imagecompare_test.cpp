#include <gtest/gtest.h>

#include "qtshared/imagecompare.h"

namespace {

QImage White(int width, int height, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  image.fill(Qt::white);
  return image;
}

TEST(ImageCompare, EqualPixelsAreTheSameWhateverTheFormat) {
  const TImageDifference difference = CompareImages(White(20, 10), White(20, 10, QImage::Format_ARGB32));
  EXPECT_TRUE(difference.Same());
  EXPECT_TRUE(difference.Box.isEmpty());
}

TEST(ImageCompare, TheBoxHoldsEveryDifferingPixel) {
  QImage changed = White(20, 10);
  changed.setPixelColor(3, 2, Qt::black);
  changed.setPixelColor(15, 7, Qt::red);
  const TImageDifference difference = CompareImages(White(20, 10), changed);
  EXPECT_FALSE(difference.Same());
  EXPECT_EQ(difference.Pixels, 2);
  EXPECT_EQ(difference.Box, QRect(QPoint(3, 2), QPoint(15, 7)));
}

TEST(ImageCompare, DifferentSizesDiffer) {
  const TImageDifference difference = CompareImages(White(20, 10), White(20, 11));
  EXPECT_TRUE(difference.SizeDiffers);
  EXPECT_FALSE(difference.Same());
}

}  // namespace
