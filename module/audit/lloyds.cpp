/*
 * Tests the SA103L page for figures that disagree with one another and adds messages for them.
 * AuditLloyds stops at once if the page is not in use; otherwise it runs the section checks in
 * page order, from UK income to the loss and the profit, then Class 4, the additional information
 * and the notes. The section checks share only the page's boxes, which they read as they stand, so
 * later sections build on totals that earlier ones may have reported. Several tests apply only to
 * a box typed over by hand, as told by Overridden.
 */
#include "module/audit/lloyds.h"

#include "framework/auditref.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
#include "module/audit/pagefields.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_lloyds {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA103L, index); }

constexpr TFieldHandle kMembershipNumber = TextField(SA103L, fields::SA103L::kLloydsMembershipNumberText);
constexpr TFieldHandle kClaimsForeignTaxCredit = ChoiceField(SA103L, fields::SA103L::kForeignTaxWasPaidOnYourChoice);
constexpr TFieldHandle kForeignTaxAsDeduction = ChoiceField(SA103L, fields::SA103L::kYouClaimTheForeignTaxAsChoice);

// The amounts whose entries put the page in use.
constexpr std::int32_t kFirstBox = fields::SA103L::kBox3L_1;
// InUse scans by plain index between these two, so the order of the field constants, not the
// printed box numbers, decides which amounts put the page in use.
constexpr std::int32_t kLastBox = fields::SA103L::kBox3L_94;

// CheckLoss and CheckProfit both start from the totals in 3L.60 and 3L.72 and subtract them in
// opposite directions, so a positive figure in one is a negative figure in the other.
constexpr TFieldHandle kIncomings = Box(fields::SA103L::kBox3L_60);             // box 3L.60
constexpr TFieldHandle kOutgoings = Box(fields::SA103L::kBox3L_72);             // box 3L.72
constexpr TFieldHandle kForeignTaxPool = Box(fields::SA103L::kBox3L_78);        // box 3L.78
constexpr TFieldHandle kLossBeforeTax = Box(fields::SA103L::kBox3L_82);         // box 3L.82
constexpr TFieldHandle kNetProfit = Box(fields::SA103L::kBox3L_88);             // box 3L.88
constexpr TFieldHandle kLossWithDeduction = Box(fields::SA103L::kBox3L_83);     // box 3L.83
constexpr TFieldHandle kLossesBroughtForward = Box(fields::SA103L::kBox3L_89);  // box 3L.89
constexpr TFieldHandle kLoss = Box(fields::SA103L::kBox3L_84);                  // box 3L.84
constexpr TFieldHandle kProfitWithDeduction = Box(fields::SA103L::kBox3L_90);   // box 3L.90
constexpr TFieldHandle kLossOffset = Box(fields::SA103L::kBox3L_85);            // box 3L.85
constexpr TFieldHandle kLossCarriedBack = Box(fields::SA103L::kBox3L_86);       // box 3L.86
constexpr TFieldHandle kLossCarriedForward = Box(fields::SA103L::kBox3L_87);    // box 3L.87
constexpr TFieldHandle kTaxableProfits = Box(fields::SA103L::kBox3L_91);        // box 3L.91

constexpr TClass4Rule kClass4{ChoiceField(SA103L, fields::SA103L::kBox3L_92Choice), Box(fields::SA103L::kBox3L_94),
                              adClass4NICDueLloyds, adClass4NICSingleSetLloyds};

// The checklist's Lloyd's page and its bank interest on that page.
constexpr TFieldHandle kChecklistLloyds = ChoiceField(SAChecklist, fields::SAChecklist::kLloydsUnderwritersPageChoice);
constexpr TFieldHandle kChecklistLloydsBankInterest =
    ChoiceField(SAChecklist, fields::SAChecklist::kFurtherAnswersInterestFromUKBanksAndBuildingChoice);

constexpr TTextRule kAdditionalInformation{
    TextField(SA103L, fields::SA103L::kAdditionalInformationAboutYourLloydsUnderwritingText),
    kNamePattern,
    {adAdditionalInformationInvalid, adLloydsAddInfoToLongEC, adLloydsAddInfoToLong}};

// A gross box the calculation keeps as net plus tax, with the tax at one of
// the page's rates (held as doubles).
struct TGrossAndTax {
  // The tables below fill these members by position. Net, Tax and Gross share one type, so
  // swapping two of them would still compile and would test the wrong boxes.
  TFieldHandle Net;
  TFieldHandle Tax;
  TFieldHandle Gross;
  // A pointer to a member, not a rate, so the tables can be built at compile time while the value
  // is read from the run's constants when the test is made.
  double T2003TaxConstants::*Rate;
  std::int32_t SumMessage;   // on the gross
  std::int32_t RateMessage;  // on the tax
};

constexpr double T2003TaxConstants::*kLowerRate = &T2003TaxConstants::LloydsLowerRate;
constexpr double T2003TaxConstants::*kCreditRate = &T2003TaxConstants::LloydsDividendCreditRate;

constexpr TGrossAndTax kBankInterest{Box(fields::SA103L::kBox3L_2), Box(fields::SA103L::kBox3L_3),
                                     Box(fields::SA103L::kBox3L_4), kLowerRate,
                                     adLloydsInterestUKBanks1,      adLloydsInterestUKBanks2};
constexpr TGrossAndTax kUnitTrustInterest{Box(fields::SA103L::kBox3L_6),  Box(fields::SA103L::kBox3L_7),
                                          Box(fields::SA103L::kBox3L_8),  kLowerRate,
                                          adLloydsInterestDistributions1, adLloydsInterestDistributions2};
constexpr TGrossAndTax kDividends{Box(fields::SA103L::kBox3L_18), Box(fields::SA103L::kBox3L_19),
                                  Box(fields::SA103L::kBox3L_20), kCreditRate,
                                  adLloydsDividendsAndOther1,     adLloydsDividendsAndOther2};
constexpr TGrossAndTax kDividendDistributions{Box(fields::SA103L::kBox3L_21), Box(fields::SA103L::kBox3L_22),
                                              Box(fields::SA103L::kBox3L_23), kCreditRate,
                                              adLloydsDividendDistributions1, adLloydsDividendDistributions2};
constexpr TGrossAndTax kStockDividends{
    Box(fields::SA103L::kBox3L_26),          Box(fields::SA103L::kBox3L_27),
    Box(fields::SA103L::kBox3L_28),          kCreditRate,
    adLloydsStockDividendsFromUKCompanines1, adLloydsStockDividendsFromUKCompanines2};

// The gross typed over with another sum; otherwise, whether typed over or
// not, the tax in whole pounds against the gross at the rate, rounded to the
// penny as the calculation works the tax.
void CheckGrossAndTax(const TPageFields& page, const TGrossAndTax& pair) {
  // With net 80 and tax 20, a gross typed as 110 gets the sum message on the gross and the rate is
  // not tested. A gross of 100 goes on to the rate test: at 20 per cent the tax must come to 20 in
  // whole pounds, so 20.00 passes and 25.00 is reported on the tax.
  const Amount tax = page(pair.Tax);
  const Amount gross = page(pair.Gross);
  if (page.Overridden(pair.Gross) && gross != page(pair.Net) + tax) {
    page.Report(pair.SumMessage, pair.Gross);
  } else if (WholePounds(tax) != WholeAtRateToPenny(gross, page.Run().Constants().*pair.Rate)) {
    page.Report(pair.RateMessage, pair.Tax);
  }
}

// The membership number or an amount is enough; choices and the additional information are not
// consulted.
bool InUse(const TAuditRun& run) {
  return !IsEmptyText(run.text(kMembershipNumber)) || AnyAmountIn(run.Page(SA103L), kFirstBox, kLastBox);
}

// Boxes 3L.1 to 3L.39: UK interest, dividends and distributions.
void CheckUkIncome(const TPageFields& page) {
  CheckGrossAndTax(page, kBankInterest);
  CheckGrossAndTax(page, kUnitTrustInterest);
  // 3L.13 takes the gross boxes of both pairs, 3L.4 and 3L.8, and leaves out their net and tax
  // boxes, which would otherwise be counted twice.
  page.CheckTotal(Box(fields::SA103L::kBox3L_13),
                  page.Sum({Box(fields::SA103L::kBox3L_1), Box(fields::SA103L::kBox3L_4), Box(fields::SA103L::kBox3L_5),
                            Box(fields::SA103L::kBox3L_8), Box(fields::SA103L::kBox3L_11)}),
                  adLloydsTotalUKInterestAccruedIncomeShare);
  // A difference that may be negative: 200 in 3L.14 and 350 in 3L.15 call for -150 in 3L.16, which
  // then lowers the total expected in 3L.17.
  if (page(Box(fields::SA103L::kBox3L_16)) !=
      page(Box(fields::SA103L::kBox3L_14)) - page(Box(fields::SA103L::kBox3L_15)))
    page.Report(adLloydsAggregateAccruedIncomeShare, Box(fields::SA103L::kBox3L_16));
  page.CheckTotal(Box(fields::SA103L::kBox3L_17),
                  page.Sum({Box(fields::SA103L::kBox3L_13), Box(fields::SA103L::kBox3L_16)}), adLloydsTotalUKInterest);
  CheckGrossAndTax(page, kDividends);
  CheckGrossAndTax(page, kDividendDistributions);
  page.CheckTotal(Box(fields::SA103L::kBox3L_25),
                  page.Sum({Box(fields::SA103L::kBox3L_20), Box(fields::SA103L::kBox3L_23)}),
                  adLloydsTotalDividendsDistributionsPlusCredit);
  CheckGrossAndTax(page, kStockDividends);
  // No net box takes part here, so CheckGrossAndTax does not fit. The rate is applied with
  // WholeAtRate, not with WholeAtRateToPenny as in the pairs, so the two tests are not
  // interchangeable.
  const Amount notionalTax = page(Box(fields::SA103L::kBox3L_36));
  if (WholePounds(notionalTax) !=
      WholeAtRate(page(Box(fields::SA103L::kBox3L_37)), page.Run().Constants().*kCreditRate)) {
    page.Report(adLloydsNonQualifyingDistributions, Box(fields::SA103L::kBox3L_36));
  }
  page.CheckTotal(Box(fields::SA103L::kBox3L_39),
                  page.Sum({Box(fields::SA103L::kBox3L_28), Box(fields::SA103L::kBox3L_37)}),
                  adLloydsTotalStockDividends);
}

// Boxes 3L.40 to 3L.60: foreign income, the personal funds' total and the
// other receipts.
void CheckForeignIncomeAndReceipts(const TPageFields& page) {
  // Three blocks of boxes are totalled downwards first, in 3L.43, 3L.47 and 3L.51. The totals
  // after them run across the blocks: 3L.52 takes the second box of each, and 3L.54 the three
  // block totals.
  page.CheckTotal(Box(fields::SA103L::kBox3L_43),
                  page.SumRange(Box(fields::SA103L::kBox3L_40), Box(fields::SA103L::kBox3L_42)), adLloydsNonUKInterest);
  page.CheckTotal(Box(fields::SA103L::kBox3L_47),
                  page.SumRange(Box(fields::SA103L::kBox3L_44), Box(fields::SA103L::kBox3L_46)),
                  adLloydsOtherForeignSourceIncome);
  page.CheckTotal(Box(fields::SA103L::kBox3L_51),
                  page.SumRange(Box(fields::SA103L::kBox3L_48), Box(fields::SA103L::kBox3L_50)),
                  adLloydsDividendsFromOverseasSources);
  page.CheckTotal(
      Box(fields::SA103L::kBox3L_52),
      page.Sum({Box(fields::SA103L::kBox3L_41), Box(fields::SA103L::kBox3L_45), Box(fields::SA103L::kBox3L_49)}),
      adLloydsTotalForeignTaxDeducted);
  page.CheckTotal(Box(fields::SA103L::kBox3L_53),
                  page.Sum({Box(fields::SA103L::kBox3L_42), Box(fields::SA103L::kBox3L_46)}),
                  adLloydsTotalUKTaxDeducted);
  page.CheckTotal(
      Box(fields::SA103L::kBox3L_54),
      page.Sum({Box(fields::SA103L::kBox3L_43), Box(fields::SA103L::kBox3L_47), Box(fields::SA103L::kBox3L_51)}),
      adLloydsTotalDividendsDistributionsPlusCredit2);
  page.CheckTotal(Box(fields::SA103L::kBox3L_55),
                  page.Sum({Box(fields::SA103L::kBox3L_17), Box(fields::SA103L::kBox3L_25),
                            Box(fields::SA103L::kBox3L_39), Box(fields::SA103L::kBox3L_54)}),
                  adLloydsTotalIncomeFromPersonalFunds);
  // The range ends at 3L.58E, so the lettered boxes indexed between 3L.56 and it are part of the
  // sum; a new box placed between them in the constants would join it too.
  page.CheckTotal(Box(fields::SA103L::kBox3L_59),
                  page.SumRange(Box(fields::SA103L::kBox3L_56), Box(fields::SA103L::kBox3L_58E)),
                  adLloydsTotalOtherLloydsReceipts);
  page.CheckTotal(kIncomings, page.Sum({Box(fields::SA103L::kBox3L_55), Box(fields::SA103L::kBox3L_59)}),
                  adLloydsTotalLloydIncomings);
}

// A box the calculation copies from another, typed over with a different
// figure: the message on both.
void CheckTypedCopy(const TPageFields& page, const TFieldHandle& original, const TFieldHandle& copy,
                    std::int32_t message) {
  // Only a typed copy counts: with 120 in the original, a copy typed as 100 puts the message on
  // both boxes, and one typed as 120 puts it on neither.
  if (page.Overridden(copy) && page(original) != page(copy)) {
    page.Report(message, original);
    page.Report(message, copy);
  }
}

// Boxes 3L.58A to 3L.78: syndicate profit or loss, outgoings and the foreign
// tax pool (foreign tax on personal funds, 3L.73, and syndicate foreign tax,
// 3L.76, copy boxes 3L.52 and 3L.58B).
void CheckOutgoingsAndForeignTax(const TPageFields& page) {
  const TFieldHandle syndicateProfit = Box(fields::SA103L::kBox3L_58A);
  const TFieldHandle syndicateLoss = Box(fields::SA103L::kBox3L_63);
  if (page(syndicateLoss) != 0 && page(syndicateProfit) != 0) {
    page.Report(adLloydsAggregateSyndicateLosses, syndicateProfit);
    page.Report(adLloydsAggregateSyndicateLosses, syndicateLoss);
  }
  page.CheckTotal(kOutgoings, page.SumRange(Box(fields::SA103L::kBox3L_61), Box(fields::SA103L::kBox3L_71)),
                  adLloydsTotalLloydOutgoings);
  // The original comes before the copy in the call; reversing them would look for typing over on
  // the wrong box.
  CheckTypedCopy(page, Box(fields::SA103L::kBox3L_52), Box(fields::SA103L::kBox3L_73), adLloydsForeignTaxOnPersonal);
  CheckTypedCopy(page, Box(fields::SA103L::kBox3L_58B), Box(fields::SA103L::kBox3L_76), adLloydsSyndicateForeignTax);
  // The pool is summed from the copies 3L.73 and 3L.76, not from their originals, so a typed-over
  // copy changes the expected total.
  page.CheckTotal(kForeignTaxPool, page.SumRange(Box(fields::SA103L::kBox3L_73), Box(fields::SA103L::kBox3L_77)),
                  adLloydsLloydsForeignTaxPool);
}

// Boxes 3L.82 to 3L.87: a loss, E being outgoings less incomings.
void CheckLoss(const TPageFields& page) {
  // Positive means a loss. With outgoings of 900 and incomings of 700 it is 200, and a typed 3L.82
  // must hold 200; the other way round it is -200 and a typed 3L.82 must be 0.
  const Amount excess = page(kOutgoings) - page(kIncomings);
  const Amount lossBeforeTax = page(kLossBeforeTax);
  if (page.Overridden(kLossBeforeTax)) {
    if (excess >= 0 && lossBeforeTax != excess) {
      page.Report(adLloydsTotalUKTax1, kLossBeforeTax);
    } else if (excess < 0 && lossBeforeTax != 0) {
      page.Report(adLloydsTotalUKTax2, kLossBeforeTax);
    }
  }
  // The foreign tax pool is added only to an existing loss, so this test turns on 3L.82 as it
  // stands and expects the whole pool or nothing.
  const Amount withDeduction = page(kLossWithDeduction);
  if (page.Overridden(kLossWithDeduction)) {
    if (lossBeforeTax != 0 && withDeduction != page(kForeignTaxPool)) {
      page.Report(adLloydsBalanceSheetTotalUKTax1, kLossWithDeduction);
    } else if (lossBeforeTax == 0 && withDeduction != 0) {
      page.Report(adLloydsBalanceSheetTotalUKTax2, kLossWithDeduction);
    }
  }
  // Turns on the excess, not on 3L.82: with 200 in 3L.82 and 30 in 3L.83, a typed 3L.84 must hold
  // 230; with an excess of 0 or less it must be 0.
  const Amount loss = page(kLoss);
  if (page.Overridden(kLoss)) {
    if (excess > 0 && loss != lossBeforeTax + withDeduction) {
      page.Report(adLloydsBalanceSheetLoss1, kLoss);
    } else if (excess <= 0 && loss != 0) {
      page.Report(adLloydsBalanceSheetLoss2, kLoss);
    }
  }
  // What is left after the other uses: a loss of 230 less 100 offset and 50 carried back leaves
  // 80.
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
  // Everything below applies only to a typed 3L.91, so a test that must hold for a calculated
  // figure too belongs above this return.
  if (!page.Overridden(kTaxableProfits)) return;
  const Amount taxable = page(kTaxableProfits);
  // A net profit of 500 less 120 brought forward and 30 from 3L.90 calls for 350. Only when that
  // agrees is the second rule tested: a loss set off or carried back leaves no taxable profit.
  if (taxable != netProfit - (broughtForward + page(kProfitWithDeduction))) {
    page.Report(adLloydsTotalTaxableProfitsMembership1, kTaxableProfits);
  } else if ((page(kLossOffset) != 0 || page(kLossCarriedBack) != 0) && taxable != 0) {
    page.Report(adLloydsTotalTaxableProfitsMembership2, kTaxableProfits);
  }
}

// The guided-interview notes, client-level on copy 0.
void CheckNotes(const TPageFields& page) {
  const TAuditRun& run = page.Run();
  const Amount untaxedInterest = page(Box(fields::SA103L::kBox3L_1));
  const Amount taxedInterest = page(Box(fields::SA103L::kBox3L_2));
  // False when just one of the two is filled, which holds the note back: 50 in 3L.1 and nothing in
  // 3L.2 gives no note.
  const bool bothOrNeither = (untaxedInterest == 0 && taxedInterest == 0) || (untaxedInterest > 0 && taxedInterest > 0);
  if (run.choice(kChecklistLloyds) == 1 && run.choice(kChecklistLloydsBankInterest) == 1 && bothOrNeither) {
    run.AddAuditMessage(adGuidepostLU2, acNotice, 0, 0);
  }
  if (run.choice(kClaimsForeignTaxCredit) == 1 && run.choice(kForeignTaxAsDeduction) == 0 &&
      !HasForeignPageEntries(run)) {
    run.AddAuditMessage(adGuidepostLU14, acNotice, 0, 0);
  }
}

}  // namespace audit_lloyds
}  // namespace

void AuditLloyds(TAuditRun& run) {
  using namespace audit_lloyds;
  if (!InUse(run)) return;
  const TPageFields page(run);
  // Tested again because amounts alone also put the page in use, and then the number may be
  // missing.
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
