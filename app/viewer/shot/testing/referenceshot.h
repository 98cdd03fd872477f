// A window test's look: the window is drawn and compared, pixel for pixel,
// with the reference PNG kept beside its test. With FISCORA_UPDATE_REFERENCES
// set the reference is written instead. The drawing is also saved in the
// build's tests folder, to compare by eye when it differs.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/viewer/shot/imagecompare.h"
#include "testpaths.h"

// Reference: relative to the source tree, e.g. "app/x/tests/window.png".
inline void ExpectLooksLikeReference(QWidget& window, const std::string& reference) {
  namespace fs = std::filesystem;
  const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
  EXPECT_TRUE(difference.Same()) << drawn << " differs from " << referencePath << ": " << difference.Pixels
                                 << " pixels in " << difference.Box.x() << "," << difference.Box.y() << " "
                                 << difference.Box.width() << "x" << difference.Box.height();
}
