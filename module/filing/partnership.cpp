// Partnerships: one Partnership per copy of the partnership pages (SA104),
// in the full layout when the copy is a full partnership form, else the
// short one.
#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/returnforms.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/sections.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

constexpr std::int32_t kPartnershipPages = SA100::kPartnershipPagesChoice;  // SA100 choice: pages in use when 1
constexpr std::int32_t kFullForm =
    SA104::kWhichPartnershipPagesYouFillInChoice;  // choice: 1 for the full partnership form
constexpr std::int32_t kAdditionalInformation = SA104::kAdditionalInformationAboutThisPartnershipAsText;
constexpr int kAdditionalInformationLines = 20;
constexpr TClass4Fields kClass4 = {0, 21, 22};
constexpr std::int32_t kShareOfCIS25Deductions = SA104::kBox4_75;  // box 4.75
constexpr std::int32_t kShareOfTaxDeducted = SA104::kBox4_75A;     // box 4.75A

void AddTradingProfits(TXmlNode& partnership, TSingleGroup& page) {
  AddPageText(partnership, page, "PartnershipRefNumber", 0);
  AddPageText(partnership, page, "Trade", 1);
  AddPageDate(partnership, page, "DateStartedAsPartner", 0);
  AddPageDate(partnership, page, "DateStoppedAsPartner", 1);
  AddPageDate(partnership, page, "PeriodBegins", 2);
  AddPageDate(partnership, page, "PeriodEnds", 3);
  AddPageAmounts(partnership, page,
                 {{"YourShareOfTheProfitOrLoss", 4, true},
                  {"AdjustmentToArriveAtProfitOrLoss", 5, true},
                  {"OverlapBroughtForward", 6},
                  {"OverlapUsed", 7},
                  {"OverlapCarriedForward", 8},
                  {"FarmersAveraging", 9, true},
                  {"ChangeOfBasisAdjustment", 10, true},
                  {"NetProfit", 11},
                  {"AllowableLoss", 12},
                  {"LossOffsetAgainstOtherIncome", 13},
                  {"LossToCarryBack", 14},
                  {"LossToCarryForward", 15},
                  {"LossesBroughtForward", 16},
                  {"LossesBroughtForwardUsedThisYear", 17},
                  {"TaxableProfit", 18},
                  {"AddAmountsNotIncludedInThePartnershipAccounts", 19},
                  {"TotalTaxableProfits", 20}});
}

// Box 4.75A travels in ShareOfCIS25Deductions; ShareOfTaxDeducted is never
// written.
void AddCISDeductions(TXmlNode& partnership, TSingleGroup& page) {
  AddAmountWithExtra(partnership, page, "ShareOfCIS25Deductions", kShareOfCIS25Deductions, kShareOfTaxDeducted);
}

void AddUntaxedIncome(TXmlNode& partnership, TSingleGroup& page) {
  AddPageDate(partnership, page, "UntaxedIncomeBasisPeriodBegins", 71);
  AddPageDate(partnership, page, "UntaxedIncomeBasisPeriodEnds", 74);
  AddPageAmountGroup(partnership, page, "IncomeFromUKsavings",
                     {{"AllocatedShareOfIncome", 75},
                      {"AdjustmentToIncome", 76, true},
                      {"AdjustedIncomeForBasisPeriod", 77}});
  AddPageAmountGroup(partnership, page, "IncomeFromForeignSavingsEtc",
                     {{"AllocatedIncome", 79},
                      {"AdjustmentToIncome", 29, true},
                      {"TotalForeignTax", 30},
                      {"AdjustedIncomeForBasisPeriod", 31},
                      {"UntaxedIncomeLiableAt20", 32}});
  AddPageAmountGroup(partnership, page, "OtherUntaxedUKincome",
                     {{"AllocatedLoss", 33},
                      {"AllocatedIncome", 34},
                      {"AdjustmentToLoss", 35, true},
                      {"AdjustmentToIncome", 36, true},
                      {"LossBroughtForward", 37},
                      {"LossCarriedForward", 38},
                      {"TaxableProfit", 39}});
  AddPageAmountGroup(partnership, page, "OtherUntaxedForeignIncome",
                     {{"AllocatedLoss", 40},
                      {"AllocatedIncome", 41},
                      {"AdjustmentToLoss", 42, true},
                      {"AdjustmentToIncome", 43, true},
                      {"LossBroughtForward", 44},
                      {"TotalForeignTax", 45},
                      {"LossCarriedForward", 46},
                      {"TaxableProfit", 47}});
  AddPageAmountGroup(partnership, page, "IncomeFromOffshoreFunds",
                     {{"AllocatedIncome", 48},
                      {"AdjustmentToIncome", 49, true},
                      {"TotalForeignTax", 50},
                      {"TaxableProfit", 51}});
  AddPageAmountGroup(partnership, page, "IncomeFromUKlandProperty",
                     {{"AllocatedProfitOrLoss", 52, true},
                      {"AdjustmentToProfitLoss", 53, true},
                      {"LossBroughtForward", 54},
                      {"LossOffset", 55},
                      {"LossCarriedForward", 56},
                      {"TaxableProfit", 57},
                      {"AllocatedLossFurnishedHolidayLet", 58},
                      {"LossToSetAgainstOtherIncome", 59},
                      {"LossToCarryBack", 60},
                      {"LossToSetOffAgainstOtherProperty", 61},
                      {"OverlapReliefBF", 62},
                      {"OverlapReliefUsed", 63},
                      {"OverlapProfitCF", 64},
                      {"UntaxedIncomeFromThisBusiness", 65}});
}

void AddFullLayout(TXmlNode& partnership, TSingleGroup& page) {
  AddUntaxedIncome(partnership, page);
  AddPageAmounts(partnership, page,
                 {{"ShareOfTaxedIncomeLiableAt10", 66},
                  {"ForeignTax", 67},
                  {"TaxedIncomeLiableAt10", 68},
                  {"ShareOfTaxedIncomeLiableAt20", 69},
                  {"ForeignTaxDeductedOnIncomeAbove", 70},
                  {"TaxedIncomeLiableAt20", 23},
                  {"ShareOfOtherTaxedIncome", 72},
                  {"ForeignTaxDeductedOnIncomeWithinPreviousBox", 73},
                  {"ShareOfOtherTaxedAndUntaxedIncome", 24},
                  {"ShareOfIncomeTax", 25}});
  AddCISDeductions(partnership, page);
  AddPageAmounts(partnership, page,
                 {{"ShareOfTaxCredits", 78}, {"TotalOfBoxes", 28}, {"ShareOfNotionalIncomeTax", 80}});
}

void AddShortLayout(TXmlNode& partnership, TSingleGroup& page) {
  AddPageAmounts(partnership, page,
                 {{"TaxedIncomeLiableAt20", 23}, {"ShareOfOtherTaxedAndUntaxedIncome", 24}, {"ShareOfIncomeTax", 25}});
  AddCISDeductions(partnership, page);
  AddPageAmounts(partnership, page, {{"TotalOfBoxes", 28}});
}

void AddPartnership(TBuildXML& builder, TXmlNode& partnerships, TSingleGroup& page) {
  TXmlNode& partnership = *partnerships.AddChild("Partnership");
  AddTradingProfits(partnership, page);
  AddClass4NIC(builder, partnership, page, kClass4);
  if (page.GetChoice(kFullForm) == 1) {
    AddFullLayout(partnership, page);
  } else {
    AddShortLayout(partnership, page);
  }
  AddAdditionalInformation(partnership, page.GetText(kAdditionalInformation), kAdditionalInformationLines);
}

}  // namespace

void AddPartnerships(TBuildXML& builder) {
  const TRet2003Forms& forms = builder.Source().Forms;
  if (forms.SA100->GetChoice(kPartnershipPages) != 1) return;
  TXmlNode* partnerships = nullptr;
  for (std::int32_t copy = 0; copy < forms.SA104->GetCopyCount(); ++copy) {
    if (partnerships == nullptr) partnerships = builder.ReturnElement().AddChild("Partnerships");
    AddPartnership(builder, *partnerships, PageCopy(*forms.SA104, copy));
  }
}
