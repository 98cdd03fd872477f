// LandAndProperty: the land and property pages (SA105), written when the
// SA100 land and property box is ticked and the page holds something. A
// rent-a-room claim writes the page's two flags and nothing more.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingelements.h"
#include "module/filing/sections.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

constexpr std::int32_t kLandAndPropertyPages = SA100::kLandAndPropertyPagesChoice;  // SA100 choice, ticked = 1
constexpr std::int32_t kRentARoom = SA105::kYouClaimRentARoomReliefChoice;  // choice: claiming rent-a-room relief
constexpr std::int32_t kHolidayLettings =
    SA105::kYouHaveIncomeFromFurnishedHolidayChoice;  // choice: income from furnished holiday lettings

// The first amount when it is above 0, else the second (zero left out).
void AddFirstWhenPositive(TXmlNode& node, TSingleGroup& page, const TPageAmount& first, const TPageAmount& second) {
  AddPageAmounts(node, page, {page.GetNumber(first.Field) > 0 ? first : second});
}

void AddFurnishedHolidayLettings(TXmlNode& property, TSingleGroup& page) {
  TXmlNode& lettings = *property.AddChild("FurnishedHolidayLettings");
  AddPageAmounts(lettings, page, {{"Income", 0}});
  AddPageAmountGroup(lettings, page, "Expenses",
                     {{"RentsEtc", 1},
                      {"RepairsEtc", 2},
                      {"FinanceEtc", 3},
                      {"LegalAndProfessionalCosts", 4},
                      {"CostOfServicesProvided", 5},
                      {"OtherExpenses", 6},
                      {"Total", 7}});
  AddPageAmounts(lettings, page, {{"NetProfit", 8, true}});
  TXmlNode& adjustments = AddPageAmountGroup(
      lettings, page, "TaxAdjustments",
      {{"PrivateUse", 9}, {"BalancingCharges", 10}, {"TotalAdditions", 11}, {"CapitalAllowances", 12}});
  AddPageFlag(adjustments, page, "EnhancedCapitalAllowances", 2);
  AddFirstWhenPositive(lettings, page, {"Loss", 14}, {"Profit", 13});
  AddPageAmounts(lettings, page,
                 {{"LossOffsetAgainstTotalIncome", 15},
                  {"LossCarriedBack", 16},
                  {"LossOffsetAgainstOtherIncomeFromProperty", 17}});
}

void AddOtherPropertyIncome(TXmlNode& other, TSingleGroup& page) {
  TXmlNode& income = *other.AddChild("Income");
  AddPageAmounts(income, page, {{"FurnishedHolidayLettingsProfits", 18}});
  AddPageAmountGroup(income, page, "RentsEtc", {{"Income", 19}, {"TaxDeducted", 20}});
  AddPageAmounts(income, page, {{"ChargeablePremium", 21}, {"ReversePremium", 22}, {"TotalIncome", 23}});
}

void AddOtherPropertyAdjustments(TXmlNode& other, TSingleGroup& page) {
  TXmlNode& adjustments = AddPageAmountGroup(other, page, "TaxAdjustments",
                                             {{"PrivateUse", 32},
                                              {"BalancingCharges", 33},
                                              {"TotalTaxAdditions", 34},
                                              {"RentARoomExemptAmount", 35},
                                              {"CapitalAllowances", 36}});
  AddPageFlag(adjustments, page, "Claim100CapitalAllowances", 3);
  AddPageFlag(adjustments, page, "EnhancedCapitalAllowances", 4);
  AddPageAmounts(adjustments, page,
                 {{"WearAndTear", 37}, {"FurnishedHolidayLettingsLosses", 38}, {"TotalTaxReductions", 39}});
}

void AddOtherProperty(TXmlNode& property, TSingleGroup& page) {
  TXmlNode& other = *property.AddChild("OtherProperty");
  AddOtherPropertyIncome(other, page);
  // The schema spells the legal costs of other property with three s.
  AddPageAmountGroup(other, page, "Expenses",
                     {{"RentEtc", 24},
                      {"RepairsEtc", 25},
                      {"FinanceEtc", 26},
                      {"LegalAndProfesssionalCosts", 27},
                      {"CostOfServicesProvided", 28},
                      {"OtherExpenses", 29},
                      {"TotalExpenses", 30}});
  AddPageAmounts(other, page, {{"NetProfitLoss", 31, true}});
  AddOtherPropertyAdjustments(other, page);
  AddFirstWhenPositive(other, page, {"AdjustedProfit", 40}, {"AdjustedLoss", 41});
  AddPageAmounts(other, page,
                 {{"LossBroughtForward", 42},
                  {"ProfitForYear", 43},
                  {"LossOffsetAgainstTotalIncome", 44},
                  {"LossToCarryForward", 45}});
  AddPageFlag(other, page, "IncludesDetailsOfPropertyLetJointly", 5);
  AddPageFlag(other, page, "PropertyIncomeCeased", 6);
}

}  // namespace

void AddLandAndProperty(TBuildXML& builder) {
  const TRet2003Forms& forms = builder.Source().Forms;
  TSingleGroup& page = *forms.SA105;
  if (forms.SA100->GetChoice(kLandAndPropertyPages) != 1 || page.IsEmpty()) return;
  TXmlNode& property = *builder.ReturnElement().AddChild("LandAndProperty");
  AddPageFlag(property, page, "ClaimingRentARoomRelief", kRentARoom);
  AddPageFlag(property, page, "FromFurnishedHolidayLettings", kHolidayLettings);
  if (page.GetChoice(kRentARoom) != 0) return;
  if (page.GetChoice(kHolidayLettings) == 1) AddFurnishedHolidayLettings(property, page);
  AddOtherProperty(property, page);
}
