// A window test's look: the drawing is compared, pixel for pixel (or, for a
// drawing of text a font update may redraw, within a tolerance), with the
// reference PNG kept beside its test. A pixel shaded a few levels off
// passes: the libraries that decode images and grey out disabled icons
// round differently from one build to the next. With FISCORA_UPDATE_REFERENCES set the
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

// The reference's full path, with the drawing saved in the build's tests
// folder (and as the reference itself when FISCORA_UPDATE_REFERENCES is set).
inline std::filesystem::path SaveDrawingBesideReference(const QImage& shot, const std::string& reference) {
  namespace fs = std::filesystem;
  const fs::path referencePath = fs::path(FISCORA_SOURCE_DIR) / reference;
  const fs::path drawn = fs::path(FISCORA_BIN_DIR).parent_path() / "tests" / referencePath.filename();
  EXPECT_TRUE(shot.save(QString::fromStdString(drawn.string())));
  if (std::getenv("FISCORA_UPDATE_REFERENCES") != nullptr) {
    EXPECT_TRUE(shot.save(QString::fromStdString(referencePath.string())));
  }
  return referencePath;
}

inline constexpr int kReferenceShadeTolerance = 4;

// Reference: relative to the source tree, e.g. "app/x/tests/window.png".
inline void ExpectImageLooksLikeReference(const QImage& drawing, const std::string& reference) {
  namespace fs = std::filesystem;
  const QImage shot = drawing.convertToFormat(QImage::Format_RGB32);
  const fs::path referencePath = SaveDrawingBesideReference(shot, reference);
  if (std::getenv("FISCORA_UPDATE_REFERENCES") != nullptr) return;
  const fs::path drawn = fs::path(FISCORA_BIN_DIR).parent_path() / "tests" / referencePath.filename();
  const QImage expected(QString::fromStdString(referencePath.string()));
  ASSERT_FALSE(expected.isNull()) << referencePath << " is missing";
  const TImageDifference difference =
      CompareImages(expected.convertToFormat(QImage::Format_RGB32), shot, kReferenceShadeTolerance);
  EXPECT_TRUE(difference.Same()) << drawn << " differs from " << referencePath << ": "
                                 << (difference.SizeDiffers ? "the size differs, " : "") << difference.Pixels
                                 << " pixels in " << difference.Box.x() << "," << difference.Box.y() << " "
                                 << difference.Box.width() << "x" << difference.Box.height();
}

// As above, within the tolerance of CompareImagesWithin.
inline void ExpectImageLooksAlikeReference(const QImage& drawing, const std::string& reference,
                                           const TImageTolerance& tolerance = {}) {
  const QImage shot = drawing.convertToFormat(QImage::Format_RGB32);
  const std::filesystem::path referencePath = SaveDrawingBesideReference(shot, reference);
  if (std::getenv("FISCORA_UPDATE_REFERENCES") != nullptr) return;
  const QImage expected(QString::fromStdString(referencePath.string()));
  ASSERT_FALSE(expected.isNull()) << referencePath << " is missing";
  const TToleratedDifference difference = CompareImagesWithin(expected, shot, tolerance);
  EXPECT_TRUE(difference.Alike) << referencePath.filename() << " in the build's tests folder differs from "
                                << referencePath << ": " << (difference.SizeDiffers ? "the size differs, " : "")
                                << difference.Differing << " of " << difference.Squares << " squares in "
                                << difference.Box.x() << "," << difference.Box.y() << " " << difference.Box.width()
                                << "x" << difference.Box.height();
}

inline void ExpectLooksLikeReference(QWidget& window, const std::string& reference) {
  ExpectImageLooksLikeReference(window.grab().toImage(), reference);
}
