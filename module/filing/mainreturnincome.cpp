// MainReturn, questions 10 to 13: income from UK savings and investments,
// UK pensions and benefits, gains on life policies and other income.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/policygains.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/filingelements.h"
#include "module/filing/mainreturn.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

constexpr std::int32_t kSavingsQuestion = SA100::kDidYouReceiveAnyIncomeFromChoice;
constexpr std::int32_t kPensionsQuestion = SA100::kDidYouReceiveAUKPensionChoice;
constexpr std::int32_t kGainsQuestion = SA100::kDidYouMakeAnyGainsOnChoice;
constexpr std::int32_t kOtherIncomeQuestion = SA100::kDidYouReceiveAnyOtherTaxableChoice;
constexpr std::int32_t kEnhancedCapitalAllowances = SA100::kBox13_1AChoice;  // choice, box 13.1A
constexpr std::int32_t kPensionDeductionText = SA100::kBox11_14Text;         // box 11.14
constexpr int kPensionDetailsCount = 2;
constexpr std::int32_t kTopSlicingGainsTotal = 34;

// Interest is written when any gross or untaxed interest box holds more
// than nothing; dividends when their gross amounts do.
const std::vector<std::int32_t> kInterestTotals = {2, 5, 8, 9, 12, 15};
constexpr std::int32_t kFirstDividendGross = SA100::kBox10_17;
constexpr std::int32_t kLastDividendGross = SA100::kBox10_26;
constexpr std::int32_t kDividendStep = 3;

void AddInterest(TXmlNode& savings, TMainReturnPages& pages) {
  if (pages.Return.SumList(kInterestTotals) <= 0) return;
  TXmlNode& interest = *savings.AddChild("Interest");
  AddReturnAmount(interest, pages, "BanksEtcReceivedGross", 2);
  AddAmountGroup(interest, pages, "BanksEtcReceivedNet", {{"Net", 3}, {"Tax", 4}, {"Gross", 5}});
  AddAmountGroup(interest, pages, "InterestFromUKAuthorisedUnitTrustsEtc", {{"Net", 6}, {"Tax", 7}, {"Gross", 8}});
  AddAmountGroup(interest, pages, "NationalSavings", {{"TaxableAmount", 9}});
  AddAmountGroup(interest, pages, "FirstOption", {{"Net", 10}, {"Tax", 11}, {"Gross", 12}});
  AddAmountGroup(interest, pages, "OtherIncome", {{"Net", 13}, {"Tax", 14}, {"Gross", 15}});
}

void AddDividends(TXmlNode& savings, TMainReturnPages& pages) {
  if (pages.Return.SumRangeStep(kFirstDividendGross, kLastDividendGross, kDividendStep) <= 0) return;
  TXmlNode& dividends = *savings.AddChild("Dividends");
  AddAmountGroup(dividends, pages, "DividendsandQualifyingDistributions", {{"Net", 16}, {"Tax", 17}, {"Gross", 18}});
  AddAmountGroup(dividends, pages, "DividendDistributionsFromUKunitTrustEtc",
                 {{"Net", 19}, {"Tax", 20}, {"Gross", 21}});
  AddAmountGroup(dividends, pages, "ScripDividends", {{"Net", 22}, {"Tax", 23}, {"Gross", 24}});
  AddAmountGroup(dividends, pages, "NonQualifyingDistributionsEtcWrittenOff",
                 {{"Net", 25}, {"Tax", 26}, {"Gross", 27}});
}

void AddSavings(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kSavingsQuestion, kYes)) return;
  TXmlNode& savings = *main.AddChild("IncomeFromUKSavingsAndInvestments");
  AddYesNo(savings, "Received", true);
  AddInterest(savings, pages);
  AddDividends(savings, pages);
}

void AddPensions(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kPensionsQuestion, kYes)) return;
  TXmlNode& pensions = *main.AddChild("ReceiptOfUKpensionEtc");
  AddYesNo(pensions, "Received", true);
  AddAmountGroup(pensions, pages, "StatePensionsAndBenefits",
                 {{"Retirement", 28},
                  {"Widows", 29},
                  {"WidowedMother", 30},
                  {"IndustrialDeath", 31},
                  {"Jobseekers", 32},
                  {"InvalidCare", 33},
                  {"StatutorySickMaternityPaternityPay", 34}});
  AddAmountGroup(pensions, pages, "TaxableIncapacity", {{"Tax", 35}, {"Gross", 36}});
  TXmlNode& other = *pensions.AddChild("TotalOtherNonStatePensions");
  AddReturnAmount(other, pages, "Net", 37);
  AddAmount(other, "Tax", ReturnNumber(pages, 38), true, false);  // a refund of tax shows negative
  AddReturnAmount(other, pages, "Gross", 39);
  AddReturnAmount(pensions, pages, "AmountOfDeduction", 40);
  AddSplitText(pensions, "MoreThanOnePensionDetails", kPensionDetailsCount, kFilingLineWidth,
               ReturnText(pages, kPensionDeductionText));
}

// One kind of life-policy gain: its number of years (left out where the
// top-slicing sheet totals several policies), then its amounts.
void AddPolicyGain(TXmlNode& gains, TMainReturnPages& pages, const T2003TaxConstants& constants, bool severalPolicies,
                   std::string_view name, std::int32_t yearsField, std::initializer_list<TAmountField> amounts) {
  TXmlNode& gain = *gains.AddChild(name);
  if (!severalPolicies) {
    AddNumberOfYears(gain, ReturnNumber(pages, yearsField), constants.MinNumberOfYears, constants.MaxNumberOfYears);
  }
  AddReturnAmounts(gain, pages, amounts);
}

void AddGains(TXmlNode& main, TMainReturnPages& pages, const T2003TaxConstants& constants, bool severalPolicies) {
  if (!ChoiceIs(pages, kGainsQuestion, kYes)) return;
  TXmlNode& gains = *main.AddChild("ReceiptOfGainsOrRefunds");
  AddYesNo(gains, "Received", true);
  AddPolicyGain(gains, pages, constants, severalPolicies, "GainsOnUKlifeInsuranceNoTaxTreatedAsPaid", 41,
                {{"Gain", 42}});
  AddPolicyGain(gains, pages, constants, severalPolicies, "GainsOnUKlifeInsuranceTaxTreatedAsPaid", 43,
                {{"Tax", 44}, {"Gain", 45}});
  AddPolicyGain(gains, pages, constants, severalPolicies, "GainsOnVoidIsas", 46, {{"Tax", 47}, {"Gain", 48}});
  AddReturnAmount(gains, pages, "CorrespondingDeficiencyRelief", 49);
  AddAmountGroup(gains, pages, "SurplusAVCRefunds", {{"Net", 50}, {"Tax", 51}, {"Gross", 52}});
}

void AddOtherIncome(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kOtherIncomeQuestion, kYes)) return;
  TXmlNode& other = *main.AddChild("ReceiptOfAnyOtherIncomeEtc");
  AddYesNo(other, "Received", true);
  AddAmountGroup(other, pages, "OtherIncome", {{"Net", 53}, {"Tax", 54}, {"Gross", 55}});
  AddChoiceFlag(other, pages, "EnhancedCapitalAllowances", kEnhancedCapitalAllowances, kYes);
  AddReturnAmounts(other, pages,
                   {{"LossesBroughtForward", 56}, {"LossesUsedThisYear", 57}, {"LossesCarriedForward", 58}});
}

}  // namespace

void AddIncomeQuestions(TXmlNode& main, TMainReturnPages& pages, const TBuildXML& builder) {
  const bool severalPolicies = HasMultiplePolicyGains(builder.Source().Forms);
  AddSavings(main, pages);
  AddPensions(main, pages);
  if (severalPolicies) {
    AddAmount(main, "CEGyearsTotal", pages.TopSlicing.GetNumber(kTopSlicingGainsTotal), false, false);
  }
  AddGains(main, pages, builder.Source().Constants, severalPolicies);
  AddOtherIncome(main, pages);
}
