#include "module/audit/mainincome.h"

#include <algorithm>
#include <array>

#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/taxconstants.h"

namespace {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA100, index); }

// The savings rate, the dividend credit rate and the basic rate.
constexpr Amount T2003TaxConstants::*kSavingsRate = &T2003TaxConstants::LowerRate;
constexpr Amount T2003TaxConstants::*kDividendCreditRate = &T2003TaxConstants::StartingRate;
constexpr Amount T2003TaxConstants::*kBasicRate = &T2003TaxConstants::BasicRate;

constexpr std::array<TRatePair<Amount>, 7> kSavingsAndDividends{{
    {Box(3), Box(4), Box(5), kSavingsRate, TRateForm::Equal, adMainInterestFromUKBanks1, adMainInterestFromUKBanks2},
    {Box(6), Box(7), Box(8), kSavingsRate, TRateForm::AtMost, adMainInterestdistributionsfromUK1,
     adMainInterestdistributionsfromUK2},
    {Box(10), Box(11), Box(12), kSavingsRate, TRateForm::Equal, adMainFirstoptionbondsGross1,
     adMainFirstoptionbondsGross2},
    {Box(16), Box(17), Box(18), kDividendCreditRate, TRateForm::Equal,
     adMainDividendsandotherqualifyingdistributions1, adMainDividendsandotherqualifyingdistributions2},
    {Box(19), Box(20), Box(21), kDividendCreditRate, TRateForm::Equal,
     adMainDividenddistributionsfromUKauthorisedunitTrustspluscredit1,
     adMainDividenddistributionsfromUKauthorisedunitTrustspluscredit2},
    {Box(22), Box(23), Box(24), kDividendCreditRate, TRateForm::Equal,
     adMainScripdividendsfromUKcompaniesplusnotionaltax1, adMainScripdividendsfromUKcompaniesplusnotionaltax2},
    {Box(25), Box(26), Box(27), kDividendCreditRate, TRateForm::AtMostRateOnly,
     adMainNonqualifyingdistributionsandloanswrittenoffplusnotionaltax, -1},
}};

constexpr TRatePair<Amount> kVoluntaryRefunds{Box(50),        Box(51), Box(52), kBasicRate, TRateForm::Equal,
                                              adMainSurplusAdditionalVoluntaryTax1,
                                              adMainSurplusAdditionalVoluntaryTax2};

constexpr TTextRule kPensionDetails{TextField(SA100, 8), kNamePattern, 220,
                                    {adMainPensionAnnuityDetailsInvalid, adMainPensionAnnuityDetailsToLongEC,
                                     adMainPensionAnnuityDetailsToLong}};

// Question 11: benefits and pensions.
void CheckPensions(const TAuditRun& run) {
  const Amount incapacityTax = run.amount(Box(35));
  const Amount incapacityGross = run.amount(Box(36));
  if (incapacityTax != 0 && incapacityGross == 0) {
    run.AddFieldAuditMessage(adMainTaxableincapacitybenefitGross1, Box(36));
  } else if (incapacityGross < incapacityTax) {
    run.AddFieldAuditMessage(adMainTaxableincapacitybenefitGross2, Box(35));
  }
  if (run.amount(Box(37)) < run.amount(Box(38))) run.AddFieldAuditMessage(adMainTotalothernonstatepensionsGross, Box(38));
  if (run.amount(Box(39)) < run.amount(Box(40))) run.AddFieldAuditMessage(adMainTotalothernonstatepensions, Box(40));
  CheckTextField(run, kPensionDetails);
}

// A number of years out of range, then a count of years without its gain.
void CheckYearsAndGain(const TAuditRun& run, const TFieldHandle& years, std::int32_t rangeMessage,
                       const TFieldHandle& gain, std::int32_t missingGainMessage) {
  if (YearCountOutOfRange(run.amount(years))) run.AddFieldAuditMessage(rangeMessage, years);
  if (run.amount(years) > 0 && run.amount(gain) == 0) run.AddFieldAuditMessage(missingGainMessage, gain);
}

// Question 12: gains on life policies and refunds of contributions.
void CheckPolicyGains(const TAuditRun& run) {
  CheckYearsAndGain(run, Box(41), adMainGainsonUKlifeinsurancepolicies1, Box(42),
                    adMainGainsonUKlifeinsurancepolicieswithoutnotionaltax);
  if (YearCountOutOfRange(run.amount(Box(43)))) {
    run.AddFieldAuditMessage(adMainGainsonUKlifeinsurancepolicieswithnotionaltax3, Box(43));
  }
  const Amount treatedAsPaid = run.amount(Box(44));
  const Amount gain = run.amount(Box(45));
  if (run.amount(Box(43)) > 0 && gain == 0) {
    run.AddFieldAuditMessage(adMainGainsonUKlifeinsurancepolicieswithnotionaltax1, Box(45));
  } else if (WholePounds(treatedAsPaid) != WholeAtRate(gain, run.Constants().*kBasicRate)) {
    run.AddFieldAuditMessage(adMainGainsonUKlifeinsurancepolicieswithnotionaltax2, Box(44));
  }
  CheckYearsAndGain(run, Box(46), adMainGainsonUKlifeinsurancepoliciesinISAs, Box(48), adMainAmountofGain);
  CheckTaxAtRate(run, kVoluntaryRefunds);
}

// Question 13: other income.
void CheckOtherIncome(const TAuditRun& run) {
  const Amount net = run.amount(Box(53));
  const Amount tax = run.amount(Box(54));
  const Amount gross = run.amount(Box(55));
  const Amount losses = run.amount(Box(56));
  if (run.choice(ChoiceField(SA100, 72)) == 2 && net == 0 && gross == 0) {
    run.AddAudit(adMainTickboxGreencapitalallowances);
  }
  if (gross != net + tax) {
    run.AddFieldAuditMessage(adMainOtherincomeGross1, Box(55));
  } else if (net < tax) {
    run.AddFieldAuditMessage(adMainOtherincomeGross2, Box(55));
  }
  if (run.amount(Box(57)) > std::min(gross, losses)) {
    run.AddFieldAuditMessage(adMainLossbroughtforwardusedinreturnyear, gross <= losses ? Box(55) : Box(56));
  }
}

// Question 14: pension payments.
void CheckPensionPayments(const TAuditRun& run) {
  const Amount paid = run.amount(Box(59));
  const Amount usedEarlier = run.amount(Box(60));
  const Amount carriedBack = run.amount(Box(61));
  if (paid < usedEarlier) run.AddFieldAuditMessage(adMain20022003paymentsusedinearlieryears, Box(60));
  if (paid < carriedBack) run.AddFieldAuditMessage(adMainRetirementannuitypaymentsnowtobecarriedback, Box(61));
  if (run.overridden(Box(63)) && run.amount(Box(63)) != paid - (usedEarlier + carriedBack)) {
    run.AddFieldAuditMessage(adMainRetirementannuityreliefclaimed, Box(63));
  }
  if (run.amount(Box(64)) < run.amount(Box(65))) {
    run.AddFieldAuditMessage(adMainPersonalStakeholderpensionpaymentscarriedback, Box(65));
  }
}

// Questions 15 and 15A: other reliefs.
void CheckOtherReliefs(const TAuditRun& run) {
  const T2003TaxConstants& constants = run.Constants();
  const Amount maintenance = run.amount(Box(71));
  if (maintenance > constants.MaintenanceReliefLimit) {
    run.AddFieldAuditMessage(adMainAlimonyormaintenancepaymentsyouhavemadenewrules, Box(71));
  }
  if (run.amount(Box(120)) > 0 && maintenance == 0) run.AddFieldAuditMessage(adMainExspousedateofbirth2, Box(120));
  if (run.overridden(Box(76)) && run.amount(Box(76)) != run.amount(Box(74)) + run.amount(Box(75))) {
    run.AddFieldAuditMessage(adMainTotalof15_5and15_6, Box(76));
  }
  if (WholePounds(run.amount(Box(80))) > WholeAtRate(constants.WidowsOrphansMaximum, constants.BasicRate)) {
    run.AddFieldAuditMessage(adMainWidowsandorphansscheme, Box(80));
  }
  const Amount oneOff = run.amount(Box(97));
  if (oneOff > 0 && run.amount(Box(96)) < oneOff) run.AddFieldAuditMessage(adMainGiftAidoneoffpayments, Box(97));
}

}  // namespace

void AuditMainIncome(const TAuditRun& run) {
  for (const TRatePair<Amount>& pair : kSavingsAndDividends) CheckTaxAtRate(run, pair);
  CheckPensions(run);
  CheckPolicyGains(run);
  CheckOtherIncome(run);
  CheckPensionPayments(run);
  CheckOtherReliefs(run);
}
