#include "module/calc/foreignrelief.h"

#include <cstdint>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa106foreigninterestetctable.h"
#include "module/calc/fields/sa106foreignpensiontable.h"
#include "module/calc/fields/sa106ftcrtable.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa106tcrincometable.h"
#include "module/calc/fields/sa106ws.h"
#include "module/calc/foreignreliefsheet.h"
#include "module/calc/foreigntaxorder.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_foreignrelief {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// How a table lays out its columns: kind 0 before tax, foreign tax,
// chargeable; kind 1 before tax, UK tax, foreign tax, chargeable; kind −1
// (the tax credit relief table) foreign tax, chargeable, its country in
// text 1.
enum class TColumns : std::int8_t { kCreditRelief = -1, kForeignTaxSecond = 0, kForeignTaxThird = 1 };

struct TSourceTable {
  TExpandingGroup* TRet2003Forms::*Table;
  TColumns Columns;
  std::int32_t ClaimTick;
  std::int32_t IncomeKind;
};

// The tables in the order their rows are gathered.
const TSourceTable kSourceTables[] = {
    {&TRet2003Forms::SA106ForeignInterestEtcTable, TColumns::kForeignTaxSecond, 1, 5},
    {&TRet2003Forms::SA106ForeignDividendsTable, TColumns::kForeignTaxSecond, 1, 6},
    {&TRet2003Forms::SA106ForeignDividendsInterestTable, TColumns::kForeignTaxSecond, 1, 1},
    {&TRet2003Forms::SA106ForeignPensionTable, TColumns::kForeignTaxThird, 1, 1},
    {&TRet2003Forms::SA106ForeignBenefitsTable, TColumns::kForeignTaxSecond, 1, 1},
    {&TRet2003Forms::SA106ForeignLandAndPropertyTable, TColumns::kForeignTaxThird, 0, 1},
    {&TRet2003Forms::SA106ForeignChargeablePremiumsTable, TColumns::kForeignTaxThird, 1, 1},
    {&TRet2003Forms::SA106ForeignTrustInterestTable, TColumns::kForeignTaxThird, 0, 1},
    {&TRet2003Forms::SA106ForeignDividendIncomeTable, TColumns::kForeignTaxThird, 0, 6},
    {&TRet2003Forms::SA106TCRIncomeTable, TColumns::kCreditRelief, 0, 1},
};

// One source of foreign income that claims credit relief.
struct TForeignRecord {
  std::string Country;
  Amount Gross = 0;
  Amount UKTax = 0;
  Amount ForeignTax = 0;
  Amount Chargeable = 0;
  std::int32_t IncomeKind = 0;
  TSingleGroup* SourceRow = nullptr;
};

// The record of a row that claims relief on income with foreign tax; false
// for a row that does not.
bool RecordOf(TSingleGroup& row, const TSourceTable& source, TForeignRecord& record) {
  // Every table of a layout keeps its columns where the table named here does.
  namespace second = SA106ForeignInterestEtcTable;
  namespace third = SA106ForeignPensionTable;
  namespace credit = SA106TCRIncomeTable;
  // The first column (the amount before tax; on the credit relief table the
  // foreign tax) must hold a positive figure.
  static_assert(second::kAmountBeforeTax == third::kAmountBeforeTax && credit::kForeignTax == third::kAmountBeforeTax);
  if (row.GetChoice(source.ClaimTick) != 1 || row.GetNumber(third::kAmountBeforeTax) <= 0) return false;
  switch (source.Columns) {
    case TColumns::kForeignTaxThird:
      if (row.GetNumber(third::kForeignTax) <= 0) return false;
      record = {row.GetText(third::kCountryText),
                row.GetNumber(third::kAmountBeforeTax),
                row.GetNumber(third::kUKTax),
                row.GetNumber(third::kForeignTax),
                row.GetNumber(third::kAmountChargeable),
                source.IncomeKind,
                &row};
      return true;
    case TColumns::kForeignTaxSecond:
      if (row.GetNumber(second::kForeignTax) <= 0) return false;
      record = {row.GetText(second::kCountryText),
                row.GetNumber(second::kAmountBeforeTax),
                0,
                row.GetNumber(second::kForeignTax),
                row.GetNumber(second::kAmountChargeable),
                source.IncomeKind,
                &row};
      return true;
    case TColumns::kCreditRelief:
      if (row.GetNumber(credit::kAmountChargeable) <= 0) return false;
      record = {row.GetText(credit::kCountryText),
                0,
                0,
                row.GetNumber(credit::kForeignTax),
                row.GetNumber(credit::kAmountChargeable),
                source.IncomeKind,
                &row};
      return true;
  }
  return false;
}

std::vector<TForeignRecord> GatherForeignRows(const TRet2003Forms& f) {
  std::vector<TForeignRecord> records;
  TExpandingGroup& reliefRows = *f.SA106FTCRTable;
  for (const TSourceTable& source : kSourceTables) {
    TExpandingGroup& table = *(f.*source.Table);
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
      TSingleGroup& row = *table.GetRow(i);
      TForeignRecord record;
      if (RecordOf(row, source, record)) records.push_back(record);
      else row.UnlinkGroup(reliefRows);
    }
  }
  return records;
}

void WriteReliefRows(const TRet2003Forms& f, const std::vector<TForeignRecord>& records) {
  TExpandingGroup& reliefRows = *f.SA106FTCRTable;
  for (const TForeignRecord& record : records) {
    TSingleGroup& row = *record.SourceRow->GetOrAddLinkedRow(reliefRows);
    row.SetText(kForeignRowCountry, record.Country);
    row.SetNumber(SA106FTCRTable::kIncomeBeforeTax, record.Gross);
    row.SetNumber(SA106FTCRTable::kUKTax, record.UKTax);
    row.SetNumber(kForeignRowForeignTax, record.ForeignTax);
    row.SetNumber(kForeignRowChargeable, record.Chargeable);
    row.SetNumber(SA106FTCRTable::kKindOfIncome, static_cast<Amount>(record.IncomeKind) * kAmountScale);
  }
  std::vector<TPrimativeGroup*> sources;
  for (const TSourceTable& source : kSourceTables) sources.push_back(f.*source.Table);
  reliefRows.DeleteRowsNotLinkedToAny(sources);
}

std::int32_t CompareRows(void*, TSingleGroup* a, TSingleGroup* b) { return CompareForeignTaxRatio(*a, *b); }

// The working copy of a relief row, added with its family when missing.
TSingleGroup& WorkingCopyOf(const TRet2003Forms& f, TSingleGroup& row) {
  if (auto* linked = AsPage(row.FindLinkTo(*f.SA106WS))) return *linked;
  const std::int32_t copy = f.SA106WS->AddCopy(kSourceEntry);
  TSingleGroup& work = PageCopy(*f.SA106WS, copy);
  row.LinkGroup(&work);
  return work;
}

void ComputeRows(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& reliefRows = *f.SA106FTCRTable;
  Amount ageRegained = 0;
  TSingleGroup* previous = nullptr;
  for (std::int32_t i = 0; i < reliefRows.GetRowCount(); ++i) {
    TSingleGroup& row = *reliefRows.GetRow(i);
    TSingleGroup& work = WorkingCopyOf(f, row);
    const std::int32_t copy = work.CopyNo();
    const TReliefSheets sheets{work, PageCopy(*f.ARA, copy), PageCopy(*f.MCA, copy), PageCopy(*f.CTC, copy)};
    ComputeTaxWithoutRow(calc, row, sheets, ageRegained, previous);
    previous = &work;
  }
}

// Working copies no row links to go with their family, the last first.
void DeleteUnlinkedCopies(const TRet2003Forms& f) {
  TMultiForm& copies = *f.SA106WS;
  for (std::int32_t copy = copies.GetCopyCount() - 1; copy >= 0; --copy) {
    if (PageCopy(copies, copy).FindLinkTo(*f.SA106FTCRTable) == nullptr) copies.DeleteFamilyCopy(copy);
  }
}

}  // namespace calc_foreignrelief
}  // namespace

void ComputeForeignTaxCreditRelief(TCalculation& calc) {
  using namespace calc_foreignrelief;
  const TRet2003Forms& f = calc.Forms;
  WriteReliefRows(f, GatherForeignRows(f));
  f.SA106FTCRTable->SortRows(CompareRows, nullptr);
  ComputeRows(calc);
  DeleteUnlinkedCopies(f);
  SetRewrittenNumber(*f.SA106Page3, SA106Page3::kBox6_9, f.SA106WS->SumField(SA106WS::kForeignTaxCreditReliefOnThe));
}
