/*
 * Exercises the drop-down list and the up-down that can be attached to a field. The placement
 * tests call free functions on metrics and screen rectangles, while the list tests drive a real
 * field through opening, selecting, closing and deleting. In the up-down tests values travel both
 * ways: a step writes text into the field, and a change in the field moves the position.
 */
#include <gtest/gtest.h>

#include "app/lib/entry/dropdownplace.h"
#include "app/lib/entry/testing/entrytesting.h"
#include "app/lib/entry/updown.h"
#include "base/language.h"
#include "base/localefmt.h"
#include "base/measure.h"

namespace {

TEST(DropDownPlace, RowsFollowTheItemsWithinTheCount) {
  struct RowCase {
    std::int32_t items;
    std::int32_t rows;
  };
  // Twenty items are cut to the eight rows the metrics allow by default, and an empty list still
  // gets one row, so its height is 15 + 4 and not just the 4 of the frame.
  for (const RowCase c : {RowCase{20, 8}, RowCase{1, 1}, RowCase{0, 1}}) {
    TDropDownMetrics metrics;
    metrics.itemCount = c.items;
    metrics.itemHeight = 15;
    EXPECT_EQ(DropDownRows(metrics), c.rows) << c.items;
    EXPECT_EQ(DropDownHeight(metrics), c.rows * 15 + 4);
  }
  TDropDownMetrics sized;
  sized.itemCount = 20;
  sized.autoSize = true;
  sized.widestItem = 100;
  EXPECT_EQ(DropDownWidth(sized), 100 + 16 + 5);  // room for the scroll bar
  sized.autoSize = false;
  sized.controlWidth = 130;
  EXPECT_EQ(DropDownWidth(sized), 130);
}

TEST(DropDownPlace, StaysInsideTheWorkArea) {
  const TScreenRect work{0, 0, 800, 600};
  const TScreenRect low{100, 570, 230, 595};
  // Below the field the list would end at 594 + 124 = 718, past 600, so its bottom is set on the
  // field's top at 570.
  const TScreenRect above = PlaceDropDown(low, 100, 594, 130, 124, work);
  EXPECT_EQ(above.bottom, 570);
  EXPECT_EQ(above.top, 570 - 124);
  const TScreenRect right{750, 100, 800, 125};
  // 750 + 130 = 880 runs over the right edge, so the list slides left until it ends at 800. Its
  // top stays at 124, since 124 + 124 = 248 fits.
  const TScreenRect shifted = PlaceDropDown(right, 750, 124, 130, 124, work);
  EXPECT_EQ(shifted.right, 800);
  EXPECT_EQ(shifted.top, 124);
}

class ListTest : public EntryTest {
 protected:
  ListTest() {
    NewComponent<TKBController>(form);
    field = NewComponent<TKBEdit>(form);
    TStringList items;
    for (const char* item : {"Pear", "Apple", "Mango"}) items.Add(item);
    field->SetItems(items);
    field->SetStyle(csDropDown);
    field->CreateWnd();
  }
  TKBForm form;
  TKBEdit* field = nullptr;
};

TEST_F(ListTest, SortedListGivesTheSortedItem) {
  field->SetItemSort(true);
  field->DropDown();
  ASSERT_TRUE(field->DroppedDown());
  EXPECT_EQ(field->ListItems().Strings(0), "Apple");
  EXPECT_EQ(field->Items().Strings(0), "Pear");  // Items keep their order
  // List rows and item indexes differ once the list is sorted: row 0 is "Apple", which is index 1
  // in Items. Accepting has to map the row back, hence the ItemIndex of 1 below.
  field->ListSelect(0);
  field->CloseUp(true, false);
  EXPECT_EQ(field->GetRawText(), "Apple");
  EXPECT_EQ(field->ItemIndex(), 1);
}

TEST_F(ListTest, ClosingWithoutAcceptingKeepsTheText) {
  // The text is set before opening because the list takes its first selection from it: "Mango" is
  // row 2. Selecting row 0 afterwards moves only the selection, and the refused close leaves the
  // text alone.
  field->SetText("Mango");
  field->DropDown();
  EXPECT_EQ(field->ListSelection(), 2);
  field->ListSelect(0);
  field->CloseUp(false, true);
  EXPECT_EQ(field->GetRawText(), "Mango");
  EXPECT_FALSE(field->DroppedDown());
}

TEST_F(ListTest, EscapeEmptiesAnInvalidField) {
  field->SetStyle(csDropDownList);
  field->SetRawText("kiwi");
  field->DropDown();
  // The result tells whether the key was used up by an open list. With the list closed the second
  // call returns false.
  EXPECT_TRUE(field->EscapeOnList());
  EXPECT_EQ(field->GetRawText(), "");
  EXPECT_FALSE(field->DroppedDown());
  EXPECT_FALSE(field->EscapeOnList());
}

TEST_F(ListTest, DeletingTheSelectedItem) {
  field->DropDown();
  field->ListSelect(2);
  field->DoCommand(cmd::kDeleteListItem);
  EXPECT_EQ(field->Items().Count(), 2);
  // Row 2 was the last, so the selection falls back to the new last row. That lets the two
  // deletions that follow work without selecting again.
  EXPECT_EQ(field->ListSelection(), 1);
  field->DoCommand(cmd::kDeleteListItem);
  field->DoCommand(cmd::kDeleteListItem);
  EXPECT_FALSE(field->DroppedDown());  // closed when it became empty
  EXPECT_EQ(field->Items().Count(), 0);
}

TEST_F(EntryTest, UpDownOnACentimetreField) {
  // The expected "cm" text depends on this setting, so the test stops here if it doesn't hold.
  ASSERT_TRUE(MeasureIsMetric());
  edit.SetInputType(itMeasure);
  edit.SetRangeLow(0);
  edit.SetRangeHigh(2000);
  TKBUpDown upDown;
  upDown.SetEdit(&edit);
  EXPECT_EQ(upDown.Min(), 0);
  EXPECT_EQ(upDown.Max(), 2000);
  EXPECT_EQ(upDown.Increment(), 10);
  EXPECT_EQ(edit.UpDown(), &upDown);
  EXPECT_TRUE(edit.HasOption(eoNoSelectOnSetText));
  upDown.SetPosition(140);
  // One step adds the increment of 10: 140 becomes 150, shown as 1.5 cm, so 100 units make a
  // centimetre.
  upDown.Step(1);
  EXPECT_EQ(edit.GetRawText(), "1.5 cm");
  upDown.SetPosition(1995);
  upDown.Step(1);
  EXPECT_EQ(upDown.Position(), 2000);  // held at the top
  edit.SetMeasure(300);
  EXPECT_EQ(upDown.Position(), 300);  // follows the field
  // With both bounds at 0 the field counts as having no range, and the up-down falls back to 1000.
  // The change arrives without another SetEdit.
  edit.SetRangeHigh(0);
  EXPECT_EQ(upDown.Max(), 1000);  // no range
}

TEST_F(EntryTest, UpDownOnANumberFieldFollowsPlainNumbers) {
  edit.SetInputType(itNumber);
  edit.SetRangeLow(-5.7);
  edit.SetRangeHigh(9.9);
  TKBUpDown upDown;
  upDown.SetEdit(&edit);
  // Fractional bounds lose their fraction towards zero: -5.7 gives -5, not -6, and 9.9 gives 9.
  EXPECT_EQ(upDown.Min(), -5);
  EXPECT_EQ(upDown.Max(), 9);
  edit.SetText("7");
  edit.Change();  // as after a typed change
  EXPECT_EQ(upDown.Position(), 7);
  edit.SetText("7.5");
  edit.Change();
  EXPECT_EQ(upDown.Position(), 7);  // not a plain whole number: kept
  upDown.Step(-1);
  EXPECT_EQ(edit.GetRawText(), "6");
}

// The text an up-down hands its field groups thousands with the user's
// separator unless Thousands is off; grouped text is read back.
TEST_F(EntryTest, UpDownGroupsThousandsUnlessTold) {
  SetUserLocaleFormats(LocaleFormatsFor(kLocaleEnglishUK));
  TKBUpDown upDown;
  upDown.SetEdit(&edit);
  // Steps are held at the maximum, so it is raised well above the five-digit numbers used here.
  upDown.SetMax(100000);
  upDown.SetPosition(12344);
  upDown.Step(1);
  EXPECT_EQ(edit.GetRawText(), "12,345");
  upDown.SetThousands(false);
  upDown.Step(1);
  EXPECT_EQ(edit.GetRawText(), "12346");

  edit.SetInputType(itNumber);
  upDown.SetThousands(true);
  edit.SetText("2,500");
  edit.Change();
  EXPECT_EQ(upDown.Position(), 2500);
}

}  // namespace
