// Benefit, pension, other-income and property records read from written
// files.
#include <gtest/gtest.h>

#include "module/prevyear/incomerecords.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Income records are written from a seed, read back, and compared with the values that the seed
// and item number give. Nested items use ChildSeed twice, for the list and then for the place in
// it, while a record's own items use its seed directly. The tests also cover what depends on more
// than position: numbers laid out on one line or several, the century of a two-digit year, and
// fields that reading leaves alone.
TEST(IncomeRecordsTest, OtherIncomeItemNumbersReadTheSameOnOneLineOrThree) {
  // Items 3 to 5 are written on three lines and then on one. The expected values are the same, so
  // the reader has to take numbers one by one and not line by line.
  for (const bool oneLine : {false, true}) {
    TaxFileWriter w;
    w.OtherIncomeItem(6, oneLine);
    TOtherIncomeItem item;
    // 7 differs from the tag a new item gets, so a read that reset the tag would be noticed.
    item.Tag = 7;
    ReadBack(w, item);
    EXPECT_EQ(TextItem(item, 2), TextAt(6, 2)) << oneLine;
    EXPECT_EQ(NumberItem(item, 3), NumAt(6, 3)) << oneLine;
    EXPECT_EQ(NumberItem(item, 4), NumAt(6, 4)) << oneLine;
    EXPECT_EQ(NumberItem(item, 5), NumAt(6, 5)) << oneLine;
    EXPECT_EQ(item.Tag, 7) << "reading changed the tag";
  }
  TOtherIncomeItem created;
  EXPECT_EQ(created.Tag, 0x2001);
  created.Clear();
  // The tag is 0x2001 after clearing too, not 0.
  EXPECT_EQ(created.Tag, 0x2001);
}

TEST(IncomeRecordsTest, MaintenanceDatesTakeTheirCenturyFromPivot1) {
  EXPECT_EQ(TextItem(TMaintenanceIncomeItem(), 2), "  /  /    ");
  // Only item 2 starts as the slashed blank; item 3 starts as an empty string.
  EXPECT_EQ(TextItem(TMaintenanceIncomeItem(), 3), "");
  struct Case {
    const char* line;
    const char* date;
  };
  // With pivot 1 only the year 00 falls in the 2000s. 01 equals the pivot and already gives 1901,
  // so the pivot itself belongs to the 1900s.
  for (const Case& c : {Case{"06/04/01", "06/04/1901"}, Case{"", "  /  /    "}, Case{"06/04/00", "06/04/2000"}}) {
    TaxFileWriter w;
    w.Set(2, 2, c.line);
    w.MaintenanceIncomeItem(2);
    TMaintenanceIncomeItem item;
    ReadBack(w, item);
    EXPECT_EQ(TextItem(item, 2), c.date) << c.line;
    // Item 3 was not replaced by Set, so it shows that the changed or empty date line before it
    // didn't shift the items that follow.
    EXPECT_EQ(TextItem(item, 3), DateAt(2, 3));
    EXPECT_EQ(IntegerItem(item, 7), IntAt(2, 7));
  }
}

TEST(IncomeRecordsTest, APensionListOfTwoGivesTwoItemsTheFirstCurrent) {
  TaxFileWriter w;
  w.Pensions(1, 2);
  TPensions pensions;
  ReadBack(w, pensions);
  EXPECT_EQ(NumberItem(pensions, 8), NumAt(1, 8));
  // The loop indexes both items, so the test stops here if the count is wrong.
  ASSERT_EQ(pensions.CurrentPensions.Count(), 2);
  EXPECT_EQ(pensions.CurrentPensions.Current, &pensions.CurrentPensions.Items(0));
  for (int i = 0; i < 2; ++i) {
    const TCurrentPension& pension = pensions.CurrentPensions.Items(i);
    // For i = 1 this is ChildSeed(ChildSeed(1, 1), 2), the second pension of list 1.
    const int seed = ChildSeed(ChildSeed(1, 1), i + 1);
    EXPECT_EQ(pension.Name, TextAt(seed, 2));
    EXPECT_EQ(TextItem(pension, 3), TextAt(seed, 3));
    EXPECT_EQ(IntegerItem(pension, 4), IntAt(seed, 4));
    EXPECT_EQ(NumberItem(pension, 8), NumAt(seed, 8));
  }
}

TEST(IncomeRecordsTest, OtherIncomeReadsItsListsNotesAndLoss) {
  TaxFileWriter w;
  w.OtherIncome(1);
  TOtherIncome other;
  ReadBack(w, other);
  // Trusts are list 1, estates list 2, other income items list 3 and maintenance items list 4.
  // Each holds one item here, hence the final 1.
  const int trust = ChildSeed(ChildSeed(1, 1), 1);
  const int estate = ChildSeed(ChildSeed(1, 2), 1);
  EXPECT_EQ(NumberItem(*other.Trusts.Current, 5), NumAt(trust, 5));
  EXPECT_EQ(IntegerItem(*other.Trusts.Current, 6), IntAt(trust, 6));
  EXPECT_EQ(TextItem(*other.Estates.Current, 3), TextAt(estate, 3));
  EXPECT_EQ(IntegerItem(*other.Estates.Current, 8), IntAt(estate, 8));
  // These figures belong to the record itself and lie among its lists, so they use seed 1 without
  // any step down.
  EXPECT_EQ(NumberItem(other, 4), NumAt(1, 4));
  EXPECT_EQ(Lines(NotesItem(other, 5)), NotesAt(1, 5));
  EXPECT_EQ(NumberItem(other, 15), NumAt(1, 15));
  EXPECT_EQ(NumberItem(*other.OtherIncomeItems.Current, 5), NumAt(ChildSeed(ChildSeed(1, 3), 1), 5));
  EXPECT_EQ(NumberItem(other, 18), NumAt(1, 18));
  // The named field is item 19, right after the number checked as item 18.
  EXPECT_EQ(other.LossToCarryForward, NumAt(1, 19));
  EXPECT_EQ(IntegerItem(*other.MaintenanceIncomeItems.Current, 7), IntAt(ChildSeed(ChildSeed(1, 4), 1), 7));
}

TEST(IncomeRecordsTest, BenefitsAndPropertyReadEveryItem) {
  TaxFileWriter w;
  w.Benefits(1);
  TBenefits benefits;
  ReadBack(w, benefits);
  EXPECT_EQ(TextItem(benefits, 1), TextAt(1, 1));
  EXPECT_EQ(NumberItem(benefits, 10), NumAt(1, 10));

  TaxFileWriter p;
  // The property gets its own writer and seed, so neither record's lines can make up for an error
  // in the other.
  p.Property(2);
  TProperty property;
  ReadBack(p, property);
  EXPECT_EQ(IntegerItem(property, 5), IntAt(2, 5));
  // Some items are plain fields and others are reached by number, but both count in one sequence:
  // this field is item 19 and the next check is item 20.
  EXPECT_EQ(property.HolidayLetsExpenses, NumAt(2, 19));
  EXPECT_EQ(IntegerItem(property, 20), IntAt(2, 20));
  EXPECT_EQ(NumberItem(property, 24), NumAt(2, 24));
  EXPECT_EQ(property.LossBroughtForward, NumAt(2, 35));
  EXPECT_EQ(property.ReversePremiums, NumAt(2, 40));
  // This item is an integer, while item 40 just before it is a floating-point number, so the two
  // are compared by different helpers.
  EXPECT_EQ(property.LossAlsoWithheld, IntAt(2, 41));
  EXPECT_EQ(IntegerItem(property, 42), IntAt(2, 42));
}

}  // namespace
