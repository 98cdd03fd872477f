/*
 * Builds small pages in memory, paints them and checks the outcome either as text extracted from a
 * printed PDF or as pixels of a picture. A test sets up fields and, where it needs them, values
 * and flags in the client's group 1, then lays the page out and paints it over viewer.Bounds, so
 * layout has to come before painting. The screen tests lay out through Show, while the PDF test
 * lays out against the PDF writer itself. Frame rectangles collected from the viewer tell the
 * later pixel tests where to look.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "app/lib/printer/qt/testing/poppler.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/pagepainter.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "platform/testing/temphome.h"

namespace {

class PagePaint : public ::testing::Test, public TPageBuilder {
 protected:
  // A box as the printed forms have it: its number, its caption on the
  // left and an amount.
  void Box(const std::string& code, const std::string& caption, int16_t index, Amount value) {
    // The same index ties the field to its value in group 1's Numbers below, so two boxes on a
    // page need different indexes.
    THTMLField* field = Field(kFieldAmount, 1, index);
    field->SetCode(code);
    field->Caption = caption;
    field->LabelWidth = 900;
    field->LabelTextColor = blackIndex;
    field->EditWidth = 400;
    field->BoxStyle = 5;
    client.Group(1).Numbers[index] = value;
    auto end = std::make_unique<THTMLBreak>();
    Add(std::move(end));
  }
  // The laid-out page painted on a white picture.
  QImage Render(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage starts with uninitialised pixels; without the fill, two renders could differ
    // wherever nothing is painted.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintPage(viewer, painter, viewer.Bounds);
    return picture;
  }
  // Lays the page out and prints it as a PDF at 600 dots per inch; answers its text.
  QString PrintToPdf() {
    // Declared outside the block below so that it outlives the pdftotext run, which reads page.pdf
    // from it.
    platform::testing::TempHome home;
    const QString pdf = QString::fromStdString((home.Home() / "page.pdf").string());
    {
      // The block ends the painter first and then the writer, which completes the PDF before
      // pdftotext opens it.
      QPdfWriter writer(pdf);
      writer.setResolution(600);
      viewer.Settings.Printing = true;
      viewer.Settings.Zoom = 600;
      viewer.Settings.ViewOptions |= voPrinter;
      viewer.SetScaleX(600, 254);
      viewer.SetScaleY(600, 254);
      viewer.SetData(&page);
      viewer.SetClient(&client);
      // Laying out against the writer makes the width and the text measuring those of the 600 dpi
      // device the page is then painted on.
      viewer.LayoutForWidth(&writer, writer.width());
      QPainter painter(&writer);
      PaintPage(viewer, painter, viewer.Bounds);
    }
    return Poppler("pdftotext", {"-layout", pdf, "-"});
  }
};

TEST_F(PagePaint, APrintedPageShowsBoxNumbersCaptionsAndValuesInOrder) {
  // The amount is expected as 1,234.56, so the added 5600 is the .56 and one whole unit is 10000.
  Box("1.8", "Pay from this employment (P60 figure)", 0, 1234 * kAmountScale + 5600);
  Box("1.9", "Tips and other payments", 1, 0);
  const std::string text = PrintToPdf().toStdString();
  const std::size_t caption = text.find("Pay from this employment (P60 figure)");
  const std::size_t code = text.find("1.8");
  const std::size_t value = text.find("1,234.56");
  const std::size_t next = text.find("Tips and other payments");
  // These stop the test on a missing text, because npos is the largest size_t and would make the
  // order checks below misleading.
  ASSERT_NE(caption, std::string::npos) << text;
  ASSERT_NE(code, std::string::npos) << text;
  ASSERT_NE(value, std::string::npos) << text;
  ASSERT_NE(next, std::string::npos) << text;
  EXPECT_LT(caption, code);
  EXPECT_LT(code, value);
  EXPECT_LT(value, next);
}

TEST_F(PagePaint, TwoRendersOfAPageAreIdentical) {
  Field(kFieldAmount, 1, 0)->SetCode("1.8");
  client.Group(1).Numbers[0] = 1234 * kAmountScale;
  Show();
  // Both renders share one layout, so painting must leave nothing in the viewer that changes the
  // next paint.
  const QImage first = Render(700, 200);
  EXPECT_EQ(first, Render(700, 200));
  // Without this, two equally empty pictures would pass as identical.
  EXPECT_NE(first, [] {
    QImage blank(700, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
  }());
}

TEST_F(PagePaint, ACalculatedValueIsDrawnBlue) {
  Field(kFieldAmount, 1, 0)->EditWidth = 200;
  client.Group(1).Numbers[0] = 88888 * kAmountScale;
  client.Group(1).Flags[0] = ffCalculated;
  Show();
  QImage picture(300, 60, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    PaintPage(viewer, painter, viewer.Bounds);
  }
  int blue = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // Adds 1 for each strongly blue pixel. Edge pixels blended half with white have red and
      // green near 128 and are not counted.
      blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
    }
  EXPECT_GT(blue, 20);
}

// The status column's silver triangles: one pointing down near its bottom
// for a field with a choice list, one pointing up near its top for a field
// with links; the column itself is black on screen.
TEST_F(PagePaint, TheStatusColumnMarksChoicesBelowAndLinksAbove) {
  struct Case {
    uint8_t type;
    uint8_t linkKind;  // 0: no link
    bool down, up;
  };
  // Among the links tried here, only the form and hypertext kinds bring the upper triangle; a list
  // with a hypertext link shows both marks.
  const Case cases[] = {
      {kFieldAmount, 0, false, false},
      {kFieldList, 0, true, false},
      {kFieldCodedNumber, 0, true, false},
      {kFieldAmount, kLinkForm, false, true},
      {kFieldAmount, kLinkHelpContext, false, false},
      {kFieldAmount, kLinkPassive, false, false},
      {kFieldList, kLinkHyperText, true, true},
  };
  for (const Case& c : cases) {
    // Drops the previous case's field, so that exactly one frame is collected below.
    page.FreeAll();
    THTMLField* field = Field(c.type, 1, 0);
    field->NavFlags |= kNavStatusColumn;
    if (c.linkKind) field->Links.push_back({c.linkKind, 11, 1, -1});
    // The pixel scan below covers the 8 rightmost columns of the box, so this width and that 8
    // must change together.
    viewer.Settings.StatusWidth = 8;
    viewer.Settings.ViewOptions |= voShowStatusIndicators;
    Show();
    std::vector<TBasicFrame*> frames;
    viewer.CollectFieldFrames(frames);
    ASSERT_EQ(frames.size(), 1u);
    const TFrameRect box = frames.front()->GetPageRect();
    QImage picture(700, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      PaintPage(viewer, painter, viewer.Bounds);
    }
    // With a box from 10 to 30 the middle is 20: rows 10 to 19 count as above and rows 20 to 29 as
    // below.
    const int middle = (box.Top + box.Bottom) / 2;
    int above = 0, below = 0, black = 0;
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int x = box.Right - 8; x < box.Right; ++x) {
        const QRgb p = picture.pixel(x, y);
        // The conditional yields the chosen counter itself, so the increment lands in above or
        // below. Only exact silver counts.
        if (p == qRgb(0xC0, 0xC0, 0xC0)) ++(y < middle ? above : below);
        black += p == qRgb(0, 0, 0);
      }
    const std::string name = std::to_string(c.type) + "/" + std::to_string(c.linkKind) + " box " +
                             std::to_string(box.Top) + "-" + std::to_string(box.Bottom);
    EXPECT_EQ(below > 0, c.down) << name;
    EXPECT_EQ(above > 0, c.up) << name;
    // Proves that the column was drawn, so a case expecting no triangles cannot pass merely
    // because the column is absent.
    EXPECT_GT(black, 0) << name;
  }
}

// A field with a memo keeps its background, so its figure reads as any
// other; a green triangle in the box's top left corner marks the memo, and
// a printed page leaves the mark out.
TEST_F(PagePaint, AMemoMarksTheBoxCornerAndLeavesTheFigureOnItsBackground) {
  Field(kFieldAmount, 1, 0)->EditWidth = 200;
  client.Group(1).Numbers[0] = 88888 * kAmountScale;
  client.Group(1).Flags[0] = ffAttachment;
  Show();
  std::vector<TBasicFrame*> frames;
  viewer.CollectFieldFrames(frames);
  ASSERT_EQ(frames.size(), 1u);
  const TFrameRect box = frames.front()->GetPageRect();
  // Right and Bottom are exclusive, which matches the area computed below.
  auto count = [&box](const QImage& picture, QRgb colour) {
    int n = 0;
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int x = box.Left; x < box.Right; ++x) n += picture.pixel(x, y) == colour;
    return n;
  };
  const QRgb green = qRgb(0, 0xFF, 0);
  const QImage shown = Render(300, 60);
  EXPECT_EQ(shown.pixel(box.Left + 1, box.Top + 1), green);
  EXPECT_NE(shown.pixel(box.Right - 2, box.Bottom - 2), green);
  const int area = (box.Right - box.Left) * (box.Bottom - box.Top);
  // A box of 200 by 20 has 4000 pixels and allows fewer than 400 green ones, whereas a green
  // background would take up far more.
  EXPECT_LT(count(shown, green), area / 10) << "a mark, not a fill";
  int dark = 0;
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) dark += qGray(shown.pixel(x, y)) < 100;
  // Pure green has a qGray of 127, above the limit of 100, so the memo mark cannot be mistaken for
  // the figure.
  EXPECT_GT(dark, 20) << "the figure is drawn";

  // Set after the layout and without a new one, so the mark has to be decided while painting.
  viewer.Settings.Printing = true;
  EXPECT_EQ(count(Render(300, 60), green), 0);
}

}  // namespace
