/*
 * Checks where carets are painted, who owns them, when they are linked and shown, and how default
 * colours behave, all without a real window. A fake host answers whether a window exists and
 * counts change notices. The geometry tests set a cell size, a shape and a position, then compare
 * the box that Paint() reports. The ownership tests use a caret whose destructor sets a flag, so
 * the moment of release can be seen.
 */
#include "app/lib/entry/caret.h"

#include <gtest/gtest.h>

#include "app/lib/entry/colors.h"

namespace {

// Tests set hasWindow to allow or refuse linking, and compare changes before and after a call to
// see whether the host was told.
class FakeHost : public ICaretHost {
 public:
  bool CaretHostHasWindow() const override { return hasWindow; }
  void CaretHostChanged() override { ++changes; }
  bool hasWindow = true;
  int changes = 0;
};

// A caret that reports when it is freed.
class WatchedCaret : public TCaret {
 public:
  explicit WatchedCaret(bool& freed) : freed_(freed) {}
  ~WatchedCaret() override { freed_ = true; }

 private:
  // A reference, so the result can be read after the caret is gone; the bool must therefore
  // outlive the caret.
  bool& freed_;
};

struct Box {
  std::int32_t x, y, width, height;
};

// Takes the base by reference, so a TCaretPair can be passed too and reports its current caret.
Box PaintBox(const TSingleCaret& caret) {
  const TCaretPaint p = caret.Paint();
  return {p.X, p.Y, p.Width, p.Height};
}

TEST(CaretPairTest, InsertLineAndOverwriteBlockFitTheCell) {
  FakeHost host;
  TCaretPair pair(&host);
  pair.SetCellHeight(16);
  pair.SetCharWidth(8);
  pair.SetPosition({20, 3});
  Box b = PaintBox(pair);
  EXPECT_EQ(b.width, 2);
  EXPECT_EQ(b.height, 16);
  EXPECT_EQ(b.x, 20);
  EXPECT_EQ(b.y, 3);

  // Overwrite mode swaps the 2 pixel line for a block as wide as the character, at the same
  // position.
  pair.SetInsertMode(false);
  b = PaintBox(pair);
  EXPECT_EQ(pair.Caret(), pair.OverwriteCaret());
  EXPECT_EQ(b.width, 8);
  EXPECT_EQ(b.height, 16);
  EXPECT_EQ(b.x, 20);
  EXPECT_EQ(b.y, 3);
}

TEST(CaretLayoutTest, ShapesAndAlignmentsPlaceTheCaretInTheCell) {
  struct Case {
    TCaretShape shape;
    TCaretAlign align;  // set after the shape
    Box expected;       // offsets and size on a 15 x 9 cell
  };
  // The cell is 15 high and 9 wide. The half block is 15 / 2 = 7 high, so at the bottom it starts
  // at 15 - 7 = 8. A line is 2 thick: 9 - 2 = 7 at the right, (9 - 2) / 2 = 3 in the centre, 15 -
  // 2 = 13 at the bottom. With caLeft the horizontal line is centred vertically, (15 - 2) / 2 = 6.
  const Case cases[] = {
      {csHalfBlock, caBottom, {0, 8, 9, 7}}, {csHorzLine, caBottom, {0, 13, 9, 2}},
      {csVertLine, caRight, {7, 0, 2, 15}},  {csVertLine, caCenter, {3, 0, 2, 15}},
      {csHorzLine, caTop, {0, 0, 9, 2}},     {csHorzLine, caLeft, {0, 6, 9, 2}},
  };
  for (const Case& c : cases) {
    FakeHost host;
    TSingleCaret caret(&host);
    caret.SetCellHeight(15);
    caret.SetCharWidth(9);
    caret.Caret()->SetShape(c.shape);
    caret.Caret()->SetAlign(c.align);
    caret.SetPosition({0, 0});
    const Box b = PaintBox(caret);
    EXPECT_EQ(b.x, c.expected.x) << int(c.shape) << "/" << int(c.align);
    EXPECT_EQ(b.y, c.expected.y) << int(c.shape) << "/" << int(c.align);
    EXPECT_EQ(b.width, c.expected.width) << int(c.shape);
    EXPECT_EQ(b.height, c.expected.height) << int(c.shape);
  }
}

TEST(CaretLayoutTest, BitmapCaretTakesItsSizeAndHotSpot) {
  FakeHost host;
  TSingleCaret caret(&host);
  // One value per pixel: 3 x 6 = 18.
  const TCaretBitmap image{3, 6, std::vector<std::uint32_t>(18, 1)};
  caret.Caret()->SetBitmap(&image);
  caret.Caret()->SetBitmap(nullptr);  // ignored
  caret.Caret()->SetShape(csBitmap);
  caret.Caret()->SetBitmapHotSpot(1, 2);
  caret.SetPosition({10, 10});
  const TCaretPaint p = caret.Paint();
  EXPECT_EQ(p.Width, 3);
  EXPECT_EQ(p.Height, 6);
  EXPECT_EQ(p.X, 10 - 1);      // caLeft: no horizontal offset
  // The cell height was never set, so it is the default of 10.
  EXPECT_EQ(p.Y, 10 + 2 - 2);  // (10 - 6) / 2, less the hot spot
  ASSERT_NE(p.Bitmap, nullptr);
  EXPECT_EQ(*p.Bitmap, image);
}

TEST(CaretTest, InvalidSizesAreIgnored) {
  FakeHost host;
  TSingleCaret caret(&host);
  caret.SetCellHeight(0);
  caret.SetCharWidth(-3);
  // Zero and negative sizes leave the defaults in place, a cell of 10 x 10 and below it a custom
  // caret 2 wide and 10 high.
  EXPECT_EQ(caret.CellHeight(), 10);
  EXPECT_EQ(caret.CharWidth(), 10);
  caret.Caret()->SetShape(csCustom);
  caret.Caret()->SetCaretHeight(0);
  caret.Caret()->SetCaretWidth(0);
  EXPECT_EQ(caret.Caret()->CaretHeight(), 10);
  EXPECT_EQ(caret.Caret()->CaretWidth(), 2);
}

TEST(CaretTest, SharedCaretLivesUntilBothRelease) {
  bool freed = false;
  // On the heap, because the last owner to release the caret deletes it. Creating it counts as no
  // reference: two SetCaret calls give a count of 2.
  auto* shared = new WatchedCaret(freed);
  FakeHost host;
  auto first = std::make_unique<TSingleCaret>(&host);
  auto second = std::make_unique<TSingleCaret>(&host);
  first->SetCaret(shared);
  second->SetCaret(shared);
  EXPECT_EQ(shared->RefCount(), 2);
  first.reset();
  EXPECT_FALSE(freed);
  shared->SetShape(csBlock);  // must not reach the freed owner
  second.reset();
  EXPECT_TRUE(freed);
}

TEST(CaretTest, ReplacedPairCaretsMoveTheirReferences) {
  // The flags stand outside the block because the carets write to them when the pair is destroyed
  // at its end.
  bool freedOld = false;
  bool freedNew = false;
  FakeHost host;
  {
    TCaretPair pair(&host);
    auto* mine = new WatchedCaret(freedOld);
    pair.SetInsertCaret(mine);
    EXPECT_EQ(pair.Caret(), mine);  // insert mode is on
    auto* next = new WatchedCaret(freedNew);
    pair.SetInsertCaret(next);
    // The pair held the only reference, so replacing the caret frees it at once.
    EXPECT_TRUE(freedOld);
    pair.SetOverwriteCaret(new TCaret());
    EXPECT_EQ(pair.Caret(), next);  // overwrite mode is off
  }
  EXPECT_TRUE(freedNew);
}

TEST(CaretTest, LinkingNeedsAWindowAndShowingNeedsAPlace) {
  FakeHost host;
  host.hasWindow = false;
  TSingleCaret caret(&host);
  caret.SetLinked(true);
  // The refused request is not remembered as linked; SetLinked has to be called again once there
  // is a window.
  EXPECT_FALSE(caret.Linked());
  host.hasWindow = true;
  caret.SetLinked(true);
  caret.SetVisible(true);
  caret.SetPosition({-1, 4});
  // A negative X is stored as kOff, and the caret stays hidden although it is linked and visible.
  EXPECT_EQ(caret.Position().X, TSingleCaret::kOff);
  EXPECT_FALSE(caret.Shown());
  const int before = host.changes;
  caret.SetPosition({2, 4});
  EXPECT_TRUE(caret.Shown());
  // Only a rise is checked, so the number of notices for one move is left open.
  EXPECT_GT(host.changes, before);
  caret.Caret()->SetShape(csBlock);  // re-created, still linked
  EXPECT_TRUE(caret.Linked());
  caret.SetLinked(false);
  // Unlinking alone hides it; the visible flag and the position have not been touched.
  EXPECT_FALSE(caret.Shown());
}

TEST(CaretTest, BlinkTimeZeroKeepsTheStyleFlashTime) {
  FakeHost host;
  TSingleCaret caret(&host);
  // With no blink time set, the period passed in comes back unchanged; 250 then takes its place.
  EXPECT_EQ(caret.BlinkPeriod(530), 530);
  caret.Caret()->SetBlinkTime(250);
  EXPECT_EQ(caret.BlinkPeriod(530), 250);
}

TEST(ColorsTest, UseDefaultFollowsTheColours) {
  TKBColors error(clBlack, clRed);
  int changes = 0;
  error.SetOnChange([&] { ++changes; });
  // Red is already the default background, so nothing changes and no notice is sent.
  error.SetBackColor(clRed);
  EXPECT_TRUE(error.UseDefault());
  EXPECT_EQ(changes, 0);
  error.SetBackColor(clYellow);
  EXPECT_FALSE(error.UseDefault());
  EXPECT_EQ(changes, 1);
  // Brings back both default colours with a single notice.
  error.SetUseDefault(true);
  EXPECT_EQ(error.BackColor(), clRed);
  EXPECT_EQ(error.TextColor(), clBlack);
  EXPECT_EQ(changes, 2);

  TKBColors negative(clRed, clWindow);
  // Assign copies the colours but not the defaults: black on red differs from this object's own
  // red on clWindow, so UseDefault is false here although it is true in the source.
  negative.Assign(error);
  EXPECT_EQ(negative.BackColor(), clRed);
  EXPECT_EQ(negative.TextColor(), clBlack);
  EXPECT_FALSE(negative.UseDefault());
}

}  // namespace
