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
#include "module/calc/fields/sa106page5.h"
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

namespace {
namespace filing_foreignproperty {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Upper end of the field range that HoldsProperty scans, so it has to remain the highest numbered
// of the amounts on the page.
constexpr std::int32_t kLastPropertyAmount = SA106Page4::kBox6_27;                  // box 6.27
constexpr std::int32_t kCountry = SA106IncomeFromLandEtcAbroadTable::kCountryText;  // lettings row text

// Decides whether a copy of page 4 is written at all. Any non-zero number counts, a negative one
// included, and failing that any text of the address block.
bool HoldsProperty(TSingleGroup& page) {
  // Walks the field numbers themselves, so it relies on the generated numbers of the amounts lying
  // between box 6.11 and box 6.27. An amount numbered outside that range would not count, and a
  // copy holding nothing else would be left out.
  for (std::int32_t field = SA106Page4::kBox6_11; field <= kLastPropertyAmount; ++field) {
    if (page.GetNumber(field) != 0) return true;
  }
  return AnyText(page, {SA106Page4::kAddressOfThePropertyFirstLineText, SA106Page4::kAddressOfThePropertySecondLineText,
                        SA106Page4::kAddressOfThePropertyThirdLineText, SA106Page4::kAddressOfThePropertyFourthLineText,
                        SA106Page4::kPostcodeOrAreaCodeOfTheText, SA106Page4::kCountryThePropertyIsInText});
}

void AddPropertyAbroad(TXmlNode& abroad, TSingleGroup& page) {
  TXmlNode& property = *abroad.AddChild("IncomeLandAndPropertyAbroad");
  // Only three of the four address lines go in as lines; the fourth is passed separately as the
  // short line. The array keeps the texts alive while AddAddress reads them through its span.
  const std::array<std::string, 3> lines = {page.GetText(SA106Page4::kAddressOfThePropertyFirstLineText),
                                            page.GetText(SA106Page4::kAddressOfThePropertySecondLineText),
                                            page.GetText(SA106Page4::kAddressOfThePropertyThirdLineText)};
  // The Address element is made before its content is known, so a property with amounts but no
  // address still has one, without children.
  AddAddress(*property.AddChild("Address"), lines, page.GetText(SA106Page4::kAddressOfThePropertyFourthLineText),
             page.GetText(SA106Page4::kPostcodeOrAreaCodeOfTheText));
  AddPageAmounts(property, page, {{"TotalRentsEtc", SA106Page4::kBox6_11}});
  AddPageFlag(property, page, "MultipleProperties", SA106Page4::kBox6_11AChoice);
  AddPageFlag(property, page, "IncomeUnremittable", SA106Page4::kBox6_11BChoice);
  // The amounts are split into several calls because flags stand between them in the document:
  // 6.11A and 6.11B after the rents, 6.23A after the capital allowances. Merging the lists would
  // move those elements.
  AddPageAmounts(property, page,
                 {{"RentRatesEtc", SA106Page4::kBox6_12},
                  {"RepairsAndRenewals", SA106Page4::kBox6_13},
                  {"FinanceCharges", SA106Page4::kBox6_14},
                  {"LegalAndProfessionalCosts", SA106Page4::kBox6_15},
                  {"CostOfServices", SA106Page4::kBox6_16},
                  {"OtherExpenses", SA106Page4::kBox6_17},
                  {"TotalExpenditure", SA106Page4::kBox6_18},
                  {"NetProfitLoss", SA106Page4::kBox6_19, true},
                  {"PrivateUse", SA106Page4::kBox6_20},
                  {"BalancingCharges", SA106Page4::kBox6_21},
                  {"TotalAdditions", SA106Page4::kBox6_22},
                  {"CapitalAllowances", SA106Page4::kBox6_23}});
  AddPageFlag(property, page, "EnhancedCapitalAllowances", SA106Page4::kBox6_23AChoice);
  AddPageAmounts(property, page,
                 {{"WearAndTear", SA106Page4::kBox6_24},
                  {"TotalDeductions", SA106Page4::kBox6_25},
                  {"AdjustedProfit", SA106Page4::kBox6_26},
                  {"AdjustedLoss", SA106Page4::kBox6_27}});
}

void AddMultipleLettings(TXmlNode& abroad, TExpandingGroup& table) {
  // Made before any row is looked at, so it is present even if no row has a country.
  TXmlNode& lettings = *abroad.AddChild("MultipleLettings");
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // As in the income tables, a row without a country is passed over, even when it holds amounts.
    if (!HasText(row.GetText(kCountry))) continue;
    TXmlNode& letting = *lettings.AddChild("MultipleLetting");
    AddPageText(letting, row, "Country", kCountry);
    AddPageAmounts(letting, row,
                   {{"TaxableProfitOrLoss", SA106IncomeFromLandEtcAbroadTable::kTaxableProfitOrLoss},
                    {"ForeignTax", SA106IncomeFromLandEtcAbroadTable::kForeignTax},
                    {"AmountChargeable", SA106IncomeFromLandEtcAbroadTable::kAmountChargeable}});
  }
}

void AddLettingProfits(TXmlNode& abroad, const TRet2003Forms& forms) {
  TSingleGroup& page = *forms.SA106Page5;
  // Counts all copies of page 4, including those HoldsProperty turns down: two copies with one
  // blank still count as several lettings. No copies at all also leads to the table.
  if (forms.SA106Page4->GetCopyCount() == 1) {
    // For a single letting the figures come from boxes 6.28 to 6.32 of page 5, and the table of
    // lettings is not read.
    AddPageAmountGroup(abroad, page, "SingleLetting",
                       {{"TaxableProfitOrAllowableLoss", SA106Page5::kBox6_28},
                        {"LossBroughtForward", SA106Page5::kBox6_29},
                        {"TotalTaxableProfits", SA106Page5::kBox6_30},
                        {"LossToCarryForward", SA106Page5::kBox6_31},
                        {"ForeignTaxOneProperty", SA106Page5::kBox6_32}});
  } else {
    AddMultipleLettings(abroad, *forms.SA106IncomeFromLandEtcAbroadTable);
  }
  // These totals follow whichever branch ran and stand directly under IncomeLandEtcAbroad, not
  // inside the letting elements.
  AddPageAmounts(abroad, page,
                 {{"TotalTaxableProfit", SA106Page5::kBox6_33},
                  {"ForeignRentalIncomeLossBF", SA106Page5::kBox6_34},
                  {"ForeignRentalTotalTaxableProfit", SA106Page5::kBox6_35},
                  {"ForeignRentalTotalForeignTax", SA106Page5::kBox6_36},
                  {"ForeignRentalAmountChargeable", SA106Page5::kBox6_37},
                  {"ForeignRentalLossToCarryForward", SA106Page5::kBox6_38}});
}

}  // namespace filing_foreignproperty
}  // namespace

void AddLandAbroad(TXmlNode& foreign, const TBuildXML& builder) {
  using namespace filing_foreignproperty;
  const TRet2003Forms& forms = builder.Source().Forms;
  // Node() is reached only for a copy that holds something or for letting profits, so an untouched
  // set of pages adds no element. Both uses share the one element, which puts the properties
  // before the profits.
  TLazyElement abroad(foreign, "IncomeLandEtcAbroad");
  for (std::int32_t c = 0; c < forms.SA106Page4->GetCopyCount(); ++c) {
    // Each copy is judged alone, so a blank one between two filled ones is skipped without ending
    // the loop.
    TSingleGroup& page = PageCopy(*forms.SA106Page4, c);
    if (HoldsProperty(page)) AddPropertyAbroad(abroad.Node(), page);
  }
  // Either source is enough: page 5 may be empty while the table has a changed row, or the
  // reverse. No property has to have been written, so this can be what makes the element.
  const bool lettings = !forms.SA106Page5->IsEmpty() || HasChangedRows(*forms.SA106IncomeFromLandEtcAbroadTable);
  if (lettings) AddLettingProfits(abroad.Node(), forms);
}
