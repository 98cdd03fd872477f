// The allowance records: their defaults, dates and codes, and the frame
// record's Clear.
#include <gtest/gtest.h>

#include <string>

#include "module/prevyear/allowances.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Checks the allowance records by writing them with TaxFileWriter, reading them back through
// ReadBack and comparing items with the values their seeds give. ChildSeed(seed, n) leads from a
// record to its nth child; a list is itself a child, and its entries count from 1. Texts fixed
// with Set go in before the writer method that emits the record. Two tests need no file: they look
// at fresh records and at what Clear does to changed ones.
TEST(AllowancesTest, DefaultsThatAreNotEmptyHoldAfterCreateAndClear) {
  TTaxCreditsAll credits;
  EXPECT_EQ(IntegerItem(credits, 3), 1);
  EXPECT_EQ(IntegerItem(credits, 4), 1);
  EXPECT_EQ(IntegerItem(credits, 5), 1);
  EXPECT_EQ(IntegerItem(credits, 7), 0);

  TAdditionalAll additional;
  // 7 differs from the default of 100, so the check below fails unless Clear puts the default
  // back; plain zeroing would give 0.
  IntegerItem(additional, 6) = 7;
  additional.Clear();
  EXPECT_EQ(IntegerItem(additional, 6), 100);

  TMarriedAll married;
  IntegerItem(married, 5) = IntegerItem(married, 17) = IntegerItem(married, 6) = 9;
  married.Clear();
  EXPECT_EQ(IntegerItem(married, 5), 1);
  EXPECT_EQ(IntegerItem(married, 17), 1);
  EXPECT_EQ(IntegerItem(married, 6), 0);

  TBlindAll blind;
  EXPECT_EQ(IntegerItem(blind, 6), 1);
  EXPECT_EQ(IntegerItem(blind, 4), 0);
}

TEST(AllowancesTest, TheAllowancesRecordReadsItsSevenRecordsInOrderThenItsIntegers) {
  TaxFileWriter w;
  w.Allowances(1);
  TAllowances allowances;
  ReadBack(w, allowances);
  const TMarriedAll& married = allowances.MarriedAllowance;
  EXPECT_EQ(TextItem(married, 1), DateAt(ChildSeed(1, 1), 1));
  EXPECT_EQ(IntegerItem(married, 5), IntAt(ChildSeed(1, 1), 5));
  EXPECT_EQ(TextItem(married, 16), TextAt(ChildSeed(1, 1), 16));
  EXPECT_EQ(IntegerItem(married, 17), IntAt(ChildSeed(1, 1), 17));
  EXPECT_EQ(TextItem(married, 19), DateAt(ChildSeed(1, 1), 19));
  EXPECT_EQ(Lines(NotesItem(allowances.TransitionalAllowance, 2)), NotesAt(ChildSeed(1, 2), 2));
  EXPECT_EQ(IntegerItem(allowances.BlindAllowance, 6), IntAt(ChildSeed(1, 3), 6));
  EXPECT_EQ(IntegerItem(allowances.AgeAllowance, 4), IntAt(ChildSeed(1, 4), 4));
  EXPECT_EQ(IntegerItem(allowances.AdditionalAllowance, 6), IntAt(ChildSeed(1, 5), 6));
  EXPECT_EQ(IntegerItem(allowances.AdditionalAllowance, 11), IntAt(ChildSeed(1, 5), 11));
  EXPECT_EQ(IntegerItem(allowances.WidowsAllowance, 2), IntAt(ChildSeed(1, 6), 2));
  const int credits = ChildSeed(1, 7);
  const TTaxCreditsAll& taxCredits = allowances.TaxCredits;
  // Seeds nest as the records do: the tax credits are child 7 of the allowances, their children
  // list is child 1 of that, and its first entry is child 1 of the list.
  EXPECT_EQ(IntegerItem(*taxCredits.Children.Current, 5), IntAt(ChildSeed(ChildSeed(credits, 1), 1), 5));
  EXPECT_EQ(TextItem(taxCredits.WorkingFamily, 15), DateAt(ChildSeed(credits, 2), 15));
  EXPECT_EQ(IntegerItem(taxCredits, 3), IntAt(credits, 3));
  EXPECT_EQ(taxCredits.ChildDateOfBirth, DateAt(credits, 8));
  EXPECT_EQ(taxCredits.PartnerSurname, TextAt(credits, 16));
  EXPECT_EQ(NumberItem(taxCredits, 28), NumAt(credits, 28));
  EXPECT_EQ(IntegerItem(allowances, 8), IntAt(1, 8));
  EXPECT_EQ(IntegerItem(allowances, 10), IntAt(1, 10));
}

TEST(AllowancesTest, ChildDatesTakePivot20AndThePartnersNumberLosesBlanksAndHyphens) {
  TaxFileWriter w;
  const int children = ChildSeed(1, 1);
  // The children list is child 1 of tax credits seed 1. With pivot 20, year 01 lies below it and
  // gives 2001, while 99 gives 1999.
  w.Set(ChildSeed(children, 1), 2, "01/09/99");
  w.Set(ChildSeed(children, 2), 2, "01/09/01");
  w.Set(1, 8, "01/09/01");  // the tax credits' own child date: pivot 1
  w.Set(1, 17, "AB 12-34-56 C");
  w.TaxCredits(1, 2);
  TTaxCreditsAll credits;
  ReadBack(w, credits);
  ASSERT_EQ(credits.Children.Count(), 2);
  EXPECT_EQ(TextItem(credits.Children.Items(0), 2), "01/09/1999");
  EXPECT_EQ(TextItem(credits.Children.Items(1), 2), "01/09/2001");
  EXPECT_EQ(credits.ChildDateOfBirth, "01/09/1901");
  EXPECT_EQ(credits.PartnerNINumber, "AB123456C");
}

TEST(AllowancesTest, AChildKeepsItsWholeTitleLine) {
  const std::string longTitle = "[Tax Credit Child]" + std::string(300, '-');
  TaxFileWriter w;
  // Six lines: the title, then items 1 to 5. Item 5 reading 3 shows that the 318-character title
  // was taken as one line and did not spill into the items.
  w.Line(longTitle).Line("Anna").Line("01/09/99").Line("1").Line("2").Line("3");
  TTaxCreditChild child;
  ReadBack(w, child);
  EXPECT_EQ(child.Title, longTitle);
  EXPECT_EQ(IntegerItem(child, 5), 3);
}

TEST(AllowancesTest, TheFrameRecordsClearTouchesOnlyItsOwnValues) {
  TAllowances allowances;
  IntegerItem(allowances, 8) = 5;
  allowances.Title = "read";
  TextItem(allowances.MarriedAllowance, 2) = "kept";
  // The default of this item is 1, so a 0 that survives shows that Clear did not reach the nested
  // record.
  IntegerItem(allowances.TaxCredits, 3) = 0;
  allowances.Clear();
  EXPECT_EQ(IntegerItem(allowances, 8), 0);
  EXPECT_EQ(allowances.Title, "[Allowances]");
  EXPECT_EQ(TextItem(allowances.MarriedAllowance, 2), "kept");
  EXPECT_EQ(IntegerItem(allowances.TaxCredits, 3), 0);
}

}  // namespace
