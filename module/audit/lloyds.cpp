#include "module/audit/lloyds.h"

#include "framework/auditref.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
#include "module/audit/pagefields.h"
#include "module/audit/textcheck.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"

namespace {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA103L, index); }

constexpr TFieldHandle kMembershipNumber = TextField(SA103L, 6);
constexpr TFieldHandle kClaimsForeignTaxCredit = ChoiceField(SA103L, 3);
constexpr TFieldHandle kForeignTaxAsDeduction = ChoiceField(SA103L, 1);

// The amounts whose entries put the page in use.
constexpr std::int32_t kFirstBox = 0;
constexpr std::int32_t kLastBox = 90;

constexpr TFieldHandle kIncomings = Box(59);  // box 3L.60
constexpr TFieldHandle kOutgoings = Box(71);  // box 3L.72
constexpr TFieldHandle kForeignTaxPool = Box(77);  // box 3L.78
constexpr TFieldHandle kLossBeforeTax = Box(79);  // box 3L.82
constexpr TFieldHandle kNetProfit = Box(80);  // box 3L.88
constexpr TFieldHandle kLossWithDeduction = Box(81);  // box 3L.83
constexpr TFieldHandle kLossesBroughtForward = Box(82);  // box 3L.89
constexpr TFieldHandle kLoss = Box(83);  // box 3L.84
constexpr TFieldHandle kProfitWithDeduction = Box(84);  // box 3L.90
constexpr TFieldHandle kLossOffset = Box(85);  // box 3L.85
constexpr TFieldHandle kLossCarriedBack = Box(86);  // box 3L.86
constexpr TFieldHandle kLossCarriedForward = Box(87);  // box 3L.87
constexpr TFieldHandle kTaxableProfits = Box(88);  // box 3L.91

constexpr TClass4Rule kClass4{ChoiceField(SA103L, 0), Box(90), adClass4NICDueLloyds, adClass4NICSingleSetLloyds};

// The checklist's Lloyd's page and its bank interest on that page.
constexpr TFieldHandle kChecklistLloyds = ChoiceField(SAChecklist, 15);
constexpr TFieldHandle kChecklistLloydsBankInterest = ChoiceField(SAChecklist, 66);

constexpr TTextRule kAdditionalInformation{TextField(SA103L, 0), kNamePattern, 2200,
                                           {adAdditionalInformationInvalid, adLloydsAddInfoToLongEC,
                                            adLloydsAddInfoToLong}};

// A gross box the calculation keeps as net plus tax, with the tax at one of
// the page's rates (held as doubles).
struct TGrossAndTax {
  TFieldHandle Net;
  TFieldHandle Tax;
  TFieldHandle Gross;
  double T2003TaxConstants::*Rate;
  std::int32_t SumMessage;   // on the gross
  std::int32_t RateMessage;  // on the tax
};

constexpr double T2003TaxConstants::*kLowerRate = &T2003TaxConstants::LloydsLowerRate;
constexpr double T2003TaxConstants::*kCreditRate = &T2003TaxConstants::LloydsDividendCreditRate;

constexpr TGrossAndTax kBankInterest{Box(1), Box(2), Box(3), kLowerRate, adLloydsInterestUKBanks1,
                                     adLloydsInterestUKBanks2};
constexpr TGrossAndTax kUnitTrustInterest{Box(7), Box(8), Box(9), kLowerRate, adLloydsInterestDistributions1,
                                          adLloydsInterestDistributions2};
constexpr TGrossAndTax kDividends{Box(19), Box(20), Box(21), kCreditRate, adLloydsDividendsAndOther1,
                                  adLloydsDividendsAndOther2};
constexpr TGrossAndTax kDividendDistributions{Box(22), Box(23), Box(24), kCreditRate, adLloydsDividendDistributions1,
                                              adLloydsDividendDistributions2};
constexpr TGrossAndTax kStockDividends{Box(27), Box(28), Box(29), kCreditRate,
                                       adLloydsStockDividendsFromUKCompanines1,
                                       adLloydsStockDividendsFromUKCompanines2};

// The gross typed over with another sum; otherwise, whether typed over or
// not, the tax in whole pounds against the gross at the rate.
void CheckGrossAndTax(const TPageFields& page, const TGrossAndTax& pair) {
  const Amount tax = page(pair.Tax);
  const Amount gross = page(pair.Gross);
  if (page.Overridden(pair.Gross) && gross != page(pair.Net) + tax) {
    page.Report(pair.SumMessage, pair.Gross);
  } else if (WholePounds(tax) != WholeAtRate(gross, page.Run().Constants().*pair.Rate)) {
    page.Report(pair.RateMessage, pair.Tax);
  }
}

bool InUse(const TAuditRun& run) {
  return !IsEmptyText(run.text(kMembershipNumber)) || AnyAmountIn(run.Page(SA103L), kFirstBox, kLastBox);
}

// Boxes 3L.1 to 3L.39: UK interest, dividends and distributions.
void CheckUkIncome(const TPageFields& page) {
  CheckGrossAndTax(page, kBankInterest);
  CheckGrossAndTax(page, kUnitTrustInterest);
  page.CheckTotal(Box(14), page.Sum({Box(0), Box(3), Box(6), Box(9), Box(12)}),
                  adLloydsTotalUKInterestAccruedIncomeShare);
  if (page(Box(17)) != page(Box(15)) - page(Box(16))) page.Report(adLloydsAggregateAccruedIncomeShare, Box(17));
  page.CheckTotal(Box(18), page.Sum({Box(14), Box(17)}), adLloydsTotalUKInterest);
  CheckGrossAndTax(page, kDividends);
  CheckGrossAndTax(page, kDividendDistributions);
  page.CheckTotal(Box(26), page.Sum({Box(21), Box(24)}), adLloydsTotalDividendsDistributionsPlusCredit);
  CheckGrossAndTax(page, kStockDividends);
  const Amount notionalTax = page(Box(30));
  if (WholePounds(notionalTax) != WholeAtRate(page(Box(31)), page.Run().Constants().*kCreditRate)) {
    page.Report(adLloydsNonQualifyingDistributions, Box(30));
  }
  page.CheckTotal(Box(33), page.Sum({Box(29), Box(31)}), adLloydsTotalStockDividends);
}

// Boxes 3L.40 to 3L.60: foreign income, the personal funds' total and the
// other receipts.
void CheckForeignIncomeAndReceipts(const TPageFields& page) {
  page.CheckTotal(Box(37), page.SumRange(Box(34), Box(36)), adLloydsNonUKInterest);
  page.CheckTotal(Box(41), page.SumRange(Box(38), Box(40)), adLloydsOtherForeignSourceIncome);
  page.CheckTotal(Box(45), page.SumRange(Box(42), Box(44)), adLloydsDividendsFromOverseasSources);
  page.CheckTotal(Box(46), page.Sum({Box(35), Box(39), Box(43)}), adLloydsTotalForeignTaxDeducted);
  page.CheckTotal(Box(47), page.Sum({Box(36), Box(40)}), adLloydsTotalUKTaxDeducted);
  page.CheckTotal(Box(48), page.Sum({Box(37), Box(41), Box(45)}), adLloydsTotalDividendsDistributionsPlusCredit2);
  page.CheckTotal(Box(49), page.Sum({Box(18), Box(26), Box(33), Box(48)}), adLloydsTotalIncomeFromPersonalFunds);
  page.CheckTotal(Box(58), page.SumRange(Box(50), Box(57)), adLloydsTotalOtherLloydsReceipts);
  page.CheckTotal(kIncomings, page.Sum({Box(49), Box(58)}), adLloydsTotalLloydIncomings);
}

// A box the calculation copies from another, typed over with a different
// figure: the message on both.
void CheckTypedCopy(const TPageFields& page, const TFieldHandle& original, const TFieldHandle& copy,
                    std::int32_t message) {
  if (page.Overridden(copy) && page(original) != page(copy)) {
    page.Report(message, original);
    page.Report(message, copy);
  }
}

// Boxes 3L.58A to 3L.78: syndicate profit or loss, outgoings and the foreign
// tax pool (foreign tax on personal funds, 3L.73, and syndicate foreign tax,
// 3L.76, copy boxes 3L.52 and 3L.58B).
void CheckOutgoingsAndForeignTax(const TPageFields& page) {
  const TFieldHandle syndicateProfit = Box(53);
  const TFieldHandle syndicateLoss = Box(62);
  if (page(syndicateLoss) != 0 && page(syndicateProfit) != 0) {
    page.Report(adLloydsAggregateSyndicateLosses, syndicateProfit);
    page.Report(adLloydsAggregateSyndicateLosses, syndicateLoss);
  }
  page.CheckTotal(kOutgoings, page.SumRange(Box(60), Box(70)), adLloydsTotalLloydOutgoings);
  CheckTypedCopy(page, Box(46), Box(72), adLloydsForeignTaxOnPersonal);
  CheckTypedCopy(page, Box(54), Box(75), adLloydsSyndicateForeignTax);
  page.CheckTotal(kForeignTaxPool, page.SumRange(Box(72), Box(76)), adLloydsLloydsForeignTaxPool);
}

// Boxes 3L.82 to 3L.87: a loss, E being outgoings less incomings.
void CheckLoss(const TPageFields& page) {
  const Amount excess = page(kOutgoings) - page(kIncomings);
  const Amount lossBeforeTax = page(kLossBeforeTax);
  if (page.Overridden(kLossBeforeTax)) {
    if (excess >= 0 && lossBeforeTax != excess) {
      page.Report(adLloydsTotalUKTax1, kLossBeforeTax);
    } else if (excess < 0 && lossBeforeTax != 0) {
      page.Report(adLloydsTotalUKTax2, kLossBeforeTax);
    }
  }
  const Amount withDeduction = page(kLossWithDeduction);
  if (page.Overridden(kLossWithDeduction)) {
    if (lossBeforeTax != 0 && withDeduction != page(kForeignTaxPool)) {
      page.Report(adLloydsBalanceSheetTotalUKTax1, kLossWithDeduction);
    } else if (lossBeforeTax == 0 && withDeduction != 0) {
      page.Report(adLloydsBalanceSheetTotalUKTax2, kLossWithDeduction);
    }
  }
  const Amount loss = page(kLoss);
  if (page.Overridden(kLoss)) {
    if (excess > 0 && loss != lossBeforeTax + withDeduction) {
      page.Report(adLloydsBalanceSheetLoss1, kLoss);
    } else if (excess <= 0 && loss != 0) {
      page.Report(adLloydsBalanceSheetLoss2, kLoss);
    }
  }
  page.CheckTotal(kLossCarriedForward, loss - (page(kLossOffset) + page(kLossCarriedBack)), adLloydsBalanceSheetLossCF);
}

// Boxes 3L.88 to 3L.91: a profit.
void CheckProfit(const TPageFields& page) {
  const Amount profit = page(kIncomings) - page(kOutgoings);
  const Amount netProfit = page(kNetProfit);
  const bool lossBoxesFilled = page(kLossBeforeTax) != 0 || page(kLossWithDeduction) != 0;
  if (page.Overridden(kNetProfit) && profit > 0 && lossBoxesFilled && netProfit != profit) {
    page.Report(adLloydsBalanceSheetLossNP, kNetProfit);
  }
  const Amount broughtForward = page(kLossesBroughtForward);
  if (netProfit < broughtForward) page.Report(adLloydsUnusedLloydsTradingLosses, kLossesBroughtForward);
  if (!page.Overridden(kTaxableProfits)) return;
  const Amount taxable = page(kTaxableProfits);
  if (taxable != netProfit - (broughtForward + page(kProfitWithDeduction))) {
    page.Report(adLloydsTotalTaxableProfitsMembership1, kTaxableProfits);
  } else if ((page(kLossOffset) != 0 || page(kLossCarriedBack) != 0) && taxable != 0) {
    page.Report(adLloydsTotalTaxableProfitsMembership2, kTaxableProfits);
  }
}

// The guided-interview notes, client-level on copy 0.
void CheckNotes(const TPageFields& page) {
  const TAuditRun& run = page.Run();
  const Amount untaxedInterest = page(Box(0));
  const Amount taxedInterest = page(Box(1));
  const bool bothOrNeither = (untaxedInterest == 0 && taxedInterest == 0) || (untaxedInterest > 0 && taxedInterest > 0);
  if (run.choice(kChecklistLloyds) == 1 && run.choice(kChecklistLloydsBankInterest) == 1 && bothOrNeither) {
    run.AddAuditMessage(adGuidepostLU2, acNotice, 0, 0);
  }
  if (run.choice(kClaimsForeignTaxCredit) == 1 && run.choice(kForeignTaxAsDeduction) == 0 &&
      !HasForeignPageEntries(run)) {
    run.AddAuditMessage(adGuidepostLU14, acNotice, 0, 0);
  }
}

}  // namespace

void AuditLloyds(TAuditRun& run) {
  if (!InUse(run)) return;
  const TPageFields page(run);
  if (IsEmptyText(run.text(kMembershipNumber))) run.AddAuditMessage(adLloydsMemberShipNumber, acWarning, 0, 0);
  CheckUkIncome(page);
  CheckForeignIncomeAndReceipts(page);
  CheckOutgoingsAndForeignTax(page);
  CheckLoss(page);
  CheckProfit(page);
  CheckClass4(run, kClass4);
  CheckTextField(run, kAdditionalInformation);
  CheckNotes(page);
}
