#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "app/lib/screen/qt/screencolor.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/scrollbar.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// A bar 202 x 22 painted at the origin: its inner 200 x 20 is the bar
// whose geometry the hit tests use.
QImage Paint(int32_t max, uint8_t pressed = kPressedNone) {
  TestWidgetApplication();
  QImage image(202, 22, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  TScrollBarState state;
  state.Width = 200, state.Height = 20, state.Max = max, state.Pressed = pressed;
  QPainter painter(&image);
  PaintScrollBar(painter, {0, 0, 200, 20}, state);
  return image;
}

TEST(ScrollBarPaint, ThumbAndTrackInTheirColours) {
  TestWidgetApplication();
  // The scroll-bar colour follows the window colour: make it stand out.
  const QPalette saved = QGuiApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
  QGuiApplication::setPalette(palette);
  const QColor track = ToQColor(clScrollBar);
  const QColor face = ToQColor(clBtnFace);
  const QColor shadow = ToQColor(clBtnShadow);
  ASSERT_NE(track.rgb(), face.rgb());
  ASSERT_NE(track.rgb(), shadow.rgb());
  // Max 1: the thumb covers the left half of the track (18-100).
  const QImage one = Paint(1);
  EXPECT_EQ(one.pixelColor(60, 10).rgb(), face.rgb());
  EXPECT_EQ(one.pixelColor(140, 10).rgb(), track.rgb());
  // The page area right of the thumb pressed shows the shadow colour.
  EXPECT_EQ(Paint(1, kPressedPageRight).pixelColor(140, 10).rgb(), shadow.rgb());
  // Before the first load nothing can scroll: no thumb.
  EXPECT_EQ(Paint(0).pixelColor(60, 10).rgb(), track.rgb());
  QGuiApplication::setPalette(saved);
}

}  // namespace
