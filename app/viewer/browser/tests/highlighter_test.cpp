/*
 * Marks fields of a laid-out page, through HighlightFields or with right-button mouse events, and
 * checks the points that result. All strokes share one list of points, where a colour other than
 * kContinueStroke begins a new stroke. Field indexes come from CursorMatrix, so the client and the
 * page have to be set on the browser first. Marks are in page coordinates, which is why the scroll
 * test compares them with the scroll position.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"

namespace {

class Highlight : public ::testing::Test, public TPageBuilder {
 protected:
  void SetUp() override {
    page.Interactive = true;
    Field(kFieldAmount, 1, 0);
    browser.resize(500, 400);
    browser.Viewer().SetClient(&client);
    browser.SetHTMLData(&page);
  }
  // Builds one position per index with only Field filled in, and hands back the browser's answer:
  // 0 when a mark was made, another value when not. The casts limit indexes and their count to 16
  // bits.
  int32_t Mark(std::vector<int32_t> indexes, uint8_t style) {
    std::vector<TPagePosition> fields(indexes.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) fields[i].Field = static_cast<int16_t>(indexes[i]);
    return browser.HighlightFields(fields.data(), static_cast<int16_t>(fields.size()), style);
  }
  std::size_t Starts() {
    std::size_t n = 0;
    for (const THighlightPoint& p : browser.Highlighter().Points) n += p.Color != kContinueStroke;
    return n;
  }
  // A member of the derived class, so it is destroyed before the page and client in TPageBuilder
  // whose addresses it was given.
  THTMLBrowser browser;
};

TEST_F(Highlight, NothingFoundOrAnUnknownStyleDrawsNothing) {
  const int32_t index = browser.Viewer().CursorMatrix.at(0)->Index;
  // The page has a single field, so neither -1 nor an index 50 beyond it finds a frame.
  EXPECT_NE(Mark({-1, index + 50}, 0), 0);
  EXPECT_NE(Mark({index}, 1), 0);
  EXPECT_TRUE(browser.Highlighter().Empty());
}

TEST_F(Highlight, ATickIsThreeStrokesRevealedPointByPoint) {
  const int32_t index = browser.Viewer().CursorMatrix.at(0)->Index;
  ASSERT_EQ(Mark({index}, 0), 0);
  THighlighter& marks = browser.Highlighter();
  // Three points start a stroke and the other four continue one.
  ASSERT_EQ(marks.Points.size(), 7u);
  EXPECT_EQ(Starts(), 3u);
  const TFrameRect r = browser.Viewer().CursorMatrix.at(0)->GetPageRect();
  EXPECT_EQ(marks.Points[2].X, r.Left + r.Width() / 3);  // the tick's corner
  EXPECT_EQ(marks.Points[2].Y, r.Top - 5);
  EXPECT_TRUE(marks.RevealStep());
  EXPECT_EQ(marks.Revealed, 1u);
  browser.ClearHighlighter();
  EXPECT_TRUE(marks.Empty());
}

TEST_F(Highlight, AnEllipseGoesRoundTheFields) {
  const int32_t index = browser.Viewer().CursorMatrix.at(0)->Index;
  ASSERT_EQ(Mark({index}, 2), 0);
  const TFrameRect r = browser.Viewer().CursorMatrix.at(0)->GetPageRect();
  const THighlighter& marks = browser.Highlighter();
  ASSERT_GT(marks.Points.size(), 4u);
  EXPECT_EQ(Starts(), 1u);
  for (const THighlightPoint& p : marks.Points) EXPECT_FALSE(r.Contains({p.X, p.Y})) << p.X << "," << p.Y;
  EXPECT_GE(marks.PointsPerTick, 1u);
}

// A mark on a field below the view scrolls the page until the whole mark,
// with some room round it, is in view.
TEST(HighlightScroll, TheMarkOfAFieldOutOfViewComesWhollyIntoView) {
  TPageBuilder builder;
  builder.page.Interactive = true;
  for (int16_t i = 0; i < 400; ++i) builder.Field(kFieldAmount, 1, i);
  THTMLBrowser browser;
  browser.resize(500, 300);
  browser.Viewer().SetClient(&builder.client);
  browser.SetHTMLData(&builder.page);
  // A field well below the view, not at the page's end.
  const auto& frames = browser.Viewer().CursorMatrix;
  // With 400 frames, 400 * 3 / 5 picks frame 240.
  TBasicFrame* target = frames.at(frames.size() * 3 / 5);
  ASSERT_GT(target->GetPageRect().Top, browser.ViewHeight()) << "the field starts out of view";
  for (uint8_t style : {uint8_t{2}, uint8_t{0}}) {
    // Back to the top for each style, or the second mark would start in view and prove nothing.
    browser.ScrollTo(0, 0);
    TPagePosition field;
    field.Field = static_cast<int16_t>(target->Index);
    ASSERT_EQ(browser.HighlightFields(&field, 1, style), 0);
    const TFrameRect mark = browser.Highlighter().Area();
    const TFramePoint at = browser.ScrollPosition();
    EXPECT_GT(at.Y, 0) << "style " << int{style};
    EXPECT_GE(mark.Top, at.Y) << "style " << int{style};
    EXPECT_LE(mark.Bottom, at.Y + browser.ViewHeight()) << "style " << int{style};
  }
}

}  // namespace

namespace {

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  // For a move, button is NoButton and buttons holds what is still down; for the release, the
  // button has already gone from buttons. sendEvent delivers at once, so a caller can check the
  // result on the next line.
  QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

TEST_F(Highlight, TheRightButtonDrawsAStrokeOnceTheMouseLeavesItsStartBox) {
  browser.Viewer().Settings.ViewOptions |= voRightButtonHighlighter;
  QWidget* view = browser.viewport();
  SendMouse(view, QEvent::MouseButtonPress, {50, 50}, Qt::RightButton, Qt::RightButton);
  SendMouse(view, QEvent::MouseMove, {51, 51}, Qt::NoButton, Qt::RightButton);
  EXPECT_TRUE(browser.Highlighter().Empty()) << "still inside the start box";
  SendMouse(view, QEvent::MouseMove, {60, 55}, Qt::NoButton, Qt::RightButton);
  SendMouse(view, QEvent::MouseMove, {70, 58}, Qt::NoButton, Qt::RightButton);
  SendMouse(view, QEvent::MouseButtonRelease, {80, 60}, Qt::RightButton, Qt::NoButton);
  // A reference to the live list, so the last check would see a point added by the move after the
  // release.
  const auto& points = browser.Highlighter().Points;
  ASSERT_EQ(points.size(), 4u);  // centre, two moves out of the box, release
  EXPECT_EQ(Starts(), 1u);
  EXPECT_EQ(points.front().X, 50);  // the start box's centre
  EXPECT_EQ(points.back().X, 80);
  SendMouse(view, QEvent::MouseMove, {90, 60}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(points.size(), 4u) << "the stroke ended with the button";
}

}  // namespace
