// The income tables of foreign pages 1 to 3: one table of what each holds,
// run by one routine per page, since the pages differ in where their
// messages go (page 1 and 3 on the row, page 2 on the field) and in what
// they total.
#include <array>
#include <cstdint>
#include <span>

#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/foreign.h"
#include "module/calc/amountsteps.h"
#include "module/calc/fields/sa106foreignbenefitstable.h"
#include "module/calc/fields/sa106foreignchargeablepremiumstable.h"
#include "module/calc/fields/sa106foreigndividendincometable.h"
#include "module/calc/fields/sa106foreigndividendsinteresttable.h"
#include "module/calc/fields/sa106foreigndividendstable.h"
#include "module/calc/fields/sa106foreigninterestetctable.h"
#include "module/calc/fields/sa106foreignlandandpropertytable.h"
#include "module/calc/fields/sa106foreignpensiontable.h"
#include "module/calc/fields/sa106foreigntrustinteresttable.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa106tcrcapitalgainstable.h"
#include "module/calc/fields/sa106tcrincometable.h"
#include "module/calc/policygains.h"
#include "module/client/client.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_foreigntables {

using namespace auditgroup;

// The page picks the routine that runs a table, and in CheckIncomeRows it also decides whether a
// message lands on the row or on a field.
enum class TForeignPage : std::uint8_t { One, Two, Three };

// Where page 2 totals a table's UK tax and amount chargeable: boxes 6.3 and
// 6.4, or the dividend boxes 6.3A and 6.4A.
enum class TPage2Totals : std::uint8_t { General, Dividend };

// The amount before tax below Column: Message.
struct TExceedTest {
  // A number column of the same row; the test fails when the limit column is strictly below it.
  std::int32_t Column;
  std::int32_t Message;
};

// Stands for "no column" as well as "no message". Column numbers start at 0, so -1 can't clash
// with a real one, and code that takes an optional column has to test for it first.
constexpr std::int32_t kNone = -1;

// One income table: its amount columns (first the one the others may not
// exceed, mostly the amount before tax), its figures message and its exceed
// tests in the order they are tried; the
// page-2 columns whose positive sums go to the totals; the box a page-1 or
// page-3 table's column sum is checked against.
struct TForeignIncomeTable {
  // Gives the Index the asserts below compare and the Numbers count that bounds every column named
  // in this entry.
  TGroupShape Table;
  TForeignPage Page;
  // Entries beyond ColumnCount are zero-filled, and 0 is itself a valid column number, so read
  // this through Columns() and not directly. The order matters: the first column is the limit for
  // the exceed tests and the last is the one Figures takes without its sign.
  std::array<std::int32_t, 4> ColumnList;
  // Must match the number of columns written in ColumnList, from 1 to 4. If it is too small, the
  // last columns silently drop out of the figures; if it is 3 where 4 are meant, a different
  // column also becomes the one taken without its sign.
  std::int32_t ColumnCount;
  std::int32_t FiguresMessage;
  // Only the first failing test is reported, so the order here decides which message a row gets
  // when several amounts are too high.
  std::array<TExceedTest, 3> ExceedList;
  std::int32_t ExceedCount;
  // Left at kNone for a table without UK tax, such as the pension table's neighbours for interest
  // and benefits; AddColumn then adds nothing to the total.
  std::int32_t UKTaxColumn = kNone;
  std::int32_t ChargeableColumn = kNone;
  TPage2Totals Totals = TPage2Totals::General;
  // TotalColumn, TotalBox and TotalMessage belong together: set all three or none. They are read
  // by AuditPage1Table and AuditGainsRelief; page 2 compares its boxes with sums over several
  // tables instead.
  std::int32_t TotalColumn = kNone;
  TFieldHandle TotalBox{};
  std::int32_t TotalMessage = kNone;

  // The span looks into this object's own array, so it is valid only as long as the definition
  // lives. The entries of kForeignIncomeTables last for the whole program, which is why the
  // routines can pass them by reference.
  constexpr std::span<const std::int32_t> Columns() const {
    return std::span(ColumnList).first(static_cast<std::size_t>(ColumnCount));
  }
  // Cuts off the zero-filled spare entries, which would otherwise act as tests of column 0 with
  // message 0.
  constexpr std::span<const TExceedTest> Exceeds() const {
    return std::span(ExceedList).first(static_cast<std::size_t>(ExceedCount));
  }
};

// The order is also the order in which the tables of pages 1 and 2 are audited and add their
// messages. The last two entries are picked by position further down, so an entry inserted before
// them means changing those positions too.
constexpr std::array<TForeignIncomeTable, 11> kForeignIncomeTables{{
    {.Table = SA106ForeignInterestEtcTable,
     .Page = TForeignPage::One,
     .ColumnList = {fields::SA106ForeignInterestEtcTable::kAmountBeforeTax,
                    fields::SA106ForeignInterestEtcTable::kForeignTax,
                    fields::SA106ForeignInterestEtcTable::kAmountChargeable},
     .ColumnCount = 3,
     .FiguresMessage = adForeignP1InterestEnterFigures,
     .ExceedList = {{{fields::SA106ForeignInterestEtcTable::kAmountChargeable, adForeignP1InterestExceed}}},
     .ExceedCount = 1,
     .TotalColumn = fields::SA106ForeignInterestEtcTable::kAmountChargeable,
     .TotalBox = AmountField(SA106Page1, fields::SA106Page1::kBox6_1),
     .TotalMessage = adForeignP1InterestTotal},
    {.Table = SA106ForeignDividendsTable,
     .Page = TForeignPage::One,
     .ColumnList = {fields::SA106ForeignDividendsTable::kAmountBeforeTax,
                    fields::SA106ForeignDividendsTable::kForeignTax,
                    fields::SA106ForeignDividendsTable::kAmountChargeable},
     .ColumnCount = 3,
     .FiguresMessage = adForeignP1DividendEnterFigures,
     .ExceedList = {{{fields::SA106ForeignDividendsTable::kAmountChargeable, adForeignP1DividendExceed}}},
     .ExceedCount = 1,
     .TotalColumn = fields::SA106ForeignDividendsTable::kAmountChargeable,
     .TotalBox = AmountField(SA106Page1, fields::SA106Page1::kBox6_2),
     .TotalMessage = adForeignP1DividendTotal},
    {.Table = SA106ForeignDividendsInterestTable,
     .Page = TForeignPage::Two,
     .ColumnList = {fields::SA106ForeignDividendsInterestTable::kAmountBeforeTax,
                    fields::SA106ForeignDividendsInterestTable::kForeignTax,
                    fields::SA106ForeignDividendsInterestTable::kAmountChargeable},
     .ColumnCount = 3,
     .FiguresMessage = adForeignP2DividendsInterestEnterFigures,
     .ExceedList = {{{fields::SA106ForeignDividendsInterestTable::kForeignTax, adForeignP2DividendExceed1},
                     {fields::SA106ForeignDividendsInterestTable::kAmountChargeable, adForeignP2DividendExceed2}}},
     .ExceedCount = 2,
     .ChargeableColumn = fields::SA106ForeignDividendsInterestTable::kAmountChargeable},
    {.Table = SA106ForeignPensionTable,
     .Page = TForeignPage::Two,
     .ColumnList = {fields::SA106ForeignPensionTable::kAmountBeforeTax, fields::SA106ForeignPensionTable::kUKTax,
                    fields::SA106ForeignPensionTable::kForeignTax, fields::SA106ForeignPensionTable::kAmountChargeable},
     .ColumnCount = 4,
     .FiguresMessage = adForeignP2PensionsEnterFigures,
     .ExceedList = {{{fields::SA106ForeignPensionTable::kUKTax, adForeignP2PensionExceed1},
                     {fields::SA106ForeignPensionTable::kForeignTax, adForeignP2PensionExceed2},
                     {fields::SA106ForeignPensionTable::kAmountChargeable, adForeignP2PensionExceed3}}},
     .ExceedCount = 3,
     .UKTaxColumn = fields::SA106ForeignPensionTable::kUKTax,
     .ChargeableColumn = fields::SA106ForeignPensionTable::kAmountChargeable},
    {.Table = SA106ForeignBenefitsTable,
     .Page = TForeignPage::Two,
     .ColumnList = {fields::SA106ForeignBenefitsTable::kAmountBeforeTax, fields::SA106ForeignBenefitsTable::kForeignTax,
                    fields::SA106ForeignBenefitsTable::kAmountChargeable},
     .ColumnCount = 3,
     .FiguresMessage = adForeignP2SocialEnterFigures,
     .ExceedList = {{{fields::SA106ForeignBenefitsTable::kForeignTax, adForeignP2SocialExceed1},
                     {fields::SA106ForeignBenefitsTable::kAmountChargeable, adForeignP2SocialExceed2}}},
     .ExceedCount = 2,
     .ChargeableColumn = fields::SA106ForeignBenefitsTable::kAmountChargeable},
    {.Table = SA106ForeignLandAndPropertyTable,
     .Page = TForeignPage::Two,
     .ColumnList = {fields::SA106ForeignLandAndPropertyTable::kAmountBeforeTax,
                    fields::SA106ForeignLandAndPropertyTable::kUKTax,
                    fields::SA106ForeignLandAndPropertyTable::kForeignTax,
                    fields::SA106ForeignLandAndPropertyTable::kAmountChargeable},
     .ColumnCount = 4,
     .FiguresMessage = adForeignP2LandAndPropertyEnterFigures,
     .ExceedList = {{{fields::SA106ForeignLandAndPropertyTable::kUKTax, adForeignP2LandAndPropertyExceed1},
                     {fields::SA106ForeignLandAndPropertyTable::kForeignTax, adForeignP2LandAndPropertyExceed2},
                     {fields::SA106ForeignLandAndPropertyTable::kAmountChargeable, adForeignP2LandAndPropertyExceed3}}},
     .ExceedCount = 3,
     .UKTaxColumn = fields::SA106ForeignLandAndPropertyTable::kUKTax,
     .ChargeableColumn = fields::SA106ForeignLandAndPropertyTable::kAmountChargeable},
    {.Table = SA106ForeignChargeablePremiumsTable,
     .Page = TForeignPage::Two,
     .ColumnList = {fields::SA106ForeignChargeablePremiumsTable::kAmountBeforeTax,
                    fields::SA106ForeignChargeablePremiumsTable::kUKTax,
                    fields::SA106ForeignChargeablePremiumsTable::kForeignTax,
                    fields::SA106ForeignChargeablePremiumsTable::kAmountChargeable},
     .ColumnCount = 4,
     .FiguresMessage = adForeignP2ChargeableEnterFigures,
     .ExceedList = {{{fields::SA106ForeignChargeablePremiumsTable::kUKTax, adForeignP2ChargeableExceed1},
                     {fields::SA106ForeignChargeablePremiumsTable::kForeignTax, adForeignP2ChargeableExceed2},
                     {fields::SA106ForeignChargeablePremiumsTable::kAmountChargeable, adForeignP2ChargeableExceed3}}},
     .ExceedCount = 3,
     .UKTaxColumn = fields::SA106ForeignChargeablePremiumsTable::kUKTax,
     .ChargeableColumn = fields::SA106ForeignChargeablePremiumsTable::kAmountChargeable},
    {.Table = SA106ForeignTrustInterestTable,
     .Page = TForeignPage::Two,
     .ColumnList = {fields::SA106ForeignTrustInterestTable::kAmountBeforeTax,
                    fields::SA106ForeignTrustInterestTable::kUKTax, fields::SA106ForeignTrustInterestTable::kForeignTax,
                    fields::SA106ForeignTrustInterestTable::kAmountChargeable},
     .ColumnCount = 4,
     .FiguresMessage = adForeignP2IncomeOverseasEnterFigures,
     .ExceedList = {{{fields::SA106ForeignTrustInterestTable::kUKTax, adForeignP2IncomeOverseasExceed1},
                     {fields::SA106ForeignTrustInterestTable::kForeignTax, adForeignP2IncomeOverseasExceed2},
                     {fields::SA106ForeignTrustInterestTable::kAmountChargeable, adForeignP2IncomeOverseasExceed3}}},
     .ExceedCount = 3,
     .UKTaxColumn = fields::SA106ForeignTrustInterestTable::kUKTax,
     .ChargeableColumn = fields::SA106ForeignTrustInterestTable::kAmountChargeable},
    {.Table = SA106ForeignDividendIncomeTable,
     .Page = TForeignPage::Two,
     .ColumnList = {fields::SA106ForeignDividendIncomeTable::kAmountBeforeTax,
                    fields::SA106ForeignDividendIncomeTable::kUKTax,
                    fields::SA106ForeignDividendIncomeTable::kForeignTax,
                    fields::SA106ForeignDividendIncomeTable::kAmountChargeable},
     .ColumnCount = 4,
     .FiguresMessage = adForeignP2DividendOverseasEnterFigures,
     .ExceedList = {{{fields::SA106ForeignDividendIncomeTable::kUKTax, adForeignP2DividendOverseasExceed1},
                     {fields::SA106ForeignDividendIncomeTable::kForeignTax, adForeignP2DividendOverseasExceed2},
                     {fields::SA106ForeignDividendIncomeTable::kAmountChargeable, adForeignP2DividendOverseasExceed3}}},
     .ExceedCount = 3,
     .UKTaxColumn = fields::SA106ForeignDividendIncomeTable::kUKTax,
     .ChargeableColumn = fields::SA106ForeignDividendIncomeTable::kAmountChargeable,
     .Totals = TPage2Totals::Dividend},
    // The foreign tax may not exceed the amount chargeable, so the amount
    // chargeable is the one compared against.
    {.Table = SA106TCRIncomeTable,
     .Page = TForeignPage::Three,
     .ColumnList = {fields::SA106TCRIncomeTable::kAmountChargeable, fields::SA106TCRIncomeTable::kForeignTax},
     .ColumnCount = 2,
     .FiguresMessage = adForeignP3IncomeEnterFigures,
     .ExceedList = {{{fields::SA106TCRIncomeTable::kForeignTax, adForeignP3IncomeExceed}}},
     .ExceedCount = 1},
    // The foreign tax paid against the gain under foreign rules.
    {.Table = SA106TCRCapitalGainsTable,
     .Page = TForeignPage::Three,
     .ColumnList = {fields::SA106TCRCapitalGainsTable::kGainUnderForeignRules,
                    fields::SA106TCRCapitalGainsTable::kForeignTaxPaid},
     .ColumnCount = 2,
     .FiguresMessage = kNone,
     .ExceedList = {{{fields::SA106TCRCapitalGainsTable::kForeignTaxPaid, adForeignP3CaptialGainsExceed}}},
     .ExceedCount = 1,
     .TotalColumn = fields::SA106TCRCapitalGainsTable::kForeignTaxPaid,
     .TotalBox = AmountField(SA106Page3, fields::SA106Page3::kBox6_10),
     .TotalMessage = adForeignP3CapitalGainsTotal},
}};

// Every column the table names is an amount of its rows.
consteval bool ColumnsFit(const TForeignIncomeTable& definition) {
  // Goes through Columns(), so only the counted entries are tested and the zero-filled rest is
  // left out.
  for (std::int32_t column : definition.Columns()) {
    if (column < 0 || column >= definition.Table.Numbers) return false;
  }
  for (const TExceedTest& test : definition.Exceeds()) {
    if (test.Column < 0 || test.Column >= definition.Table.Numbers) return false;
  }
  // These columns are optional, so the lower bound is kNone rather than 0: -1 passes as "not
  // used", while -2 or a number at or past Numbers is refused.
  for (std::int32_t column : {definition.UKTaxColumn, definition.ChargeableColumn, definition.TotalColumn}) {
    if (column < kNone || column >= definition.Table.Numbers) return false;
  }
  return true;
}
consteval bool AllColumnsFit() {
  for (const TForeignIncomeTable& definition : kForeignIncomeTables) {
    if (!ColumnsFit(definition)) return false;
  }
  return true;
}
// Turns a column out of range into a build error, so the routines below can use the columns
// without testing them at run time. It proves the range only: a wrong column that lies within the
// range still passes.
static_assert(AllColumnsFit());

// Page 3's two tables have routines of their own.
constexpr const TForeignIncomeTable& kIncomeRelief = kForeignIncomeTables[9];
// Positions count from 0, so 9 and 10 are the tenth and eleventh entries, the last two of the
// table.
constexpr const TForeignIncomeTable& kGainsRelief = kForeignIncomeTables[10];
// Ties the two positions to the tables they are meant to reach. If entries are added or reordered,
// the build stops here instead of page 3 running on another table's columns.
static_assert(kIncomeRelief.Table.Index == SA106TCRIncomeTable.Index);
static_assert(kGainsRelief.Table.Index == SA106TCRCapitalGainsTable.Index);

// The country of a row of pages 1 and 2, the same text in every table.
constexpr std::int32_t kCountry = fields::SA106ForeignInterestEtcTable::kCountryText;
// CheckIncomeRows reads the country with one column number for nine different tables. kCountry
// comes from the first of them, and the other eight are compared here, so a table whose country
// text moves breaks the build rather than having another text read as its country.
static_assert(kCountry == fields::SA106ForeignDividendsTable::kCountryText &&
              kCountry == fields::SA106ForeignDividendsInterestTable::kCountryText &&
              kCountry == fields::SA106ForeignPensionTable::kCountryText &&
              kCountry == fields::SA106ForeignBenefitsTable::kCountryText &&
              kCountry == fields::SA106ForeignLandAndPropertyTable::kCountryText &&
              kCountry == fields::SA106ForeignChargeablePremiumsTable::kCountryText &&
              kCountry == fields::SA106ForeignTrustInterestTable::kCountryText &&
              kCountry == fields::SA106ForeignDividendIncomeTable::kCountryText);
// Page 3's row: the page the income is on, and its country.
constexpr std::int32_t kReliefPage = fields::SA106TCRIncomeTable::kPageTheIncomeIsOnText;
// Used for the income table of page 3 alone; the gains table goes through a routine that looks at
// no country.
constexpr std::int32_t kReliefCountry = fields::SA106TCRIncomeTable::kCountryText;

// The four total boxes are checked against sums gathered over all the page-2 tables, which is why
// they stand here and not in the entries of the table above.
constexpr TFieldHandle kUKTaxBox = AmountField(SA106Page2, fields::SA106Page2::kBox6_3);                // 6.3
constexpr TFieldHandle kChargeableBox = AmountField(SA106Page2, fields::SA106Page2::kBox6_4);           // 6.4
constexpr TFieldHandle kDividendUKTaxBox = AmountField(SA106Page2, fields::SA106Page2::kBox6_3A);       // 6.3A
constexpr TFieldHandle kDividendChargeableBox = AmountField(SA106Page2, fields::SA106Page2::kBox6_4A);  // 6.4A
// The three policy boxes have no income table behind them; CheckPolicyGains compares them with one
// another.
constexpr TFieldHandle kPolicyYears = AmountField(SA106Page2, fields::SA106Page2::kBox6_6);             // 6.6
constexpr TFieldHandle kPolicyTax = AmountField(SA106Page2, fields::SA106Page2::kBox6_7);               // 6.7
constexpr TFieldHandle kPolicyGains = AmountField(SA106Page2, fields::SA106Page2::kBox6_8);             // 6.8

bool OnPage(const TForeignIncomeTable& definition, TForeignPage page) { return definition.Page == page; }

// A table without a changed row is skipped as a whole by its routine, which on page 1 and for the
// gains relief includes the check of its total box.
bool HasUsedRow(TExpandingGroup& table) { return table.CountChangedRows() > 0; }

// Being exactly at the limit is fine: with a limit of 10, ten rows pass and the eleventh makes
// this true. The count is of all rows of the table, whether or not HasUsedRow would find any
// changed.
bool AboveLimit(const TAuditRun& run, const TForeignIncomeTable& definition) {
  TExpandingGroup& table = run.Table(definition.Table);
  return table.GetRowCount() > ForeignRowLimit(run, table);
}

// Stops at the first table above its limit, so a page gets its cannot-file message once, however
// many of its tables are too long.
bool AnyAboveLimit(const TAuditRun& run, TForeignPage page) {
  for (const TForeignIncomeTable& definition : kForeignIncomeTables) {
    if (OnPage(definition, page) && AboveLimit(run, definition)) return true;
  }
  return false;
}

// The row's figures: every amount column, the last taken as its size.
Amount Figures(TSingleGroup& row, const TForeignIncomeTable& definition) {
  const std::span<const std::int32_t> columns = definition.Columns();
  Amount figures = 0;
  // Runs up to but not including the last column, which is added separately below. These amounts
  // keep their signs.
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) figures += row.GetNumber(columns[i]);
  const Amount last = row.GetNumber(columns.back());
  // The last column counts by its size so that a negative amount can't cancel the others. With 30
  // before tax, no foreign tax and -30 chargeable, the figures are 60; a plain sum would give 0
  // and the row would look empty.
  return figures + (last < 0 ? -last : last);
}

// Figures without a country, or a country without figures.
bool FiguresIncomplete(TSingleGroup& row, const TForeignIncomeTable& definition) {
  const Amount figures = Figures(row, definition);
  const bool noCountry = row.GetText(kCountry).empty();
  // A wholly blank row has figures of 0 and no country, so neither half holds and it passes. A sum
  // below zero, such as -40 and 10 giving -30, also matches neither half, whatever the country.
  return (figures > 0 && noCountry) || (figures == 0 && !noCountry);
}

// The first exceed test that fails (a column above the table's first), or
// null.
const TExceedTest* FirstExceeded(TSingleGroup& row, const TForeignIncomeTable& definition) {
  // The limit is whatever column stands first in ColumnList: the amount before tax on pages 1 and
  // 2, the amount chargeable or the gain under foreign rules on page 3.
  const Amount limit = row.GetNumber(definition.Columns().front());
  for (const TExceedTest& test : definition.Exceeds()) {
    // Equal amounts pass: against a limit of 100, a tax of 100 is accepted and 101 fails. With a
    // negative limit even an amount of 0 is above it. The pointer returned leads into the
    // definition, so that must outlive its use.
    if (limit < row.GetNumber(test.Column)) return &test;
  }
  return nullptr;
}

// The row is the number counted from 0, as the loops below use it.
void AddOnRow(const TAuditRun& run, std::int32_t message, std::int32_t row) { run.AddAuditMessage(message, 0, 0, row); }

// The rows of a page-1 or page-2 table: the country of each row the filing
// schema takes, then figures without a country (or the reverse), else the
// first amount above the amount before tax. Page 1 adds its messages on the
// row, page 2 on the field of the row.
void CheckIncomeRows(const TAuditRun& run, const TForeignIncomeTable& definition, TExpandingGroup& table) {
  // Page-3 tables don't come through here, so anything other than page 2 means page 1.
  const bool onField = definition.Page == TForeignPage::Two;
  const std::int32_t limit = ForeignRowLimit(run, table);
  // Every row is checked for its figures, including those past the limit; the limit holds back
  // only the country check.
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // Rows count from 0, so a limit of 10 covers rows 0 to 9. This check is separate from the
    // chain below, and a row can go through both.
    if (r < limit) CheckForeignCountry(run, row, kCountry);
    // Captures the row and its number by reference, which works because it is called only within
    // the same turn of the loop. On page 1 the kind and field are ignored.
    const auto add = [&](std::int32_t message, TAuditFieldKind kind, std::int32_t field) {
      if (onField) {
        run.AddFieldAuditMessage(message, row, kind, field);
      } else {
        AddOnRow(run, message, r);
      }
    };
    // The else matters: a row with incomplete figures isn't tried for exceeding amounts, so this
    // chain adds at most one message per row.
    if (FiguresIncomplete(row, definition)) {
      // The message goes on the country field in both cases, also when the country is filled in
      // and it is the figures that are absent.
      add(definition.FiguresMessage, kAuditText, kCountry);
    } else if (const TExceedTest* exceeded = FirstExceeded(row, definition)) {
      // Points at the amount that is too high, not at the limit it was compared with.
      add(exceeded->Message, kAuditAmount, exceeded->Column);
    }
  }
}

// Page 1: the rows, then the column of amounts chargeable against its box.
void AuditPage1Table(const TAuditRun& run, const TForeignIncomeTable& definition) {
  TExpandingGroup& table = run.Table(definition.Table);
  if (!HasUsedRow(table)) return;
  CheckIncomeRows(run, definition, table);
  // Any difference counts, in either direction, and the sum is used as it stands even when
  // negative, unlike page 2. With rows of 100 and -150 the box has to hold -50.
  if (run.amount(definition.TotalBox) != table.SumColumn(definition.TotalColumn)) {
    run.AddFieldAuditMessage(definition.TotalMessage, definition.TotalBox);
  }
}

// The cannot-file message comes first and stops nothing: the tables are still audited row by row
// afterwards.
void AuditPage1(const TAuditRun& run) {
  if (AnyAboveLimit(run, TForeignPage::One)) run.AddAudit(adFBIForeignPage1CannotFile);
  for (const TForeignIncomeTable& definition : kForeignIncomeTables) {
    if (OnPage(definition, TForeignPage::One)) AuditPage1Table(run, definition);
  }
}

// Page 2's totals: C and D of boxes 6.3 and 6.4, E and Q of 6.3A and 6.4A.
struct TPage2Sums {
  // All four start at 0 and grow as AuditPage2Table runs over the tables, so they are complete
  // only once the last page-2 table is done.
  Amount UKTax = 0;
  Amount Chargeable = 0;
  Amount DividendUKTax = 0;
  Amount DividendChargeable = 0;
};

// A column's sum counts only when it is positive.
void AddColumn(TExpandingGroup& table, std::int32_t column, Amount& total) {
  // The sign is judged on the sum of the whole column, not row by row: rows of 100 and -30 add 70
  // to the total, rows of 100 and -150 add nothing. The test for kNone keeps -1 from being passed
  // on as a column number.
  if (column != kNone) AddIfPositive(total, table.SumColumn(column));
}

// Page 2: the rows, then the table's sums.
void AuditPage2Table(const TAuditRun& run, const TForeignIncomeTable& definition, TPage2Sums& sums) {
  TExpandingGroup& table = run.Table(definition.Table);
  // An unused table leaves the sums as they are, which is the same as adding 0.
  if (!HasUsedRow(table)) return;
  CheckIncomeRows(run, definition, table);
  // One choice steers both columns, so a table's UK tax and amount chargeable can't end up in
  // different pairs of boxes. Only the dividend income table is marked Dividend; the dividends and
  // interest table goes to the general pair.
  const bool dividend = definition.Totals == TPage2Totals::Dividend;
  AddColumn(table, definition.UKTaxColumn, dividend ? sums.DividendUKTax : sums.UKTax);
  AddColumn(table, definition.ChargeableColumn, dividend ? sums.DividendChargeable : sums.Chargeable);
}

void CheckPolicyGains(const TAuditRun& run) {
  const Amount years = run.amount(kPolicyYears);
  const Amount taxTreatedAsPaid = run.amount(kPolicyTax);
  const Amount gains = run.amount(kPolicyGains);
  // The number of years is questioned only when it is filled in and the client has more than one
  // policy gain.
  if (years != 0 && HasMultiplePolicyGains(run.Client())) {
    run.AddFieldAuditMessage(adForeignP2NumberOfYears, kPolicyYears);
  }
  // Equality is reported too: with tax of 200, gains of 200 get the message and 201 do not.
  // Without any tax the comparison is left out, so gains of 0 are then no reason for this message.
  if (taxTreatedAsPaid != 0 && gains <= taxTreatedAsPaid) run.AddFieldAuditMessage(adForeignP2Gains1, kPolicyGains);
  // Independent of the test above, so one box can get both messages: 3 years, tax of 200 and gains
  // of 0 add the two of them.
  if (years != 0 && gains == 0) run.AddFieldAuditMessage(adForeignP2Gains2, kPolicyGains);
}

// The match must be exact; a box that is too low is reported just like one that is too high.
void CheckTotal(const TAuditRun& run, const TFieldHandle& box, Amount total, std::int32_t message) {
  if (run.amount(box) != total) run.AddFieldAuditMessage(message, box);
}

void AuditPage2(const TAuditRun& run) {
  if (AnyAboveLimit(run, TForeignPage::Two)) run.AddAudit(adFBIForeignPage2CannotFile);
  // Made afresh for each run, so nothing carries over from an earlier audit.
  TPage2Sums sums;
  for (const TForeignIncomeTable& definition : kForeignIncomeTables) {
    // All page-2 tables have to pass through here before the totals are checked below, since
    // several of them feed the same box.
    if (OnPage(definition, TForeignPage::Two)) AuditPage2Table(run, definition, sums);
  }
  CheckPolicyGains(run);
  // The four box checks run even when no table of the page was used. The sums are then 0, so a box
  // holding 50 without any rows behind it is reported; page 1 makes no such check for an unused
  // table.
  CheckTotal(run, kUKTaxBox, sums.UKTax, adForeignP2AmountUKTaxTotal);
  CheckTotal(run, kChargeableBox, sums.Chargeable, adForeignP2AmountChargeableTotal);
  CheckTotal(run, kDividendUKTaxBox, sums.DividendUKTax, adForeignP2DividendUKTaxTotal);
  CheckTotal(run, kDividendChargeableBox, sums.DividendChargeable, adForeignP2DividendChargeableTotal);
}

// Page 3's income row: figures with neither the page nor the country; else,
// with figures or without a country, the foreign tax above the amount
// chargeable; else a country without figures.
std::int32_t IncomeReliefFinding(TSingleGroup& row, const TForeignIncomeTable& definition) {
  // The two columns read next are the amount chargeable and the foreign tax, so this expects a
  // definition with at least two.
  const std::span<const std::int32_t> columns = definition.Columns();
  // A plain sum with signs kept; the last column isn't taken by its size here as it is in Figures.
  const Amount figures = row.GetNumber(columns[0]) + row.GetNumber(columns[1]);
  const bool noPage = row.GetText(kReliefPage).empty();
  const bool noCountry = row.GetText(kReliefCountry).empty();
  // Both texts must be blank for this message. A row with figures of 50 and a page but no country
  // moves on to the exceed test instead.
  if (figures > 0 && noPage && noCountry) return definition.FiguresMessage;
  // A wholly blank row gets in here through its absent country, compares 0 with 0 and yields
  // kNone, so blank rows stay silent.
  if (figures != 0 || noCountry) {
    const TExceedTest* exceeded = FirstExceeded(row, definition);
    return exceeded != nullptr ? exceeded->Message : kNone;
  }
  // Reached only when the figures sum to 0 and a country is given; the message is the same as for
  // figures with neither page nor country.
  return definition.FiguresMessage;
}

void AuditIncomeRelief(const TAuditRun& run, const TForeignIncomeTable& definition) {
  TExpandingGroup& table = run.Table(definition.Table);
  if (!HasUsedRow(table)) return;
  const std::int32_t limit = ForeignRowLimit(run, table);
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // As on the other pages, the country is checked only for the rows below the limit, while the
    // finding below is sought for every row.
    if (r < limit) CheckForeignCountry(run, row, kReliefCountry);
    const std::int32_t message = IncomeReliefFinding(row, definition);
    // IncomeReliefFinding returns a single message, so a row gets at most one from it, added on
    // the row and not on a field.
    if (message != kNone) AddOnRow(run, message, r);
  }
}

// The relief on gains: each row's foreign tax, then box 6.10 against their
// sum.
void AuditGainsRelief(const TAuditRun& run, const TForeignIncomeTable& definition) {
  TExpandingGroup& table = run.Table(definition.Table);
  if (!HasUsedRow(table)) return;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    // The foreign tax paid is the only test of this table, and its definition has no figures
    // message, so a row with gaps is not reported here.
    if (const TExceedTest* exceeded = FirstExceeded(*table.GetRow(r), definition)) AddOnRow(run, exceeded->Message, r);
  }
  // Only a box above the sum is reported, unlike the exact match on pages 1 and 2: with rows
  // adding up to 300, a box of 250 passes and 301 does not.
  if (run.amount(definition.TotalBox) > table.SumColumn(definition.TotalColumn)) {
    run.AddFieldAuditMessage(definition.TotalMessage, definition.TotalBox);
  }
}

// The two tables are called by name and not found by a loop. A further page-3 entry in the table
// would count towards the row limit at once, but its rows would be audited only after a call is
// added here.
void AuditPage3(const TAuditRun& run) {
  if (AnyAboveLimit(run, TForeignPage::Three)) run.AddAudit(adFBIForeignPage3CannotFile);
  AuditIncomeRelief(run, kIncomeRelief);
  AuditGainsRelief(run, kGainsRelief);
}

}  // namespace audit_foreigntables
}  // namespace

// Each page reads its own tables and boxes and hands nothing to the next, so the order of the
// calls affects only the order in which messages are added.
void AuditForeignTables(const TAuditRun& run) {
  using namespace audit_foreigntables;
  AuditPage1(run);
  AuditPage2(run);
  AuditPage3(run);
}
