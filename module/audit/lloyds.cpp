#include "module/audit/lloyds.h"

#include <initializer_list>

#include "framework/auditref.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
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

constexpr TFieldHandle kIncomings = Box(59);         // box 3L.60
constexpr TFieldHandle kOutgoings = Box(71);         // box 3L.72
constexpr TFieldHandle kForeignTaxPool = Box(77);    // box 3L.78
constexpr TFieldHandle kLossBeforeTax = Box(79);     // box 3L.82
constexpr TFieldHandle kNetProfit = Box(80);         // box 3L.88
constexpr TFieldHandle kLossWithDeduction = Box(81);  // box 3L.83
constexpr TFieldHandle kLossesBroughtForward = Box(82);  // box 3L.89
constexpr TFieldHandle kLoss = Box(83);              // box 3L.84
constexpr TFieldHandle kProfitWithDeduction = Box(84);  // box 3L.90
constexpr TFieldHandle kLossOffset = Box(85);        // box 3L.85
constexpr TFieldHandle kLossCarriedBack = Box(86);   // box 3L.86
constexpr TFieldHandle kLossCarriedForward = Box(87);  // box 3L.87
constexpr TFieldHandle kTaxableProfits = Box(88);    // box 3L.91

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

// The page's fields and its field-level messages.
class TLloyds {
 public:
  explicit TLloyds(const TAuditRun& run) : run_(run) {}

  Amount operator()(const TFieldHandle& field) const { return run_.amount(field); }
  bool Overridden(const TFieldHandle& field) const { return run_.overridden(field); }
  Amount Sum(std::initializer_list<TFieldHandle> fields) const {
    Amount sum = 0;
    for (const TFieldHandle& field : fields) sum += run_.amount(field);
    return sum;
  }
  Amount SumRange(const TFieldHandle& first, const TFieldHandle& last) const {
    return run_.Page(SA103L).SumRange(first.Index, last.Index);
  }

  void Report(std::int32_t message, const TFieldHandle& field) const { run_.AddFieldAuditMessage(message, field); }

  // A total the user typed over with a figure other than Expected.
  void CheckTotal(const TFieldHandle& total, Amount expected, std::int32_t message) const {
    if (Overridden(total) && (*this)(total) != expected) Report(message, total);
  }

  // The gross typed over with another sum; otherwise, whether typed over or
  // not, the tax in whole pounds against the gross at the rate.
  void CheckGrossAndTax(const TGrossAndTax& pair) const {
    const Amount tax = (*this)(pair.Tax);
    const Amount gross = (*this)(pair.Gross);
    if (Overridden(pair.Gross) && gross != (*this)(pair.Net) + tax) {
      Report(pair.SumMessage, pair.Gross);
    } else if (WholePounds(tax) != WholeAtRate(gross, run_.Constants().*pair.Rate)) {
      Report(pair.RateMessage, pair.Tax);
    }
  }

  const TAuditRun& Run() const { return run_; }

 private:
  const TAuditRun& run_;
};

bool InUse(const TAuditRun& run) {
  return !IsEmptyText(run.text(kMembershipNumber)) || run.Page(SA103L).CountNonZero(kFirstBox, kLastBox) != 0;
}

// Boxes 3L.1 to 3L.39: UK interest, dividends and distributions.
void CheckUkIncome(const TLloyds& l) {
  l.CheckGrossAndTax(kBankInterest);
  l.CheckGrossAndTax(kUnitTrustInterest);
  l.CheckTotal(Box(14), l.Sum({Box(0), Box(3), Box(6), Box(9), Box(12)}), adLloydsTotalUKInterestAccruedIncomeShare);
  if (l(Box(17)) != l(Box(15)) - l(Box(16))) l.Report(adLloydsAggregateAccruedIncomeShare, Box(17));
  l.CheckTotal(Box(18), l.Sum({Box(14), Box(17)}), adLloydsTotalUKInterest);
  l.CheckGrossAndTax(kDividends);
  l.CheckGrossAndTax(kDividendDistributions);
  l.CheckTotal(Box(26), l.Sum({Box(21), Box(24)}), adLloydsTotalDividendsDistributionsPlusCredit);
  l.CheckGrossAndTax(kStockDividends);
  const Amount notionalTax = l(Box(30));
  if (WholePounds(notionalTax) != WholeAtRate(l(Box(31)), l.Run().Constants().*kCreditRate)) {
    l.Report(adLloydsNonQualifyingDistributions, Box(30));
  }
  l.CheckTotal(Box(33), l.Sum({Box(29), Box(31)}), adLloydsTotalStockDividends);
}

// Boxes 3L.40 to 3L.60: foreign income, the personal funds' total and the
// other receipts.
void CheckForeignIncomeAndReceipts(const TLloyds& l) {
  l.CheckTotal(Box(37), l.SumRange(Box(34), Box(36)), adLloydsNonUKInterest);
  l.CheckTotal(Box(41), l.SumRange(Box(38), Box(40)), adLloydsOtherForeignSourceIncome);
  l.CheckTotal(Box(45), l.SumRange(Box(42), Box(44)), adLloydsDividendsFromOverseasSources);
  l.CheckTotal(Box(46), l.Sum({Box(35), Box(39), Box(43)}), adLloydsTotalForeignTaxDeducted);
  l.CheckTotal(Box(47), l.Sum({Box(36), Box(40)}), adLloydsTotalUKTaxDeducted);
  l.CheckTotal(Box(48), l.Sum({Box(37), Box(41), Box(45)}), adLloydsTotalDividendsDistributionsPlusCredit2);
  l.CheckTotal(Box(49), l.Sum({Box(18), Box(26), Box(33), Box(48)}), adLloydsTotalIncomeFromPersonalFunds);
  l.CheckTotal(Box(58), l.SumRange(Box(50), Box(57)), adLloydsTotalOtherLloydsReceipts);
  l.CheckTotal(kIncomings, l.Sum({Box(49), Box(58)}), adLloydsTotalLloydIncomings);
}

// Boxes 3L.58A to 3L.78: syndicate profit or loss, outgoings and the foreign
// tax pool. The copies of other boxes are reported on both.
void CheckOutgoingsAndForeignTax(const TLloyds& l) {
  const TFieldHandle syndicateProfit = Box(53);
  const TFieldHandle syndicateLoss = Box(62);
  if (l(syndicateLoss) != 0 && l(syndicateProfit) != 0) {
    l.Report(adLloydsAggregateSyndicateLosses, syndicateProfit);
    l.Report(adLloydsAggregateSyndicateLosses, syndicateLoss);
  }
  l.CheckTotal(kOutgoings, l.SumRange(Box(60), Box(70)), adLloydsTotalLloydOutgoings);
  const TFieldHandle personalForeignTax = Box(46);
  const TFieldHandle personalForeignTaxCopy = Box(72);
  if (l.Overridden(personalForeignTaxCopy) && l(personalForeignTax) != l(personalForeignTaxCopy)) {
    l.Report(adLloydsForeignTaxOnPersonal, personalForeignTax);
    l.Report(adLloydsForeignTaxOnPersonal, personalForeignTaxCopy);
  }
  const TFieldHandle syndicateForeignTax = Box(54);
  const TFieldHandle syndicateForeignTaxCopy = Box(75);
  if (l.Overridden(syndicateForeignTaxCopy) && l(syndicateForeignTax) != l(syndicateForeignTaxCopy)) {
    l.Report(adLloydsSyndicateForeignTax, syndicateForeignTax);
    l.Report(adLloydsSyndicateForeignTax, syndicateForeignTaxCopy);
  }
  l.CheckTotal(kForeignTaxPool, l.SumRange(Box(72), Box(76)), adLloydsLloydsForeignTaxPool);
}

// Boxes 3L.82 to 3L.87: a loss, E being outgoings less incomings.
void CheckLoss(const TLloyds& l) {
  const Amount excess = l(kOutgoings) - l(kIncomings);
  const Amount lossBeforeTax = l(kLossBeforeTax);
  if (l.Overridden(kLossBeforeTax)) {
    if (excess >= 0 && lossBeforeTax != excess) {
      l.Report(adLloydsTotalUKTax1, kLossBeforeTax);
    } else if (excess < 0 && lossBeforeTax != 0) {
      l.Report(adLloydsTotalUKTax2, kLossBeforeTax);
    }
  }
  const Amount withDeduction = l(kLossWithDeduction);
  if (l.Overridden(kLossWithDeduction)) {
    if (lossBeforeTax != 0 && withDeduction != l(kForeignTaxPool)) {
      l.Report(adLloydsBalanceSheetTotalUKTax1, kLossWithDeduction);
    } else if (lossBeforeTax == 0 && withDeduction != 0) {
      l.Report(adLloydsBalanceSheetTotalUKTax2, kLossWithDeduction);
    }
  }
  const Amount loss = l(kLoss);
  if (l.Overridden(kLoss)) {
    if (excess > 0 && loss != lossBeforeTax + withDeduction) {
      l.Report(adLloydsBalanceSheetLoss1, kLoss);
    } else if (excess <= 0 && loss != 0) {
      l.Report(adLloydsBalanceSheetLoss2, kLoss);
    }
  }
  l.CheckTotal(kLossCarriedForward, loss - (l(kLossOffset) + l(kLossCarriedBack)), adLloydsBalanceSheetLossCF);
}

// Boxes 3L.88 to 3L.91: a profit.
void CheckProfit(const TLloyds& l) {
  const Amount profit = l(kIncomings) - l(kOutgoings);
  const Amount netProfit = l(kNetProfit);
  const bool lossBoxesFilled = l(kLossBeforeTax) != 0 || l(kLossWithDeduction) != 0;
  if (l.Overridden(kNetProfit) && profit > 0 && lossBoxesFilled && netProfit != profit) {
    l.Report(adLloydsBalanceSheetLossNP, kNetProfit);
  }
  const Amount broughtForward = l(kLossesBroughtForward);
  if (netProfit < broughtForward) l.Report(adLloydsUnusedLloydsTradingLosses, kLossesBroughtForward);
  if (!l.Overridden(kTaxableProfits)) return;
  const Amount taxable = l(kTaxableProfits);
  if (taxable != netProfit - (broughtForward + l(kProfitWithDeduction))) {
    l.Report(adLloydsTotalTaxableProfitsMembership1, kTaxableProfits);
  } else if ((l(kLossOffset) != 0 || l(kLossCarriedBack) != 0) && taxable != 0) {
    l.Report(adLloydsTotalTaxableProfitsMembership2, kTaxableProfits);
  }
}

// The guided-interview notes, client-level on copy 0.
void CheckNotes(const TLloyds& l) {
  const TAuditRun& run = l.Run();
  const Amount untaxedInterest = l(Box(0));
  const Amount taxedInterest = l(Box(1));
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
  const TLloyds l(run);
  if (IsEmptyText(run.text(kMembershipNumber))) run.AddAuditMessage(adLloydsMemberShipNumber, acWarning, 0, 0);
  CheckUkIncome(l);
  CheckForeignIncomeAndReceipts(l);
  CheckOutgoingsAndForeignTax(l);
  CheckLoss(l);
  CheckProfit(l);
  CheckClass4(run, kClass4);
  CheckTextField(run, kAdditionalInformation);
  CheckNotes(l);
}
