#include "app/viewer/flyover/popupplace.h"

#include <gtest/gtest.h>

#include "app/viewer/flyover/flyovergeometry.h"

namespace {

const TRect kScreen{0, 0, 1000, 800};

TEST(PlacePopupNearRect, FallsBackFromRightToLeftThenBelowThenAbove) {
  struct Case {
    TRect anchor;
    std::int32_t width, height;
    TPoint expected;
  } cases[] = {
      {{100, 100, 200, 120}, 50, 30, {202, 100}},  // right
      {{900, 100, 980, 120}, 50, 30, {848, 100}},  // left, 2-pixel gap
      {{10, 100, 990, 120}, 50, 30, {10, 122}},    // neither side: below
      {{10, 700, 990, 790}, 50, 30, {10, 668}},    // below does not fit: above
  };
  for (const Case& c : cases) {
    const TRect r = PlacePopupNearRect(c.anchor, 0, 0, c.width, c.height, false, kScreen);
    EXPECT_EQ((TPoint{r.Left, r.Top}), c.expected) << c.anchor.Left << "," << c.anchor.Top;
    EXPECT_EQ(r.Width(), c.width);
  }
}

TEST(PlacePopupNearRect, PreferBelowAndClampingToTheWorkArea) {
  EXPECT_EQ(PlacePopupNearRect({100, 100, 200, 120}, 5, 0, 50, 30, true, kScreen), (TRect{105, 122, 155, 152}));
  EXPECT_EQ(PlacePopupNearRect({100, 780, 200, 790}, 0, 0, 50, 30, true, kScreen).Top, 748);
  // Larger than the work area: pinned to its left and top edges.
  EXPECT_EQ(PlacePopupNearRect({100, 100, 200, 120}, 0, 0, 2000, 900, false, kScreen), (TRect{0, 0, 2000, 900}));
}

// A pop-up keeps to its window's frame (as far as the screen shows it) when
// it fits there, else to the screen; beside a box at the window's right edge
// it then goes to the box's left instead of past the frame.
TEST(PopupArea, TheWindowsFrameWhereThePopupFitsElseTheScreen) {
  const TRect window{100, 100, 500, 400};
  struct Case {
    const char* what;
    TRect frame;
    std::int32_t width, height;
    TRect expected;
  } cases[] = {
      {"fits the window", window, 200, 50, window},
      {"no window", {}, 200, 50, kScreen},
      {"wider than the window", window, 401, 50, kScreen},
      {"taller than the window", window, 200, 301, kScreen},
      {"a window partly off the screen", {-100, 700, 300, 900}, 200, 50, {0, 700, 300, 800}},
      {"too little of it on the screen", {-100, 700, 300, 900}, 200, 101, kScreen},
  };
  for (const Case& c : cases) EXPECT_EQ(PopupArea(c.frame, kScreen, c.width, c.height), c.expected) << c.what;
  const TRect beside =
      PlacePopupNearRect({420, 200, 490, 220}, 0, 0, 60, 20, false, PopupArea(window, kScreen, 60, 20));
  EXPECT_EQ(beside, (TRect{358, 200, 418, 220}));
}

TEST(FlyOverGeometry, WindowIsNeverWiderThanHalfTheScreenPlusSix) {
  EXPECT_EQ(FlyOverWindowSize({280, 45}, {1000, 800}), (TSize{286, 49}));
  EXPECT_EQ(FlyOverWindowSize({900, 700}, {1000, 800}), (TSize{506, 404}));
}

TEST(FlyOverGeometry, BalloonNearTheRightEdgeFlipsItsTail) {
  const TBalloonShape normal = BalloonShape({100, 20}, {300, 400}, 1000);
  EXPECT_EQ(normal.Bounds, (TRect{284, 354, 396, 400}));
  EXPECT_EQ(normal.Tail[1], (TPoint{16, 46}));
  EXPECT_EQ(normal.Body, (TRect{0, 0, 112, 26}));
  const TBalloonShape flipped = BalloonShape({100, 20}, {950, 400}, 1000);
  EXPECT_EQ(flipped.Bounds.Width() - flipped.Tail[1].X, 16);
  EXPECT_EQ(flipped.Bounds.Left + flipped.Tail[1].X, 950);
  EXPECT_EQ(flipped.Tail[2].X, flipped.Bounds.Width() - 10);  // the tail's base stays inside the body
}

}  // namespace
