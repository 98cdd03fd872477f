/*
 * Paints a single border frame into a small image and checks the result by counting black pixels.
 * The fixture sets up the colours and a white image, Frame builds the frame from a page object,
 * and Paint draws it through a TQtFramePainter. Each test therefore fills in its object first,
 * then calls Frame, then Paint, and only then reads pixels. Fields changed on the frame itself
 * must be set between Frame and Paint.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "framework/pageformat/formattedtext.h"
#include "framework/pageformat/pageframes.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TColorEntry Screen(int32_t color) {
  TColorEntry entry;
  entry.Colors[0] = color;
  return entry;
}

class BorderPaint : public ::testing::Test {
 protected:
  BorderPaint() {
    // Comes before any painting, because Qt needs an application object for fonts.
    TestWidgetApplication();
    black_ = viewer_.Page.AddColor(Screen(0x000000));
    white_ = viewer_.Page.AddColor(Screen(0xFFFFFF));
    none_ = viewer_.Page.AddColor(Screen(kNoColor));
    image_.fill(Qt::white);
  }

  // A flat frame of 100 x 60 at the origin with a 2-pixel black border and no background.
  TBorderFrame& Frame(THTMLTextFrame* object) {
    object->Border = {2, 2, 2, 2};
    object->BorderColor = black_;
    object->BackColor = none_;
    frame_ = std::make_unique<TBorderFrame>(&viewer_, 0, viewer_.IndexOf(object), nullptr);
    frame_->CopyGeometry();
    frame_->Layout(0, 0);
    // Set after Layout to override its result, so the expected pixel positions rest on a fixed 100
    // x 60.
    frame_->Bounds = {0, 0, 100, 60};
    return *frame_;
  }

  // The painter lives only inside this method, so drawing has ended before a test reads the image.
  void Paint() {
    QPainter painter(&image_);
    TQtFramePainter framePainter(painter, [](uint8_t, uint16_t) { return QFont(); });
    frame_->Paint(framePainter, frame_->Bounds);
  }
  bool Black(int x, int y) const { return image_.pixelColor(x, y) == QColor(Qt::black); }
  // The upper limits are exclusive: 0, 10, 9, 11 looks at ten columns in two rows, 20 pixels.
  int BlackIn(int x1, int x2, int y1, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += Black(x, y);
    return n;
  }

  TTestViewer viewer_;
  uint8_t black_ = 0, white_ = 0, none_ = 0;
  std::unique_ptr<TBorderFrame> frame_;
  // Larger than the frame, so paint that spills past its right or bottom edge can be seen.
  QImage image_{120, 80, QImage::Format_RGB32};
};

// Caption "Title": 30 pixels wide with the fixed metrics, rise 11, so at
// place 0 the top margin is 11 - 2 and the band covers rows 9 and 10.
TEST_F(BorderPaint, TopCaptionAtPlaceZeroLeavesItsWidthOpenInTheBand) {
  auto* object = viewer_.Add(std::make_unique<THTMLTextFrame>());
  // The run is given only white and no colour, so the text cannot add to the black count.
  AppendFormattedRun(object->Caption, TTextAttr{none_, white_, 0, 0}, "Title");
  object->CaptionIndent = 10;
  object->CaptionBackColor = none_;
  Frame(object);
  Paint();
  EXPECT_EQ(BlackIn(0, 10, 9, 11), 20) << "left piece";
  EXPECT_EQ(BlackIn(10, 40, 9, 11), 0) << "the caption's width stays open";
  // The caption ends at 10 + 30 = 40, which leaves 60 columns in 2 rows.
  EXPECT_EQ(BlackIn(40, 100, 9, 11), 120) << "right piece";
  EXPECT_EQ(BlackIn(0, 100, 0, 9), 0) << "nothing above the band";
  EXPECT_TRUE(Black(0, 30) && Black(1, 30) && !Black(2, 30)) << "left band";
}

TEST_F(BorderPaint, ShadowStripsStartOneShadowWidthIn) {
  auto* object = viewer_.Add(std::make_unique<THTMLTextFrame>());
  object->ShadowWidth = 4;
  Frame(object);
  Paint();
  // Box 0..96 x 0..56; right strip x 96..100 from y 2 + 4, bottom strip y 56..60 from x 2 + 4.
  EXPECT_EQ(BlackIn(96, 100, 0, 6), 0);
  // The strip holds 4 x 50 = 200 pixels, of which 100 turn black; both sides being even makes the
  // half exact.
  EXPECT_EQ(BlackIn(96, 100, 6, 56), 4 * 50 / 2) << "a checkerboard darkens half the strip";
  EXPECT_EQ(BlackIn(0, 6, 56, 60), 0);
  EXPECT_EQ(BlackIn(6, 100, 56, 60), 94 * 4 / 2);
  EXPECT_EQ(BlackIn(100, 120, 0, 80), 0);
}

TEST_F(BorderPaint, RaisedBorderBevelsLightOverDarkAndFillsTheBackground) {
  auto* object = viewer_.Add(std::make_unique<THTMLTextFrame>());
  object->BorderStyle = TBorderFrame::kRaised;
  object->BevelWidth = 1;
  object->HighlightColor = white_;
  TBorderFrame& frame = Frame(object);
  frame.BorderColor = black_;
  // Clears the 2-pixel border that Frame gave the object, so the inner bevel lies right inside the
  // outer one, in columns 1 and 98.
  frame.Border = {0, 0, 0, 0};
  frame.Colors = Screen(0x0000FF);  // red
  Paint();
  EXPECT_FALSE(Black(0, 30)) << "outer bevel: light on the left";
  EXPECT_TRUE(Black(99, 30)) << "outer bevel: dark on the right";
  EXPECT_TRUE(Black(1, 30)) << "inner bevel: dark on the left (a ridge)";
  EXPECT_FALSE(Black(98, 30)) << "inner bevel: light on the right";
  EXPECT_EQ(image_.pixelColor(50, 30), QColor(Qt::red));
}

}  // namespace
