#include "module/calc/sa100worksheets.h"

#include <cstdint>
#include <vector>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calcwriters.h"
#include "module/calc/calculation.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {

// The tax credit of a worksheet row from its net figure in column 0.
enum class TCredit { kNone, kAtNetRate, kAtNetRateRounded, kDividend };

struct TSavingsSheet {
  TSingleGroup* sheet;
  TExpandingGroup* table;
  TCredit credit;
  std::int32_t firstBox;  // SA100 net, credit and gross boxes from here
  bool creditTestOnCredit;  // the credit box falls back when the sheet's credit (not its net) is 0
};

Amount CreditOf(TCalculation& calc, TCredit credit, Amount net) {
  switch (credit) {
    case TCredit::kAtNetRate:
      return MultiplyCurrency(net, calc.Constants.MileageRate25);
    case TCredit::kAtNetRateRounded:
      return RoundToPenny(MultiplyCurrency(net, calc.Constants.MileageRate25));
    case TCredit::kDividend:
      return RoundToPenny(DivideCurrency(WholeAmount(calc.Constants.DividendCreditDivisor), net));
    case TCredit::kNone:
      break;
  }
  return 0;
}

// The credit a box typed without its worksheet gets from its net figure.
Amount BoxCreditOf(TCalculation& calc, TCredit credit, Amount net) {
  switch (credit) {
    case TCredit::kAtNetRate:
    case TCredit::kAtNetRateRounded:
      return MultiplyCurrency(net, calc.Constants.MileageRate25);
    case TCredit::kDividend:
      return DivideCurrency(WholeAmount(calc.Constants.DividendCreditDivisor), net);
    case TCredit::kNone:
      break;
  }
  return 0;
}

void KeepBlankRow(TExpandingGroup& table, const std::vector<std::int32_t>& amounts) {
  table.AddRowIfLastUsed(amounts, {0}, {});
}

void TotalSavingsSheet(TCalculation& calc, const TSavingsSheet& s) {
  TExpandingGroup& table = *s.table;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    if (s.credit != TCredit::kNone) row.SetNumber(1, CreditOf(calc, s.credit, row.GetNumber(0)));
    row.SetNumber(2, row.SumRange(0, 1));
  }
  SetColumnTotals(*s.sheet, table, 0, 2);
  KeepBlankRow(table, {0, 1});

  TSingleGroup& sa100 = *calc.Forms.SA100;
  const std::int32_t net = s.firstBox, credit = s.firstBox + 1, gross = s.firstBox + 2;
  SetCalculatedNumber(sa100, net, false, s.sheet->GetNumber(0));
  const bool fromSheet = (s.creditTestOnCredit ? s.sheet->GetNumber(1) : s.sheet->GetNumber(0)) > 0;
  SetCalculatedNumber(sa100, credit, false,
                      fromSheet ? s.sheet->GetNumber(1) : BoxCreditOf(calc, s.credit, sa100.GetNumber(net)));
  sa100.SetNumber(gross, sa100.SumRange(net, credit));
}

// The first N in the first column (years of a policy) when exactly one row
// is used, else 0.
Amount OnlyPolicyYears(TExpandingGroup& table, std::int32_t lastColumn) {
  std::int32_t used = 0;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    if (!row.GetText(0).empty() || row.CountNonZero(0, lastColumn) != 0) ++used;
  }
  return used == 1 ? table.GetCellNumber(0, 0) : 0;
}

// Insurance and life insurance gains: the rows' tax at RowRate, the totals,
// and SA100 years, tax (at BoxRate) and gain boxes from FirstBox.
struct TGainsRates {
  Amount row;
  Amount box;
};

void TotalGainsWithTax(TSingleGroup& sa100, TSingleGroup& sheet, TExpandingGroup& table, TGainsRates rates,
                       std::int32_t firstBox, std::int32_t lastUsedColumn) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    row.SetNumber(1, RoundToPenny(MultiplyCurrency(row.GetNumber(2), rates.row)));
  }
  sheet.SetNumber(0, table.SumColumn(1));
  sheet.SetNumber(1, table.SumColumn(2));
  KeepBlankRow(table, {0, 2});
  SetCalculatedNumber(sa100, firstBox, false, OnlyPolicyYears(table, lastUsedColumn));
  SetCalculatedNumber(sa100, firstBox + 2, false, sheet.GetNumber(1));
  sa100.SetNumber(firstBox + 1, RoundToPenny(MultiplyCurrency(sa100.GetNumber(firstBox + 2), rates.box)));
}

void TotalNationalSavings(TCalculation& calc) {
  TSingleGroup& sa100 = *calc.Forms.SA100;
  TSingleGroup& list = *calc.Forms.SAChecklist;
  const bool any = sa100.GetNumber(10) > 0 || list.GetNumber(10) > 0 || list.GetNumber(11) > 0;
  list.SetChoice(53, OneWhen(any));
  const Amount taxable =
      list.GetNumber(11) + NonNegativeCurrency(list.GetNumber(10) - calc.Constants.NationalSavingsExemption);
  SetCalculatedNumber(sa100, 9, list.GetChoice(53) == 1, taxable);
}

void TotalNonQualifyingDistributions(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& table = *f.SA100WSNonQualifyingDistributionsTable;
  TExpandingGroup& loans = *f.SA100WSLoansTable;
  const Amount divisor = WholeAmount(calc.Constants.DividendCreditDivisor);
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    row.SetNumber(1, DivideCurrency(divisor, row.GetNumber(0)));
    row.SetNumber(2, row.SumRange(0, 1));
  }
  for (std::int32_t r = 0; r < loans.GetRowCount(); ++r) {
    TSingleGroup& row = *loans.GetRow(r);
    row.SetNumber(0, DivideCurrency(WholeAmount(10), row.GetNumber(1)));
  }
  TSingleGroup& sheet = *f.SA100WSNonQualifyingDistributions;
  sheet.SetNumber(3, table.SumColumn(0));
  sheet.SetNumber(4, table.SumColumn(1) + loans.SumColumn(0));
  sheet.SetNumber(5, table.SumColumn(2) + loans.SumColumn(1));
  KeepBlankRow(table, {0});
  KeepBlankRow(loans, {1});
  for (std::int32_t k = 0; k < 3; ++k) SetCalculatedNumber(*f.SA100, 25 + k, false, sheet.GetNumber(3 + k));
}

}  // namespace

void TotalSavingsWorksheets(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  const TSavingsSheet sheets[] = {
      {f.SA100WSTaxedBankInterest, f.SA100WSTaxedBankInterestTable, TCredit::kAtNetRateRounded, 3, true},
      {f.SA100WSInterestDistributions, f.SA100WSInterestDistributionsTable, TCredit::kAtNetRate, 6, false},
      {f.SA100WSSavingsBonds, f.SA100WSSavingsBondsTable, TCredit::kAtNetRateRounded, 10, false},
      {f.SA100WSOtherIncome, f.SA100WSOtherIncomeTable, TCredit::kNone, 13, false},
      {f.SA100WSDividends, f.SA100WSDividendsTable, TCredit::kDividend, 16, false},
      {f.SA100WSDividendDistribution, f.SA100WSDividendDistributionTable, TCredit::kDividend, 19, false},
      {f.SA100WSScripDividends, f.SA100WSScripDividendsTable, TCredit::kDividend, 22, false},
  };
  TExpandingGroup& notTaxed = *f.SA100WSNotTaxedBankInterestTable;
  f.SA100WSNotTaxedBankInterest->SetNumber(0, notTaxed.SumColumn(0));
  KeepBlankRow(notTaxed, {0});
  SetCalculatedNumber(*f.SA100, 2, false, f.SA100WSNotTaxedBankInterest->GetNumber(0));
  for (const TSavingsSheet& sheet : sheets) TotalSavingsSheet(calc, sheet);
  TotalNationalSavings(calc);
  TotalNonQualifyingDistributions(calc);

  bool allEmpty = WorksheetIsEmpty(*f.SA100WSNotTaxedBankInterest, notTaxed);
  for (const TSavingsSheet& sheet : sheets) {
    if (sheet.sheet != f.SA100WSDividendDistribution) allEmpty = allEmpty && WorksheetIsEmpty(*sheet.sheet, *sheet.table);
  }
  f.SA100->SetChoice(25, YesWhen(!(allEmpty && !AnyNonZero(*f.SA100, 2, 25))));
}

void TotalPensionWorksheet(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& table = *f.SA100WSPensionsTable;
  TSingleGroup& sheet = *f.SA100WSPensions;
  TSingleGroup& sa100 = *f.SA100;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    row.SetNumber(3, row.SumRange(0, 1));
  }
  SetColumnTotals(sheet, table, 0, 3);
  KeepBlankRow(table, {0, 1, 2});
  SetCalculatedNumber(sa100, 37, false, sheet.GetNumber(0));
  SetCalculatedNumber(sa100, 38, false, sheet.GetNumber(1));
  sa100.SetNumber(39, sa100.SumRange(37, 38));
  SetCalculatedNumber(sa100, 40, false, sheet.GetNumber(2));
  sa100.SetChoice(26, YesWhen(!WorksheetIsEmpty(sheet, table) || AnyNonZero(sa100, 28, 40)));
}

void TotalPolicyGainWorksheets(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  TExpandingGroup& annuities = *f.SA100WSGainsAnnuitiesTable;
  f.SA100WSGainsAnnuities->SetNumber(0, annuities.SumColumn(1));
  KeepBlankRow(annuities, {0, 1});
  SetCalculatedNumber(sa100, 41, false, OnlyPolicyYears(annuities, 1));
  SetCalculatedNumber(sa100, 42, false, f.SA100WSGainsAnnuities->GetNumber(0));

  // The insurance gains rate is the basic rate of the gains' own year,
  // fixed here rather than read from the year's record.
  constexpr Amount kInsuranceGainsRate = 2200;
  TotalGainsWithTax(sa100, *f.SA100WSGainsInsurance, *f.SA100WSGainsInsuranceTable,
                    {kInsuranceGainsRate, calc.Constants.BasicRate}, 43, 2);
  const Amount lower = calc.Constants.LowerRate;
  TotalGainsWithTax(sa100, *f.SA100WSGainsLifeInsurance, *f.SA100WSGainsLifeInsuranceTable, {lower, lower}, 46, 1);

  TExpandingGroup& refunds = *f.SA100WSRefundsTable;
  for (std::int32_t r = 0; r < refunds.GetRowCount(); ++r) {
    TSingleGroup& row = *refunds.GetRow(r);
    row.SetNumber(2, row.SumRange(0, 1));
  }
  SetColumnTotals(*f.SA100WSRefunds, refunds, 0, 2);
  KeepBlankRow(refunds, {0, 1});
  SetCalculatedNumber(sa100, 50, false, f.SA100WSRefunds->GetNumber(0));
  SetCalculatedNumber(sa100, 51, false, f.SA100WSRefunds->GetNumber(1));
  sa100.SetNumber(52, sa100.SumRange(50, 51));

  const bool allEmpty = WorksheetIsEmpty(*f.SA100WSGainsAnnuities, annuities) &&
                        WorksheetIsEmpty(*f.SA100WSGainsInsurance, *f.SA100WSGainsInsuranceTable) &&
                        WorksheetIsEmpty(*f.SA100WSGainsLifeInsurance, *f.SA100WSGainsLifeInsuranceTable) &&
                        WorksheetIsEmpty(*f.SA100WSRefunds, refunds);
  sa100.SetChoice(27, YesWhen(!(allEmpty && !AnyNonZero(sa100, 41, 52))));
}

void TotalPensionPayments(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& list = *f.SAChecklist;
  const Amount factor = calc.Constants.BasicRateNetFactor;
  auto gross = [factor](Amount net) { return DivideCurrency(factor, net); };
  sa100.SetNumber(63, sa100.GetNumber(59) - sa100.SumRange(60, 61));
  TExpandingGroup& table = *f.SA100WSQualifyingPaymentsTable;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    row.SetNumber(2, row.GetText(0).empty() ? 0 : gross(row.GetNumber(0)));
  }
  TSingleGroup& sheet = *f.SA100WSQualifyingPayments;
  sheet.SetNumber(0, table.SumColumn(0));
  sheet.SetNumber(1, table.SumColumn(2));
  SetCalculatedNumber(sa100, 64, false, sheet.GetNumber(1) > 0 ? sheet.GetNumber(1) : gross(list.GetNumber(30)));
  SetCalculatedNumber(sa100, 65, false, gross(list.GetNumber(31)));
  SetCalculatedNumber(sa100, 66, false, gross(list.GetNumber(32)));
  sa100.SetNumber(67, sa100.GetNumber(64) - sa100.GetNumber(65));
  SetCalculatedNumber(sa100, 69, false, gross(sa100.GetNumber(130)));
  sa100.SetChoice(29, YesWhen(!WorksheetIsEmpty(sheet, table) || AnyNonZero(sa100, 59, 69)));
}

void TotalReliefsAndGiftAid(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  sa100.SetNumber(76, sa100.SumRange(74, 75));
  sa100.SetChoice(30, YesWhen(AnyNonZero(sa100, 70, 81)));
  TExpandingGroup& table = *f.SA100WSGiftAidTable;
  Amount giftAid = 0;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    if (table.GetCellChoice(r, 0) == 1) giftAid += table.GetCellNumber(r, 0);
  }
  SetCalculatedNumber(sa100, 97, false, giftAid);
  sa100.SetChoice(73, YesWhen(!WorksheetIsEmpty(*f.SA100WSGiftAid, table) || AnyNonZero(sa100, 96, 100)));
}
