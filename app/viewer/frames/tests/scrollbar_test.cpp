/*
 * Checks scroll bars in two layers: functions that work out parts, thumb and positions from a
 * plain state, and the frame that turns mouse events into row scrolling. The frame takes its size
 * in Layout and its range in LoadData, so both run before a click. A press sets the pressed part,
 * and moves and the release act on it. A new position is offered to the viewer, which scrolls the
 * enclosing frame or declines; without an enclosing scroll frame the bar moves by itself.
 */
#include "app/viewer/frames/scrollbar.h"

#include <gtest/gtest.h>

#include "app/viewer/frames/scrollbarframe.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "framework/pageformat/pageframes.h"

namespace {

// Leaves the other fields at their defaults, so the lower end of the range is 0 in these tests.
TScrollBarState Bar(int32_t width, int32_t height, int32_t max, int32_t position = 0) {
  TScrollBarState s;
  s.Width = width, s.Height = height, s.Max = max, s.Position = position;
  return s;
}

TEST(ScrollBarGeometry, ArrowsAndTrackOfA200By20Bar) {
  const TScrollBarState s = Bar(200, 20, 7);
  // Right and bottom edges are exclusive: the arrow covers x from 0 to 16, and one pixel stays
  // free before the track at 18. The thumb is 20 long here, so x = 20 is on it and x = 100 lies to
  // its right.
  EXPECT_EQ(ScrollBarPartRect(s, kPartLeftArrow), (TFrameRect{0, 1, 17, 19}));
  EXPECT_EQ(ScrollBarPartRect(s, kPartRightArrow), (TFrameRect{183, 1, 200, 19}));
  EXPECT_EQ(ScrollBarPartRect(s, kPartTrack), (TFrameRect{18, 1, 182, 19}));
  // A number that names no part gives an empty rectangle.
  EXPECT_EQ(ScrollBarPartRect(s, 7), TFrameRect{});
  EXPECT_EQ(ScrollBarHitTest(s, 16, 10), kPartLeftArrow);
  EXPECT_EQ(ScrollBarHitTest(s, 17, 10), kPartNone);  // the pixel between arrow and track
  EXPECT_EQ(ScrollBarHitTest(s, 183, 10), kPartRightArrow);
  EXPECT_EQ(ScrollBarHitTest(s, 20, 10), kPartThumb);
  EXPECT_EQ(ScrollBarHitTest(s, 100, 10), kPartPageRight);
  EXPECT_EQ(ScrollBarHitTest(s, 100, 0), kPartNone);
}

TEST(ScrollBarGeometry, ArrowsShrinkToTheHeightAndFortyPercentOfTheWidth) {
  // The smallest of three limits holds: the wanted 17, the height, and 40 percent of the width.
  // Here the height of 12 decides, and below it 30 x 0.4 = 12.
  EXPECT_EQ(ScrollArrowLength(200, 12, 17), 12);
  EXPECT_EQ(ScrollArrowLength(30, 20, 17), 12);
}

TEST(ScrollBarGeometry, ThumbLengthIsItsShareOfTheTrackAndAtLeastTen) {
  // The track of 164 pixels is shared by Max + 1 positions: 164 / 2 = 82 and 164 / 8 = 20.5. For
  // 1000 the share is below one pixel and the minimum of 10 applies.
  struct Case {
    int32_t max, length;
  } cases[] = {{0, 164}, {1, 82}, {7, 20} /* 20.5, halves to even */, {1000, 10}};
  for (const Case& c : cases) EXPECT_EQ(ScrollThumbLength(Bar(200, 20, c.max)), c.length) << c.max;
}

TEST(ScrollBarGeometry, ThumbNeverTouchesTheTrackEnd) {
  for (int32_t max : {1, 7, 1000}) {
    const TScrollBarState s = Bar(200, 20, max, max);
    const TFrameRect thumb = ScrollBarPartRect(s, kPartThumb);
    // One pixel stays free at the end. For Max 7 the thumb starts at 18 + 164 - 20 - 1 = 161 and
    // ends at 181, just before the track's end at 182.
    EXPECT_EQ(thumb.Left - 18, 164 - ScrollThumbLength(s) - 1) << max;
  }
  // Max 1: half of the track, at the left at position 0.
  EXPECT_EQ(ScrollBarPartRect(Bar(200, 20, 1, 0), kPartThumb), (TFrameRect{18, 1, 100, 19}));
}

TEST(ScrollBarGeometry, UnloadedAndCrampedBarsDivideByNothing) {
  // Before the first load Max is 0: no thumb is drawn, the thumb sits left.
  const TScrollBarState unloaded = Bar(200, 20, 0, 0);
  EXPECT_FALSE(ScrollBarHasThumb(unloaded));
  EXPECT_EQ(ScrollBarPartRect(unloaded, kPartThumb).Left, 18);
  EXPECT_EQ(ScrollBarPosFromThumb(unloaded, 18), 0);
  // A bar whose track is shorter than the thumb: the position stays at Min.
  TScrollBarState cramped = Bar(30, 20, 5, 3);
  // Two arrows of 12 leave a track of about 4 pixels for a thumb of at least 10, so there is no
  // travel to divide by and the answer is 0 although Position is 3.
  EXPECT_EQ(ScrollBarPosFromThumb(cramped, 20), 0);
  ScrollBarSetThumbPos(cramped, 100);
  EXPECT_GE(ScrollBarPartRect(cramped, kPartThumb).Left, 0);
}

TEST(ScrollBarGeometry, ThumbPositionIsClampedToTheTrackAndMapsToPositions) {
  TScrollBarState s = Bar(200, 20, 7);
  EXPECT_TRUE(ScrollBarSetThumbPos(s, -50));
  EXPECT_EQ(s.ThumbPos, 18);
  // The result tells whether the thumb moved: 0 is clamped to 18, where the thumb already stands,
  // so the caller has nothing to repaint.
  EXPECT_FALSE(ScrollBarSetThumbPos(s, 0));
  EXPECT_TRUE(ScrollBarSetThumbPos(s, 500));
  // Dragging may reach 162, one pixel further than the place drawn for position 7; both ends of
  // the drag still map to the first and last position.
  EXPECT_EQ(s.ThumbPos, 182 - 20);
  EXPECT_EQ(ScrollBarPosFromThumb(s, 18), 0);
  EXPECT_EQ(ScrollBarPosFromThumb(s, s.ThumbPos), 7);
}

// A viewer that scrolls rows as the page viewer does (the scroll frame
// passes the scroll down to its children), or declines.
class TScrollViewer : public TTestViewer {
 public:
  TBasicFrame* Capture = nullptr;
  bool Decline = false;
  int32_t Scrolls = 0;
  int32_t Menus = 0;
  TBasicFrame* GetCaptureFrame() const override { return Capture; }
  void SetCaptureFrame(TBasicFrame* frame) override { Capture = frame; }
  // Returning false tells the bar that the rows did not move, so it must keep its position too.
  // The cast relies on the scroll frame being a border frame, as it is in this fixture.
  bool ScrollFrameRows(TBasicFrame& frame, int32_t delta) override {
    if (Decline) return false;
    ++Scrolls;
    auto& border = static_cast<TBorderFrame&>(frame);
    border.ScrollRows(border.ScrollGroup, delta);
    return true;
  }
  void PopupLinkMenu(const THTMLObject*, TBasicFrame*, TFramePoint) override { ++Menus; }
};

class ScrollBarFrameTest : public ::testing::Test {
 protected:
  // A group of 10 rows shown 4 at a time, with a 200 x 20 bar inside.
  void SetUp() override {
    auto text = std::make_unique<THTMLTextFrame>();
    text->ScrollGroup = 3;
    text->RowMode = 4;
    const int32_t textIndex = viewer.IndexOf(viewer.Add(std::move(text)));
    auto bar = std::make_unique<THTMLScrollBar>();
    bar->OuterWidth = 200;
    bar->ContentHeight = 20;
    const int32_t barIndex = viewer.IndexOf(viewer.Add(std::move(bar)));
    viewer.Client = true;
    viewer.GroupRows = 10;
    rows = std::make_unique<TBorderFrame>(&viewer, 0, textIndex, nullptr);
    // The group is set on the frame as well, since CopyGeometry is not called for it here.
    rows->ScrollGroup = 3;
    auto owned = std::make_unique<TScrollBarFrame>(&viewer, 0, barIndex, rows.get());
    // Taken before the move; the rows frame owns the bar from the next line on.
    frame = owned.get();
    rows->Append(std::move(owned));
    frame->Layout(0, 0);
    frame->LoadData();
  }
  // Press and release at the same x, which is a complete click; y = 10 is halfway down the bar.
  void Click(int32_t x, TMouseButton button = mbLeft) {
    frame->MouseDown(button, x, 10);
    frame->MouseUp(button, x, 10);
  }

  TScrollViewer viewer;
  std::unique_ptr<TBorderFrame> rows;
  TScrollBarFrame* frame = nullptr;
};

TEST_F(ScrollBarFrameTest, TenRowsInAWindowOfFour) {
  EXPECT_EQ(frame->State.Width, 200);
  EXPECT_EQ(frame->State.Height, 20);
  // 10 - 4 + 1 = 7: the last position starts at row 7 and shows the rows 7, 8 and 9, with one row
  // of the window left empty.
  EXPECT_EQ(frame->State.Max, 7);
  EXPECT_EQ(frame->State.PageStep, 4);
  EXPECT_EQ(frame->State.Position, 0);
}

TEST_F(ScrollBarFrameTest, ArrowsAndPageAreasScrollTheRowsOnRelease) {
  Click(190);
  EXPECT_EQ(frame->State.Position, 1);
  EXPECT_EQ(rows->FirstRow, 1);
  Click(150);  // right of the thumb
  // A page is the window of four rows: 1 + 4 = 5. The next click would give 9 and stops at 7, and
  // the rows receive the clamped step as well.
  EXPECT_EQ(frame->State.Position, 5);
  Click(150);  // clamped to Max
  EXPECT_EQ(frame->State.Position, 7);
  EXPECT_EQ(rows->FirstRow, 7);
  Click(5);
  EXPECT_EQ(frame->State.Position, 6);
  EXPECT_EQ(frame->State.Pressed, kPressedNone);
  EXPECT_EQ(frame->HotPart, kPartNone);
  EXPECT_EQ(viewer.Capture, nullptr);
}

TEST_F(ScrollBarFrameTest, AnArrowReleasedOffItDoesNothing) {
  frame->MouseDown(mbLeft, 190, 10);
  EXPECT_EQ(frame->State.Pressed, kPressedRightArrow);
  // Leaving the arrow only clears the pressed look. The press itself is remembered, or the return
  // to the arrow could not press it again.
  frame->MouseMove(100, 10);
  EXPECT_EQ(frame->State.Pressed, kPressedNone);  // pops up off the arrow
  frame->MouseMove(190, 10);
  EXPECT_EQ(frame->State.Pressed, kPressedRightArrow);  // and presses again on return
  frame->MouseUp(mbLeft, 100, 10);
  EXPECT_EQ(frame->State.Position, 0);
  EXPECT_EQ(viewer.Scrolls, 0);
}

TEST_F(ScrollBarFrameTest, DraggingTheThumbFarRightReachesMax) {
  frame->MouseDown(mbLeft, 25, 10);
  EXPECT_EQ(frame->State.Pressed, kPressedThumb);
  frame->MouseMove(120, 10);
  const int32_t midway = frame->State.Position;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 7);
  // Dragging scrolls during the move, unlike the arrows, which wait for the release.
  EXPECT_EQ(rows->FirstRow, midway);  // rows follow the thumb while it moves
  // x = 400 is far outside the bar of 200, so the thumb is clamped and the position ends at Max.
  frame->MouseMove(400, 10);
  frame->MouseUp(mbLeft, 400, 10);
  EXPECT_EQ(frame->State.Position, 7);
  EXPECT_EQ(rows->FirstRow, 7);
}

TEST_F(ScrollBarFrameTest, ADeclinedScrollKeepsThePosition) {
  viewer.Decline = true;
  Click(190);
  EXPECT_EQ(frame->State.Position, 0);
  EXPECT_EQ(rows->FirstRow, 0);
}

TEST_F(ScrollBarFrameTest, RightClickOpensTheLinkMenuAndNeverScrolls) {
  Click(190, mbRight);
  EXPECT_EQ(viewer.Menus, 1);
  EXPECT_EQ(frame->State.Position, 0);
  EXPECT_EQ(viewer.Capture, nullptr);
}

TEST_F(ScrollBarFrameTest, WithoutAScrollFrameTheBarMovesAlone) {
  // Built on the same bar object but without a parent, so the ten rows of the group do not count:
  // the range is the smallest one, 0 to 1.
  TScrollBarFrame lone(&viewer, 0, frame->ObjectIndex, nullptr);
  lone.Layout(0, 0);
  lone.LoadData();
  EXPECT_EQ(lone.State.Max, 1);
  EXPECT_EQ(lone.State.PageStep, 1);
  lone.MouseDown(mbLeft, 190, 10);
  lone.MouseUp(mbLeft, 190, 10);
  EXPECT_EQ(lone.State.Position, 1);
  EXPECT_EQ(viewer.Scrolls, 0);
}

TEST_F(ScrollBarFrameTest, AGroupNoLongerThanItsWindowHasTwoPositions) {
  viewer.GroupRows = 3;
  frame->LoadData();
  // 3 - 4 + 1 = 0 is raised to 1, so the thumb takes half of the track and can still be drawn.
  EXPECT_EQ(frame->State.Max, 1);
  EXPECT_EQ(ScrollThumbLength(frame->State), 82);
}

}  // namespace
