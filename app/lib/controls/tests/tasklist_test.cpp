#include "app/lib/controls/tasklist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Captions 6 pixels a character and 14 high; three items of which the
// second is disabled.
class TaskListTest : public ::testing::Test {
 protected:
  TaskListTest() {
    // Captions in a font of 20 points and more measure twice as wide.
    list.Measure = [](const std::string& caption, const TTaskFont& font, std::int32_t) {
      return TTaskTextSize{static_cast<std::int32_t>(caption.size()) * (font.PointSize >= 20 ? 12 : 6), 14};
    };
    for (const char* caption : {"&Open", "&Print", "&Help"}) {
      TTaskItem item;
      item.Caption = caption;
      list.Tasks.push_back(item);
    }
    list.Tasks[1].Enabled = false;
    list.OnTaskClick = [this](TTaskItem& item) { clicked.push_back(item.Caption); };
    list.AdjustBounds(true);
  }
  std::int32_t MidY(int index) { return (list.Tasks[index].Bounds.Top + list.Tasks[index].Bounds.Bottom) / 2; }

  TTaskList list;
  std::vector<std::string> clicked;
};

TEST_F(TaskListTest, EmptyCaptionTakesALineAndHidingClosesTheGap) {
  list.Tasks[0].Caption = "";
  const auto full = list.AdjustBounds(true);
  EXPECT_EQ(list.Tasks[0].Bounds.Bottom - list.Tasks[0].Bounds.Top, 14 + 2 * 2);
  EXPECT_EQ(full.height, 3 * 18);
  EXPECT_EQ(list.Bounds.Bottom, 3 * 18);
  int sizeChanges = 0;
  list.OnSizeChange = [&](std::int32_t, std::int32_t) { ++sizeChanges; };
  list.Tasks[1].Visible = false;
  list.AdjustBounds(true);
  EXPECT_EQ(list.Tasks[2].Bounds.Top, 18) << "the third item moves up";
  EXPECT_EQ(list.Bounds.Bottom, 2 * 18) << "AutoSize shrinks the control";
  EXPECT_EQ(sizeChanges, 1);
  EXPECT_EQ(list.ItemAt(5, 20), 2);
}

TEST_F(TaskListTest, RightAlignedAutoSizeKeepsTheRightEdge) {
  list.Alignment = TTaskAlignment::Right;
  list.Bounds = {100, 0, 300, 65};
  list.AdjustBounds(true);
  EXPECT_EQ(list.Bounds.Right, 300);
  EXPECT_EQ(list.Bounds.Right - list.Bounds.Left, 6 * 6 + 4);
}

TEST_F(TaskListTest, DisabledItemsIgnoreEveryClickAndAreSkipped) {
  list.MouseDown(5, MidY(1));
  list.MouseUp(5, MidY(1));
  EXPECT_FALSE(list.DialogChar('p', true));
  list.Enter();
  list.KeyDown();
  EXPECT_EQ(list.FocusedItem(), 2) << "the disabled item is skipped";
  list.KeyDown();
  EXPECT_EQ(list.FocusedItem(), 2) << "nothing below the last";
  list.KeyUp();
  EXPECT_EQ(list.FocusedItem(), 0);
  list.KeyEnter();
  EXPECT_TRUE(list.DialogChar('H', true));
  EXPECT_FALSE(list.DialogChar('h', false)) << "a disabled control takes none";
  EXPECT_EQ(clicked, (std::vector<std::string>{"&Open", "&Help"}));
}

TEST_F(TaskListTest, PressAndReleaseMustMeetOnOneItem) {
  list.MouseDown(5, MidY(0));
  list.MouseMove(5, MidY(2));
  EXPECT_EQ(list.HotItem(), -1) << "the hot item holds during a press";
  list.MouseUp(5, MidY(2));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(list.HotItem(), 2);
  int own = 0;
  list.Tasks[2].OnClick = [&](TTaskItem&) { ++own; };
  list.MouseDown(5, MidY(2));
  list.MouseUp(5, MidY(2));
  EXPECT_EQ(own, 1);
  EXPECT_TRUE(clicked.empty()) << "an item's own handler takes the click";
  list.MouseLeave();
  EXPECT_EQ(list.HotItem(), -1);
}

// The list laid out again between the press and its release (the tasks of
// a box the press left, hidden): the release where the press was clicks the
// item pressed, not the one the new layout put there.
TEST_F(TaskListTest, ARelayoutUnderThePressStillClicksTheItemPressed) {
  list.Tasks[1].Enabled = true;
  const std::int32_t pressedAt = MidY(1);
  list.MouseDown(5, pressedAt);
  list.Tasks[0].Visible = false;
  list.AdjustBounds(true);
  ASSERT_EQ(list.ItemAt(5, pressedAt), 2) << "the third item now lies under the pointer";
  list.MouseUp(5, pressedAt);
  EXPECT_EQ(clicked, (std::vector<std::string>{"&Print"}));
  // Hidden by the relayout: the item pressed is not clicked, nor another.
  list.MouseDown(5, MidY(2));
  list.Tasks[2].Visible = false;
  list.AdjustBounds(true);
  list.MouseUp(5, MidY(1) + 18);
  EXPECT_EQ(clicked.size(), 1U);
}

// Each item is measured and drawn in its own font, the list's while it uses
// the parent's; the hot item adds the hot styles.
TEST_F(TaskListTest, ItemFontsFollowTheListUntilAnItemHasItsOwn) {
  const TTaskFont plain{"Liberation Sans", 8, 0}, large{"Liberation Sans", 20, 0};
  list.SetFont(plain);
  EXPECT_EQ(list.Tasks[0].Font, plain);
  list.SetItemFont(0, plain);
  EXPECT_TRUE(list.Tasks[0].UseParentFont) << "the list's own font keeps it";
  list.SetItemFont(0, large);
  EXPECT_FALSE(list.Tasks[0].UseParentFont);
  list.AdjustBounds(true);
  EXPECT_EQ(list.Tasks[0].Bounds.Right - list.Tasks[0].Bounds.Left, 5 * 12 + 4) << "measured in its own font";
  EXPECT_EQ(list.Tasks[2].Bounds.Right - list.Tasks[2].Bounds.Left, 5 * 6 + 4);
  const TTaskFont smaller{"Liberation Serif", 7, 0};
  list.SetFont(smaller);
  EXPECT_EQ(list.Tasks[0].Font, large) << "an item with its own font keeps it";
  EXPECT_EQ(list.Tasks[2].Font, smaller);
  list.SetUseParentFont(0, true);
  EXPECT_EQ(list.Tasks[0].Font, smaller);

  list.HotStyles = kTaskFontUnderline | kTaskFontItalic;
  list.MouseMove(5, MidY(2));
  EXPECT_EQ(list.DrawnFont(2).Styles, kTaskFontUnderline | kTaskFontItalic);
  EXPECT_EQ(list.DrawnFont(0).Styles, 0) << "only the hot item";
  list.MouseLeave();
  EXPECT_EQ(list.DrawnFont(2).Styles, 0);
}

// Image and text stand centred on each other: the shorter one moves down
// by half the difference; without images or a measured text, neither.
TEST_F(TaskListTest, TheShorterOfImageAndTextMovesDownByHalfTheDifference) {
  struct Case {
    std::int32_t imageHeight, textHeight, imageOffset, textOffset;
  };
  for (const Case& c :
       {Case{32, 14, 0, 9}, Case{16, 30, 7, 0}, Case{16, 16, 0, 0}, Case{0, 14, 0, 0}, Case{16, 0, 0, 0}}) {
    list.ImageWidth = list.ImageHeight = c.imageHeight;
    TTaskItem item;
    item.TextHeight = c.textHeight;
    const TTaskList::TItemOffsets offsets = list.VerticalOffsets(item);
    EXPECT_EQ(offsets.Image, c.imageOffset) << c.imageHeight << " over " << c.textHeight;
    EXPECT_EQ(offsets.Text, c.textOffset) << c.imageHeight << " over " << c.textHeight;
  }
}

// A window's layout gives the list its column's width and AutoSize takes
// it back, pass after pass: the captions measured for the list as it is are
// not measured again; a caption renamed or a new font is.
TEST_F(TaskListTest, ALayoutAgainMeasuresOnlyTheCaptionsThatChanged) {
  int measures = 0;
  list.Measure = [measure = list.Measure, &measures](const std::string& caption, const TTaskFont& font,
                                                     std::int32_t maxWidth) {
    ++measures;
    return measure(caption, font, maxWidth);
  };
  const auto layOut = [this] {
    list.Bounds.Right = list.Bounds.Left + 300;
    return list.AdjustBounds(true).width;
  };
  EXPECT_EQ(layOut(), 2 * 2 + 6 * 6);  // "&Print" the widest
  EXPECT_EQ(layOut(), 2 * 2 + 6 * 6);
  EXPECT_EQ(measures, 0);
  list.Tasks[0].Caption = "&Open all";
  EXPECT_EQ(layOut(), 2 * 2 + 9 * 6);
  EXPECT_EQ(measures, 1);
  list.SetFont({"Sans", 20, 0});
  EXPECT_EQ(layOut(), 2 * 2 + 9 * 12);
  EXPECT_EQ(measures, 4);
  EXPECT_EQ(list.Bounds.Right - list.Bounds.Left, 2 * 2 + 9 * 12);
}

}  // namespace
