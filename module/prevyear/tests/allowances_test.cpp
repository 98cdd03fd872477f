// The allowance records: their defaults, dates and codes, and the frame
// record's Clear.
#include <gtest/gtest.h>

#include <string>

#include "module/prevyear/allowances.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

TEST(AllowancesTest, DefaultsThatAreNotEmptyHoldAfterCreateAndClear) {
  TTaxCreditsAll credits;
  EXPECT_EQ(credits.Value3, 1);
  EXPECT_EQ(credits.Value4, 1);
  EXPECT_EQ(credits.Value5, 1);
  EXPECT_EQ(credits.Value7, 0);

  TAdditionalAll additional;
  additional.Value6 = 7;
  additional.Clear();
  EXPECT_EQ(additional.Value6, 100);

  TMarriedAll married;
  married.Value5 = married.Value17 = married.Value6 = 9;
  married.Clear();
  EXPECT_EQ(married.Value5, 1);
  EXPECT_EQ(married.Value17, 1);
  EXPECT_EQ(married.Value6, 0);

  TBlindAll blind;
  EXPECT_EQ(blind.Value6, 1);
  EXPECT_EQ(blind.Value4, 0);
}

TEST(AllowancesTest, TheAllowancesRecordReadsItsSevenRecordsInOrderThenItsIntegers) {
  TaxFileWriter w;
  w.Allowances(1);
  TAllowances allowances;
  ReadBack(w, allowances);
  const TMarriedAll& married = allowances.MarriedAllowance;
  EXPECT_EQ(married.Value1, DateAt(ChildSeed(1, 1), 1));
  EXPECT_EQ(married.Value5, IntAt(ChildSeed(1, 1), 5));
  EXPECT_EQ(married.Value16, TextAt(ChildSeed(1, 1), 16));
  EXPECT_EQ(married.Value17, IntAt(ChildSeed(1, 1), 17));
  EXPECT_EQ(married.Value19, DateAt(ChildSeed(1, 1), 19));
  EXPECT_EQ(Lines(allowances.TransitionalAllowance.Value2), NotesAt(ChildSeed(1, 2), 2));
  EXPECT_EQ(allowances.BlindAllowance.Value6, IntAt(ChildSeed(1, 3), 6));
  EXPECT_EQ(allowances.AgeAllowance.Value4, IntAt(ChildSeed(1, 4), 4));
  EXPECT_EQ(allowances.AdditionalAllowance.Value6, IntAt(ChildSeed(1, 5), 6));
  EXPECT_EQ(allowances.AdditionalAllowance.Value11, IntAt(ChildSeed(1, 5), 11));
  EXPECT_EQ(allowances.WidowsAllowance.Value2, IntAt(ChildSeed(1, 6), 2));
  const int credits = ChildSeed(1, 7);
  const TTaxCreditsAll& taxCredits = allowances.TaxCredits;
  EXPECT_EQ(taxCredits.Children.Current->Value5, IntAt(ChildSeed(ChildSeed(credits, 1), 1), 5));
  EXPECT_EQ(taxCredits.WorkingFamily.Value15, DateAt(ChildSeed(credits, 2), 15));
  EXPECT_EQ(taxCredits.Value3, IntAt(credits, 3));
  EXPECT_EQ(taxCredits.ChildDateOfBirth, DateAt(credits, 8));
  EXPECT_EQ(taxCredits.PartnerSurname, TextAt(credits, 16));
  EXPECT_EQ(taxCredits.Value28, NumAt(credits, 28));
  EXPECT_EQ(allowances.Value8, IntAt(1, 8));
  EXPECT_EQ(allowances.Value10, IntAt(1, 10));
}

TEST(AllowancesTest, ChildDatesTakePivot20AndThePartnersNumberLosesBlanksAndHyphens) {
  TaxFileWriter w;
  const int children = ChildSeed(1, 1);
  w.Set(ChildSeed(children, 1), 2, "01/09/99");
  w.Set(ChildSeed(children, 2), 2, "01/09/01");
  w.Set(1, 8, "01/09/01");  // the tax credits' own child date: pivot 1
  w.Set(1, 17, "AB 12-34-56 C");
  w.TaxCredits(1, 2);
  TTaxCreditsAll credits;
  ReadBack(w, credits);
  ASSERT_EQ(credits.Children.Count(), 2);
  EXPECT_EQ(credits.Children.Items(0).Value2, "01/09/1999");
  EXPECT_EQ(credits.Children.Items(1).Value2, "01/09/2001");
  EXPECT_EQ(credits.ChildDateOfBirth, "01/09/1901");
  EXPECT_EQ(credits.PartnerNINumber, "AB123456C");
}

TEST(AllowancesTest, AChildKeepsItsWholeTitleLine) {
  const std::string longTitle = "[Tax Credit Child]" + std::string(300, '-');
  TaxFileWriter w;
  w.Line(longTitle).Line("Anna").Line("01/09/99").Line("1").Line("2").Line("3");
  TTaxCreditChild child;
  ReadBack(w, child);
  EXPECT_EQ(child.Title, longTitle);
  EXPECT_EQ(child.Value5, 3);
}

TEST(AllowancesTest, TheFrameRecordsClearTouchesOnlyItsOwnValues) {
  TAllowances allowances;
  allowances.Value8 = 5;
  allowances.Title = "read";
  allowances.MarriedAllowance.Value2 = "kept";
  allowances.TaxCredits.Value3 = 0;
  allowances.Clear();
  EXPECT_EQ(allowances.Value8, 0);
  EXPECT_EQ(allowances.Title, "[Allowances]");
  EXPECT_EQ(allowances.MarriedAllowance.Value2, "kept");
  EXPECT_EQ(allowances.TaxCredits.Value3, 0);
}

}  // namespace
