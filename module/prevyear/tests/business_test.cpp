// Self-employment, trade and partner records read from written files.
#include <gtest/gtest.h>

#include "module/prevyear/business.h"
#include "module/prevyear/partners.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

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
    const int seed = 11 + i;
    EXPECT_EQ(business.Value1, IntAt(seed, 1));
    ASSERT_EQ(business.SubContractors.Count(), 2);
    for (int j = 0; j < 2; ++j) {
      const TSubContractor& sub = business.SubContractors.Items(j);
      const int subSeed = ChildSeed(ChildSeed(seed, 8), j + 1);
      EXPECT_EQ(sub.Value1, IntAt(subSeed, 1));
      EXPECT_EQ(sub.Value2, TextAt(subSeed, 2));
      EXPECT_EQ(sub.Value3, NumAt(subSeed, 3));
    }
  }
}

TEST(BusinessRecordsTest, ABusinessReadsItsSevenRecordsInFileOrder) {
  TaxFileWriter w;
  w.Business(1);
  TBusiness business;
  ReadBack(w, business);
  const TBusinessDetails& details = business.BusinessDetails;
  const int d = ChildSeed(1, 1);
  EXPECT_EQ(details.BusinessName, TextAt(d, 1));
  EXPECT_EQ(Lines(details.BusinessAddress), NotesAt(d, 2));
  EXPECT_EQ(details.BusinessPostcode, TextAt(d, 3));
  EXPECT_EQ(details.Description, TextAt(d, 4));
  EXPECT_EQ(details.AccountingPeriodStart, DateAt(d, 5));
  EXPECT_EQ(details.AccountingPeriodEnd, DateAt(d, 6));
  EXPECT_EQ(details.Value7, IntAt(d, 7));
  EXPECT_EQ(details.DateStarted, DateAt(d, 10));
  EXPECT_EQ(details.DateOfCessation, DateAt(d, 11));
  EXPECT_EQ(details.Value12, IntAt(d, 12));
  EXPECT_EQ(Lines(details.Value13), NotesAt(d, 13));
  EXPECT_EQ(details.Value19, IntAt(d, 19));

  const int income = ChildSeed(1, 2);
  EXPECT_EQ(business.BusinessIncome.Value3, NumAt(income, 3));
  EXPECT_EQ(business.BusinessIncome.Value5, IntAt(income, 5));
  EXPECT_EQ(business.BusinessIncome.Value40, NumAt(income, 40));
  const int allowance = ChildSeed(1, 3);
  EXPECT_EQ(business.BusinessAllowance.Value19, NumAt(allowance, 19));
  EXPECT_EQ(business.BusinessAllowance.Value21, DateAt(allowance, 21));
  EXPECT_EQ(business.BusinessAllowance.Value29, NumAt(allowance, 29));
  EXPECT_EQ(business.BusinessLosses.Value7, IntAt(ChildSeed(1, 4), 7));
  EXPECT_EQ(business.BusinessNI.Value1, IntAt(ChildSeed(1, 5), 1));
  EXPECT_EQ(business.BusinessNI.Value6, NumAt(ChildSeed(1, 5), 6));
  EXPECT_EQ(business.BusinessTaxableProfit.Value4, NumAt(ChildSeed(1, 6), 4));
  EXPECT_EQ(business.BusinessBalance.Drawings, NumAt(ChildSeed(1, 7), 13));
  EXPECT_EQ(Lines(business.BusinessBalance.Value14), NotesAt(ChildSeed(1, 7), 14));
}

TEST(BusinessRecordsTest, BusinessDatesTakeTheirCenturyFromPivot1) {
  struct Case {
    const char* line;
    const char* date;
  };
  const Case cases[] = {
      {"06/04/2001", "06/04/2001"}, {"06/04/98", "06/04/1998"}, {"06/04/00", "06/04/2000"}, {"06/04/01", "06/04/1901"}};
  for (const Case& c : cases) {
    TaxFileWriter w;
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
  ReadBack(w, business);
  business.Clear();
  EXPECT_EQ(business.Value1, 0);
  EXPECT_EQ(business.BusinessDetails.BusinessName, "");
  EXPECT_EQ(business.BusinessDetails.BusinessAddress.Count(), 0);
  EXPECT_EQ(business.BusinessIncome.Value40, 0);
  EXPECT_EQ(business.BusinessBalance.Drawings, 0);
  EXPECT_EQ(business.SubContractors.Count(), 2);
}

TEST(TradeRecordsTest, ATradeReadsSeventyNineItems) {
  TaxFileWriter w;
  const std::string longText(400, 't');
  w.Set(1, 79, longText);
  w.Trade(1, 2);
  TTrade trade;
  ReadBack(w, trade);
  EXPECT_EQ(trade.Value2, TextAt(1, 2));
  EXPECT_EQ(trade.Value3, IntAt(1, 3));
  EXPECT_EQ(trade.Value6, IntAt(1, 6));
  EXPECT_EQ(trade.Value7, DateAt(1, 7));
  EXPECT_EQ(trade.Value10, DateAt(1, 10));
  EXPECT_EQ(trade.Value11, IntAt(1, 11));
  EXPECT_EQ(trade.Value12, NumAt(1, 12));
  EXPECT_EQ(trade.Value15, NumAt(1, 15));
  EXPECT_EQ(trade.Value16, IntAt(1, 16));
  EXPECT_EQ(trade.Value18, IntAt(1, 18));
  EXPECT_EQ(trade.Value19, NumAt(1, 19));
  EXPECT_EQ(trade.Value60, NumAt(1, 60));
  ASSERT_EQ(trade.SubContractors.Count(), 2);
  EXPECT_EQ(trade.SubContractors.Items(1).Value3, NumAt(ChildSeed(ChildSeed(1, 1), 2), 3));
  EXPECT_EQ(trade.Value62, NumAt(1, 62));
  EXPECT_EQ(trade.Value63, NumAt(1, 63));
  EXPECT_EQ(trade.Value64, NumAt(1, 64));
  EXPECT_EQ(trade.Value76, NumAt(1, 76));
  EXPECT_EQ(Lines(trade.Value77), NotesAt(1, 77));
  EXPECT_EQ(trade.Value78, NumAt(1, 78));
  EXPECT_EQ(trade.Value79, longText);
}

TEST(PartnerRecordsTest, APartnerReadsSeventySevenItems) {
  TaxFileWriter w;
  w.Partner(2);
  TIndPartner partner;
  ReadBack(w, partner);
  EXPECT_EQ(partner.Value1, IntAt(2, 1));
  EXPECT_EQ(partner.Value2, TextAt(2, 2));
  EXPECT_EQ(partner.PartnershipReference, TextAt(2, 3));
  EXPECT_EQ(partner.Trade, TextAt(2, 4));
  EXPECT_EQ(partner.DateStarted, DateAt(2, 5));
  EXPECT_EQ(partner.DateStopped, DateAt(2, 6));
  EXPECT_EQ(partner.PeriodBegins, DateAt(2, 7));
  EXPECT_EQ(partner.PeriodEnds, DateAt(2, 8));
  EXPECT_EQ(partner.Value9, NumAt(2, 9));
  EXPECT_EQ(partner.Value25, NumAt(2, 25));
  EXPECT_EQ(partner.Value26, IntAt(2, 26));
  EXPECT_EQ(partner.Value27, NumAt(2, 27));
  EXPECT_EQ(partner.Value28, NumAt(2, 28));
  EXPECT_EQ(partner.Value40, NumAt(2, 40));
  EXPECT_EQ(partner.UntaxedBasisPeriodBegins, DateAt(2, 41));
  EXPECT_EQ(partner.UntaxedBasisPeriodEnds, DateAt(2, 42));
  EXPECT_EQ(partner.Value43, NumAt(2, 43));
  EXPECT_EQ(partner.Value51, NumAt(2, 51));
  EXPECT_EQ(partner.UntaxedUKLossCarriedForward, NumAt(2, 74));
  EXPECT_EQ(Lines(partner.Value75), NotesAt(2, 75));
  EXPECT_EQ(partner.Value76, NumAt(2, 76));
  EXPECT_EQ(partner.Value77, NumAt(2, 77));
}

}  // namespace
