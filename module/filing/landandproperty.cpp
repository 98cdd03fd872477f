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

namespace {
namespace filing_landandproperty {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// A tick in this box is one half of the test in AddLandAndProperty. FilledPage in irmark.cpp gates
// the weights of boxes 5.40 and 5.41 on the same box and the same emptiness check, so a change to
// one condition has to be made in the other.
constexpr std::int32_t kLandAndPropertyPages = SA100::kLandAndPropertyPagesChoice;  // SA100 choice, ticked = 1
// Any answer other than 0 counts as a claim here, while the holiday lettings choice below has to
// be exactly 1.
constexpr std::int32_t kRentARoom = SA105::kYouClaimRentARoomReliefChoice;  // choice: claiming rent-a-room relief
constexpr std::int32_t kHolidayLettings =
    SA105::kYouHaveIncomeFromFurnishedHolidayChoice;  // choice: income from furnished holiday lettings

// The first amount when it is above 0, else the second (zero left out).
void AddFirstWhenPositive(TXmlNode& node, TSingleGroup& page, const TPageAmount& first, const TPageAmount& second) {
  // The test is strictly above 0, so a zero or negative first amount hands over to the second, and
  // at most one of the pair is written. With box 5.15 at 0 and box 5.14 at 500, Profit is written
  // with 500; with box 5.15 at 200, Loss is written and box 5.14 is not looked at.
  AddPageAmounts(node, page, {page.GetNumber(first.Field) > 0 ? first : second});
}

void AddFurnishedHolidayLettings(TXmlNode& property, TSingleGroup& page) {
  // The element is made before any box is read, so it appears even when all the lettings boxes are
  // zero. Children are appended in call order, which makes the order of the calls below the order
  // of the elements in the document.
  TXmlNode& lettings = *property.AddChild("FurnishedHolidayLettings");
  AddPageAmounts(lettings, page, {{"Income", SA105::kBox5_1}});
  AddPageAmountGroup(lettings, page, "Expenses",
                     {{"RentsEtc", SA105::kBox5_2},
                      {"RepairsEtc", SA105::kBox5_3},
                      {"FinanceEtc", SA105::kBox5_4},
                      {"LegalAndProfessionalCosts", SA105::kBox5_5},
                      {"CostOfServicesProvided", SA105::kBox5_6},
                      {"OtherExpenses", SA105::kBox5_7},
                      {"Total", SA105::kBox5_8}});
  AddPageAmounts(lettings, page, {{"NetProfit", SA105::kBox5_9, true}});
  // The group's element is kept because the flag of box 5.13A belongs inside it, behind
  // CapitalAllowances.
  TXmlNode& adjustments = AddPageAmountGroup(lettings, page, "TaxAdjustments",
                                             {{"PrivateUse", SA105::kBox5_10},
                                              {"BalancingCharges", SA105::kBox5_11},
                                              {"TotalAdditions", SA105::kBox5_12},
                                              {"CapitalAllowances", SA105::kBox5_13}});
  AddPageFlag(adjustments, page, "EnhancedCapitalAllowances", SA105::kBox5_13AChoice);
  // Loss is the one tested, although its box follows the profit box on the page: if both were
  // above 0, only Loss would be written.
  AddFirstWhenPositive(lettings, page, {"Loss", SA105::kBox5_15}, {"Profit", SA105::kBox5_14});
  AddPageAmounts(lettings, page,
                 {{"LossOffsetAgainstTotalIncome", SA105::kBox5_16},
                  {"LossCarriedBack", SA105::kBox5_17},
                  {"LossOffsetAgainstOtherIncomeFromProperty", SA105::kBox5_18}});
}

void AddOtherPropertyIncome(TXmlNode& other, TSingleGroup& page) {
  TXmlNode& income = *other.AddChild("Income");
  // Box 5.19 is read from the page as it stands, whether or not the FurnishedHolidayLettings
  // element was written.
  AddPageAmounts(income, page, {{"FurnishedHolidayLettingsProfits", SA105::kBox5_19}});
  // Box 5.20 and its tax get an element of their own inside Income; the premiums and the total
  // that follow are siblings of that element.
  AddPageAmountGroup(income, page, "RentsEtc", {{"Income", SA105::kBox5_20}, {"TaxDeducted", SA105::kBox5_21}});
  AddPageAmounts(
      income, page,
      {{"ChargeablePremium", SA105::kBox5_22}, {"ReversePremium", SA105::kBox5_22A}, {"TotalIncome", SA105::kBox5_23}});
}

void AddOtherPropertyAdjustments(TXmlNode& other, TSingleGroup& page) {
  // TaxAdjustments is filled in three steps because the two flags stand between box 5.36 and box
  // 5.37, and a single list of amounts could not place them there.
  TXmlNode& adjustments = AddPageAmountGroup(other, page, "TaxAdjustments",
                                             {{"PrivateUse", SA105::kBox5_32},
                                              {"BalancingCharges", SA105::kBox5_33},
                                              {"TotalTaxAdditions", SA105::kBox5_34},
                                              {"RentARoomExemptAmount", SA105::kBox5_35},
                                              {"CapitalAllowances", SA105::kBox5_36}});
  AddPageFlag(adjustments, page, "Claim100CapitalAllowances", SA105::kBox5_36AChoice);
  AddPageFlag(adjustments, page, "EnhancedCapitalAllowances", SA105::kBox5_36BChoice);
  // AddPageAmounts appends to the element already open; AddPageAmountGroup would start another
  // one.
  AddPageAmounts(adjustments, page,
                 {{"WearAndTear", SA105::kBox5_37},
                  {"FurnishedHolidayLettingsLosses", SA105::kBox5_38},
                  {"TotalTaxReductions", SA105::kBox5_39}});
}

void AddOtherProperty(TXmlNode& property, TSingleGroup& page) {
  TXmlNode& other = *property.AddChild("OtherProperty");
  AddOtherPropertyIncome(other, page);
  // The schema spells the legal costs of other property with three s.
  AddPageAmountGroup(other, page, "Expenses",
                     {{"RentEtc", SA105::kBox5_24},
                      {"RepairsEtc", SA105::kBox5_25},
                      {"FinanceEtc", SA105::kBox5_26},
                      {"LegalAndProfesssionalCosts", SA105::kBox5_27},
                      {"CostOfServicesProvided", SA105::kBox5_28},
                      {"OtherExpenses", SA105::kBox5_29},
                      {"TotalExpenses", SA105::kBox5_30}});
  // The result before tax adjustments stands between the expenses and the adjustments, so it
  // cannot join the amounts at the end.
  AddPageAmounts(other, page, {{"NetProfitLoss", SA105::kBox5_31, true}});
  AddOtherPropertyAdjustments(other, page);
  // Here the profit is tested first, the reverse of the holiday lettings: box 5.40 at 1200 writes
  // AdjustedProfit, and AdjustedLoss is tried only when box 5.40 is not above 0.
  AddFirstWhenPositive(other, page, {"AdjustedProfit", SA105::kBox5_40}, {"AdjustedLoss", SA105::kBox5_41});
  AddPageAmounts(other, page,
                 {{"LossBroughtForward", SA105::kBox5_42},
                  {"ProfitForYear", SA105::kBox5_43},
                  {"LossOffsetAgainstTotalIncome", SA105::kBox5_44},
                  {"LossToCarryForward", SA105::kBox5_45}});
  AddPageFlag(other, page, "IncludesDetailsOfPropertyLetJointly", SA105::kBox5_46Choice);
  AddPageFlag(other, page, "PropertyIncomeCeased", SA105::kBox5_47Choice);
}

}  // namespace filing_landandproperty
}  // namespace

void AddLandAndProperty(TBuildXML& builder) {
  using namespace filing_landandproperty;
  const TRet2003Forms& forms = builder.Source().Forms;
  TSingleGroup& page = *forms.SA105;
  // Both conditions are settled before LandAndProperty is added, so a return without these pages
  // gets no empty element.
  if (forms.SA100->GetChoice(kLandAndPropertyPages) != 1 || page.IsEmpty()) return;
  TXmlNode& property = *builder.ReturnElement().AddChild("LandAndProperty");
  AddPageFlag(property, page, "ClaimingRentARoomRelief", kRentARoom);
  AddPageFlag(property, page, "FromFurnishedHolidayLettings", kHolidayLettings);
  // This return has to stay behind the two flags, which a rent-a-room claim still writes, and
  // ahead of the detail, which it leaves out.
  if (page.GetChoice(kRentARoom) != 0) return;
  if (page.GetChoice(kHolidayLettings) == 1) AddFurnishedHolidayLettings(property, page);
  // Other property needs no answer of its own: its element is written whenever rent-a-room is not
  // claimed, after the holiday lettings if there are any.
  AddOtherProperty(property, page);
}
