#include "module/audit/partnership.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/auditref.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
#include "module/audit/pagefields.h"
#include "module/audit/textcheck.h"
#include "module/calc/partnership.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"

namespace {

using namespace auditgroup;

// SA104 amount i; the comments give the return's box numbers.
consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA104, index); }

constexpr TFieldHandle kReference = TextField(SA104, 0);          // box 4.1
constexpr TFieldHandle kDescription = TextField(SA104, 1);        // box 4.2
constexpr TFieldHandle kAdditionalInformation = TextField(SA104, 2);
constexpr TFieldHandle kDividendsGiven = ChoiceField(SA104, 10);
constexpr TFieldHandle kStatement = ChoiceField(SA104, 11);  // 1 the full statement

constexpr std::size_t kReferenceLength = 10;
constexpr std::int32_t kDescriptionLength = 28;
constexpr std::int32_t kAdditionalInformationLength = 2200;
// Tax credits on dividends are a ninth of the dividends: the divisor 9 as
// an amount.
constexpr Amount kCreditDivisor = 9 * kAmountScale;

constexpr TTextMessages kDescriptionMessages{adPartnershipDescriptionInvalid, adPartnershipDescriptionToLongEC,
                                             adPartnershipDescriptionToLong, adPartnershipProvideDescription};
constexpr TTextMessages kAdditionalInformationMessages{adAdditionalInformationInvalid, adPartnershipAddInfoToLongEC,
                                                       adPartnershipAddInfoToLong};

constexpr TClass4Rule kClass4{ChoiceField(SA104, 0), Box(22), adClass4NICDuePS, adClass4NICSingleSetPS};

// A box that holds Value where it is positive and 0 otherwise, compared
// exactly.
struct TPositivePart {
  TFieldHandle Target;
  bool OnlyTypedOver;  // a total the calculation keeps
  Amount (*Value)(const TPageFields&);
  std::int32_t PositiveMessage;
  std::int32_t OtherwiseMessage;
};

void CheckPositivePart(const TPageFields& c, const TPositivePart& rule) {
  if (rule.OnlyTypedOver && !c.Overridden(rule.Target)) return;
  const Amount value = rule.Value(c);
  const Amount held = c(rule.Target);
  if (value > 0 && held != value) {
    c.Report(rule.PositiveMessage, rule.Target);
  } else if (value <= 0 && held != 0) {
    c.Report(rule.OtherwiseMessage, rule.Target);
  }
}

// Boxes 4.41, 4.42, 4.49 and 4.50.
constexpr std::array kLossesAndProfitsAfterAdjustment{
    TPositivePart{Box(38), true,
                  [](const TPageFields& c) { return c.Sum({Box(33), Box(35), Box(37)}) - c.Sum({Box(34), Box(36)}); },
                  adPartnershipLossCarriedForward1, adPartnershipLossCarriedForward2},
    TPositivePart{Box(39), true, [](const TPageFields& c) { return c.Sum({Box(34), Box(36)}); },
                  adPartnershipTaxableProfitAfterAdjustment1, adPartnershipTaxableProfitAfterAdjustment2},
    TPositivePart{Box(46), true,
                  [](const TPageFields& c) {
                    return c.Sum({Box(40), Box(42), Box(44)}) - (c.Sum({Box(41), Box(53)}) - c(Box(45)));
                  },
                  adPartnershipUntaxedForeignIncomeLCF1, adPartnershipUntaxedForeignIncomeLCF2},
    TPositivePart{Box(47), true,
                  [](const TPageFields& c) { return c.Sum({Box(41), Box(43)}) - c.Sum({Box(44), Box(45)}); },
                  adPartnershipProfitAfterAdjustments1, adPartnershipProfitAfterAdjustments2},
};
// Box 4.54.
constexpr TPositivePart kIncomeAfterAdjustment{
    Box(51), true, [](const TPageFields& c) { return c.Sum({Box(48), Box(49)}) - c(Box(50)); },
    adPartnershipTaxableIncomeAfterAdjustment1, adPartnershipTaxableIncomeAfterAdjustment2};
// Box 4.58, checked whether typed over or not.
constexpr TPositivePart kPropertyLossCarriedForward{
    Box(56), false, [](const TPageFields& c) { return c(Box(54)) - c.Sum({Box(52), Box(53), Box(55)}); },
    adPartnershipIncomeFromUKLandProopertyCLF1, adPartnershipIncomeFromUKLandProopertyCLF2};

// Adjustments that have no place when the basis period is the tax year.
constexpr std::array kBasisAdjustments{Box(29), Box(35), Box(36), Box(42), Box(43), Box(49), Box(53)};
// The untaxed income totals that need a basis period.
constexpr std::array kUntaxedTotals{Box(32), Box(39), Box(47), Box(51), Box(57)};

// Boxes 4.1 to 4.6: the reference, the description and the dates.
void CheckDetails(const TPageFields& c) {
  const std::string reference = c.Run().text(kReference, c.Copy());
  if (IsEmptyText(reference)) {
    c.Report(adPartnershipProvideReferenceNumber, kReference);
  } else if (reference.size() != kReferenceLength) {
    c.Report(adPartnershipReferenceNumberToShort, kReference);
  }
  CheckTextField(c.Run(), kDescription, kNamePattern, kDescriptionLength, true, kDescriptionMessages, c.Copy());

  const Amount started = c(Box(0));
  const Amount stopped = c(Box(1));
  if (started > 0 && stopped > 0 && started > stopped) c.Report(adPartnershipEnded, Box(1));
  const Amount basisStart = c(Box(2));
  const Amount basisEnd = c(Box(3));
  if (basisStart == 0 && basisEnd > 0) {
    c.Report(adPartnershipBasisEndAbsent, Box(3));
  } else if (basisStart > 0 && basisStart > basisEnd) {
    c.Report(adPartnershipBasisEndLessThan, Box(3));
  }
  if (c(Box(4)) > 0 && basisStart == 0) c.Report(adPartnershipBasisPeriodBegins, Box(2));
}

// Boxes 4.7 to 4.22: the share of the trading profit or loss, with P the
// share of profit (4.7 and 4.8 less overlap relief 4.10).
void CheckTrading(const TPageFields& c) {
  if (c(Box(8)) < c(Box(6)) - c(Box(7))) c.Report(adPartnershipOverlapProfitCF, Box(8));
  if (c(Box(10)) < 0) c.Report(adPartnershipAdjestmentOnCharge, Box(10));

  const Amount profit = c(Box(4)) + c(Box(5)) - c(Box(7));
  const Amount averaging = c(Box(9));
  const Amount changeOfBasis = c(Box(10));
  const Amount netProfit = c(Box(11));
  if (profit > 0) {
    if (netProfit != averaging + changeOfBasis + profit) c.Report(adPartnershipNetProfit1, Box(11));
  } else if (averaging == 0 && changeOfBasis == 0 && netProfit != 0) {
    c.Report(adPartnershipNetProfit2, Box(11));
  } else if ((averaging > 0 || changeOfBasis > 0) && netProfit != std::max<Amount>(0, averaging + changeOfBasis)) {
    c.Report(adPartnershipNetProfit3, Box(11));
  }

  const Amount loss = c(Box(12));
  if ((profit <= 0 && loss != -profit) || (profit > 0 && loss != 0)) c.Report(adPartnershipAllowableLoss, Box(12));
  if (c(Box(14)) > 0 && loss < c(Box(14))) c.Report(adPartnershipLossToCarryBack, Box(14));
  if (c(Box(15)) > loss - (c(Box(13)) + c(Box(14)))) c.Report(adPartnershipLossToCarryForward, Box(15));
  const Amount broughtForward = c(Box(17));
  if (netProfit < broughtForward) c.Report(adPartnershipLossBroughtForward, Box(17));
  c.CheckTotal(Box(18), netProfit - broughtForward, adPartnershipTaxableProfitAfterBroughtForward);
  c.CheckTotal(Box(20), c(Box(18)) + c(Box(19)), adPartnershipTaxableProfitsFromBusiness);
}

// Boxes 4.26 to 4.59: the basis period and the savings and other untaxed
// income.
void CheckUntaxedIncome(const TPageFields& c) {
  const Amount basisStart = c(Box(71));
  const Amount basisEnd = c(Box(74));
  if (basisStart > 0 && basisEnd == 0) {
    c.Report(adPartnershipProvideTaxBasisEnd, Box(74));
  } else if (basisStart > 0 && basisStart > basisEnd) {
    c.Report(adPartnershipTaxBasisEndLessThan, Box(74));
  }
  c.CheckTotal(Box(77), c.Sum({Box(75), Box(76)}), adPartnershipUKAdjustedIncomeForBasisPeriod);
  c.CheckTotal(Box(31), c.Sum({Box(79), Box(29)}) - c(Box(30)), adPartnershipForeignAdjustedIncomeForBasisPeriod);
  c.CheckTotal(Box(32), c.Sum({Box(77), Box(31)}), adPartnershipUntaxedIncome20);
  for (const TPositivePart& rule : kLossesAndProfitsAfterAdjustment) CheckPositivePart(c, rule);
  if (c(Box(48)) < c(Box(49))) c.Report(adPartnershipAdjustmentToIncome, Box(49));
  CheckPositivePart(c, kIncomeAfterAdjustment);

  const T2003TaxConstants& constants = c.Run().Constants();
  const bool taxYear = basisStart == DateAmount(constants.PeriodStart) && basisEnd == DateAmount(constants.PeriodEnd);
  if (taxYear && c.AnyNotZero(kBasisAdjustments)) {
    for (const TFieldHandle& box : kBasisAdjustments) {
      if (c(box) != 0) c.Report(adPartnershipAdjustmentToProftOrLoss, box);
    }
  }
  CheckPositivePart(c, kPropertyLossCarriedForward);
  if (basisStart == 0 && c.AnyNotZero(kUntaxedTotals)) c.Report(adPartnershipTaxableProfitAfterLosses, Box(71));
}

// Boxes 4.63 to 4.67: losses and overlap relief set against the untaxed
// income.
void CheckUntaxedIncomeFromBusiness(const TPageFields& c) {
  const Amount propertyProfit = c(Box(57));
  const Amount lossSetAgainst = c(Box(61));
  if (propertyProfit < lossSetAgainst) c.Report(adPartnershipLossToSetAgainst, Box(61));
  const Amount untaxed = c.Sum({Box(39), Box(47), Box(51), Box(57)});
  const Amount overlapRelief = c(Box(63));
  if (overlapRelief > untaxed - lossSetAgainst) c.Report(adPartnershipDeductOverlapRelief, Box(63));
  c.CheckTotal(Box(65), untaxed - (lossSetAgainst + overlapRelief), adPartnershipUntaxedIncomeFromBusiness);
}

// Boxes 4.68 to 4.78: taxed income, tax and tax credits, with the notes on
// overlap relief and dividend credits.
void CheckTaxedIncome(const TPageFields& c) {
  c.CheckTotal(Box(24), (c(Box(20)) + c(Box(65)) + c(Box(72))) - c(Box(73)),
             adPartnershipShareOfTotalTaxedAndUntaxedIncome);
  const Amount credits = c(Box(78));
  if (c(Box(68)) < credits) c.Report(adPartnershipShareOfTaxCredits, Box(78));
  c.CheckTotal(Box(28), c.Sum({Box(25), Box(26), Box(27), Box(78)}), adPartnershipYourShareTaxPaid);
  if (c.Sum({Box(23), Box(68), Box(72)}) < c.Sum({Box(25), Box(78), Box(80)})) {
    c.Report(adPartnershipShareOfNotionalIncomeTax, Box(80));
  }
  if (c(Box(6)) < c(Box(7))) c.Report(adGuidepostP5, Box(7));
  const Amount dividends = c(Box(26));
  if (c.choice(kDividendsGiven) == 1 && dividends > 0 &&
      credits != DivideCurrency(kCreditDivisor, dividends)) {
    c.Report(adGuidepostP10, Box(27), acNotice);
  }
}

void CheckFullStatement(const TPageFields& c) {
  CheckUntaxedIncome(c);
  CheckUntaxedIncomeFromBusiness(c);
  CheckTaxedIncome(c);
}

// The short statement carries only the totals; an entry that belongs to the
// full statement asks for it (on copy 0).
void CheckShortStatement(const TPageFields& c) {
  c.CheckTotal(Box(24), c(Box(20)), adPartnershipShareOfTotalTaxedAndUntaxedIncome);
  c.CheckTotal(Box(28), c.Sum({Box(25), Box(26), Box(27)}), adPartnershipYourShareTaxPaid);
  if (PartnershipHasFullEntries(c.Run().Page(SA104, c.Copy()))) {
    c.Run().AddAuditMessage(adPartnershipShortSelectedForFull, acWarning, 0, 0);
  }
}

void AuditCopy(TAuditRun& run, std::int16_t copy) {
  const TPageFields c(run, copy);
  CheckDetails(c);
  CheckTrading(c);
  CheckClass4(run, kClass4, copy);
  if (c.choice(kStatement) == 1) {
    CheckFullStatement(c);
  } else {
    CheckShortStatement(c);
  }
  CheckTextField(run, kAdditionalInformation, kNamePattern, kAdditionalInformationLength, false,
                 kAdditionalInformationMessages, copy);
}

}  // namespace

void AuditPartnership(TAuditRun& run) {
  for (std::int16_t copy = 0; copy < run.CopyCount(SA104); ++copy) AuditCopy(run, copy);
}
