// The foreign savings and other foreign income of the Foreign element: the
// tables of income by country on pages 1 and 2, each written only when it
// holds a row that differs from its default row, with their totals.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa106foreignbenefitstable.h"
#include "module/calc/fields/sa106foreignchargeablepremiumstable.h"
#include "module/calc/fields/sa106foreigndividendincometable.h"
#include "module/calc/fields/sa106foreigndividendsinteresttable.h"
#include "module/calc/fields/sa106foreigndividendstable.h"
#include "module/calc/fields/sa106foreigntrustinteresttable.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/policygains.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingelements.h"
#include "module/filing/foreignsection.h"
#include "module/filing/lazyelement.h"
#include "module/filing/mainreturn.h"

namespace {
namespace filing_foreignincome {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Every table written with a layout has that layout's columns.
consteval bool SameLayout(const TForeignRowLayout& a, const TForeignRowLayout& b) {
  // A layout holds field numbers taken from one table but is used to read rows of others, so
  // equality has to hold column by column. Being consteval, the comparison costs nothing at run
  // time and can only feed compile-time checks such as those below.
  return a.Country == b.Country && a.Unremittable == b.Unremittable && a.Gross == b.Gross && a.UKtax == b.UKtax &&
         a.ForeignTax == b.ForeignTax && a.AmountChargeable == b.AmountChargeable &&
         a.TaxCreditRelief == b.TaxCreditRelief;
}
namespace dividends = SA106ForeignDividendsTable;
namespace dividendsinterest = SA106ForeignDividendsInterestTable;
namespace benefits = SA106ForeignBenefitsTable;
namespace premiums = SA106ForeignChargeablePremiumsTable;
namespace trustinterest = SA106ForeignTrustInterestTable;
namespace dividendincome = SA106ForeignDividendIncomeTable;
// kForeignRowA takes its numbers from the interest table. These checks stop the build if a
// generated header gives another table different numbers; without them a row would be read from
// the wrong columns. A table newly written with a layout needs its own check here.
static_assert(SameLayout(kForeignRowA, {dividends::kCountryText, dividends::kIncomeCannotBeRemittedChoice,
                                        dividends::kAmountBeforeTax, kNoColumn, dividends::kForeignTax,
                                        dividends::kAmountChargeable, dividends::kTaxCreditReliefClaimedChoice}));
static_assert(SameLayout(kForeignRowA,
                         {dividendsinterest::kCountryText, dividendsinterest::kIncomeCannotBeRemittedChoice,
                          dividendsinterest::kAmountBeforeTax, kNoColumn, dividendsinterest::kForeignTax,
                          dividendsinterest::kAmountChargeable, dividendsinterest::kTaxCreditReliefClaimedChoice}));
static_assert(SameLayout(kForeignRowA, {benefits::kCountryText, benefits::kIncomeCannotBeRemittedChoice,
                                        benefits::kAmountBeforeTax, kNoColumn, benefits::kForeignTax,
                                        benefits::kAmountChargeable, benefits::kTaxCreditReliefClaimedChoice}));
// kForeignRowB comes from the land and property table, so only the two trust tables need comparing
// with it.
static_assert(SameLayout(kForeignRowB,
                         {trustinterest::kCountryText, kNoColumn, trustinterest::kAmountBeforeTax,
                          trustinterest::kUKTax, trustinterest::kForeignTax, trustinterest::kAmountChargeable,
                          trustinterest::kTaxCreditReliefClaimedChoice}));
static_assert(SameLayout(kForeignRowB,
                         {dividendincome::kCountryText, kNoColumn, dividendincome::kAmountBeforeTax,
                          dividendincome::kUKTax, dividendincome::kForeignTax, dividendincome::kAmountChargeable,
                          dividendincome::kTaxCreditReliefClaimedChoice}));
// kForeignRowC comes from the pension table, which leaves the premiums table to compare.
static_assert(SameLayout(kForeignRowC, {premiums::kCountryText, premiums::kIncomeCannotBeRemittedChoice,
                                        premiums::kAmountBeforeTax, premiums::kUKTax, premiums::kForeignTax,
                                        premiums::kAmountChargeable, premiums::kTaxCreditReliefClaimedChoice}));

// Writes one row with its children in the fixed order of the document. The caller has already made
// sure that the row has a country.
void AddForeignRow(TXmlNode& node, std::string_view name, TSingleGroup& row, const TForeignRowLayout& layout) {
  TXmlNode& element = *node.AddChild(name);
  AddPageText(element, row, "Country", layout.Country);
  // kNoColumn is -1 and no field number, so it must be tested before the row is asked for that
  // column.
  if (layout.Unremittable != kNoColumn) AddPageFlag(element, row, "Unremittable", layout.Unremittable);
  AddPageAmounts(element, row, {{"Gross", layout.Gross}});
  // UKtax belongs between Gross and ForeignTax, which is why the amounts are written in three
  // calls and not in one list.
  if (layout.UKtax != kNoColumn) AddPageAmounts(element, row, {{"UKtax", layout.UKtax}});
  AddPageAmounts(element, row, {{"ForeignTax", layout.ForeignTax}, {"AmountChargeable", layout.AmountChargeable}});
  AddPageFlag(element, row, "TaxCreditRelief", layout.TaxCreditRelief);
}

// A savings table: its container of rows, then its total on page 1.
struct TSavingsTable {
  // Borrowed from the forms; the array that holds it lives only for one call.
  TExpandingGroup* Table;
  std::string_view Container;
  std::string_view Row;
  // The element name and its box on page 1, written beside the container and not inside it.
  TPageAmount Total;
};

// Node() is called only once a table has passed the changed-row test, so ForeignIncomeSavings does
// not appear when both tables are at their defaults.
void AddForeignSavings(TXmlNode& foreign, const TRet2003Forms& forms) {
  TLazyElement savings(foreign, "ForeignIncomeSavings");
  // The array order is the document order: interest with its total, then dividends with its total.
  const TSavingsTable tables[] = {
      {forms.SA106ForeignInterestEtcTable,
       "InterestEtc",
       "InterestEtcRow",
       {"TotalChargeableOnInterestEtc", SA106Page1::kBox6_1}},
      {forms.SA106ForeignDividendsTable,
       "Dividends",
       "DividendsRow",
       {"TotalChargeableOnDividends", SA106Page1::kBox6_2}},
  };
  for (const TSavingsTable& table : tables) {
    // Skips the total along with the rows, so a figure in box 6.1 or 6.2 is not written while its
    // table has no changed row.
    if (!HasChangedRows(*table.Table)) continue;
    // A changed row need not have a country, so the container can end up without rows; its total
    // is still handed on for writing.
    AddForeignRows(*savings.Node().AddChild(table.Container), table.Row, *table.Table, kForeignRowA);
    AddPageAmounts(savings.Node(), *forms.SA106Page1, {table.Total});
  }
}

// A table of page 2 written into ForeignInc.
struct TOtherIncomeTable {
  TExpandingGroup* Table;
  std::string_view Row;
  // Has to be the layout whose numbers match Table, as the checks above establish for the tables
  // that do not define a layout themselves.
  TForeignRowLayout Layout;
};

// ForeignInc, made by the first of its tables that has changed rows, with
// the totals of boxes 6.3 and 6.4 after the rows.
void AddForeignInc(TXmlNode& other, const TRet2003Forms& forms) {
  // The rows of all six tables become direct children of ForeignInc, told apart only by their
  // element names, in this order.
  const TOtherIncomeTable tables[] = {
      {forms.SA106ForeignDividendsInterestTable, "ForeignDividends", kForeignRowA},
      {forms.SA106ForeignPensionTable, "ForeignPensions", kForeignRowC},
      {forms.SA106ForeignBenefitsTable, "ForeignBenefits", kForeignRowA},
      {forms.SA106ForeignLandAndPropertyTable, "ForeignLandProperty", kForeignRowB},
      {forms.SA106ForeignChargeablePremiumsTable, "ForeignChargeablePremiums", kForeignRowC},
      {forms.SA106ForeignTrustInterestTable, "ForeignTrustInterest", kForeignRowB},
  };
  // Doubles as the record of whether a table has been written: it stays null until the first one
  // with changed rows.
  TXmlNode* income = nullptr;
  for (const TOtherIncomeTable& table : tables) {
    if (!HasChangedRows(*table.Table)) continue;
    if (income == nullptr) income = other.AddChild("ForeignInc");
    AddForeignRows(*income, table.Row, *table.Table, table.Layout);
  }
  // Without a changed table there is no element to hold the totals, so boxes 6.3 and 6.4 are left
  // out as well.
  if (income == nullptr) return;
  AddPageAmounts(
      *income, *forms.SA106Page2,
      {{"TotalUKtaxOnPensionsEtc", SA106Page2::kBox6_3}, {"TotalChargeableOnPensionsEtc", SA106Page2::kBox6_4}});
}

// Handles its table apart from the others because its rows and totals, boxes 6.3A and 6.4A, have a
// container of their own. That container follows ForeignInc within ForeignIncomeOther.
void AddTrustDividends(TXmlNode& other, const TRet2003Forms& forms) {
  TExpandingGroup& table = *forms.SA106ForeignDividendIncomeTable;
  if (!HasChangedRows(table)) return;
  TXmlNode& dividends = *other.AddChild("ForeignIncTrustDividend");
  AddForeignRows(dividends, "ForeignTrustDividend", table, kForeignRowB);
  AddPageAmounts(
      dividends, *forms.SA106Page2,
      {{"TotalUKtaxOnTrustDividends", SA106Page2::kBox6_3A}, {"ChargeableOnDividendsOverseas", SA106Page2::kBox6_4A}});
}

// Always written, whatever else the pages hold.
void AddForeignIncomeOther(TXmlNode& foreign, const TBuildXML& builder) {
  // The calls below append to the end of the same node, so their order is the order of the
  // document: both groups of tables first, then the single boxes of page 2.
  const TRet2003Forms& forms = builder.Source().Forms;
  TSingleGroup& page = *forms.SA106Page2;
  TXmlNode& other = *foreign.AddChild("ForeignIncomeOther");
  AddForeignInc(other, forms);
  AddTrustDividends(other, forms);
  AddPageAmounts(other, page, {{"OffshoreFundsEtc", SA106Page2::kBox6_5}});
  AddPageFlag(other, page, "OmittingIncome", SA106Page2::kBox6_5AChoice);
  // The number of years in box 6.6 is passed on only when there are no multiple policy gains. Even
  // then AddNumberOfYears writes nothing if it falls outside the limits held in the tax constants.
  if (!HasMultiplePolicyGains(forms)) {
    const T2003TaxConstants& constants = builder.Source().Constants;
    AddNumberOfYears(other, page.GetNumber(SA106Page2::kBox6_6), constants.MinNumberOfYears,
                     constants.MaxNumberOfYears);
  }
  // Kept apart from the box 6.5 amount because the flag and the number of years come between them.
  AddPageAmounts(other, page, {{"NotionalIncomeTax", SA106Page2::kBox6_7}, {"Gains", SA106Page2::kBox6_8}});
}

}  // namespace filing_foreignincome
}  // namespace

// One row differing from the default is enough, whichever column differs; whether it has a country
// is not asked here.
bool HasChangedRows(TExpandingGroup& table) { return table.CountChangedRows() > 0; }

void AddForeignRows(TXmlNode& node, std::string_view name, TExpandingGroup& table, const TForeignRowLayout& layout) {
  using namespace filing_foreignincome;
  // Goes through all rows, not just the changed ones, and keeps the table's order.
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // The country decides alone: of three rows where the second has amounts but no country, the
    // first and third are written. Callers test HasChangedRows first because this function makes
    // no container and reports nothing back.
    if (HasText(row.GetText(layout.Country))) AddForeignRow(node, name, row, layout);
  }
}

void AddForeignIncome(TXmlNode& foreign, const TBuildXML& builder) {
  using namespace filing_foreignincome;
  // Savings must come first, since both calls append to Foreign.
  AddForeignSavings(foreign, builder.Source().Forms);
  AddForeignIncomeOther(foreign, builder);
}
