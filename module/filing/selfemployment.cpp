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
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_selfemployment {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Turns the self-employment pages into one SelfEmployments element under the return element.
// AddSelfEmployments decides whether there is anything to write, then hands each copy of SA103 to
// AddSelfEmployment, which makes that copy's element and runs the part writers over it. The
// writers share no state beyond the element and the page they are given: each reads boxes from the
// page and appends children to the element. Children are appended in call order, so the order of
// the calls is the order of the document, and it follows the box numbers from 3.1 up to 3.115.
constexpr std::int32_t kSelfEmploymentPages = SA100::kSelfEmploymentPagesChoice;  // SA100 choice: pages in use when 1
constexpr std::int32_t kVATChoice = SA103::kBox3_27Choice;                        // 1 includes VAT, 2 excludes it
constexpr std::int32_t kAdditionalInformation = SA103::kAdditionalInformationAboutThisBusinessAsText;
// The class 4 boxes in the form AddClass4NIC takes them. They are given by position, the choice
// box first and then 3.95 and 3.96, so swapping two of them would still compile.
constexpr TClass4Fields kClass4 = {SA103::kBox3_94Choice, SA103::kBox3_95, SA103::kBox3_96};
// Boxes 3.97 and 3.98 go together into one call of AddAmountWithExtra, 3.97 as the main box and
// 3.98 as the extra.
constexpr std::int32_t kDeductionsOnAccountOfTax = SA103::kBox3_97;  // box 3.97
constexpr std::int32_t kTaxDeductedFromTrading = SA103::kBox3_98;    // box 3.98

// Boxes 3.1 to 3.13. The address stands between the description and the dates, so it has to be
// added at that point and not gathered up at the end.
void AddBusinessDetails(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& details = *employment.AddChild("BusinessDetails");
  AddPageText(details, page, "NameOfBusiness", SA103::kBox3_1Text);
  AddPageText(details, page, "Description", SA103::kBox3_2Text);
  // The first three address lines go in as a list, while the fourth is passed separately as the
  // short line that AddAddress writes after them and before the postcode. The array holds its own
  // strings, so they last for the whole call.
  const std::array<std::string, 3> lines = {page.GetText(SA103::kBox3_3Text),
                                            page.GetText(SA103::kBusinessAddressSecondLineText),
                                            page.GetText(SA103::kBusinessAddressThirdLineText)};
  AddAddress(*details.AddChild("Address"), lines, page.GetText(SA103::kBusinessAddressFourthLineText),
             page.GetText(SA103::kBusinessPostcodeText));
  AddPageDate(details, page, "AccountingPeriodStart", SA103::kBox3_4);
  AddPageDate(details, page, "AccountingPeriodEnd", SA103::kBox3_5);
  AddPageFlag(details, page, "DetailsChanged", SA103::kBox3_6Choice);
  AddPageDate(details, page, "DateOfCommencement", SA103::kBox3_7);
  AddPageDate(details, page, "DateOfCessation", SA103::kBox3_8);
  AddPageFlag(details, page, "SpecialArrangements", SA103::kBox3_9Choice);
  AddPageFlag(details, page, "EnteredDetailsElsewhere", SA103::kBox3_10Choice);
  AddPageFlag(details, page, "DoNotCover", SA103::kBox3_11Choice);
  AddPageFlag(details, page, "DateHasChanged", SA103::kBox3_12Choice);
  AddPageFlag(details, page, "FurtherChange", SA103::kBox3_13Choice);
}

// Boxes 3.14 to 3.26, in two sibling groups: the capital allowances, and the short accounts of a
// business below the turnover limit. Both groups are asked for on every copy, whichever kind of
// accounts it has.
void AddAccounts(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& allowances = AddPageAmountGroup(employment, page, "CapitalAllowancesSummary",
                                            {{"Cars", SA103::kBox3_14},
                                             {"BalancingChargesForCars", SA103::kBox3_15},
                                             {"PlantAndMachinery", SA103::kBox3_16},
                                             {"BalancingChargesForPlantAndMachinery", SA103::kBox3_17},
                                             {"BuildingsAllowance", SA103::kBox3_18},
                                             {"BalancingChargesForBuildingsAllowance", SA103::kBox3_19},
                                             {"OtherCapitalAllowances", SA103::kBox3_20},
                                             {"BalancingChargesForOtherCapitalAllowances", SA103::kBox3_21},
                                             {"TotalAllowances", SA103::kBox3_22},
                                             {"TotalBalancingCharges", SA103::kBox3_23}});
  // AddPageAmountGroup returns the group it made, which lets this flag join the same element after
  // the totals. Box 3.22A therefore comes after box 3.23 in the document, although its number
  // falls before it.
  AddPageFlag(allowances, page, "EnhancedCapitalAllowances", SA103::kBox3_22AChoice);
  // NetProfitOrLoss carries the trailing true that Turnover and Expenses leave out: of the three
  // it is the box that can hold a loss.
  AddPageAmountGroup(
      employment, page, "TurnoverBelowLimit",
      {{"Turnover", SA103::kBox3_24}, {"Expenses", SA103::kBox3_25}, {"NetProfitOrLoss", SA103::kBox3_26, true}});
}

// Boxes 3.27 to 3.65, the full accounts. The order is that of the boxes: first the disallowable
// part of each expense, then the expenses themselves with the gross profit and other income among
// them.
void AddIncomeAndExpenses(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& income = *employment.AddChild("IncomeAndExpenses");
  // One choice box feeds two elements. The last argument is the answer each stands for, and as the
  // box holds a single answer, at most one of the two can match.
  AddPageFlag(income, page, "IncludeVAT", kVATChoice, 1);
  AddPageFlag(income, page, "ExcludeVAT", kVATChoice, 2);
  // Each expense appears twice, and the distance between its two boxes changes part way. Up to
  // DirectCosts it is 16, as in 3.30 and 3.46 for cost of sales. From EmployeeCosts on it is 18,
  // as in 3.33 and 3.51, because GrossProfitLoss (3.49) and OtherIncomeProfits (3.50) come in
  // between. Check a changed row against its own box number, not by counting from its partner.
  AddPageAmounts(income, page,
                 {{"SalesBusinessIncome", SA103::kBox3_29},
                  {"DisallowableCostOfSales", SA103::kBox3_30, true},
                  {"DisallowableSubContractorCosts", SA103::kBox3_31},
                  {"DisallowableDirectCosts", SA103::kBox3_32},
                  {"DisallowableEmployeeCosts", SA103::kBox3_33},
                  {"DisallowablePremisesCosts", SA103::kBox3_34, true},
                  {"DisallowableRepairs", SA103::kBox3_35, true},
                  {"DisallowableAdministrative", SA103::kBox3_36},
                  {"DisallowableMotorExpenses", SA103::kBox3_37},
                  {"DisallowableTravel", SA103::kBox3_38},
                  {"DisallowableAdvertising", SA103::kBox3_39},
                  {"DisallowableLegal", SA103::kBox3_40},
                  {"DisallowableBadDebts", SA103::kBox3_41, true},
                  {"DisallowableInterest", SA103::kBox3_42, true},
                  {"DisallowableFinanceCharges", SA103::kBox3_43, true},
                  {"DisallowableDepreciation", SA103::kBox3_44, true},
                  {"DisallowableExpenses", SA103::kBox3_45},
                  {"CostOfSales", SA103::kBox3_46, true},
                  {"SubcontractorCosts", SA103::kBox3_47},
                  {"DirectCosts", SA103::kBox3_48},
                  {"GrossProfitLoss", SA103::kBox3_49, true},
                  {"OtherIncomeProfits", SA103::kBox3_50},
                  {"EmployeeCosts", SA103::kBox3_51},
                  {"PremisesCosts", SA103::kBox3_52, true},
                  {"Repairs", SA103::kBox3_53, true},
                  {"GeneralAdministrativeExpenses", SA103::kBox3_54},
                  {"MotorExpenses", SA103::kBox3_55},
                  {"Travel", SA103::kBox3_56},
                  {"AdvertisingEtc", SA103::kBox3_57},
                  {"LegalCosts", SA103::kBox3_58, true},
                  {"BadDebts", SA103::kBox3_59, true},
                  {"Interest", SA103::kBox3_60, true},
                  {"FinanceCharges", SA103::kBox3_61, true},
                  {"DepreciationEtc", SA103::kBox3_62, true},
                  {"OtherExpenses", SA103::kBox3_63},
                  {"TotalExpenses", SA103::kBox3_64, true},
                  {"NetProfitOrLoss", SA103::kBox3_65, true}});
}

// Boxes 3.66 to 3.93, from the net profit of the accounts to the taxable profit. Boxes 3.66 to
// 3.73 make a group of plain amounts; the rest needs dates and a flag as well.
void AddAdjustments(TXmlNode& employment, TSingleGroup& page) {
  AddPageAmountGroup(employment, page, "TaxAdjustments",
                     {{"DisallowableExpenses", SA103::kBox3_66, true},
                      {"PersonalUse", SA103::kBox3_67},
                      {"BalancingCharge", SA103::kBox3_68},
                      {"TotalAdditionsToNetProfit", SA103::kBox3_69, true},
                      {"CapitalAllowances", SA103::kBox3_70},
                      {"Deductions", SA103::kBox3_71},
                      {"DeductionsFromNetProfit", SA103::kBox3_72},
                      {"NetProfitLoss", SA103::kBox3_73, true}});
  // Made by hand and not by AddPageAmountGroup, because the two basis period dates must come
  // before the amounts and the Provisional flag after them.
  TXmlNode& taxable = *employment.AddChild("AdjustmentsForTaxableProfitOrLoss");
  AddPageDate(taxable, page, "BasisPeriodBegins", SA103::kBox3_74);
  AddPageDate(taxable, page, "BasisPeriodEnds", SA103::kBox3_75);
  AddPageAmounts(taxable, page,
                 {{"ProfitFromOtherBoxes", SA103::kBox3_76, true},
                  {"Adjustment", SA103::kBox3_77, true},
                  {"OverlapProfitBroughtForward", SA103::kBox3_78},
                  {"ReliefUsedThisYear", SA103::kBox3_79},
                  {"OverlapProfitCarriedForward", SA103::kBox3_80},
                  {"FarmersAveraging", SA103::kBox3_81, true},
                  {"ChangeOfBasis", SA103::kBox3_82},
                  {"NetProfit", SA103::kBox3_83},
                  {"AllowableLoss", SA103::kBox3_84},
                  {"LossOffsetAgainstOtherIncome", SA103::kBox3_85},
                  {"LossToCarryBack", SA103::kBox3_86},
                  {"LossToCarryForward", SA103::kBox3_87},
                  {"LossesBroughtForward", SA103::kBox3_88},
                  {"LossesUsed", SA103::kBox3_89},
                  {"TaxableProfitAfterBroughtForward", SA103::kBox3_90},
                  {"AnyOtherBusinessIncome", SA103::kBox3_91},
                  {"TotalTaxableProfits", SA103::kBox3_92}});
  AddPageFlag(taxable, page, "Provisional", SA103::kBox3_93Choice);
}

// Boxes 3.99 to 3.115. The sheet element is made first, and the groups hang below it and not
// directly below the self-employment.
void AddBalanceSheet(TXmlNode& employment, TSingleGroup& page) {
  TXmlNode& sheet = *employment.AddChild("SummaryOfBalanceSheet");
  AddPageAmountGroup(sheet, page, "Assets",
                     {{"PlantMachineryAndMotorVehicles", SA103::kBox3_99},
                      {"OtherFixedAssets", SA103::kBox3_100},
                      {"StockAndWorkInProgress", SA103::kBox3_101},
                      {"DebtorsPrepaymentsEtc", SA103::kBox3_102},
                      {"BankEtcBalances", SA103::kBox3_103},
                      {"CashInHand", SA103::kBox3_104},
                      {"TotalAssets", SA103::kBox3_105}});
  AddPageAmountGroup(sheet, page, "Liabilities",
                     {{"TradeCreditorsAndAccruals", SA103::kBox3_106},
                      {"LoansAndOverdrawnBankAccounts", SA103::kBox3_107},
                      {"OtherLiabilities", SA103::kBox3_108},
                      {"TotalLiabilities", SA103::kBox3_109}});
  // NetBusinessAssets is a direct child of the sheet, between the Liabilities and CapitalAccount
  // groups, so it needs a call of its own at this place.
  AddPageAmounts(sheet, page, {{"NetBusinessAssets", SA103::kBox3_110}});
  AddPageAmountGroup(sheet, page, "CapitalAccount",
                     {{"BalanceAtStartOfPeriod", SA103::kBox3_111, true},
                      {"NetProfitLoss", SA103::kBox3_112, true},
                      {"CapitalIntroduced", SA103::kBox3_113},
                      {"Drawings", SA103::kBox3_114},
                      {"CapitalAccountBalanceAtEndOfPeriod", SA103::kBox3_115, true}});
}

// Writes one copy whole. No part is skipped here for a blank page; what a blank box leaves behind
// is up to the element writers. A new part must be put where its element belongs among these
// calls, since nothing sorts the children later.
void AddSelfEmployment(TBuildXML& builder, TXmlNode& employments, TSingleGroup& page) {
  TXmlNode& employment = *employments.AddChild("SelfEmployment");
  AddBusinessDetails(employment, page);
  AddAccounts(employment, page);
  AddIncomeAndExpenses(employment, page);
  AddAdjustments(employment, page);
  // The one part that also needs the builder, which is why it is passed down this far.
  AddClass4NIC(builder, employment, page, kClass4);
  AddAmountWithExtra(*employment.AddChild("Subcontractors"), page, "DeductionsOnAccountOfTax",
                     kDeductionsOnAccountOfTax, kTaxDeductedFromTrading);
  // Box 3.98 travels in DeductionsOnAccountOfTax; its own element stays empty.
  employment.AddChild("TaxDeductedFromTradingIncome");
  AddBalanceSheet(employment, page);
  AddAdditionalInformation(employment, page.GetText(kAdditionalInformation), additionalinformation::kSelfEmployment);
}

}  // namespace filing_selfemployment
}  // namespace

void AddSelfEmployments(TBuildXML& builder) {
  using namespace filing_selfemployment;
  const TRet2003Forms& forms = builder.Source().Forms;
  // Both tests come before AddChild because a child is attached to the return as soon as it is
  // made: testing later would leave an empty SelfEmployments behind. A ticked box with no copies
  // writes nothing, and so do copies left over after the box is unticked.
  if (forms.SA100->GetChoice(kSelfEmploymentPages) != 1 || forms.SA103->GetCopyCount() == 0) return;
  TXmlNode& employments = *builder.ReturnElement().AddChild("SelfEmployments");
  // Copies are numbered from 0 and written in that order, so two copies give two SelfEmployment
  // elements, copy 0 first.
  for (std::int32_t copy = 0; copy < forms.SA103->GetCopyCount(); ++copy) {
    AddSelfEmployment(builder, employments, PageCopy(*forms.SA103, copy));
  }
}
