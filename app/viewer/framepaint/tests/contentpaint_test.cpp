// Painting of data, picture and chart frames on an image.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "app/viewer/chart/bargraph.h"
#include "app/viewer/chart/testing/chartfakes.h"
#include "app/viewer/framepaint/metafile.h"
#include "app/viewer/framepaint/picturepaint.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/framepaint/testing/metafilesample.h"
#include "app/viewer/frames/dataframe.h"
#include "app/viewer/frames/graphicframe.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/graphframe/graphframe.h"
#include "framework/pageformat/pageframes.h"
#include "qtshared/testing/widgetapp.h"

namespace contentpaint_test {

// Sets the first colour slot and leaves the rest at their defaults. The fixture stores such
// entries in the page and uses the index it gets back wherever an object asks for a colour number.
TColorEntry Screen(int32_t color) {
  TColorEntry entry;
  entry.Colors[0] = color;
  return entry;
}

// A bitmap record of a solid picture.
THTMLPicture SolidPicture(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  // The buffer writes straight into bytes, so the whole BMP file is in memory once save returns.
  // The picture's Type stays at its default, which the tests rely on to have the data read as a
  // bitmap.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  THTMLPicture picture;
  picture.Data.assign(bytes.begin(), bytes.end());
  return picture;
}

class ContentPaint : public ::testing::Test {
 protected:
  // The application comes first because Qt fonts need one. The page gets an entry for black and
  // one for no colour, so a test can have ink without a background; the image starts white because
  // the ink helpers count every other colour as ink.
  ContentPaint() {
    TestWidgetApplication();
    black_ = viewer_.Page.AddColor(Screen(0x000000));
    none_ = viewer_.Page.AddColor(Screen(kNoColor));
    image_.fill(Qt::white);
  }

  // The painter lives for this one call, so painting has ended before a test reads pixels. The
  // font callback ignores its arguments and hands out a fixed 12-pixel font, and the frame's full
  // bounds are passed as the area to paint.
  void Paint(TBasicFrame& frame) {
    QPainter painter(&image_);
    TQtFramePainter framePainter(painter, [](uint8_t, uint16_t) {
      QFont font("Liberation Sans");
      font.setPixelSize(12);
      return font;
    });
    frame.Paint(framePainter, frame.Bounds);
  }
  // The columns holding ink in rows [y1, y2): first and past-last, or (-1, -1).
  std::pair<int, int> InkColumns(int y1, int y2) const {
    // Columns are walked from left to right: the first inked one sets first once, and every inked
    // one moves last along. Ink in columns 3 and 7 alone gives (3, 8), so a gap between them does
    // not show in the result.
    int first = -1, last = -1;
    for (int x = 0; x < image_.width(); ++x)
      for (int y = y1; y < y2; ++y)
        if (image_.pixelColor(x, y) != QColor(Qt::white)) {
          if (first < 0) first = x;
          last = x + 1;
          break;
        }
    return {first, last};
  }
  // A QRect is given by position and size, so QRect(30, 20, 120, 60) covers columns 30 to 149 and
  // rows 20 to 79; a pixel at column 150 already counts as outside.
  bool InkOutside(const QRect& area) const {
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (!area.contains(x, y) && image_.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
  }

  TTestViewer viewer_;
  uint8_t black_ = 0, none_ = 0;
  QImage image_{200, 160, QImage::Format_RGB32};
};

TEST(PicturePaint, BitmapsDecodeAndOtherRecordsGiveNoImage) {
  TestWidgetApplication();
  THTMLPicture bitmap = SolidPicture(7, 5, Qt::red);
  EXPECT_EQ(PictureImage(bitmap).size(), QSize(7, 5));
  THTMLPicture metafile = bitmap;
  metafile.Type = 1;
  EXPECT_TRUE(PictureImage(metafile).isNull()) << "bitmap bytes are no metafile";
  // Ten bytes end inside the 14-byte file header of a BMP, so neither the size nor a single pixel
  // can be read.
  bitmap.Data.resize(10);
  EXPECT_TRUE(PictureImage(bitmap).isNull()) << "a cut bitmap";
}

// A placeable metafile plays at its size in 96 dots per inch: its red
// rectangle where the records put it, the rest of the picture not painted.
TEST(PicturePaint, AWindowsMetafileIsPlayedOntoAnImageOfItsSize) {
  TestWidgetApplication();
  THTMLPicture picture;
  picture.Type = 1;
  // The rectangle covers the right half, columns 96 to 192, so the probe at x 150 falls inside it
  // and the one at x 40 outside. In a metafile colour the low byte is red.
  picture.Data = metafilesample::FilledRectangle(192, 96, 96, 0, 192, 96, 0x000000FF);
  const QImage image = PictureImage(picture);
  ASSERT_EQ(image.size(), QSize(192, 96));
  EXPECT_EQ(QColor(image.pixel(150, 50)), QColor(Qt::red));
  EXPECT_NE(QColor(image.pixel(40, 50)), QColor(Qt::red));

  // Thirty bytes keep the 22-byte placeable header but cut the standard header after it; the
  // second length loses the tail of the records. What counts is that no exception escapes, and the
  // resulting image is not looked at.
  for (std::size_t cut : {std::size_t{30}, picture.Data.size() - 8}) {
    THTMLPicture damaged = picture;
    damaged.Data.resize(cut);
    EXPECT_NO_THROW(PictureImage(damaged)) << cut;
  }
  // An enhanced metafile starts with a header record of type 1 that carries the signature " EMF"
  // at byte 40. Everything else in these 88 bytes stays zero.
  std::vector<uint8_t> enhanced(88, 0);
  enhanced[0] = 1;
  std::copy_n(" EMF", 4, enhanced.begin() + 40);
  EXPECT_TRUE(IsEnhancedMetafile(enhanced));
  picture.Data = enhanced;
  EXPECT_TRUE(PictureImage(picture).isNull()) << "enhanced metafiles have no player here";
}

TEST_F(ContentPaint, PictureIsDrawnInsideItsParentsContentOnly) {
  THTMLPicture picture = SolidPicture(8, 8, Qt::red);
  auto* object = viewer_.Add(std::make_unique<THTMLGraphic>());
  object->BackColor = none_;
  TBorderFrame parent(&viewer_, 0, -1, nullptr);
  parent.ClientRect = {0, 0, 50, 40};
  TGraphicFrame frame(&viewer_, 0, viewer_.IndexOf(object), &parent);
  frame.CopyGeometry();
  frame.Picture = &picture;
  // The frame is 80 wide in a parent whose content is 50 wide, and the picture itself is 8 x 8.
  // Red at (49, 19) shows that it fills the frame beyond its own size, and ink ending at column 50
  // that the parent cuts it off.
  frame.Bounds = frame.ClientRect = {0, 0, 80, 20};
  Paint(frame);
  EXPECT_EQ(image_.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(image_.pixelColor(49, 19), QColor(Qt::red));
  EXPECT_EQ(InkColumns(0, 20), std::make_pair(0, 50));
  EXPECT_EQ(image_.pixelColor(10, 20), QColor(Qt::white));
}

TEST_F(ContentPaint, DataTextFollowsItsAlignmentWithinTheContent) {
  auto* object = viewer_.Add(std::make_unique<THTMLDataFrame>());
  object->BackColor = none_;
  object->Attr = {none_, black_, 0, 0};
  // The content runs from 20 to 180, so its middle is 100. Left-aligned ink stays below it,
  // right-aligned ink starts beyond it, and centred ink (2) crosses it and so sets both flags.
  struct Case {
    uint8_t align;
    bool leftHalf, rightHalf;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
  for (const Case& c : cases) {
    object->TextAlign = c.align;
    // The cases share one image, so ink of the previous alignment has to be wiped first.
    image_.fill(Qt::white);
    TDataFrame frame(&viewer_, 0, viewer_.IndexOf(object), nullptr);
    frame.CopyGeometry();
    frame.Bounds = frame.ClientRect = {20, 10, 180, 40};
    frame.Text = "Pay";
    Paint(frame);
    const auto [first, last] = InkColumns(10, 40);
    // This also stops the case when nothing was painted, since InkColumns then gives -1, which
    // would pass as lying in the left half.
    ASSERT_GE(first, 20) << int(c.align);
    EXPECT_LE(last, 180);
    EXPECT_EQ(first < 100, c.leftHalf) << int(c.align);
    EXPECT_EQ(last > 100, c.rightHalf) << int(c.align);
  }
}

TEST_F(ContentPaint, SystemTextIsFetchedForItsPageWhenPainted) {
  auto* object = viewer_.Add(std::make_unique<THTMLDataFrame>());
  object->BackColor = none_;
  object->Attr = {none_, black_, 0, 0};
  object->SystemText = 2;
  TDataFrame frame(&viewer_, 0, viewer_.IndexOf(object), nullptr);
  frame.CopyGeometry();
  frame.Bounds = frame.ClientRect = {0, 0, 100, 20};
  frame.PageNumber = 4;
  Paint(frame);
  EXPECT_EQ(frame.Text, "2:4");
  EXPECT_EQ(viewer_.SystemTextPages, std::vector<int32_t>{4});
  EXPECT_NE(InkColumns(0, 20).first, -1);
}

TEST_F(ContentPaint, ChartDrawsWithinItsContent) {
  auto* object = viewer_.Add(std::make_unique<THTMLGraph>());
  object->BackColor = none_;
  TGraphFrame frame(&viewer_, 0, viewer_.IndexOf(object), nullptr);
  frame.CopyGeometry();
  IUnknown* face = nullptr;
  frame.Chart = CreateChart(ckBar, face);
  const long double values[] = {5, 9};
  // The cast holds because the chart was created as ckBar. Each item below gets a span of one
  // amount: "a" the 5 and "b" the 9.
  auto* bars = static_cast<IKBBarGraph*>(face);
  bars->AddItem("a", {values, 1});
  bars->AddItem("b", {values + 1, 1});
  viewer_.ChartDevices = [] { return std::make_unique<FixedChartDevice>(); };
  frame.Layout(0, 0);  // content 0 x 0: the chart keeps its least size of 100 x 100
  // The content is now 120 x 60, lower than the chart's least height of 100, so a chart drawn at
  // that height without clipping would leave ink below row 80.
  frame.Bounds = frame.ClientRect = {30, 20, 150, 80};
  Paint(frame);
  EXPECT_FALSE(InkOutside(QRect(30, 20, 120, 60)));
  EXPECT_NE(InkColumns(20, 80).first, -1);
  // The painter is gone once Paint returns, so the chart must not go on holding a canvas.
  EXPECT_EQ(frame.Chart->DrawCanvas, nullptr);
}

}  // namespace contentpaint_test
