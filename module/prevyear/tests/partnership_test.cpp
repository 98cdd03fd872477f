// The partnership statement's records: the statement item, the partner
// records in both shapes, and the savings classes with partnership titles.
#include <gtest/gtest.h>

#include <string>

#include "module/prevyear/partnership.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Checks what partnership records hold when made, cleared and read. A TaxFileWriter lays down a
// record's lines from a seed, a reader fills the record from them, and the results are compared
// with TextAt, NumAt, IntAt, DateAt or NotesAt for the same seed and item number. Nested records
// and list items take seeds built with ChildSeed, so each expectation follows the layout of the
// record. A sentinel line after the record shows whether the read stopped on its last line.
TEST(PartnershipTest, AStatementItemsFirstLineHoldsZeroWhenClearedOrReadEmpty) {
  TStatementItem cleared;
  EXPECT_EQ(TextItem(cleared, 1), "0");

  TaxFileWriter w;
  w.Set(1, 1, "");
  w.StatementItem(1);
  TStatementItem item;
  ReadBack(w, item);
  EXPECT_EQ(TextItem(item, 1), "0");
  // Items 2, 6 and 11 come after the empty line, so they match only if that line was still used up
  // as item 1.
  EXPECT_EQ(NumberItem(item, 2), NumAt(1, 2));
  EXPECT_EQ(IntegerItem(item, 6), IntAt(1, 6));
  EXPECT_EQ(NumberItem(item, 11), NumAt(1, 11));
}

TEST(PartnershipTest, APartnerReadsItsLaterItemsOnlyWhenThePartnerRecordsAreFull) {
  for (const bool shortRecords : {false, true}) {
    TaxFileWriter w;
    w.StatementPartner(1, shortRecords, 2);
    w.Line(std::to_string(kSentinel));
    TTaxFileReader F(w.Bytes());
    // ReadBack makes its own reader and leaves no place to set these two marks, so this test
    // writes its own sentinel and sets them before Read.
    F.PartnershipStatementPresent = true;
    F.ShortPartnerRecords = shortRecords;
    TPartner partner;
    partner.Read(F, kVersion);
    EXPECT_EQ(ReadInteger(F), kSentinel) << shortRecords;
    EXPECT_EQ(Lines(NotesItem(partner, 3)), NotesAt(1, 3));
    EXPECT_EQ(TextItem(partner, 8), DateAt(1, 8));
    ASSERT_EQ(partner.StatementItems.Count(), 2);
    // Items counts from 0 and ChildSeed from 1: Items(1) is the second statement item, seed
    // ChildSeed(list, 2), where the list is the partner's first child.
    EXPECT_EQ(TextItem(partner.StatementItems.Items(1), 1), TextAt(ChildSeed(ChildSeed(1, 1), 2), 1));
    // A short record has no lines for items 10, 27 and 31, so they keep 0 or an empty text;
    // reading them anyway would run past the sentinel.
    EXPECT_EQ(NumberItem(partner, 10), shortRecords ? 0 : NumAt(1, 10));
    EXPECT_EQ(TextItem(partner, 27), shortRecords ? "" : DateAt(1, 27));
    EXPECT_EQ(NumberItem(partner, 31), shortRecords ? 0 : NumAt(1, 31));
  }
}

TEST(PartnershipTest, DerivedItemsCarryThePartnershipTitleWhenMadeAndTheFilesTitleWhenRead) {
  TPDividends dividends;
  EXPECT_EQ(dividends.Dividends1.Current->Title, "[Partnership Dividend]");
  TPInterest interest;
  EXPECT_EQ(interest.InterestGross2.Current->Title, "[Partnership Interest Paid Gross]");
  EXPECT_EQ(interest.InterestNet.Current->Title, "[Partnership Interest Paid Net]");
  TPUnitTrusts trusts;
  EXPECT_EQ(trusts.InterestDistributions.Current->Title, "[Partnership Interest Income Unit Trust]");

  TaxFileWriter w;
  // The list's count comes first, then the one dividend: its title, which has no item number, and
  // items 1 to 4, so 1.25 is item 4.
  w.Line("1").Line("[Dividend as written]").Line("7").Line("Shares plc").Line("12.5").Line("1.25");
  TPDividendList list;
  ReadBack(w, list);
  EXPECT_EQ(list.Current->Title, "[Dividend as written]");
  EXPECT_EQ(NumberItem(*list.Current, 4), 1.25);
  // Clearing through the base type must still reach the partnership class's own Clear, or the
  // title would not return.
  TDividend& asParent = *list.Current;
  asParent.Clear();
  EXPECT_EQ(list.Current->Title, "[Partnership Dividend]");
}

TEST(PartnershipTest, ThePartnershipHoldsOneInItem4WhenMadeAndReadsItsSavingsLast) {
  TPartnership made;
  EXPECT_EQ(IntegerItem(made, 4), 1);
  EXPECT_EQ(TextItem(*made.Partners.Current->StatementItems.Current, 1), "0");

  TaxFileWriter w;
  w.Partnership(1);
  w.Line(std::to_string(kSentinel));
  TTaxFileReader F(w.Bytes());
  F.PartnershipStatementPresent = true;
  TPartnership partnership;
  partnership.Read(F, kVersion);
  EXPECT_EQ(ReadInteger(F), kSentinel);
  EXPECT_EQ(IntegerItem(partnership, 4), IntAt(1, 4));
  EXPECT_EQ(TextItem(partnership, 9), DateAt(1, 9));
  EXPECT_EQ(TextItem(*partnership.Trades.Current, 79), TextAt(ChildSeed(ChildSeed(1, 1), 1), 79));
  EXPECT_EQ(IntegerItem(partnership, 31), IntAt(1, 31));
  EXPECT_EQ(Lines(NotesItem(*partnership.CGTAssets.Current, 5)), NotesAt(ChildSeed(ChildSeed(1, 4), 1), 5));
  const int foreign = ChildSeed(1, 6);
  EXPECT_EQ(IntegerItem(*partnership.PartnershipForeign.IncomeNotTaxed2.Current, 3),
            IntAt(ChildSeed(ChildSeed(foreign, 4), 1), 3));
  EXPECT_EQ(Lines(NotesItem(partnership.PartnershipForeign, 13)), NotesAt(foreign, 13));
  const int interest = ChildSeed(ChildSeed(1, 7), 3);
  const TPInterest& read = partnership.PartnershipSavings.PartnershipInterest;
  // The numbers after a list's items belong to the list's own seed, here the interest's second
  // child, with no further step for an item.
  EXPECT_EQ(NumberItem(read.OtherSavings, 3), NumAt(ChildSeed(interest, 2), 3));
  EXPECT_EQ(TextItem(read, 9), DateAt(interest, 9));
  EXPECT_EQ(NumberItem(read, 15), NumAt(interest, 15));
}

}  // namespace
