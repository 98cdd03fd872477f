// Self-employment, trade and partner records read from written files.
#include <gtest/gtest.h>

#include "module/prevyear/business.h"
#include "module/prevyear/partners.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Checks that business, trade and partner records take each line of a written file into the right
// item. A TaxFileWriter emits a record from a seed, ReadBack loads it, and the expected values are
// worked out again from the same seed and item number by IntAt, NumAt, TextAt, DateAt and NotesAt.
// Most checks sample items where the kind of value changes, since a layout that is one line out
// shows there. Other tests cover the century given to two-digit years and how far Clear reaches
// into a business.
TEST(BusinessRecordsTest, TwoBusinessesWithTwoSubcontractorsEach) {
  TaxFileWriter w;
  w.Line("[SelfEmployment]");
  w.Line("2");
  w.Business(11, 2);
  w.Business(12, 2);
  TSelfEmployment selfEmployment;
  ReadBack(w, selfEmployment);
  ASSERT_EQ(selfEmployment.Businesses.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TBusiness& business = selfEmployment.Businesses.Items(i);
    // The two businesses were written with seeds 11 and 12 directly, not with seeds derived from
    // the enclosing record, so the seed follows the index.
    const int seed = 11 + i;
    EXPECT_EQ(IntegerItem(business, 1), IntAt(seed, 1));
    ASSERT_EQ(business.SubContractors.Count(), 2);
    for (int j = 0; j < 2; ++j) {
      const TSubContractor& sub = business.SubContractors.Items(j);
      // The subcontractor list is child 8 of a business, after its seven records. Items counts
      // from 0 but entry seeds count from 1, hence j + 1.
      const int subSeed = ChildSeed(ChildSeed(seed, 8), j + 1);
      EXPECT_EQ(IntegerItem(sub, 1), IntAt(subSeed, 1));
      EXPECT_EQ(TextItem(sub, 2), TextAt(subSeed, 2));
      EXPECT_EQ(NumberItem(sub, 3), NumAt(subSeed, 3));
    }
  }
}

TEST(BusinessRecordsTest, ABusinessReadsItsSevenRecordsInFileOrder) {
  TaxFileWriter w;
  w.Business(1);
  TBusiness business;
  ReadBack(w, business);
  const TBusinessDetails& details = business.BusinessDetails;
  // Children 1 to 7 of the business seed are its records in file order, starting with the details;
  // the seeds below follow the same numbering.
  const int d = ChildSeed(1, 1);
  EXPECT_EQ(details.BusinessName, TextAt(d, 1));
  EXPECT_EQ(Lines(details.BusinessAddress), NotesAt(d, 2));
  // The postcode needs the shaped variant: the writer gives this item a text in postcode form, so
  // TextAt is not the value to compare with.
  EXPECT_EQ(details.BusinessPostcode, ShapedTextAt(d, 3, TTextShape::kPostcode));
  EXPECT_EQ(details.Description, TextAt(d, 4));
  EXPECT_EQ(details.AccountingPeriodStart, DateAt(d, 5));
  EXPECT_EQ(details.AccountingPeriodEnd, DateAt(d, 6));
  EXPECT_EQ(IntegerItem(details, 7), IntAt(d, 7));
  EXPECT_EQ(details.DateStarted, DateAt(d, 10));
  EXPECT_EQ(details.DateOfCessation, DateAt(d, 11));
  EXPECT_EQ(IntegerItem(details, 12), IntAt(d, 12));
  EXPECT_EQ(Lines(NotesItem(details, 13)), NotesAt(d, 13));
  EXPECT_EQ(IntegerItem(details, 19), IntAt(d, 19));

  const int income = ChildSeed(1, 2);
  EXPECT_EQ(NumberItem(business.BusinessIncome, 3), NumAt(income, 3));
  EXPECT_EQ(IntegerItem(business.BusinessIncome, 5), IntAt(income, 5));
  EXPECT_EQ(NumberItem(business.BusinessIncome, 40), NumAt(income, 40));
  const int allowance = ChildSeed(1, 3);
  EXPECT_EQ(NumberItem(business.BusinessAllowance, 19), NumAt(allowance, 19));
  EXPECT_EQ(TextItem(business.BusinessAllowance, 21), DateAt(allowance, 21));
  EXPECT_EQ(NumberItem(business.BusinessAllowance, 29), NumAt(allowance, 29));
  EXPECT_EQ(IntegerItem(business.BusinessLosses, 7), IntAt(ChildSeed(1, 4), 7));
  EXPECT_EQ(IntegerItem(business.BusinessNI, 1), IntAt(ChildSeed(1, 5), 1));
  EXPECT_EQ(NumberItem(business.BusinessNI, 6), NumAt(ChildSeed(1, 5), 6));
  EXPECT_EQ(NumberItem(business.BusinessTaxableProfit, 4), NumAt(ChildSeed(1, 6), 4));
  // Drawings is item 13 of the balance record, the line just before its notes at item 14.
  EXPECT_EQ(business.BusinessBalance.Drawings, NumAt(ChildSeed(1, 7), 13));
  EXPECT_EQ(Lines(NotesItem(business.BusinessBalance, 14)), NotesAt(ChildSeed(1, 7), 14));
}

TEST(BusinessRecordsTest, BusinessDatesTakeTheirCenturyFromPivot1) {
  struct Case {
    const char* line;
    const char* date;
  };
  // A four-digit year is kept. Of the two-digit years, only 00 lies below pivot 1 and becomes
  // 2000; 01 and 98 become 1901 and 1998.
  const Case cases[] = {
      {"06/04/2001", "06/04/2001"}, {"06/04/98", "06/04/1998"}, {"06/04/00", "06/04/2000"}, {"06/04/01", "06/04/1901"}};
  for (const Case& c : cases) {
    TaxFileWriter w;
    // Item 5 of child 1 is the start of the accounting period. The text must be set before
    // Business writes the record, or the generated date would stand there.
    w.Set(ChildSeed(1, 1), 5, c.line);
    w.Business(1);
    TBusiness business;
    ReadBack(w, business);
    EXPECT_EQ(business.BusinessDetails.AccountingPeriodStart, c.date) << c.line;
  }
}

TEST(BusinessRecordsTest, ClearingABusinessClearsItsSevenRecordsButNotItsSubcontractors) {
  TaxFileWriter w;
  w.Business(1, 2);
  TBusiness business;
  // Reading first fills the items and both subcontractors, so the zeros and empty texts below come
  // from Clear and not from a fresh record.
  ReadBack(w, business);
  business.Clear();
  EXPECT_EQ(IntegerItem(business, 1), 0);
  EXPECT_EQ(business.BusinessDetails.BusinessName, "");
  EXPECT_EQ(business.BusinessDetails.BusinessAddress.Count(), 0);
  EXPECT_EQ(NumberItem(business.BusinessIncome, 40), 0);
  EXPECT_EQ(business.BusinessBalance.Drawings, 0);
  // The list keeps its entries through Clear, so code that reuses a business must not expect it to
  // be empty afterwards.
  EXPECT_EQ(business.SubContractors.Count(), 2);
}

TEST(TradeRecordsTest, ATradeReadsSeventyNineItems) {
  TaxFileWriter w;
  const std::string longText(400, 't');
  // A text of 400 characters in the last item shows that a long line is kept whole.
  w.Set(1, 79, longText);
  w.Trade(1, 2);
  TTrade trade;
  ReadBack(w, trade);
  EXPECT_EQ(TextItem(trade, 2), TextAt(1, 2));
  EXPECT_EQ(IntegerItem(trade, 3), IntAt(1, 3));
  EXPECT_EQ(IntegerItem(trade, 6), IntAt(1, 6));
  EXPECT_EQ(TextItem(trade, 7), DateAt(1, 7));
  EXPECT_EQ(TextItem(trade, 10), DateAt(1, 10));
  EXPECT_EQ(IntegerItem(trade, 11), IntAt(1, 11));
  EXPECT_EQ(NumberItem(trade, 12), NumAt(1, 12));
  EXPECT_EQ(NumberItem(trade, 15), NumAt(1, 15));
  EXPECT_EQ(IntegerItem(trade, 16), IntAt(1, 16));
  EXPECT_EQ(IntegerItem(trade, 18), IntAt(1, 18));
  EXPECT_EQ(NumberItem(trade, 19), NumAt(1, 19));
  EXPECT_EQ(NumberItem(trade, 60), NumAt(1, 60));
  ASSERT_EQ(trade.SubContractors.Count(), 2);
  // The subcontractor list is child 1 of the trade. Items(1) is the second entry, so its seed is
  // number 2. The checks on items 60 and 62 stand on either side of it and show that the trade's
  // own figures resume in the right place.
  EXPECT_EQ(NumberItem(trade.SubContractors.Items(1), 3), NumAt(ChildSeed(ChildSeed(1, 1), 2), 3));
  EXPECT_EQ(NumberItem(trade, 62), NumAt(1, 62));
  EXPECT_EQ(NumberItem(trade, 63), NumAt(1, 63));
  EXPECT_EQ(NumberItem(trade, 64), NumAt(1, 64));
  EXPECT_EQ(NumberItem(trade, 76), NumAt(1, 76));
  EXPECT_EQ(Lines(NotesItem(trade, 77)), NotesAt(1, 77));
  EXPECT_EQ(NumberItem(trade, 78), NumAt(1, 78));
  EXPECT_EQ(TextItem(trade, 79), longText);
}

TEST(PartnerRecordsTest, APartnerReadsSeventySevenItems) {
  TaxFileWriter w;
  // Seed 2 goes straight to the writer, so the partner's items use it without a ChildSeed step.
  w.Partner(2);
  TIndPartner partner;
  ReadBack(w, partner);
  EXPECT_EQ(IntegerItem(partner, 1), IntAt(2, 1));
  EXPECT_EQ(TextItem(partner, 2), TextAt(2, 2));
  EXPECT_EQ(partner.PartnershipReference, TextAt(2, 3));
  EXPECT_EQ(partner.Trade, TextAt(2, 4));
  EXPECT_EQ(partner.DateStarted, DateAt(2, 5));
  EXPECT_EQ(partner.DateStopped, DateAt(2, 6));
  EXPECT_EQ(partner.PeriodBegins, DateAt(2, 7));
  EXPECT_EQ(partner.PeriodEnds, DateAt(2, 8));
  EXPECT_EQ(NumberItem(partner, 9), NumAt(2, 9));
  EXPECT_EQ(NumberItem(partner, 25), NumAt(2, 25));
  EXPECT_EQ(IntegerItem(partner, 26), IntAt(2, 26));
  EXPECT_EQ(NumberItem(partner, 27), NumAt(2, 27));
  EXPECT_EQ(NumberItem(partner, 28), NumAt(2, 28));
  EXPECT_EQ(NumberItem(partner, 40), NumAt(2, 40));
  EXPECT_EQ(partner.UntaxedBasisPeriodBegins, DateAt(2, 41));
  EXPECT_EQ(partner.UntaxedBasisPeriodEnds, DateAt(2, 42));
  EXPECT_EQ(NumberItem(partner, 43), NumAt(2, 43));
  EXPECT_EQ(NumberItem(partner, 51), NumAt(2, 51));
  // The named fields are tied here to their item numbers: this loss is item 74, the last one
  // before the notes at 75, after which two more figures follow.
  EXPECT_EQ(partner.UntaxedUKLossCarriedForward, NumAt(2, 74));
  EXPECT_EQ(Lines(NotesItem(partner, 75)), NotesAt(2, 75));
  EXPECT_EQ(NumberItem(partner, 76), NumAt(2, 76));
  EXPECT_EQ(NumberItem(partner, 77), NumAt(2, 77));
}

}  // namespace
