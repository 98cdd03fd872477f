// MainReturn, questions 10 to 13: income from UK savings and investments,
// UK pensions and benefits, gains on life policies and other income.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150topslicing.h"
#include "module/calc/policygains.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/filingelements.h"
#include "module/filing/mainreturn.h"

namespace {
namespace filing_mainreturnincome {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kSavingsQuestion = SA100::kDidYouReceiveAnyIncomeFromChoice;
constexpr std::int32_t kPensionsQuestion = SA100::kDidYouReceiveAUKPensionChoice;
constexpr std::int32_t kGainsQuestion = SA100::kDidYouMakeAnyGainsOnChoice;
constexpr std::int32_t kOtherIncomeQuestion = SA100::kDidYouReceiveAnyOtherTaxableChoice;
constexpr std::int32_t kEnhancedCapitalAllowances = SA100::kBox13_1AChoice;  // choice, box 13.1A
constexpr std::int32_t kPensionDeductionText = SA100::kBox11_14Text;         // box 11.14
constexpr int kPensionDetailsCount = 2;
constexpr std::int32_t kTopSlicingGainsTotal = SA150TopSlicing::kTotalOfTheSlices;

// Interest is written when any gross or untaxed interest box holds more
// than nothing; dividends when their gross amounts do.
const std::vector<std::int32_t> kInterestTotals = {SA100::kBox10_1, SA100::kBox10_4,  SA100::kBox10_7,
                                                   SA100::kBox10_8, SA100::kBox10_11, SA100::kBox10_14};
// Each entry is the Gross field of one of the groups in AddDividends. A group added there needs
// its gross box here too, or a return with only that kind of dividend would write none.
const std::vector<std::int32_t> kDividendGross = {SA100::kBox10_17, SA100::kBox10_20, SA100::kBox10_23,
                                                  SA100::kBox10_26};

// The gross and untaxed boxes decide alone. With net 80 and tax 20 entered but every gross box at
// zero, the sum is 0 and no Interest element appears. Once the sum is positive, all the groups are
// added, including those whose own boxes are zero.
void AddInterest(TXmlNode& savings, TMainReturnPages& pages) {
  if (pages.Return.SumList(kInterestTotals) <= 0) return;
  TXmlNode& interest = *savings.AddChild("Interest");
  // Interest received gross has a single box, so it sits directly under Interest, while the taxed
  // kinds get a container with net, tax and gross.
  AddReturnAmount(interest, pages, "BanksEtcReceivedGross", SA100::kBox10_1);
  AddAmountGroup(interest, pages, "BanksEtcReceivedNet",
                 {{"Net", SA100::kBox10_2}, {"Tax", SA100::kBox10_3}, {"Gross", SA100::kBox10_4}});
  AddAmountGroup(interest, pages, "InterestFromUKAuthorisedUnitTrustsEtc",
                 {{"Net", SA100::kBox10_5}, {"Tax", SA100::kBox10_6}, {"Gross", SA100::kBox10_7}});
  AddAmountGroup(interest, pages, "NationalSavings", {{"TaxableAmount", SA100::kBox10_8}});
  AddAmountGroup(interest, pages, "FirstOption",
                 {{"Net", SA100::kBox10_9}, {"Tax", SA100::kBox10_10}, {"Gross", SA100::kBox10_11}});
  AddAmountGroup(interest, pages, "OtherIncome",
                 {{"Net", SA100::kBox10_12}, {"Tax", SA100::kBox10_13}, {"Gross", SA100::kBox10_14}});
}

// Works like AddInterest: one positive gross total brings in all four groups, and net or tax
// figures without a gross amount bring in nothing.
void AddDividends(TXmlNode& savings, TMainReturnPages& pages) {
  if (pages.Return.SumList(kDividendGross) <= 0) return;
  TXmlNode& dividends = *savings.AddChild("Dividends");
  AddAmountGroup(dividends, pages, "DividendsandQualifyingDistributions",
                 {{"Net", SA100::kBox10_15}, {"Tax", SA100::kBox10_16}, {"Gross", SA100::kBox10_17}});
  AddAmountGroup(dividends, pages, "DividendDistributionsFromUKunitTrustEtc",
                 {{"Net", SA100::kBox10_18}, {"Tax", SA100::kBox10_19}, {"Gross", SA100::kBox10_20}});
  AddAmountGroup(dividends, pages, "ScripDividends",
                 {{"Net", SA100::kBox10_21}, {"Tax", SA100::kBox10_22}, {"Gross", SA100::kBox10_23}});
  AddAmountGroup(dividends, pages, "NonQualifyingDistributionsEtcWrittenOff",
                 {{"Net", SA100::kBox10_24}, {"Tax", SA100::kBox10_25}, {"Gross", SA100::kBox10_26}});
}

// The question controls the whole block: figures left in the boxes are not filed unless the answer
// is yes. A yes without figures still gives the element, holding just Received.
void AddSavings(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kSavingsQuestion, kYes)) return;
  TXmlNode& savings = *main.AddChild("IncomeFromUKSavingsAndInvestments");
  AddYesNo(savings, "Received", true);
  AddInterest(savings, pages);
  AddDividends(savings, pages);
}

// Leaves the element out altogether unless the question is answered yes, so Received is written
// with a fixed "yes".
void AddPensions(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kPensionsQuestion, kYes)) return;
  TXmlNode& pensions = *main.AddChild("ReceiptOfUKpensionEtc");
  AddYesNo(pensions, "Received", true);
  AddAmountGroup(pensions, pages, "StatePensionsAndBenefits",
                 {{"Retirement", SA100::kBox11_1},
                  {"Widows", SA100::kBox11_2},
                  {"WidowedMother", SA100::kBox11_3},
                  {"IndustrialDeath", SA100::kBox11_4},
                  {"Jobseekers", SA100::kBox11_5},
                  {"InvalidCare", SA100::kBox11_6},
                  {"StatutorySickMaternityPaternityPay", SA100::kBox11_7}});
  AddAmountGroup(pensions, pages, "TaxableIncapacity", {{"Tax", SA100::kBox11_8}, {"Gross", SA100::kBox11_9}});
  // Built by hand instead of through AddAmountGroup because its Tax needs a different AddAmount
  // setting from Net and Gross.
  TXmlNode& other = *pensions.AddChild("TotalOtherNonStatePensions");
  AddReturnAmount(other, pages, "Net", SA100::kBox11_10);
  // The first flag keeps the sign: a refund of 25.00 is filed as a negative amount here, where
  // AddReturnAmount would write "0.00".
  AddAmount(other, "Tax", ReturnNumber(pages, SA100::kBox11_11), true, false);  // a refund of tax shows negative
  AddReturnAmount(other, pages, "Gross", SA100::kBox11_12);
  AddReturnAmount(pensions, pages, "AmountOfDeduction", SA100::kBox11_13);
  AddSplitText(pensions, "MoreThanOnePensionDetails", kPensionDetailsCount, kFilingLineWidth,
               ReturnText(pages, kPensionDeductionText));
}

// One kind of life-policy gain: its number of years (left out where the
// top-slicing sheet totals several policies), then its amounts.
void AddPolicyGain(TXmlNode& gains, TMainReturnPages& pages, const T2003TaxConstants& constants, bool severalPolicies,
                   std::string_view name, std::int32_t yearsField, std::initializer_list<TAmountField> amounts) {
  TXmlNode& gain = *gains.AddChild(name);
  // With several policies no single number of years applies, and AddIncomeQuestions writes
  // CEGyearsTotal in its place. For a single policy the limits come from the tax constants, not
  // from this code.
  if (!severalPolicies) {
    AddNumberOfYears(gain, ReturnNumber(pages, yearsField), constants.MinNumberOfYears, constants.MaxNumberOfYears);
  }
  AddReturnAmounts(gain, pages, amounts);
}

// The policy count changes only the years inside the three kinds of gain. Deficiency relief and
// the AVC refunds are written the same way in both cases.
void AddGains(TXmlNode& main, TMainReturnPages& pages, const T2003TaxConstants& constants, bool severalPolicies) {
  if (!ChoiceIs(pages, kGainsQuestion, kYes)) return;
  TXmlNode& gains = *main.AddChild("ReceiptOfGainsOrRefunds");
  AddYesNo(gains, "Received", true);
  // The bare numbers 41, 43 and 46 in these calls are SA100 field numbers, passed as yearsField
  // and read by ReturnNumber. Being written out rather than named, they must be changed by hand if
  // the fields are renumbered.
  AddPolicyGain(gains, pages, constants, severalPolicies, "GainsOnUKlifeInsuranceNoTaxTreatedAsPaid", 41,
                {{"Gain", SA100::kBox12_2}});
  AddPolicyGain(gains, pages, constants, severalPolicies, "GainsOnUKlifeInsuranceTaxTreatedAsPaid", 43,
                {{"Tax", SA100::kBox12_4}, {"Gain", SA100::kBox12_5}});
  AddPolicyGain(gains, pages, constants, severalPolicies, "GainsOnVoidIsas", 46,
                {{"Tax", SA100::kBox12_7}, {"Gain", SA100::kBox12_8}});
  AddReturnAmount(gains, pages, "CorrespondingDeficiencyRelief", SA100::kBox12_9);
  AddAmountGroup(gains, pages, "SurplusAVCRefunds",
                 {{"Net", SA100::kBox12_10}, {"Tax", SA100::kBox12_11}, {"Gross", SA100::kBox12_12}});
}

// Follows the pattern of the other questions: nothing unless the answer is yes, then Received and
// the figures.
void AddOtherIncome(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kOtherIncomeQuestion, kYes)) return;
  TXmlNode& other = *main.AddChild("ReceiptOfAnyOtherIncomeEtc");
  AddYesNo(other, "Received", true);
  AddAmountGroup(other, pages, "OtherIncome",
                 {{"Net", SA100::kBox13_1}, {"Tax", SA100::kBox13_2}, {"Gross", SA100::kBox13_3}});
  // Written as "yes" or "no" whenever this block exists, so an unticked box is stated and not left
  // out.
  AddChoiceFlag(other, pages, "EnhancedCapitalAllowances", kEnhancedCapitalAllowances, kYes);
  // The losses are direct children of the block, so they use AddReturnAmounts and not
  // AddAmountGroup, which would wrap them in a container.
  AddReturnAmounts(other, pages,
                   {{"LossesBroughtForward", SA100::kBox13_4},
                    {"LossesUsedThisYear", SA100::kBox13_5},
                    {"LossesCarriedForward", SA100::kBox13_6}});
}

}  // namespace filing_mainreturnincome
}  // namespace

// The several-policies test is made once and shared, so that the total of years and the years of
// each gain exclude each other: a return carries one or the other.
void AddIncomeQuestions(TXmlNode& main, TMainReturnPages& pages, const TBuildXML& builder) {
  using namespace filing_mainreturnincome;
  const bool severalPolicies = HasMultiplePolicyGains(builder.Source().Forms);
  AddSavings(main, pages);
  AddPensions(main, pages);
  // This element belongs to MainReturn itself and comes before the gains block. It depends only on
  // the policy count, not on the answer to the gains question.
  if (severalPolicies) {
    // Uses the same flags as AddReturnAmount, which can't be called because it reads the SA100
    // page and this total is on the top-slicing sheet.
    AddAmount(main, "CEGyearsTotal", pages.TopSlicing.GetNumber(kTopSlicingGainsTotal), false, false);
  }
  AddGains(main, pages, builder.Source().Constants, severalPolicies);
  AddOtherIncome(main, pages);
}
