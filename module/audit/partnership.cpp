/*
 * Checks each copy of the SA104 pages by comparing its boxes with what the other boxes imply and
 * reporting a mismatch on the box concerned. The details, the trading figures and Class 4 run for
 * every copy; the statement choice then selects the full chain of untaxed and taxed income checks
 * or two short totals. The box checks read through TPageFields and correct nothing, so a wrong
 * total is reported where it stands and later checks go on with it as held. Relations of one
 * shape, a figure kept where positive and 0 otherwise, are table rows run by one function.
 */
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
#include "module/calc/fields/sa104.h"
#include "module/calc/partnership.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"

namespace {
namespace audit_partnership {

using namespace auditgroup;

// SA104 amount i; the comments give the return's box numbers.
consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA104, index); }

constexpr TFieldHandle kReference = TextField(SA104, fields::SA104::kBox4_1Text);    // box 4.1
constexpr TFieldHandle kDescription = TextField(SA104, fields::SA104::kBox4_2Text);  // box 4.2
constexpr TFieldHandle kAdditionalInformation =
    TextField(SA104, fields::SA104::kAdditionalInformationAboutThisPartnershipAsText);
constexpr TFieldHandle kDividendsGiven = ChoiceField(SA104, fields::SA104::kDividendsAreEnteredWithTheirTaxChoice);
constexpr TFieldHandle kStatement =
    ChoiceField(SA104, fields::SA104::kWhichPartnershipPagesYouFillInChoice);  // 1 the full statement

// Compared with size(), which counts every character of the text, blanks included.
constexpr std::size_t kReferenceLength = 10;
// Tax credits on dividends are a ninth of the dividends: the divisor 9 as
// an amount.
constexpr Amount kCreditDivisor = 9 * kAmountScale;

constexpr TTextMessages kDescriptionMessages{adPartnershipDescriptionInvalid, adPartnershipDescriptionToLongEC,
                                             adPartnershipDescriptionToLong, adPartnershipProvideDescription};
constexpr TTextMessages kAdditionalInformationMessages{adAdditionalInformationInvalid, adPartnershipAddInfoToLongEC,
                                                       adPartnershipAddInfoToLong};

constexpr TClass4Rule kClass4{ChoiceField(SA104, fields::SA104::kBox4_23Choice), Box(fields::SA104::kBox4_25),
                              adClass4NICDuePS, adClass4NICSingleSetPS};

// A box that holds Value where it is positive and 0 otherwise, compared
// exactly.
struct TPositivePart {
  TFieldHandle Target;
  bool OnlyTypedOver;  // a total the calculation keeps
  // Works the figure out from the page when the rule runs. The rows are constexpr and hold no
  // amounts, so the lambdas must capture nothing in order to convert to this pointer.
  Amount (*Value)(const TPageFields&);
  // Given when Value is above 0 and the box differs from it; OtherwiseMessage is for a box that is
  // not 0 although Value is 0 or less.
  std::int32_t PositiveMessage;
  std::int32_t OtherwiseMessage;
};

// A value of 250 needs exactly 250 in the box; a value of -40 needs 0, so a box holding 40 gets
// the second message. A row limited to typed-over totals returns before its value is worked out.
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
    TPositivePart{Box(fields::SA104::kBox4_41), true,
                  [](const TPageFields& c) {
                    // With 500 in 4.36, 100 in 4.38 and 200 in 4.37, the value is 600 - 200 = 400,
                    // and a typed 4.41 must hold 400.
                    return c.Sum({Box(fields::SA104::kBox4_36), Box(fields::SA104::kBox4_38),
                                  Box(fields::SA104::kBox4_40)}) -
                           c.Sum({Box(fields::SA104::kBox4_37), Box(fields::SA104::kBox4_39)});
                  },
                  adPartnershipLossCarriedForward1, adPartnershipLossCarriedForward2},
    TPositivePart{Box(fields::SA104::kBox4_42), true,
                  [](const TPageFields& c) {
                    return c.Sum({Box(fields::SA104::kBox4_37), Box(fields::SA104::kBox4_39)});
                  },
                  adPartnershipTaxableProfitAfterAdjustment1, adPartnershipTaxableProfitAfterAdjustment2},
    TPositivePart{Box(fields::SA104::kBox4_49), true,
                  [](const TPageFields& c) {
                    return c.Sum({Box(fields::SA104::kBox4_43), Box(fields::SA104::kBox4_45),
                                  Box(fields::SA104::kBox4_47)}) -
                           (c.Sum({Box(fields::SA104::kBox4_44), Box(fields::SA104::kBox4_56)}) -
                            c(Box(fields::SA104::kBox4_48)));
                  },
                  adPartnershipUntaxedForeignIncomeLCF1, adPartnershipUntaxedForeignIncomeLCF2},
    TPositivePart{Box(fields::SA104::kBox4_50), true,
                  [](const TPageFields& c) {
                    return c.Sum({Box(fields::SA104::kBox4_44), Box(fields::SA104::kBox4_46)}) -
                           c.Sum({Box(fields::SA104::kBox4_47), Box(fields::SA104::kBox4_48)});
                  },
                  adPartnershipProfitAfterAdjustments1, adPartnershipProfitAfterAdjustments2},
};
// Box 4.54.
constexpr TPositivePart kIncomeAfterAdjustment{
    Box(fields::SA104::kBox4_54), true,
    [](const TPageFields& c) {
      // With 200 in 4.51, 30 in 4.52 and 250 in 4.53 the value is -20, so a typed 4.54 must be 0.
      return c.Sum({Box(fields::SA104::kBox4_51), Box(fields::SA104::kBox4_52)}) - c(Box(fields::SA104::kBox4_53));
    },
    adPartnershipTaxableIncomeAfterAdjustment1, adPartnershipTaxableIncomeAfterAdjustment2};
// Box 4.58, checked whether typed over or not.
constexpr TPositivePart kPropertyLossCarriedForward{
    Box(fields::SA104::kBox4_58), false,
    [](const TPageFields& c) {
      // Something is left to carry forward only where 4.57A is above the other three together: 900
      // - (600 + 100 + 50) gives 150, while 700 in 4.57A gives -50 and asks for 0.
      return c(Box(fields::SA104::kBox4_57A)) -
             c.Sum({Box(fields::SA104::kBox4_55), Box(fields::SA104::kBox4_56), Box(fields::SA104::kBox4_57B)});
    },
    adPartnershipIncomeFromUKLandProopertyCLF1, adPartnershipIncomeFromUKLandProopertyCLF2};

// Adjustments that have no place when the basis period is the tax year.
constexpr std::array kBasisAdjustments{Box(fields::SA104::kBox4_32), Box(fields::SA104::kBox4_38),
                                       Box(fields::SA104::kBox4_39), Box(fields::SA104::kBox4_45),
                                       Box(fields::SA104::kBox4_46), Box(fields::SA104::kBox4_52),
                                       Box(fields::SA104::kBox4_56)};
// The untaxed income totals that need a basis period.
constexpr std::array kUntaxedTotals{Box(fields::SA104::kBox4_35), Box(fields::SA104::kBox4_42),
                                    Box(fields::SA104::kBox4_50), Box(fields::SA104::kBox4_54),
                                    Box(fields::SA104::kBox4_59)};

// Boxes 4.1 to 4.6: the reference, the description and the dates.
void CheckDetails(const TPageFields& c) {
  const std::string reference = c.Run().text(kReference, c.Copy());
  // The empty case comes first so that a missing reference is not reported for its length as well.
  // Any other length than ten, longer ones included, gives the second message.
  if (IsEmptyText(reference)) {
    c.Report(adPartnershipProvideReferenceNumber, kReference);
  } else if (reference.size() != kReferenceLength) {
    c.Report(adPartnershipReferenceNumberToShort, kReference);
  }
  // The true makes a missing description a finding, which is why its message set has a fourth
  // entry; the additional information at the end of AuditCopy is optional and has three.
  CheckTextField(c.Run(), kDescription, kNamePattern, true, kDescriptionMessages, c.Copy());

  const Amount started = c(Box(fields::SA104::kBox4_3));
  const Amount stopped = c(Box(fields::SA104::kBox4_4));
  // Dates are held as amounts, with 0 for no date, so the order is tested only when both are
  // there. Starting and stopping on the same day passes.
  if (started > 0 && stopped > 0 && started > stopped) c.Report(adPartnershipEnded, Box(fields::SA104::kBox4_4));
  const Amount basisStart = c(Box(fields::SA104::kBox4_5));
  const Amount basisEnd = c(Box(fields::SA104::kBox4_6));
  // An end without a start is caught here. A start without an end falls to the second branch,
  // since an end of 0 is below any start.
  if (basisStart == 0 && basisEnd > 0) {
    c.Report(adPartnershipBasisEndAbsent, Box(fields::SA104::kBox4_6));
  } else if (basisStart > 0 && basisStart > basisEnd) {
    c.Report(adPartnershipBasisEndLessThan, Box(fields::SA104::kBox4_6));
  }
  if (c(Box(fields::SA104::kBox4_7)) > 0 && basisStart == 0)
    c.Report(adPartnershipBasisPeriodBegins, Box(fields::SA104::kBox4_5));
}

// Boxes 4.7 to 4.22: the share of the trading profit or loss, with P the
// share of profit (4.7 and 4.8 less overlap relief 4.10).
void CheckTrading(const TPageFields& c) {
  // The overlap profit carried forward has a floor, not a fixed value: 1000 in 4.9 with 300
  // relieved in 4.10 needs at least 700 in 4.11, and more is accepted.
  if (c(Box(fields::SA104::kBox4_11)) < c(Box(fields::SA104::kBox4_9)) - c(Box(fields::SA104::kBox4_10)))
    c.Report(adPartnershipOverlapProfitCF, Box(fields::SA104::kBox4_11));
  if (c(Box(fields::SA104::kBox4_12A)) < 0) c.Report(adPartnershipAdjestmentOnCharge, Box(fields::SA104::kBox4_12A));

  // The sign of this figure steers the rest: when positive it feeds the net profit in 4.13 and
  // rules out a loss, and otherwise its negation is the loss in 4.14.
  const Amount profit =
      c(Box(fields::SA104::kBox4_7)) + c(Box(fields::SA104::kBox4_8)) - c(Box(fields::SA104::kBox4_10));
  const Amount averaging = c(Box(fields::SA104::kBox4_12));
  const Amount changeOfBasis = c(Box(fields::SA104::kBox4_12A));
  const Amount netProfit = c(Box(fields::SA104::kBox4_13));
  // A profit of 1000 with averaging of -200 and a change of basis of 50 needs 850 in 4.13. A
  // profit of 0 or less counts as nil here, since the loss goes to 4.14: without adjustments 4.13
  // must be 0, and with one of them positive it must be their sum, but not below 0, so 300 and
  // -100 need 200.
  if (profit > 0) {
    if (netProfit != averaging + changeOfBasis + profit)
      c.Report(adPartnershipNetProfit1, Box(fields::SA104::kBox4_13));
  } else if (averaging == 0 && changeOfBasis == 0 && netProfit != 0) {
    c.Report(adPartnershipNetProfit2, Box(fields::SA104::kBox4_13));
  } else if ((averaging > 0 || changeOfBasis > 0) && netProfit != std::max<Amount>(0, averaging + changeOfBasis)) {
    c.Report(adPartnershipNetProfit3, Box(fields::SA104::kBox4_13));
  }

  const Amount loss = c(Box(fields::SA104::kBox4_14));
  // A profit figure of -400 needs a loss of 400, one of 0 needs 0, and any positive one needs 0.
  if ((profit <= 0 && loss != -profit) || (profit > 0 && loss != 0))
    c.Report(adPartnershipAllowableLoss, Box(fields::SA104::kBox4_14));
  // The first test keeps a 4.16 of 0 from being reported when 4.14 holds a negative figure.
  if (c(Box(fields::SA104::kBox4_16)) > 0 && loss < c(Box(fields::SA104::kBox4_16)))
    c.Report(adPartnershipLossToCarryBack, Box(fields::SA104::kBox4_16));
  // What may be carried forward is the loss not yet used: 1000 with 300 in 4.15 and 200 in 4.16
  // leaves 500 at most. A smaller figure is accepted.
  if (c(Box(fields::SA104::kBox4_17)) > loss - (c(Box(fields::SA104::kBox4_15)) + c(Box(fields::SA104::kBox4_16))))
    c.Report(adPartnershipLossToCarryForward, Box(fields::SA104::kBox4_17));
  const Amount broughtForward = c(Box(fields::SA104::kBox4_19));
  if (netProfit < broughtForward) c.Report(adPartnershipLossBroughtForward, Box(fields::SA104::kBox4_19));
  c.CheckTotal(Box(fields::SA104::kBox4_20), netProfit - broughtForward, adPartnershipTaxableProfitAfterBroughtForward);
  // Uses 4.20 as held, not as recomputed above, so a wrong figure typed there is reported once and
  // 4.22 only has to agree with it.
  c.CheckTotal(Box(fields::SA104::kBox4_22), c(Box(fields::SA104::kBox4_20)) + c(Box(fields::SA104::kBox4_21)),
               adPartnershipTaxableProfitsFromBusiness);
}

// Boxes 4.26 to 4.59: the basis period and the savings and other untaxed
// income.
void CheckUntaxedIncome(const TPageFields& c) {
  const Amount basisStart = c(Box(fields::SA104::kBox4_26));
  const Amount basisEnd = c(Box(fields::SA104::kBox4_27));
  // Here a missing end has its own message, so the second branch sees only real dates in the wrong
  // order. An end without a start passes at this point; the last test of this function looks at
  // the missing start.
  if (basisStart > 0 && basisEnd == 0) {
    c.Report(adPartnershipProvideTaxBasisEnd, Box(fields::SA104::kBox4_27));
  } else if (basisStart > 0 && basisStart > basisEnd) {
    c.Report(adPartnershipTaxBasisEndLessThan, Box(fields::SA104::kBox4_27));
  }
  c.CheckTotal(Box(fields::SA104::kBox4_30), c.Sum({Box(fields::SA104::kBox4_28), Box(fields::SA104::kBox4_29)}),
               adPartnershipUKAdjustedIncomeForBasisPeriod);
  c.CheckTotal(Box(fields::SA104::kBox4_34),
               c.Sum({Box(fields::SA104::kBox4_31), Box(fields::SA104::kBox4_32)}) - c(Box(fields::SA104::kBox4_33)),
               adPartnershipForeignAdjustedIncomeForBasisPeriod);
  // Adds the two subtotals as they stand, so a typed 4.30 or 4.34 carries through to the figure
  // expected in 4.35.
  c.CheckTotal(Box(fields::SA104::kBox4_35), c.Sum({Box(fields::SA104::kBox4_30), Box(fields::SA104::kBox4_34)}),
               adPartnershipUntaxedIncome20);
  for (const TPositivePart& rule : kLossesAndProfitsAfterAdjustment) CheckPositivePart(c, rule);
  if (c(Box(fields::SA104::kBox4_51)) < c(Box(fields::SA104::kBox4_52)))
    c.Report(adPartnershipAdjustmentToIncome, Box(fields::SA104::kBox4_52));
  CheckPositivePart(c, kIncomeAfterAdjustment);

  const T2003TaxConstants& constants = c.Run().Constants();
  // DateAmount puts the dates of the tax constants in the form the date boxes use, so they can be
  // compared for equality. Both ends must match; a period one day off is not the tax year and may
  // carry adjustments.
  const bool taxYear = basisStart == DateAmount(constants.PeriodStart) && basisEnd == DateAmount(constants.PeriodEnd);
  if (taxYear && c.AnyNotZero(kBasisAdjustments)) {
    for (const TFieldHandle& box : kBasisAdjustments) {
      // Each adjustment that is not 0, negative ones included, gets a message on its own box.
      if (c(box) != 0) c.Report(adPartnershipAdjustmentToProftOrLoss, box);
    }
  }
  CheckPositivePart(c, kPropertyLossCarriedForward);
  // One message goes to the empty start date, however many of the totals are filled in.
  if (basisStart == 0 && c.AnyNotZero(kUntaxedTotals))
    c.Report(adPartnershipTaxableProfitAfterLosses, Box(fields::SA104::kBox4_26));
}

// Boxes 4.63 to 4.67: losses and overlap relief set against the untaxed
// income.
void CheckUntaxedIncomeFromBusiness(const TPageFields& c) {
  const Amount propertyProfit = c(Box(fields::SA104::kBox4_59));
  const Amount lossSetAgainst = c(Box(fields::SA104::kBox4_63));
  // The loss is limited by 4.59 alone, not by the whole of the untaxed income added up below.
  if (propertyProfit < lossSetAgainst) c.Report(adPartnershipLossToSetAgainst, Box(fields::SA104::kBox4_63));
  const Amount untaxed = c.Sum({Box(fields::SA104::kBox4_42), Box(fields::SA104::kBox4_50),
                                Box(fields::SA104::kBox4_54), Box(fields::SA104::kBox4_59)});
  const Amount overlapRelief = c(Box(fields::SA104::kBox4_65));
  // Relief can use up only what the loss leaves: 1000 of untaxed income less a loss of 200 allows
  // 800. With 300 of relief, a typed 4.67 must be 1000 - (200 + 300) = 500.
  if (overlapRelief > untaxed - lossSetAgainst)
    c.Report(adPartnershipDeductOverlapRelief, Box(fields::SA104::kBox4_65));
  c.CheckTotal(Box(fields::SA104::kBox4_67), untaxed - (lossSetAgainst + overlapRelief),
               adPartnershipUntaxedIncomeFromBusiness);
}

// Boxes 4.68 to 4.78: taxed income, tax and tax credits, with the notes on
// overlap relief and dividend credits.
void CheckTaxedIncome(const TPageFields& c) {
  // The trading side (4.22) and the untaxed side (4.67) meet here. Both are taken as held, so an
  // error in either is not reported a second time on 4.73.
  c.CheckTotal(Box(fields::SA104::kBox4_73),
               (c(Box(fields::SA104::kBox4_22)) + c(Box(fields::SA104::kBox4_67)) + c(Box(fields::SA104::kBox4_71))) -
                   c(Box(fields::SA104::kBox4_72)),
               adPartnershipShareOfTotalTaxedAndUntaxedIncome);
  const Amount credits = c(Box(fields::SA104::kBox4_76));
  if (c(Box(fields::SA104::kBox4_70A)) < credits)
    c.Report(adPartnershipShareOfTaxCredits, Box(fields::SA104::kBox4_76));
  c.CheckTotal(Box(fields::SA104::kBox4_77),
               c.Sum({Box(fields::SA104::kBox4_74), Box(fields::SA104::kBox4_75), Box(fields::SA104::kBox4_75A),
                      Box(fields::SA104::kBox4_76)}),
               adPartnershipYourShareTaxPaid);
  // The tax and credits in 4.74, 4.76 and 4.78 may equal the three income boxes together but not
  // exceed them. The message goes to 4.78 whichever box caused the excess.
  if (c.Sum({Box(fields::SA104::kBox4_70), Box(fields::SA104::kBox4_70A), Box(fields::SA104::kBox4_71)}) <
      c.Sum({Box(fields::SA104::kBox4_74), Box(fields::SA104::kBox4_76), Box(fields::SA104::kBox4_78)})) {
    c.Report(adPartnershipShareOfNotionalIncomeTax, Box(fields::SA104::kBox4_78));
  }
  // Needs its own test: with 4.10 above 4.9 the floor for 4.11 in CheckTrading falls below 0, so a
  // 4.11 of 0 passes there.
  if (c(Box(fields::SA104::kBox4_9)) < c(Box(fields::SA104::kBox4_10)))
    c.Report(adGuidepostP5, Box(fields::SA104::kBox4_10));
  const Amount dividends = c(Box(fields::SA104::kBox4_75));
  // The divisor is the first argument: dividends of 900 give 900 / 9 = 100. The comparison is
  // exact, and a difference is raised as a notice, not a warning.
  if (c.choice(kDividendsGiven) == 1 && dividends > 0 && credits != DivideCurrency(kCreditDivisor, dividends)) {
    c.Report(adGuidepostP10, Box(fields::SA104::kBox4_75A), acNotice);
  }
}

// The three parts only read the page, so none needs the outcome of another; a box filled by one
// stage of the return is an input of the next.
void CheckFullStatement(const TPageFields& c) {
  CheckUntaxedIncome(c);
  CheckUntaxedIncomeFromBusiness(c);
  CheckTaxedIncome(c);
}

// The short statement carries only the totals; an entry that belongs to the
// full statement asks for it (on copy 0).
void CheckShortStatement(const TPageFields& c) {
  // Without untaxed and other taxed income, the total in 4.73 is simply the trading profit in
  // 4.22.
  c.CheckTotal(Box(fields::SA104::kBox4_73), c(Box(fields::SA104::kBox4_22)),
               adPartnershipShareOfTotalTaxedAndUntaxedIncome);
  c.CheckTotal(Box(fields::SA104::kBox4_77),
               c.Sum({Box(fields::SA104::kBox4_74), Box(fields::SA104::kBox4_75), Box(fields::SA104::kBox4_75A)}),
               adPartnershipYourShareTaxPaid);
  // Entries of the full statement take no part in the two totals above, so without this message
  // they would be left out of them unnoticed.
  if (PartnershipHasFullEntries(c.Run().Page(SA104, c.Copy()))) {
    c.Run().AddAuditMessage(adPartnershipShortSelectedForFull, acWarning, 0, 0);
  }
}

void AuditCopy(TAuditRun& run, std::int16_t copy) {
  const TPageFields c(run, copy);
  CheckDetails(c);
  CheckTrading(c);
  CheckClass4(run, kClass4, copy);
  // Any choice other than 1, including 0, is treated as the short statement.
  if (c.choice(kStatement) == 1) {
    CheckFullStatement(c);
  } else {
    CheckShortStatement(c);
  }
  CheckTextField(run, kAdditionalInformation, kNamePattern, false, kAdditionalInformationMessages, copy);
}

}  // namespace audit_partnership
}  // namespace

void AuditPartnership(TAuditRun& run) {
  using namespace audit_partnership;
  for (std::int16_t copy = 0; copy < run.CopyCount(SA104); ++copy) AuditCopy(run, copy);
}
