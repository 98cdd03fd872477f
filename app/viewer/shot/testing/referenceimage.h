// Window tests: a widget drawn and compared with the reference image kept
// beside its test. With FISCORA_UPDATE_REFERENCES set the reference is
// written instead. Needs the test program's testpaths.h.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/viewer/shot/imagecompare.h"
#include "testpaths.h"

// Folder: the test's folder in the source tree, from its root.
inline void ExpectLooksLikeReference(QWidget& widget, const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const fs::path drawn = fs::path(FISCORA_BIN_DIR).parent_path() / "tests" / (name + ".png");
  ASSERT_TRUE(shot.save(QString::fromStdString(drawn.string())));
  const fs::path reference = fs::path(FISCORA_SOURCE_DIR) / folder / (name + ".png");
  if (std::getenv("FISCORA_UPDATE_REFERENCES") != nullptr) {
    ASSERT_TRUE(shot.save(QString::fromStdString(reference.string())));
    return;
  }
  const QImage expected(QString::fromStdString(reference.string()));
  ASSERT_FALSE(expected.isNull()) << reference << " is missing";
  const TImageDifference difference = CompareImages(expected.convertToFormat(QImage::Format_RGB32), shot);
  EXPECT_TRUE(difference.Same()) << drawn << " differs from " << reference << ": " << difference.Pixels
                                 << " pixels in " << difference.Box.x() << "," << difference.Box.y() << " "
                                 << difference.Box.width() << "x" << difference.Box.height();
}
