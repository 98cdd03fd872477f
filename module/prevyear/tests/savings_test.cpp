// Savings records read from written files.
#include <gtest/gtest.h>

#include <string>

#include "module/prevyear/savings.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Checks that savings records take their lines in the right order. Each test writes a record from
// a seed, reads it with ReadBack, which also checks that the read ends on the record's last line,
// and compares chosen items with the values the seed gives. Items are numbered through the whole
// record, lists included, while ChildSeed counts only the nested records and lists, so the two
// numberings drift apart.
TEST(SavingsRecordsTest, DividendsReadFourNumbersThreeListsThenSixNumbers) {
  TaxFileWriter w;
  w.Dividends(1);
  TDividends dividends;
  ReadBack(w, dividends);
  EXPECT_EQ(NumberItem(dividends, 1), NumAt(1, 1));
  EXPECT_EQ(NumberItem(dividends, 4), NumAt(1, 4));
  ASSERT_EQ(dividends.UKDividends.Count(), 1);
  // The exact counts matter below: Items(1) needs a second scrip dividend to exist.
  ASSERT_EQ(dividends.ScripDividends.Count(), 2);
  ASSERT_EQ(dividends.OtherDividends.Count(), 1);
  const TDividend& scrip = dividends.ScripDividends.Items(1);
  // The scrip dividends are the second list, and the second entry in it is Items(1) but child 2,
  // hence ChildSeed(ChildSeed(1, 2), 2).
  const int scripSeed = ChildSeed(ChildSeed(1, 2), 2);
  EXPECT_EQ(IntegerItem(scrip, 1), IntAt(scripSeed, 1));
  EXPECT_EQ(scrip.Name, TextAt(scripSeed, 2));
  EXPECT_EQ(NumberItem(scrip, 4), NumAt(scripSeed, 4));
  EXPECT_EQ(NumberItem(*dividends.OtherDividends.Current, 3), NumAt(ChildSeed(ChildSeed(1, 3), 1), 3));
  // Items 5 to 7 are the three lists, so the numbers after them go on at 8 and end at 13.
  EXPECT_EQ(NumberItem(dividends, 8), NumAt(1, 8));
  EXPECT_EQ(NumberItem(dividends, 13), NumAt(1, 13));
}

TEST(SavingsRecordsTest, OtherSavingsReadTheirItemsThenThreeNumbersOfTheList) {
  TaxFileWriter w;
  w.OtherSavings(4);
  TOtherSavings savings;
  EXPECT_EQ(NumberItem(savings, 1), 0);
  ReadBack(w, savings);
  ASSERT_EQ(savings.Count(), 1);
  const int item = ChildSeed(4, 1);
  EXPECT_EQ(TextItem(*savings.Current, 2), TextAt(item, 2));
  EXPECT_EQ(NumberItem(*savings.Current, 5), NumAt(item, 5));
  // These three numbers stand after the items but belong to the list, so they use seed 4 itself
  // and count from 1, while the entry uses ChildSeed(4, 1).
  EXPECT_EQ(NumberItem(savings, 1), NumAt(4, 1));
  EXPECT_EQ(NumberItem(savings, 2), NumAt(4, 2));
  EXPECT_EQ(NumberItem(savings, 3), NumAt(4, 3));
}

TEST(SavingsRecordsTest, LifeInsuranceReadsItsGainListsBeforeItsNumbersAndItsISAsLast) {
  TaxFileWriter w;
  w.LifeInsurance(2);
  TLifeInsurance life;
  ReadBack(w, life);
  const int gain = ChildSeed(ChildSeed(2, 1), 1);
  const int noTax = ChildSeed(ChildSeed(2, 2), 1);
  const int isa = ChildSeed(ChildSeed(2, 3), 1);
  EXPECT_EQ(NumberItem(*life.Gains.Current, 4), NumAt(gain, 4));
  EXPECT_EQ(IntegerItem(*life.Gains.Current, 5), IntAt(gain, 5));
  EXPECT_EQ(NumberItem(*life.GainsNoTax.Current, 3), NumAt(noTax, 3));
  EXPECT_EQ(IntegerItem(*life.GainsNoTax.Current, 4), IntAt(noTax, 4));
  // The two gain lists are items 1 and 2, so the record's own numbers start at 3. The ISAs come
  // after item 6 but are only the third child.
  EXPECT_EQ(NumberItem(life, 3), NumAt(2, 3));
  EXPECT_EQ(NumberItem(life, 5), NumAt(2, 5));
  EXPECT_EQ(IntegerItem(life, 6), IntAt(2, 6));
  EXPECT_EQ(NumberItem(*life.ISAs.Current, 3), NumAt(isa, 3));
  EXPECT_EQ(TextItem(*life.ISAs.Current, 4), TextAt(isa, 4));
  EXPECT_EQ(IntegerItem(*life.ISAs.Current, 5), IntAt(isa, 5));
}

TEST(SavingsRecordsTest, DividendNamesAreCutTo255CharactersAndInterestNamesKeptWhole) {
  const std::string longName(300, 'n');
  TaxFileWriter w;
  // Set takes the seed of the record that holds the line: first list of the interest, first entry,
  // item 2, its name.
  w.Set(ChildSeed(ChildSeed(1, 1), 1), 2, longName);  // the gross interest
  w.Interest(1);
  TInterest interest;
  ReadBack(w, interest);
  EXPECT_EQ(interest.InterestGross.Current->Name, longName);
  EXPECT_EQ(interest.InterestNet.Current->Name, TextAt(ChildSeed(ChildSeed(1, 2), 1), 2));
  EXPECT_EQ(NumberItem(*interest.InterestNet.Current, 6), NumAt(ChildSeed(ChildSeed(1, 2), 1), 6));
  EXPECT_EQ(NumberItem(interest, 4), NumAt(1, 4));

  TaxFileWriter d;
  d.Set(3, 2, longName);
  d.Dividend(3);
  TDividend dividend;
  ReadBack(d, dividend);
  // Of the 300 characters written, the first 255 stay. ReadBack has also shown that the rest of
  // the line was used up and did not spill into item 3.
  EXPECT_EQ(dividend.Name, longName.substr(0, 255));
}

TEST(SavingsRecordsTest, TheSavingsRecordReadsItsSixPartsInOrder) {
  TaxFileWriter w;
  w.Savings(1);
  TSavings savings;
  ReadBack(w, savings);
  EXPECT_EQ(NumberItem(savings.SavingsBonds, 10), NumAt(ChildSeed(1, 2), 10));
  const TUnitTrusts& trusts = savings.UnitTrusts;
  // Parts are numbered in file order: the savings bonds are child 2, the unit trusts 3, the
  // dividends 4, the other savings 5 and the life insurance 6.
  const int units = ChildSeed(1, 3);
  EXPECT_EQ(trusts.DividendDistributions.Current->Title, "[Dividend Distribution From UK Authorised Unit Trust]");
  EXPECT_EQ(trusts.ForeignIncomeDividends.Current->Name, TextAt(ChildSeed(ChildSeed(units, 2), 1), 2));
  EXPECT_EQ(NumberItem(*trusts.InterestDistributions.Current, 4), NumAt(ChildSeed(ChildSeed(units, 3), 1), 4));
  EXPECT_EQ(NumberItem(trusts, 9), NumAt(units, 9));
  EXPECT_EQ(NumberItem(savings.Dividends, 13), NumAt(ChildSeed(1, 4), 13));
  EXPECT_EQ(NumberItem(savings.OtherSavings, 3), NumAt(ChildSeed(1, 5), 3));
  EXPECT_EQ(IntegerItem(*savings.LifeInsurance.ISAs.Current, 5), IntAt(ChildSeed(ChildSeed(ChildSeed(1, 6), 3), 1), 5));
}

// A class derived from one whose Clear is virtual sets its own title, also
// when it is cleared as its base.
class TOtherTitledDividend : public TDividend {
 public:
  // While the base constructor runs, a virtual call cannot reach this class, so the title has to
  // be set by clearing again here.
  TOtherTitledDividend() { TOtherTitledDividend::Clear(); }
  void Clear() override {
    // The base goes first, so that nothing it writes to Title can replace the one set below.
    TDividend::Clear();
    Title = "[Other Dividend]";
  }
};

TEST(SavingsRecordsTest, DerivedClassesClearWithTheirOwnTitles) {
  TOtherTitledDividend derived;
  IntegerItem(derived, 1) = 5;
  TDividend& dividend = derived;
  // The call goes through the base type, yet must run the override: item 1 falls from 5 to 0 by
  // the base's part and the title comes from the derived one.
  dividend.Clear();
  EXPECT_EQ(derived.Title, "[Other Dividend]");
  EXPECT_EQ(IntegerItem(derived, 1), 0);
}

}  // namespace
