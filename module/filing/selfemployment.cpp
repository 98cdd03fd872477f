// SelfEmployments: one SelfEmployment per copy of the self-employment pages
// (SA103), each written whole whatever the copy holds.
#include <array>
#include <string>

#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/returnforms.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingelements.h"
#include "module/filing/sections.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

constexpr std::int32_t kSelfEmploymentPages = SA100::kSelfEmploymentPagesChoice;  // SA100 choice: pages in use when 1
constexpr std::int32_t kVATChoice = SA103::kBox3_27Choice;                        // 1 includes VAT, 2 excludes it
constexpr std::int32_t kAdditionalInformation = SA103::kAdditionalInformationAboutThisBusinessAsText;
constexpr int kAdditionalInformationLines = 10;
constexpr TClass4Fields kClass4 = {9, 76, 77};
constexpr std::int32_t kDeductionsOnAccountOfTax = SA103::kBox3_97;  // box 3.97
constexpr std::int32_t kTaxDeductedFromTrading = SA103::kBox3_98;    // box 3.98

void AddBusinessDetails(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& details = *employment.AddChild("BusinessDetails");
  AddPageText(details, page, "NameOfBusiness", 0);
  AddPageText(details, page, "Description", 6);
  const std::array<std::string, 3> lines = {page.GetText(1), page.GetText(2), page.GetText(3)};
  AddAddress(*details.AddChild("Address"), lines, page.GetText(4), page.GetText(5));
  AddPageDate(details, page, "AccountingPeriodStart", 97);
  AddPageDate(details, page, "AccountingPeriodEnd", 98);
  AddPageFlag(details, page, "DetailsChanged", 0);
  AddPageDate(details, page, "DateOfCommencement", 99);
  AddPageDate(details, page, "DateOfCessation", 100);
  AddPageFlag(details, page, "SpecialArrangements", 1);
  AddPageFlag(details, page, "EnteredDetailsElsewhere", 2);
  AddPageFlag(details, page, "DoNotCover", 3);
  AddPageFlag(details, page, "DateHasChanged", 4);
  AddPageFlag(details, page, "FurtherChange", 5);
}

void AddAccounts(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& allowances = AddPageAmountGroup(employment, page, "CapitalAllowancesSummary",
                                            {{"Cars", 0},
                                             {"BalancingChargesForCars", 1},
                                             {"PlantAndMachinery", 2},
                                             {"BalancingChargesForPlantAndMachinery", 3},
                                             {"BuildingsAllowance", 4},
                                             {"BalancingChargesForBuildingsAllowance", 5},
                                             {"OtherCapitalAllowances", 6},
                                             {"BalancingChargesForOtherCapitalAllowances", 7},
                                             {"TotalAllowances", 8},
                                             {"TotalBalancingCharges", 9}});
  AddPageFlag(allowances, page, "EnhancedCapitalAllowances", 6);
  AddPageAmountGroup(employment, page, "TurnoverBelowLimit",
                     {{"Turnover", 10}, {"Expenses", 11}, {"NetProfitOrLoss", 12, true}});
}

void AddIncomeAndExpenses(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& income = *employment.AddChild("IncomeAndExpenses");
  AddPageFlag(income, page, "IncludeVAT", kVATChoice, 1);
  AddPageFlag(income, page, "ExcludeVAT", kVATChoice, 2);
  AddPageAmounts(income, page,
                 {{"SalesBusinessIncome", 13},
                  {"DisallowableCostOfSales", 14, true},
                  {"DisallowableSubContractorCosts", 16},
                  {"DisallowableDirectCosts", 18},
                  {"DisallowableEmployeeCosts", 22},
                  {"DisallowablePremisesCosts", 24, true},
                  {"DisallowableRepairs", 26, true},
                  {"DisallowableAdministrative", 28},
                  {"DisallowableMotorExpenses", 30},
                  {"DisallowableTravel", 32},
                  {"DisallowableAdvertising", 34},
                  {"DisallowableLegal", 36},
                  {"DisallowableBadDebts", 38, true},
                  {"DisallowableInterest", 40, true},
                  {"DisallowableFinanceCharges", 42, true},
                  {"DisallowableDepreciation", 44, true},
                  {"DisallowableExpenses", 46},
                  {"CostOfSales", 15, true},
                  {"SubcontractorCosts", 17},
                  {"DirectCosts", 19},
                  {"GrossProfitLoss", 20, true},
                  {"OtherIncomeProfits", 21},
                  {"EmployeeCosts", 23},
                  {"PremisesCosts", 25, true},
                  {"Repairs", 27, true},
                  {"GeneralAdministrativeExpenses", 29},
                  {"MotorExpenses", 31},
                  {"Travel", 33},
                  {"AdvertisingEtc", 35},
                  {"LegalCosts", 37, true},
                  {"BadDebts", 39, true},
                  {"Interest", 41, true},
                  {"FinanceCharges", 43, true},
                  {"DepreciationEtc", 45, true},
                  {"OtherExpenses", 47},
                  {"TotalExpenses", 48, true},
                  {"NetProfitOrLoss", 49, true}});
}

void AddAdjustments(TXmlNode& employment, TSingleGroup& page) {
  AddPageAmountGroup(employment, page, "TaxAdjustments",
                     {{"DisallowableExpenses", 50, true},
                      {"PersonalUse", 51},
                      {"BalancingCharge", 52},
                      {"TotalAdditionsToNetProfit", 53, true},
                      {"CapitalAllowances", 54},
                      {"Deductions", 55},
                      {"DeductionsFromNetProfit", 56},
                      {"NetProfitLoss", 57, true}});
  TXmlNode& taxable = *employment.AddChild("AdjustmentsForTaxableProfitOrLoss");
  AddPageDate(taxable, page, "BasisPeriodBegins", 101);
  AddPageDate(taxable, page, "BasisPeriodEnds", 102);
  AddPageAmounts(taxable, page,
                 {{"ProfitFromOtherBoxes", 58, true},
                  {"Adjustment", 59, true},
                  {"OverlapProfitBroughtForward", 60},
                  {"ReliefUsedThisYear", 61},
                  {"OverlapProfitCarriedForward", 62},
                  {"FarmersAveraging", 63, true},
                  {"ChangeOfBasis", 64},
                  {"NetProfit", 65},
                  {"AllowableLoss", 66},
                  {"LossOffsetAgainstOtherIncome", 67},
                  {"LossToCarryBack", 68},
                  {"LossToCarryForward", 69},
                  {"LossesBroughtForward", 70},
                  {"LossesUsed", 71},
                  {"TaxableProfitAfterBroughtForward", 72},
                  {"AnyOtherBusinessIncome", 73},
                  {"TotalTaxableProfits", 74}});
  AddPageFlag(taxable, page, "Provisional", 8);
}

void AddBalanceSheet(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& sheet = *employment.AddChild("SummaryOfBalanceSheet");
  AddPageAmountGroup(sheet, page, "Assets",
                     {{"PlantMachineryAndMotorVehicles", 80},
                      {"OtherFixedAssets", 81},
                      {"StockAndWorkInProgress", 82},
                      {"DebtorsPrepaymentsEtc", 83},
                      {"BankEtcBalances", 84},
                      {"CashInHand", 85},
                      {"TotalAssets", 86}});
  AddPageAmountGroup(sheet, page, "Liabilities",
                     {{"TradeCreditorsAndAccruals", 87},
                      {"LoansAndOverdrawnBankAccounts", 88},
                      {"OtherLiabilities", 89},
                      {"TotalLiabilities", 90}});
  AddPageAmounts(sheet, page, {{"NetBusinessAssets", 91}});
  AddPageAmountGroup(sheet, page, "CapitalAccount",
                     {{"BalanceAtStartOfPeriod", 92, true},
                      {"NetProfitLoss", 93, true},
                      {"CapitalIntroduced", 94},
                      {"Drawings", 95},
                      {"CapitalAccountBalanceAtEndOfPeriod", 96, true}});
}

void AddSelfEmployment(TBuildXML& builder, TXmlNode& employments, TSingleGroup& page) {
  TXmlNode& employment = *employments.AddChild("SelfEmployment");
  AddBusinessDetails(employment, page);
  AddAccounts(employment, page);
  AddIncomeAndExpenses(employment, page);
  AddAdjustments(employment, page);
  AddClass4NIC(builder, employment, page, kClass4);
  AddAmountWithExtra(*employment.AddChild("Subcontractors"), page, "DeductionsOnAccountOfTax",
                     kDeductionsOnAccountOfTax, kTaxDeductedFromTrading);
  // Box 3.98 travels in DeductionsOnAccountOfTax; its own element stays empty.
  employment.AddChild("TaxDeductedFromTradingIncome");
  AddBalanceSheet(employment, page);
  AddAdditionalInformation(employment, page.GetText(kAdditionalInformation), kAdditionalInformationLines);
}

}  // namespace

void AddSelfEmployments(TBuildXML& builder) {
  const TRet2003Forms& forms = builder.Source().Forms;
  if (forms.SA100->GetChoice(kSelfEmploymentPages) != 1 || forms.SA103->GetCopyCount() == 0) return;
  TXmlNode& employments = *builder.ReturnElement().AddChild("SelfEmployments");
  for (std::int32_t copy = 0; copy < forms.SA103->GetCopyCount(); ++copy) {
    AddSelfEmployment(builder, employments, PageCopy(*forms.SA103, copy));
  }
}
