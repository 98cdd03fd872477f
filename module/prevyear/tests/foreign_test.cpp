// Foreign records read from written files.
#include <gtest/gtest.h>

#include <string>

#include "module/prevyear/foreign.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "platform/exception.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// The seed of the single item of list `item` of foreign record 1.
int ItemSeed(int item) { return ChildSeed(ChildSeed(1, item), 1); }

// Lists 1 to 3 and 5 to 9 of the record hold one item each, so Current is that item and ItemSeed
// gives its seed; for the properties this is ChildSeed(ChildSeed(1, 3), 1). The order of reading
// decides which line reaches which item, and a list read out of turn would show values of another
// seed.
TEST(ForeignRecordsTest, TheForeignRecordReadsItsItemsInFileOrder) {
  TaxFileWriter w;
  w.Foreign(1);
  TForeign foreign;
  ReadBack(w, foreign);
  EXPECT_EQ(NumberItem(*foreign.ForeignSavings.Current, 9), NumAt(ItemSeed(1), 9));
  EXPECT_EQ(IntegerItem(*foreign.RemittanceDividends.Current, 7), IntAt(ItemSeed(2), 7));
  EXPECT_EQ(NumberItem(*foreign.RemittanceDividends.Current, 8), NumAt(ItemSeed(2), 8));
  EXPECT_EQ(IntegerItem(*foreign.Properties.Current, 27), IntAt(ItemSeed(3), 27));
  const TForeignOtherIncome& other = foreign.ForeignOtherIncome;
  // Child 4 is a single record and not a list, so one step is enough here. Its own lists then add
  // two more steps, as for the pension: list 1, item 1.
  const int otherSeed = ChildSeed(1, 4);
  EXPECT_EQ(TextItem(*other.ForeignPensions.Current, 2), TextAt(ChildSeed(ChildSeed(otherSeed, 1), 1), 2));
  EXPECT_EQ(other.SocialSecurityBenefits.Current->Title, "[Foreign Social Security Benefit]");
  EXPECT_EQ(IntegerItem(*other.ForeignLifeInsurance.Current, 5), IntAt(ChildSeed(ChildSeed(otherSeed, 3), 1), 5));
  EXPECT_EQ(IntegerItem(*other.TrustCompanies.Current, 8), IntAt(ChildSeed(ChildSeed(otherSeed, 4), 1), 8));
  EXPECT_EQ(NumberItem(other, 5), NumAt(otherSeed, 5));
  EXPECT_EQ(IntegerItem(other, 6), IntAt(otherSeed, 6));
  EXPECT_EQ(IntegerItem(*foreign.ForeignTaxCredits.Current, 6), IntAt(ItemSeed(5), 6));
  EXPECT_EQ(TextItem(*foreign.ForeignTaxCreditsOnGains.Current, 5), TextAt(ItemSeed(6), 5));
  EXPECT_EQ(NumberItem(*foreign.ForeignTaxCreditsOnGains.Current, 8), NumAt(ItemSeed(6), 8));
  EXPECT_EQ(IntegerItem(*foreign.TrustIncome.Current, 1), IntAt(ItemSeed(7), 1));
  EXPECT_EQ(IntegerItem(*foreign.TrustOtherIncome.Current, 1), IntAt(ItemSeed(8), 1));
  EXPECT_EQ(IntegerItem(*foreign.ForeignDividends.Current, 1), IntAt(ItemSeed(9), 1));
  // Items 10 and 11 belong to the foreign record itself, so they are checked against seed 1
  // directly.
  EXPECT_EQ(Lines(NotesItem(foreign, 10)), NotesAt(1, 10));
  EXPECT_EQ(Lines(NotesItem(foreign, 11)), NotesAt(1, 11));
}

TEST(ForeignRecordsTest, AFileWrittenInDeclarationOrderGoesOutOfStep) {
  TaxFileWriter w;
  w.ForeignInDeclarationOrder(1);
  // The sentinel goes straight after the record, so a reader that took exactly the record's lines
  // finds it as its next integer.
  w.Line(std::to_string(kSentinel));
  TTaxFileReader F(w.Bytes());
  TForeign foreign;
  bool inStep = true;
  // Being out of step can show in two ways: the read throws, or it ends with the wrong values.
  // Either one clears this flag, and the test passes only if it is cleared.
  try {
    foreign.Read(F, kVersion);
    // The order of the conditions matters: the null test on Current has to come before the line
    // that dereferences it. The sentinel is read first, and a throw from that read is handled like
    // one from the record.
    inStep = ReadInteger(F) == kSentinel && foreign.Properties.Current != nullptr &&
             IntegerItem(*foreign.Properties.Current, 1) == IntAt(ItemSeed(3), 1);
  } catch (const Exception&) {
    // Only the platform's Exception counts as being out of step; an exception of another type is
    // not caught here.
    inStep = false;
  }
  EXPECT_FALSE(inStep);
}

TEST(ForeignRecordsTest, IntegersThatDefaultToOneHoldTheFileValueOnceRead) {
  TForeignSaving saving;
  // A record never read already holds 1 in these items, not 0. The item number differs by type: 8,
  // 7, 10, 6 and 7.
  EXPECT_EQ(IntegerItem(saving, 8), 1);
  EXPECT_EQ(saving.Title, "[Foreign Saving]");
  EXPECT_EQ(IntegerItem(TForeignRemittanceDividend(), 7), 1);
  EXPECT_EQ(IntegerItem(TForeignProperty(), 10), 1);
  EXPECT_EQ(IntegerItem(TForeignTaxCredit(), 6), 1);
  EXPECT_EQ(IntegerItem(TForeignTaxCreditCG(), 7), 1);

  TaxFileWriter w;
  w.ForeignIncome(5, "[Foreign Saving]");
  // The same object that was checked for its default is read into, so the file's value has to
  // replace the 1.
  ReadBack(w, saving);
  EXPECT_EQ(IntegerItem(saving, 8), IntAt(5, 8));
  // Clearing brings back the default 1, neither keeping the file's value nor falling to 0.
  saving.Clear();
  EXPECT_EQ(IntegerItem(saving, 8), 1);
}

TEST(ForeignRecordsTest, AForeignPropertyReadsTwentySevenItems) {
  // Five hundred characters have to come back uncut.
  const std::string longText(500, 'p');
  TaxFileWriter w;
  // Set replaces only item 26 of seed 3, and the other items keep their generated values.
  w.Set(3, 26, longText);
  w.ForeignProperty(3);
  TForeignProperty property;
  ReadBack(w, property);
  EXPECT_EQ(TextItem(property, 3), TextAt(3, 3));
  EXPECT_EQ(Lines(NotesItem(property, 4)), NotesAt(3, 4));
  EXPECT_EQ(IntegerItem(property, 5), IntAt(3, 5));
  EXPECT_EQ(IntegerItem(property, 10), IntAt(3, 10));
  EXPECT_EQ(IntegerItem(property, 11), IntAt(3, 11));
  EXPECT_EQ(NumberItem(property, 23), NumAt(3, 23));
  EXPECT_EQ(IntegerItem(property, 24), IntAt(3, 24));
  EXPECT_EQ(NumberItem(property, 25), NumAt(3, 25));
  EXPECT_EQ(TextItem(property, 26), longText);
  // Item 27 follows the long text, so it also shows that the long line was consumed as a single
  // line.
  EXPECT_EQ(IntegerItem(property, 27), IntAt(3, 27));
}

}  // namespace
