/*
 * Tests the SA100 boxes for savings, pensions, policy gains, other income and reliefs against one
 * another, and adds messages where they disagree. AuditMainIncome first runs the savings and
 * dividend pairs, each with a tolerance taken from its worksheet's row count, and then calls the
 * checks for questions 11 to 15A. The checks hold no state and pass nothing on; the run supplies
 * amounts, choices and constants and also takes the messages, which it allows through a const
 * reference.
 */
#include "module/audit/mainincome.h"

#include <algorithm>
#include <array>

#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_mainincome {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA100, index); }

// The savings rate, the dividend credit rate and the basic rate.
constexpr Amount T2003TaxConstants::*kSavingsRate = &T2003TaxConstants::LowerRate;
// The credit rate is read from the StartingRate member, so a change to that constant moves the
// dividend tests as well.
constexpr Amount T2003TaxConstants::*kDividendCreditRate = &T2003TaxConstants::StartingRate;
constexpr Amount T2003TaxConstants::*kBasicRate = &T2003TaxConstants::BasicRate;

// A savings or dividend pair with the worksheet table whose rows make its
// tax, each row's tax rounded on its own.
struct TWorkedPair {
  TRatePair<Amount> Pair;
  // Only the table's number of rows is used, to set the tolerance; the rows' own figures are not
  // read here.
  TGroupShape Rows;
};

// The rate forms differ from pair to pair, so a new entry needs its own choice. The last pair has
// one message, with -1 in the place of the second.
constexpr std::array<TWorkedPair, 7> kSavingsAndDividends{{
    {{Box(fields::SA100::kBox10_2), Box(fields::SA100::kBox10_3), Box(fields::SA100::kBox10_4), kSavingsRate,
      TRateForm::Equal, adMainInterestFromUKBanks1, adMainInterestFromUKBanks2},
     SA100WSTaxedBankInterestTable},
    {{Box(fields::SA100::kBox10_5), Box(fields::SA100::kBox10_6), Box(fields::SA100::kBox10_7), kSavingsRate,
      TRateForm::AtMost, adMainInterestdistributionsfromUK1, adMainInterestdistributionsfromUK2},
     SA100WSInterestDistributionsTable},
    {{Box(fields::SA100::kBox10_9), Box(fields::SA100::kBox10_10), Box(fields::SA100::kBox10_11), kSavingsRate,
      TRateForm::Equal, adMainFirstoptionbondsGross1, adMainFirstoptionbondsGross2},
     SA100WSSavingsBondsTable},
    {{Box(fields::SA100::kBox10_15), Box(fields::SA100::kBox10_16), Box(fields::SA100::kBox10_17), kDividendCreditRate,
      TRateForm::Equal, adMainDividendsandotherqualifyingdistributions1,
      adMainDividendsandotherqualifyingdistributions2},
     SA100WSDividendsTable},
    {{Box(fields::SA100::kBox10_18), Box(fields::SA100::kBox10_19), Box(fields::SA100::kBox10_20), kDividendCreditRate,
      TRateForm::Equal, adMainDividenddistributionsfromUKauthorisedunitTrustspluscredit1,
      adMainDividenddistributionsfromUKauthorisedunitTrustspluscredit2},
     SA100WSDividendDistributionTable},
    {{Box(fields::SA100::kBox10_21), Box(fields::SA100::kBox10_22), Box(fields::SA100::kBox10_23), kDividendCreditRate,
      TRateForm::Equal, adMainScripdividendsfromUKcompaniesplusnotionaltax1,
      adMainScripdividendsfromUKcompaniesplusnotionaltax2},
     SA100WSScripDividendsTable},
    {{Box(fields::SA100::kBox10_24), Box(fields::SA100::kBox10_25), Box(fields::SA100::kBox10_26), kDividendCreditRate,
      TRateForm::AtMostRateOnly, adMainNonqualifyingdistributionsandloanswrittenoffplusnotionaltax, -1},
     SA100WSNonQualifyingDistributionsTable},
}};

// Has no worksheet table beside it, so it goes to CheckTaxAtRate without the per-row tolerance.
constexpr TRatePair<Amount> kVoluntaryRefunds{Box(fields::SA100::kBox12_10),
                                              Box(fields::SA100::kBox12_11),
                                              Box(fields::SA100::kBox12_12),
                                              kBasicRate,
                                              TRateForm::Equal,
                                              adMainSurplusAdditionalVoluntaryTax1,
                                              adMainSurplusAdditionalVoluntaryTax2};

constexpr TTextRule kPensionDetails{
    TextField(SA100, fields::SA100::kBox11_14Text),
    kNamePattern,
    {adMainPensionAnnuityDetailsInvalid, adMainPensionAnnuityDetailsToLongEC, adMainPensionAnnuityDetailsToLong}};

// Question 11: benefits and pensions.
void CheckPensions(const TAuditRun& run) {
  // Tax of 50 with no gross is reported on the gross, as the missing entry; tax of 50 on a gross
  // of 40 is reported on the tax. The first case would also meet the second condition, so their
  // order matters.
  const Amount incapacityTax = run.amount(Box(fields::SA100::kBox11_8));
  const Amount incapacityGross = run.amount(Box(fields::SA100::kBox11_9));
  if (incapacityTax != 0 && incapacityGross == 0) {
    run.AddFieldAuditMessage(adMainTaxableincapacitybenefitGross1, Box(fields::SA100::kBox11_9));
  } else if (incapacityGross < incapacityTax) {
    run.AddFieldAuditMessage(adMainTaxableincapacitybenefitGross2, Box(fields::SA100::kBox11_8));
  }
  if (run.amount(Box(fields::SA100::kBox11_10)) < run.amount(Box(fields::SA100::kBox11_11)))
    run.AddFieldAuditMessage(adMainTotalothernonstatepensionsGross, Box(fields::SA100::kBox11_11));
  if (run.amount(Box(fields::SA100::kBox11_12)) < run.amount(Box(fields::SA100::kBox11_13)))
    run.AddFieldAuditMessage(adMainTotalothernonstatepensions, Box(fields::SA100::kBox11_13));
  CheckTextField(run, kPensionDetails);
}

// A number of years out of range, then a count of years without its gain.
void CheckYearsAndGain(const TAuditRun& run, const TFieldHandle& years, std::int32_t rangeMessage,
                       const TFieldHandle& gain, std::int32_t missingGainMessage) {
  // The two tests are independent, so a year count that is above zero, out of range and without a
  // gain gets both messages.
  if (YearCountOutOfRange(run.amount(years))) run.AddFieldAuditMessage(rangeMessage, years);
  if (run.amount(years) > 0 && run.amount(gain) == 0) run.AddFieldAuditMessage(missingGainMessage, gain);
}

// Question 12: gains on life policies and refunds of contributions.
void CheckPolicyGains(const TAuditRun& run) {
  CheckYearsAndGain(run, Box(fields::SA100::kBox12_1), adMainGainsonUKlifeinsurancepolicies1,
                    Box(fields::SA100::kBox12_2), adMainGainsonUKlifeinsurancepolicieswithoutnotionaltax);
  // Kept apart from CheckYearsAndGain because here the missing gain must come before the rate test
  // in one chain: a zero gain would otherwise have its tax compared with 0 and could draw a second
  // message.
  if (YearCountOutOfRange(run.amount(Box(fields::SA100::kBox12_3)))) {
    run.AddFieldAuditMessage(adMainGainsonUKlifeinsurancepolicieswithnotionaltax3, Box(fields::SA100::kBox12_3));
  }
  // At a rate of 22 per cent, for example, a gain of 1,000 calls for 220 in 12.4, compared in
  // whole pounds.
  const Amount treatedAsPaid = run.amount(Box(fields::SA100::kBox12_4));
  const Amount gain = run.amount(Box(fields::SA100::kBox12_5));
  if (run.amount(Box(fields::SA100::kBox12_3)) > 0 && gain == 0) {
    run.AddFieldAuditMessage(adMainGainsonUKlifeinsurancepolicieswithnotionaltax1, Box(fields::SA100::kBox12_5));
  } else if (WholePounds(treatedAsPaid) != WholeAtRate(gain, run.Constants().*kBasicRate)) {
    run.AddFieldAuditMessage(adMainGainsonUKlifeinsurancepolicieswithnotionaltax2, Box(fields::SA100::kBox12_4));
  }
  // The gain for the years in 12.6 is taken from 12.8, not from the next-numbered box.
  CheckYearsAndGain(run, Box(fields::SA100::kBox12_6), adMainGainsonUKlifeinsurancepoliciesinISAs,
                    Box(fields::SA100::kBox12_8), adMainAmountofGain);
  CheckTaxAtRate(run, kVoluntaryRefunds);
}

// Question 13: other income.
void CheckOtherIncome(const TAuditRun& run) {
  const Amount net = run.amount(Box(fields::SA100::kBox13_1));
  const Amount tax = run.amount(Box(fields::SA100::kBox13_2));
  const Amount gross = run.amount(Box(fields::SA100::kBox13_3));
  const Amount losses = run.amount(Box(fields::SA100::kBox13_4));
  // Looks at net and gross only; an entry in the tax or loss box does not stop the message.
  if (run.choice(ChoiceField(SA100, fields::SA100::kBox13_1AChoice)) == 2 && net == 0 && gross == 0) {
    run.AddAudit(adMainTickboxGreencapitalallowances);
  }
  // Net 300 and tax 400 with gross 700 passes the sum and gets the second message, because tax
  // exceeds net; with gross 650 only the first is given.
  if (gross != net + tax) {
    run.AddFieldAuditMessage(adMainOtherincomeGross1, Box(fields::SA100::kBox13_3));
  } else if (net < tax) {
    run.AddFieldAuditMessage(adMainOtherincomeGross2, Box(fields::SA100::kBox13_3));
  }
  // Losses used can exceed neither the income nor the losses available. With gross 500, losses 800
  // and 600 used, the limit is 500 and the message goes to 13.3, the smaller box; a tie also goes
  // there.
  if (run.amount(Box(fields::SA100::kBox13_5)) > std::min(gross, losses)) {
    run.AddFieldAuditMessage(adMainLossbroughtforwardusedinreturnyear,
                             gross <= losses ? Box(fields::SA100::kBox13_3) : Box(fields::SA100::kBox13_4));
  }
}

// Question 14: pension payments.
void CheckPensionPayments(const TAuditRun& run) {
  const Amount paid = run.amount(Box(fields::SA100::kBox14_1));
  const Amount usedEarlier = run.amount(Box(fields::SA100::kBox14_2));
  const Amount carriedBack = run.amount(Box(fields::SA100::kBox14_3));
  // Each use is tested alone against the payments; their sum enters only for a typed 14.5, where
  // 1,000 paid less 200 and 300 calls for 500.
  if (paid < usedEarlier)
    run.AddFieldAuditMessage(adMain20022003paymentsusedinearlieryears, Box(fields::SA100::kBox14_2));
  if (paid < carriedBack)
    run.AddFieldAuditMessage(adMainRetirementannuitypaymentsnowtobecarriedback, Box(fields::SA100::kBox14_3));
  if (run.overridden(Box(fields::SA100::kBox14_5)) &&
      run.amount(Box(fields::SA100::kBox14_5)) != paid - (usedEarlier + carriedBack)) {
    run.AddFieldAuditMessage(adMainRetirementannuityreliefclaimed, Box(fields::SA100::kBox14_5));
  }
  if (run.amount(Box(fields::SA100::kBox14_6)) < run.amount(Box(fields::SA100::kBox14_7))) {
    run.AddFieldAuditMessage(adMainPersonalStakeholderpensionpaymentscarriedback, Box(fields::SA100::kBox14_7));
  }
}

// Questions 15 and 15A: other reliefs.
void CheckOtherReliefs(const TAuditRun& run) {
  const T2003TaxConstants& constants = run.Constants();
  const Amount maintenance = run.amount(Box(fields::SA100::kBox15_2));
  if (maintenance > constants.MaintenanceReliefLimit) {
    run.AddFieldAuditMessage(adMainAlimonyormaintenancepaymentsyouhavemadenewrules, Box(fields::SA100::kBox15_2));
  }
  // Box 15.2A is read as an amount, and a value above 0 counts as filled in.
  if (run.amount(Box(fields::SA100::kBox15_2A)) > 0 && maintenance == 0)
    run.AddFieldAuditMessage(adMainExspousedateofbirth2, Box(fields::SA100::kBox15_2A));
  if (run.overridden(Box(fields::SA100::kBox15_7)) &&
      run.amount(Box(fields::SA100::kBox15_7)) !=
          run.amount(Box(fields::SA100::kBox15_5)) + run.amount(Box(fields::SA100::kBox15_6))) {
    run.AddFieldAuditMessage(adMainTotalof15_5and15_6, Box(fields::SA100::kBox15_7));
  }
  // The limit is the maximum taken at the basic rate, not the maximum itself: with a maximum of
  // 100 and a rate of 22 per cent, 22 passes and 23 is reported.
  if (WholePounds(run.amount(Box(fields::SA100::kBox15_11))) >
      WholeAtRate(constants.WidowsOrphansMaximum, constants.BasicRate)) {
    run.AddFieldAuditMessage(adMainWidowsandorphansscheme, Box(fields::SA100::kBox15_11));
  }
  // One-off payments are part of the total in 15A.1, so they may equal it but not exceed it.
  const Amount oneOff = run.amount(Box(fields::SA100::kBox15A_2));
  if (oneOff > 0 && run.amount(Box(fields::SA100::kBox15A_1)) < oneOff)
    run.AddFieldAuditMessage(adMainGiftAidoneoffpayments, Box(fields::SA100::kBox15A_2));
}

}  // namespace audit_mainincome
}  // namespace

void AuditMainIncome(const TAuditRun& run) {
  using namespace audit_mainincome;
  // Each worksheet row's tax is rounded on its own, so the box's tax may sit
  // half a penny a row from the rate on the box's gross.
  for (const TWorkedPair& worked : kSavingsAndDividends) {
    // An empty table counts as one row, so a pair typed without a worksheet keeps a tolerance of
    // half a penny; three rows give a penny and a half.
    const std::int64_t rows = std::max<std::int64_t>(run.Table(worked.Rows).GetRowCount(), 1);
    CheckTaxAtRateWithin(run, worked.Pair, rows * kHalfPenny);
  }
  CheckPensions(run);
  CheckPolicyGains(run);
  CheckOtherIncome(run);
  CheckPensionPayments(run);
  CheckOtherReliefs(run);
}
