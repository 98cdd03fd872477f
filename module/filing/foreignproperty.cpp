// The land and property abroad of the Foreign element: one
// IncomeLandAndPropertyAbroad per copy of page 4 that holds something, then
// the taxable profits of page 5 for a single letting (exactly one copy of
// page 4) or for several lettings by country.
#include <array>
#include <string>

#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa106incomefromlandetcabroadtable.h"
#include "module/calc/fields/sa106page4.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingelements.h"
#include "module/filing/foreignsection.h"
#include "module/filing/lazyelement.h"
#include "module/filing/mainreturn.h"

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

namespace {

constexpr std::int32_t kLastPropertyAmount = SA106Page4::kBox6_27;                  // box 6.27
constexpr std::int32_t kCountry = SA106IncomeFromLandEtcAbroadTable::kCountryText;  // lettings row text

bool HoldsProperty(TSingleGroup& page) {
  for (std::int32_t field = 0; field <= kLastPropertyAmount; ++field) {
    if (page.GetNumber(field) != 0) return true;
  }
  return AnyText(page, {0, 1, 2, 3, 4, 5});
}

void AddPropertyAbroad(TXmlNode& abroad, TSingleGroup& page) {
  TXmlNode& property = *abroad.AddChild("IncomeLandAndPropertyAbroad");
  const std::array<std::string, 3> lines = {page.GetText(SA106Page4::kAddressOfThePropertyFirstLineText),
                                            page.GetText(SA106Page4::kAddressOfThePropertySecondLineText),
                                            page.GetText(SA106Page4::kAddressOfThePropertyThirdLineText)};
  AddAddress(*property.AddChild("Address"), lines, page.GetText(SA106Page4::kAddressOfThePropertyFourthLineText),
             page.GetText(SA106Page4::kPostcodeOrAreaCodeOfTheText));
  AddPageAmounts(property, page, {{"TotalRentsEtc", 0}});
  AddPageFlag(property, page, "MultipleProperties", 0);
  AddPageFlag(property, page, "IncomeUnremittable", 1);
  AddPageAmounts(property, page,
                 {{"RentRatesEtc", 1},
                  {"RepairsAndRenewals", 2},
                  {"FinanceCharges", 3},
                  {"LegalAndProfessionalCosts", 4},
                  {"CostOfServices", 5},
                  {"OtherExpenses", 6},
                  {"TotalExpenditure", 7},
                  {"NetProfitLoss", 8, true},
                  {"PrivateUse", 9},
                  {"BalancingCharges", 10},
                  {"TotalAdditions", 11},
                  {"CapitalAllowances", 12}});
  AddPageFlag(property, page, "EnhancedCapitalAllowances", 2);
  AddPageAmounts(property, page,
                 {{"WearAndTear", 13}, {"TotalDeductions", 14}, {"AdjustedProfit", 15}, {"AdjustedLoss", 16}});
}

void AddMultipleLettings(TXmlNode& abroad, TExpandingGroup& table) {
  TXmlNode& lettings = *abroad.AddChild("MultipleLettings");
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    if (!HasText(row.GetText(kCountry))) continue;
    TXmlNode& letting = *lettings.AddChild("MultipleLetting");
    AddPageText(letting, row, "Country", kCountry);
    AddPageAmounts(letting, row, {{"TaxableProfitOrLoss", 0}, {"ForeignTax", 1}, {"AmountChargeable", 2}});
  }
}

void AddLettingProfits(TXmlNode& abroad, const TRet2003Forms& forms) {
  TSingleGroup& page = *forms.SA106Page5;
  if (forms.SA106Page4->GetCopyCount() == 1) {
    AddPageAmountGroup(abroad, page, "SingleLetting",
                       {{"TaxableProfitOrAllowableLoss", 0},
                        {"LossBroughtForward", 1},
                        {"TotalTaxableProfits", 2},
                        {"LossToCarryForward", 3},
                        {"ForeignTaxOneProperty", 4}});
  } else {
    AddMultipleLettings(abroad, *forms.SA106IncomeFromLandEtcAbroadTable);
  }
  AddPageAmounts(abroad, page,
                 {{"TotalTaxableProfit", 5},
                  {"ForeignRentalIncomeLossBF", 6},
                  {"ForeignRentalTotalTaxableProfit", 7},
                  {"ForeignRentalTotalForeignTax", 8},
                  {"ForeignRentalAmountChargeable", 9},
                  {"ForeignRentalLossToCarryForward", 10}});
}

}  // namespace

void AddLandAbroad(TXmlNode& foreign, const TBuildXML& builder) {
  const TRet2003Forms& forms = builder.Source().Forms;
  TLazyElement abroad(foreign, "IncomeLandEtcAbroad");
  for (std::int32_t c = 0; c < forms.SA106Page4->GetCopyCount(); ++c) {
    TSingleGroup& page = PageCopy(*forms.SA106Page4, c);
    if (HoldsProperty(page)) AddPropertyAbroad(abroad.Node(), page);
  }
  const bool lettings = !forms.SA106Page5->IsEmpty() || HasChangedRows(*forms.SA106IncomeFromLandEtcAbroadTable);
  if (lettings) AddLettingProfits(abroad.Node(), forms);
}
