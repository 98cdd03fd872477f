// A window test's look: the drawing is compared, pixel for pixel, with the
// reference PNG kept beside its test. With FISCORA_UPDATE_REFERENCES set the
// reference is written instead. The drawing is also saved in the build's
// tests folder, to compare by eye when it differs. Every window test, of
// either program, compares its look through these two.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qtshared/imagecompare.h"
#include "testpaths.h"

// Reference: relative to the source tree, e.g. "app/x/tests/window.png".
inline void ExpectImageLooksLikeReference(const QImage& drawing, const std::string& reference) {
  namespace fs = std::filesystem;
  const QImage shot = drawing.convertToFormat(QImage::Format_RGB32);
  const fs::path referencePath = fs::path(FISCORA_SOURCE_DIR) / reference;
  const fs::path drawn = fs::path(FISCORA_BIN_DIR).parent_path() / "tests" / referencePath.filename();
  ASSERT_TRUE(shot.save(QString::fromStdString(drawn.string())));
  if (std::getenv("FISCORA_UPDATE_REFERENCES") != nullptr) {
    ASSERT_TRUE(shot.save(QString::fromStdString(referencePath.string())));
    return;
  }
  const QImage expected(QString::fromStdString(referencePath.string()));
  ASSERT_FALSE(expected.isNull()) << referencePath << " is missing";
  const TImageDifference difference = CompareImages(expected.convertToFormat(QImage::Format_RGB32), shot);
  EXPECT_TRUE(difference.Same()) << drawn << " differs from " << referencePath << ": "
                                 << (difference.SizeDiffers ? "the size differs, " : "") << difference.Pixels
                                 << " pixels in " << difference.Box.x() << "," << difference.Box.y() << " "
                                 << difference.Box.width() << "x" << difference.Box.height();
}

inline void ExpectLooksLikeReference(QWidget& window, const std::string& reference) {
  ExpectImageLooksLikeReference(window.grab().toImage(), reference);
}
