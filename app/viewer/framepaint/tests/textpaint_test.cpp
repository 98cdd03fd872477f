/*
 * Checks text painting at two levels: the leader arithmetic by itself, and the pixels of whole
 * text frames. The fixture's viewer holds the page's objects, and Paint lays out a new frame over
 * all of them, so a test changes a text, a style or a viewer option and paints again to see the
 * effect. Pixels are judged by darkness or dominant colour, because the edges of glyphs blend into
 * the white ground.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/frames/textframe.h"
#include "app/viewer/frames/textposition.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// From 103 to 180 with a width of 4 the end is 180 and 77 / 4 leaves 19 leaders. With x2 at 183
// the end falls back to 180, and a width of 0 gives an empty span instead of a division by zero.
TEST(LeaderSpan, LeadersEndOnTheLastMultipleOfTheirWidth) {
  struct Case {
    int32_t x1, x2, w, end, count;
  };
  for (const Case& c :
       {Case{103, 180, 4, 180, 19}, Case{97, 180, 4, 180, 20}, Case{10, 183, 4, 180, 42}, Case{10, 50, 0, 0, 0}}) {
    const TLeaderSpan span = LeaderSpan(c.x1, c.x2, c.w);
    EXPECT_EQ(span.End, c.end) << c.x1;
    EXPECT_EQ(span.Count, c.count) << c.x1;
  }
}

class TextPaint : public ::testing::Test {
 protected:
  TextPaint() {
    TestWidgetApplication();
    TColorEntry black;
    black.Colors[0] = 0;
    viewer.Page.Colors[0] = black;  // text colour 0 and no background
    TColorEntry none;
    none_ = viewer.Page.AddColor(none);
    viewer.Measurer.Font = {12, 3, 2, 2, 6};
  }
  // The viewer takes ownership; the returned pointer lets a test alter the object between two
  // paints.
  THTMLText* Text(const std::string& text) {
    auto object = std::make_unique<THTMLText>();
    object->Text = text;
    object->Attr.BackColor = none_;
    return viewer.Add(std::move(object));
  }
  QImage Paint() {
    TTextFrame frame(&viewer, 0, -1, nullptr);
    frame.StartPos = MakePos(0, 0);
    frame.EndPos = MakePos(viewer.Page.Count(), 0);
    frame.Layout(200, 0);
    frame.Colors.Colors[0] = kNoColor;
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtFramePainter framePainter(painter, [](uint8_t, uint16_t) {
      QFont font("Liberation Sans");
      font.setPixelSize(14);
      return font;
    });
    frame.Paint(framePainter, frame.Bounds);
    return image;
  }
  // The lowest row holding ink, -1 when none.
  static int LowestInk(const QImage& image) {
    // Going from the bottom up makes the first hit the answer, and the limit of 128 passes over
    // faint edge pixels.
    for (int y = image.height() - 1; y >= 0; --y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) return y;
    return -1;
  }
  static bool HasColour(const QImage& image, bool blue) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // White fails because the other channels are high too, black because the main one is low.
        const int main = blue ? c.blue() : c.red(), other = blue ? c.red() : c.blue();
        if (main > 150 && other < 90 && c.green() < 90) return true;
      }
    return false;
  }

  TTestViewer viewer;
  uint8_t none_ = 0;
};

TEST_F(TextPaint, RaisedTextIsDrawnHalfItsExtentHigher) {
  THTMLText* text = Text("I");
  const int plain = LowestInk(Paint());
  // This bit lies above the low four that are passed on to choose the font, so the font style
  // stays the same.
  text->Attr.Style = 0x10;
  const int raised = LowestInk(Paint());
  // The raise is half the extent of 15, so 7, while the baseline sinks from 12 to 18. The raised
  // letter therefore ends one row higher than the plain one.
  ASSERT_GT(plain, 0);
  // The raised line is taller (3/2 of the ascent), moving the baseline down by 6.
  EXPECT_EQ(plain + 18 - 12 - raised, 15 / 2);
}

TEST_F(TextPaint, AHighlightedFieldLinkIsBlueUnlessAHyperlinkUnderTheOption) {
  THTMLText* text = Text("MMMM");
  text->Number = 4;
  EXPECT_FALSE(HasColour(Paint(), true));
  viewer.HighlightLink = 4;
  EXPECT_TRUE(HasColour(Paint(), true));
  text->Links.push_back({kLinkHelpContext, 9, 0, 0});
  EXPECT_TRUE(HasColour(Paint(), true)) << "without the option the link does not count";
  // The highlight is still set to 4 here, but with the option on the link's own colour takes its
  // place.
  viewer.Options = voShowHyperTextLinks;
  const QImage hyper = Paint();
  EXPECT_TRUE(HasColour(hyper, false)) << "a help link paints red";
  EXPECT_FALSE(HasColour(hyper, true));
}

TEST_F(TextPaint, PageTextIsWindows1252SoTheEuroSignIsPainted) {
  // 0x80 is the euro sign and 0x99 the trade mark sign in the page's code
  // page; read as Latin-1 both are control characters and paint alike.
  THTMLText* text = Text("\x80");
  const QImage euro = Paint();
  text->Text = "\x99";
  EXPECT_NE(Paint(), euro);
}

}  // namespace
