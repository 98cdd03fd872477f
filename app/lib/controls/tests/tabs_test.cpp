/*
 * Checks the rules of two tab controls without a window, by calling the methods that mouse and
 * keyboard input would reach. The first keeps a list of pages and deals with check boxes, hidden
 * or disabled pages and dragging. The second is filled in two steps: named records go into a list,
 * then RebuildTabs makes one tab for each name, showing one of its records at a time. In both,
 * CanChange can refuse a selection and OnChange reports one that happened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lib/controls/exttabs.h"
#include "app/lib/controls/subtabs.h"

namespace {

TExtTabs TabsOf(int count) {
  TExtTabs tabs;
  for (int i = 0; i < count; ++i) {
    TExtPage page;
    page.Caption = "p" + std::to_string(i);
    // Images start at 10 so that each number identifies its page: image 12 can only be page 2,
    // even after pages have moved.
    page.ImageIndex = 10 + i;
    tabs.Pages.push_back(page);
  }
  tabs.SetActivePage(0);
  return tabs;
}

TEST(ExtTabs, OnlyTheFirst32TabsCarryChecks) {
  TExtTabs tabs = TabsOf(33);
  tabs.CheckBoxes = true;
  std::vector<int> clicked;
  tabs.OnCheckBoxClick = [&](int page) { clicked.push_back(page); };
  // The second argument says that the press hit the tab's icon. Index 31 is the last page that can
  // hold a check, and 32 the first that cannot.
  EXPECT_FALSE(tabs.PressTab(31, true)) << "the icon toggles without selecting";
  tabs.PressTab(32, true);
  EXPECT_TRUE(tabs.GetChecked(31));
  EXPECT_FALSE(tabs.GetChecked(32));
  EXPECT_EQ(clicked, std::vector<int>{31});
  EXPECT_EQ(tabs.TabImage(31), kCheckedImage);
  EXPECT_EQ(tabs.TabImage(32), kUncheckedImage);
  EXPECT_EQ(tabs.ActivePage(), 0);
  // Space toggles the active page, which is still page 0 because neither icon press selected
  // anything.
  EXPECT_TRUE(tabs.SpaceKey());
  EXPECT_TRUE(tabs.GetChecked(0));

  TExtTabs plain = TabsOf(3);
  EXPECT_FALSE(plain.SpaceKey()) << "without check boxes the space key is the control's";
  EXPECT_EQ(plain.TabImage(2), 12) << "the page keeps its own image";
}

TEST(ExtTabs, DisabledPagesNeitherSelectNorDrag) {
  TExtTabs tabs = TabsOf(4);
  tabs.DragTabs = true;
  tabs.Pages[2].Enabled = false;
  int changes = 0;
  tabs.OnChange = [&] { ++changes; };
  EXPECT_FALSE(tabs.PressTab(2, false));
  EXPECT_FALSE(tabs.CanDragTab(2));
  EXPECT_TRUE(tabs.CanDragTab(1));
  EXPECT_TRUE(tabs.PressTab(1, false));
  EXPECT_EQ(changes, 1);
  // Page 3 is enabled, so only this veto can stop the press; page 1 stays active.
  tabs.CanChange = [] { return false; };
  EXPECT_FALSE(tabs.PressTab(3, false));
  EXPECT_EQ(tabs.ActivePage(), 1);
}

TEST(ExtTabs, HiddenTabsAreSkippedInIndexesAndWrapping) {
  TExtTabs tabs = TabsOf(5);
  tabs.Pages[1].TabVisible = false;
  // With page 1 hidden, the tabs show pages 0, 2, 3 and 4, so page 3 stands at tab index 2.
  EXPECT_EQ(tabs.PageToTabIndex(3), 2);
  EXPECT_EQ(tabs.TabToPageIndex(2), 3);
  EXPECT_EQ(tabs.PageToTabIndex(9), 9) << "out of range: unchanged";
  EXPECT_EQ(tabs.TabToPageIndex(7), 7);
  EXPECT_TRUE(tabs.GotoNextPage(true));
  EXPECT_EQ(tabs.ActivePage(), 2);
  tabs.SetActivePage(4);
  EXPECT_TRUE(tabs.GotoNextPage(true));
  EXPECT_EQ(tabs.ActivePage(), 0);
  EXPECT_TRUE(tabs.GotoNextPage(false));
  EXPECT_EQ(tabs.ActivePage(), 4);
}

TEST(ExtTabs, DroppingATabMovesTheActivePage) {
  TExtTabs tabs = TabsOf(4);
  TExtTabs other = TabsOf(4);
  tabs.DragTabs = true;
  // DropOnTab takes only a target, because the page it moves is the active one; this makes p1 the
  // page dragged.
  tabs.SetActivePage(1);
  EXPECT_FALSE(tabs.AcceptsDrop(&other, 2));
  EXPECT_FALSE(tabs.AcceptsDrop(&tabs, -1)) << "only over a tab";
  EXPECT_TRUE(tabs.AcceptsDrop(&tabs, 2));
  EXPECT_FALSE(tabs.DropOnTab(1)) << "its own place";
  EXPECT_EQ(tabs.Pages[1].Caption, "p1");
  // Taking p1 out and putting it in at 3 gives the order p0, p2, p3, p1, and the active index
  // follows it.
  EXPECT_TRUE(tabs.DropOnTab(3));
  EXPECT_EQ(tabs.Pages[3].Caption, "p1");
  EXPECT_EQ(tabs.Pages[1].Caption, "p2");
  EXPECT_EQ(tabs.ActivePage(), 3);
  EXPECT_EQ(tabs.TabImage(3), 11) << "the image follows its page";
}

// ---- Sub-tabs ----

TEST(SubTabList, RecordsOfANameStandTogether) {
  TSubTabList list;
  list.Add("A", "a1", nullptr, 0, false);
  list.Add("B", "b1", nullptr, 0, false);
  list.Add("a", "a2", nullptr, 0, false);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Items(0)->Caption, "a1");
  // Names match whatever their case, so "a" joins "A" and a2 goes in ahead of b1.
  EXPECT_EQ(list.Items(1)->Caption, "a2");
  EXPECT_EQ(list.Items(2)->Caption, "b1");
  EXPECT_EQ(list.Items(0)->TabID, 0);
  EXPECT_EQ(list.Items(1)->TabID, 0);
  EXPECT_EQ(list.Items(2)->TabID, 1);
  // Order keeps the sequence of adding, where a2 came third, though it now stands at list position
  // 1.
  EXPECT_EQ(list.Items(1)->Order, 2);
  EXPECT_EQ(list.CountForTab(0), 2);
}

class SubTabsTest : public ::testing::Test {
 protected:
  SubTabsTest() {
    control.OnChange = [this] { ++changes; };
    control.SubTabs.Add("SA100", "Main", &objects[0], 1, false);
    // The final argument marks the preferred record, so the SA100 tab opens on Employment rather
    // than on Main, which was added first.
    control.SubTabs.Add("SA100", "Employment", &objects[1], 2, true);
    control.SubTabs.Add("P60", "Certificate", &objects[2], 3, false);
  }
  TKBSubTabs control;
  int objects[3] = {};
  int changes = 0;
};

TEST_F(SubTabsTest, APreferredSecondRecordShowsItself) {
  control.RebuildTabs("p60");
  ASSERT_EQ(control.Tabs().size(), 2u);
  EXPECT_EQ(control.TabIndex(), 1);
  EXPECT_EQ(changes, 1);
  // The number is the record's place in the whole list, counted from 1, not the tab's: Employment
  // is at position 1, hence "&2".
  EXPECT_EQ(control.Tabs()[0].Caption, "&2.Employment");
  EXPECT_EQ(control.Tabs()[0].Data, &objects[1]);
  EXPECT_EQ(control.Tabs()[0].ImageIndex, 2);
  EXPECT_EQ(control.Tabs()[1].Caption, "&3.Certificate");
  // A name that matches no record falls back to the first tab.
  control.RebuildTabs("none");
  EXPECT_EQ(control.TabIndex(), 0);
  TKBSubTabs empty;
  empty.RebuildTabs("");
  EXPECT_TRUE(empty.Tabs().empty());
}

TEST_F(SubTabsTest, OneSubTabHasNoArrowAndNoMenu) {
  control.RebuildTabs("");
  EXPECT_TRUE(control.HasArrow(0));
  EXPECT_FALSE(control.HasArrow(1));
  control.PressTab(1);
  EXPECT_TRUE(control.DownKey().empty());
  control.PressTab(0);
  // The menu entries are positions in the record list, here both SA100 records.
  EXPECT_EQ(control.DownKey(), (std::vector<std::int32_t>{0, 1}));
  control.SubTabMenuClick(0);
  EXPECT_EQ(control.Tabs()[0].Caption, "&1.Main");
  // Choosing a record moves the preferred mark to it and clears it on the other record of that
  // name.
  EXPECT_TRUE(control.SubTabs.Items(0)->Preferred);
  EXPECT_FALSE(control.SubTabs.Items(1)->Preferred);
}

TEST_F(SubTabsTest, RefusedChangesChangeNothing) {
  control.RebuildTabs("");
  control.DownKey();
  control.CanChange = [] { return false; };
  // Counted only now, since RebuildTabs itself raises a change.
  const int before = changes;
  control.SubTabMenuClick(0);
  control.SelectSubTab(2);
  EXPECT_FALSE(control.SelectNextTab(true));
  EXPECT_EQ(control.Tabs()[0].Caption, "&2.Employment");
  EXPECT_EQ(control.TabIndex(), 0);
  EXPECT_EQ(changes, before);
}

TEST(SubTabs, AltCharactersSelectByListPosition) {
  TKBSubTabs control;
  int objects[20] = {};
  // Two records share each name, so 20 records make 10 tabs and a position differs from its tab
  // index.
  for (int i = 0; i < 20; ++i) control.SubTabs.Add("T" + std::to_string(i / 2), "f", &objects[i], i, false);
  control.RebuildTabs("");
  EXPECT_TRUE(control.DialogChar('j', true));
  EXPECT_EQ(control.TabIndex(), 8);  // position 17 is on tab 17 / 2
  EXPECT_EQ(control.Tabs()[8].Caption, "&J.f");
  // The key picks the record itself: tab 8 would otherwise show its first one, 16.
  EXPECT_EQ(control.Tabs()[8].Data, &objects[17]);
  EXPECT_FALSE(control.DialogChar('I', true)) << "not in the table: the usual handling";
  EXPECT_TRUE(control.DialogChar('0', true)) << "consumed without effect";
  EXPECT_EQ(control.TabIndex(), 8);
  EXPECT_FALSE(control.DialogChar('Z', true)) << "no record there";
  EXPECT_FALSE(control.DialogChar('2', false)) << "only with Alt";
  // Position 26 has no shortcut character, so the caption gets no prefix.
  EXPECT_EQ(SubTabCaption(26, "late"), "late");
}

}  // namespace
