// The tax credit relief claims of the Foreign element (page 3): relief on
// income charged on other pages, and relief on capital gains.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa106tcrcapitalgainstable.h"
#include "module/calc/fields/sa106tcrincometable.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingvalues.h"
#include "module/filing/foreignsection.h"
#include "module/filing/lazyelement.h"
#include "module/filing/mainreturn.h"

namespace {
namespace filing_foreignrelief {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kPageNumber =
    SA106TCRIncomeTable::kPageTheIncomeIsOnText;                    // income row text: the page the income is on
constexpr std::int32_t kTotalReliefOnIncome = SA106Page3::kBox6_9;  // SA106Page3, box 6.9

void AddReliefIncomes(TXmlNode& foreign, const TRet2003Forms& forms) {
  TLazyElement incomes(foreign, "TaxCreditReliefIncomes");
  TExpandingGroup& table = *forms.SA106TCRIncomeTable;
  // A changed row makes the container, whether or not a row is written.
  if (HasChangedRows(table)) {
    TXmlNode& node = incomes.Node();
    for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
      TSingleGroup& row = *table.GetRow(r);
      if (!HasText(row.GetText(kPageNumber))) continue;
      TXmlNode& income = *node.AddChild("TaxCreditReliefIncome");
      AddPageText(income, row, "PageNumber", kPageNumber);
      AddPageText(income, row, "Country", SA106TCRIncomeTable::kCountryText);
      AddPageAmounts(income, row,
                     {{"ForeignTax", SA106TCRIncomeTable::kForeignTax},
                      {"AmountChargeable", SA106TCRIncomeTable::kAmountChargeable}});
      AddPageFlag(income, row, "TaxCreditRelief", SA106TCRIncomeTable::kTaxCreditReliefClaimedChoice);
    }
  }
  if (forms.SA106Page3->GetNumber(kTotalReliefOnIncome) > 0) {
    AddPageAmounts(incomes.Node(), *forms.SA106Page3, {{"TotalTaxCreditRelief", kTotalReliefOnIncome}});
  }
}

// A number of days, always written: "." and no trailing zeros, whatever
// the locale ("365", "0", "2.5").
void AddDays(TXmlNode& node, std::string_view name, TSingleGroup& row, std::int32_t field) {
  node.AddChild(name, GeneralNumberValue(row.GetNumber(field)));
}

// Every row of the table is written, whether or not it has changed.
void AddReliefCapitalGains(TXmlNode& foreign, const TRet2003Forms& forms) {
  TExpandingGroup& table = *forms.SA106TCRCapitalGainsTable;
  if (!HasChangedRows(table)) return;
  TXmlNode& gains = *foreign.AddChild("TaxCreditReliefCapitalGains");
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    TXmlNode& gain = *gains.AddChild("TaxCreditReliefCapitalGain");
    AddPageAmounts(gain, row, {{"AmountOfGainUKtaxRules", SA106TCRCapitalGainsTable::kGainUnderUKRules}});
    AddDays(gain, "PeriodUKgainAccruedDays", row, SA106TCRCapitalGainsTable::kDaysTheUKGainAccrued);
    AddPageAmounts(gain, row, {{"AmountOfGainForeignTaxRules", SA106TCRCapitalGainsTable::kGainUnderForeignRules}});
    AddDays(gain, "PeriodOfForeignGain", row, SA106TCRCapitalGainsTable::kDaysTheForeignGainAccrued);
    AddPageAmounts(gain, row, {{"ForeignTaxPaid", SA106TCRCapitalGainsTable::kForeignTaxPaid}});
    AddPageFlag(gain, row, "TaxCreditRelief", SA106TCRCapitalGainsTable::kTaxCreditReliefClaimedChoice);
  }
  AddPageAmounts(gains, *forms.SA106Page3, {{"TotalTaxCreditReliefGains", SA106Page3::kBox6_10}});
}

}  // namespace filing_foreignrelief
}  // namespace

void AddForeignTaxCreditRelief(TXmlNode& foreign, const TBuildXML& builder) {
  using namespace filing_foreignrelief;
  const TRet2003Forms& forms = builder.Source().Forms;
  AddReliefIncomes(foreign, forms);
  AddReliefCapitalGains(foreign, forms);
}
