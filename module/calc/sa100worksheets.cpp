/*
 * Adds up the worksheets behind the savings, pension, policy gain, pension payment and Gift Aid
 * sections and carries the results into the SA100 boxes. The usual path runs from table rows,
 * where tax and gross figures are worked out, to the sheet's totals, then to the boxes and last to
 * the section's yes or no question. Several boxes are computed from other SA100 boxes read back,
 * not from the sheet, so a figure typed without a worksheet counts too. That makes the order of
 * writes inside a function matter.
 */
#include "module/calc/sa100worksheets.h"

#include <cstdint>
#include <vector>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsdividenddistribution.h"
#include "module/calc/fields/sa100wsdividenddistributiontable.h"
#include "module/calc/fields/sa100wsdividends.h"
#include "module/calc/fields/sa100wsdividendstable.h"
#include "module/calc/fields/sa100wsgainsannuities.h"
#include "module/calc/fields/sa100wsgainsannuitiestable.h"
#include "module/calc/fields/sa100wsgainsinsurance.h"
#include "module/calc/fields/sa100wsgainsinsurancetable.h"
#include "module/calc/fields/sa100wsgainslifeinsurance.h"
#include "module/calc/fields/sa100wsgainslifeinsurancetable.h"
#include "module/calc/fields/sa100wsgiftaidtable.h"
#include "module/calc/fields/sa100wsinterestdistributions.h"
#include "module/calc/fields/sa100wsinterestdistributionstable.h"
#include "module/calc/fields/sa100wsloanstable.h"
#include "module/calc/fields/sa100wsnonqualifyingdistributions.h"
#include "module/calc/fields/sa100wsnonqualifyingdistributionstable.h"
#include "module/calc/fields/sa100wsnottaxedbankinterest.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"
#include "module/calc/fields/sa100wspensions.h"
#include "module/calc/fields/sa100wspensionstable.h"
#include "module/calc/fields/sa100wsqualifyingpayments.h"
#include "module/calc/fields/sa100wsqualifyingpaymentstable.h"
#include "module/calc/fields/sa100wsrefunds.h"
#include "module/calc/fields/sa100wsrefundstable.h"
#include "module/calc/fields/sa100wsscripdividends.h"
#include "module/calc/fields/sa100wsscripdividendstable.h"
#include "module/calc/fields/sa100wstaxedbankinterest.h"
#include "module/calc/fields/sa100wstaxedbankinteresttable.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_sa100worksheets {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// The tax credit of a worksheet row from its net figure in column 0.
enum class TCredit { kNone, kAtNetRate, kAtNetRateRounded, kDividend };

// One line of the list that TotalSavingsWorksheets works through. The pointers are borrowed from
// calc.Forms for the length of the call, and firstBox relies on the net, credit and gross boxes
// having consecutive field numbers.
struct TSavingsSheet {
  TSingleGroup* sheet;
  TExpandingGroup* table;
  TCredit credit;
  std::int32_t firstBox;    // SA100 net, credit and gross boxes from here
  bool creditTestOnCredit;  // the credit box falls back when the sheet's credit (not its net) is 0
};

// The tax credit on savings income paid after tax at the lower rate, as a
// share of the net figure: 20/80 (the record's 25p mileage rate has the same
// figure but another meaning).
constexpr Amount kNetSavingsCreditShare = kAmountScale / 4;

// An after-tax figure of 80.00 gives 20.00, a gross of 100.00. The dividend credit is the net
// divided by the year's divisor, which goes in as the first argument: with a divisor of 9, a
// dividend of 90.00 gives 10.00. kAtNetRate skips the rounding to the penny that the other two
// rates apply.
Amount CreditOf(TCalculation& calc, TCredit credit, Amount net) {
  switch (credit) {
    case TCredit::kAtNetRate: return MultiplyCurrency(net, kNetSavingsCreditShare);
    case TCredit::kAtNetRateRounded: return RoundToPenny(MultiplyCurrency(net, kNetSavingsCreditShare));
    case TCredit::kDividend:
      return RoundToPenny(DivideCurrency(WholeAmount(calc.Constants.DividendCreditDivisor), net));
    case TCredit::kNone: break;
  }
  return 0;
}

// The credit a box typed without its worksheet gets from its net figure.
Amount BoxCreditOf(TCalculation& calc, TCredit credit, Amount net) {
  // Unlike CreditOf, this leaves the result unrounded for both interest kinds and for dividends,
  // so the same net can give a slightly different credit in a typed box than in a worksheet row.
  switch (credit) {
    case TCredit::kAtNetRate:
    case TCredit::kAtNetRateRounded: return MultiplyCurrency(net, kNetSavingsCreditShare);
    case TCredit::kDividend: return DivideCurrency(WholeAmount(calc.Constants.DividendCreditDivisor), net);
    case TCredit::kNone: break;
  }
  return 0;
}

void KeepBlankRow(TExpandingGroup& table, const std::vector<std::int32_t>& amounts) {
  // The amounts are the number columns that show whether the last row is in use. Callers leave out
  // the gross columns, which are worked out from the others and so add no information.
  table.AddRowIfLastUsed(amounts, {0}, {});
}

// Every savings worksheet's table and totals keep the net figure, its tax and
// the gross figure in the same three number fields: those of the taxed bank
// interest sheet, as each sheet's own names below confirm.
constexpr std::int32_t kNet = SA100WSTaxedBankInterestTable::kInterestAfterTax;
constexpr std::int32_t kTax = SA100WSTaxedBankInterestTable::kTaxTakenOff;
constexpr std::int32_t kGross = SA100WSTaxedBankInterestTable::kGrossInterest;
// TotalSavingsSheet uses kNet, kTax and kGross on every sheet it is given, so a group whose fields
// have moved must stop the build here instead of putting tax into a net column. A sheet added to
// the list needs its own check.
static_assert(SA100WSTaxedBankInterest::kTotalInterestAfterTax == kNet &&
              SA100WSTaxedBankInterest::kTotalTaxTakenOff == kTax);
static_assert(SA100WSInterestDistributionsTable::kDistributionAfterTax == kNet &&
              SA100WSInterestDistributionsTable::kTaxTakenOff == kTax &&
              SA100WSInterestDistributionsTable::kGrossDistribution == kGross &&
              SA100WSInterestDistributions::kTotalAfterTax == kNet &&
              SA100WSInterestDistributions::kTotalTaxTakenOff == kTax);
static_assert(SA100WSDividendsTable::kDividend == kNet && SA100WSDividendsTable::kTaxCredit == kTax &&
              SA100WSDividendsTable::kDividendPlusCredit == kGross && SA100WSDividends::kTotalDividends == kNet &&
              SA100WSDividends::kTotalTaxCredits == kTax);
static_assert(SA100WSDividendDistributionTable::kDistribution == kNet &&
              SA100WSDividendDistributionTable::kTaxCredit == kTax &&
              SA100WSDividendDistribution::kTotalDistributions == kNet &&
              SA100WSDividendDistribution::kTotalTaxCredits == kTax);
static_assert(SA100WSScripDividendsTable::kDividend == kNet && SA100WSScripDividendsTable::kNotionalTax == kTax &&
              SA100WSScripDividends::kTotalDividends == kNet && SA100WSScripDividends::kTotalNotionalTax == kTax);

void TotalSavingsSheet(TCalculation& calc, const TSavingsSheet& s) {
  TExpandingGroup& table = *s.table;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // A sheet with a credit rule has its tax column overwritten on each run; with kNone the tax
    // entered in the row stays.
    if (s.credit != TCredit::kNone) row.SetNumber(kTax, CreditOf(calc, s.credit, row.GetNumber(kNet)));
    // The range runs from net through tax and so needs the two fields side by side: 80.00 and
    // 20.00 give 100.00.
    row.SetNumber(kGross, row.SumRange(kNet, kTax));
  }
  SetColumnTotals(*s.sheet, table, kNet, kGross);
  KeepBlankRow(table, {kNet, kTax});

  TSingleGroup& sa100 = *calc.Forms.SA100;
  const std::int32_t net = s.firstBox, credit = s.firstBox + 1, gross = s.firstBox + 2;
  SetCalculatedNumber(sa100, net, false, s.sheet->GetNumber(kNet));
  // Decides whether the worksheet is the source of the credit. Taxed bank interest looks at the
  // credit total, the other sheets at the net total; when that is 0, the credit is worked out from
  // the net box instead, 80.00 typed there giving 20.00.
  const bool fromSheet = (s.creditTestOnCredit ? s.sheet->GetNumber(kTax) : s.sheet->GetNumber(kNet)) > 0;
  SetCalculatedNumber(sa100, credit, false,
                      fromSheet ? s.sheet->GetNumber(kTax) : BoxCreditOf(calc, s.credit, sa100.GetNumber(net)));
  sa100.SetNumber(gross, sa100.SumRange(net, credit));
}

// The first N in the first column (years of a policy) when exactly one row
// is used, else 0.
Amount OnlyPolicyYears(TExpandingGroup& table, std::int32_t lastColumn) {
  // A row is in use with text in its first column or a number up to lastColumn, so the blank row
  // at the end is not counted. Two policies give 0 because one box cannot hold two terms; an empty
  // table gives 0 without a cell being read.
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
  // Rate for the worksheet rows. It is kept apart from the box rate because insurance gains pass a
  // fixed rate here and the year's basic rate for the box; life insurance passes the lower rate
  // for both.
  Amount row;
  Amount box;
};

// Both sheets keep the same fields: those of the insurance gains sheet.
namespace gains = SA100WSGainsInsurance;
namespace gainsrow = SA100WSGainsInsuranceTable;
static_assert(SA100WSGainsLifeInsurance::kTotalTaxTakenOff == gains::kTotalTaxTreatedAsPaid &&
              SA100WSGainsLifeInsurance::kTotalGains == gains::kTotalGains &&
              SA100WSGainsLifeInsuranceTable::kNumberOfYears == gainsrow::kNumberOfYears &&
              SA100WSGainsLifeInsuranceTable::kTaxTakenOff == gainsrow::kTaxTreatedAsPaid &&
              SA100WSGainsLifeInsuranceTable::kAmountOfGain == gainsrow::kAmountOfGain);

// The SA100 boxes a gains worksheet totals into.
struct TPolicyBoxes {
  // Callers fill these by position, so the order years, tax, gain must match the boxes they list,
  // such as 12.3, 12.4 and 12.5.
  std::int32_t Years, Tax, Gain;
};

// Fills the row tax, the sheet totals and the three boxes. The sheet's tax total stays on the
// sheet: the box tax is worked out afresh from the gain box, which must therefore be written
// first. It so serves a gain typed without the worksheet, and may differ from the sum of the
// rounded rows.
void TotalGainsWithTax(TSingleGroup& sa100, TSingleGroup& sheet, TExpandingGroup& table, TGainsRates rates,
                       const TPolicyBoxes& boxes, std::int32_t lastUsedColumn) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // At 22 per cent a gain of 1,000.00 gives 220.00; a tax figure entered in the row is
    // overwritten.
    row.SetNumber(gainsrow::kTaxTreatedAsPaid,
                  RoundToPenny(MultiplyCurrency(row.GetNumber(gainsrow::kAmountOfGain), rates.row)));
  }
  sheet.SetNumber(gains::kTotalTaxTreatedAsPaid, table.SumColumn(gainsrow::kTaxTreatedAsPaid));
  sheet.SetNumber(gains::kTotalGains, table.SumColumn(gainsrow::kAmountOfGain));
  KeepBlankRow(table, {gainsrow::kNumberOfYears, gainsrow::kAmountOfGain});
  SetCalculatedNumber(sa100, boxes.Years, false, OnlyPolicyYears(table, lastUsedColumn));
  SetCalculatedNumber(sa100, boxes.Gain, false, sheet.GetNumber(gains::kTotalGains));
  sa100.SetNumber(boxes.Tax, RoundToPenny(MultiplyCurrency(sa100.GetNumber(boxes.Gain), rates.box)));
}

void TotalNationalSavings(TCalculation& calc) {
  TSingleGroup& sa100 = *calc.Forms.SA100;
  TSingleGroup& list = *calc.Forms.SAChecklist;
  // Box 10.9 is filled by the savings bonds sheet, so the savings sheets must be totalled before
  // this runs.
  const bool any = sa100.GetNumber(SA100::kBox10_9) > 0 ||
                   list.GetNumber(SAChecklist::kInterestFromANationalSavingsOrdinary) > 0 ||
                   list.GetNumber(SAChecklist::kOtherNationalSavingsInterestPaidWithout) > 0;
  list.SetChoice(SAChecklist::kNationalSavingsInterestChoice, OneWhen(any));
  // The exemption comes off the ordinary interest alone and cannot push it below zero. With an
  // exemption of 70, ordinary interest of 100 and other interest of 50 give 80; ordinary interest
  // of 40 with the same other interest gives 50.
  const Amount taxable = list.GetNumber(SAChecklist::kOtherNationalSavingsInterestPaidWithout) +
                         NonNegativeCurrency(list.GetNumber(SAChecklist::kInterestFromANationalSavingsOrdinary) -
                                             calc.Constants.NationalSavingsExemption);
  SetCalculatedNumber(sa100, SA100::kBox10_8, list.GetChoice(SAChecklist::kNationalSavingsInterestChoice) == 1,
                      taxable);
}

void TotalNonQualifyingDistributions(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& table = *f.SA100WSNonQualifyingDistributionsTable;
  TExpandingGroup& loans = *f.SA100WSLoansTable;
  const Amount divisor = WholeAmount(calc.Constants.DividendCreditDivisor);
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    row.SetNumber(SA100WSNonQualifyingDistributionsTable::kNotionalTax,
                  DivideCurrency(divisor, row.GetNumber(SA100WSNonQualifyingDistributionsTable::kDistribution)));
    row.SetNumber(SA100WSNonQualifyingDistributionsTable::kDistributionPlusNotionalTax,
                  row.SumRange(SA100WSNonQualifyingDistributionsTable::kDistribution,
                               SA100WSNonQualifyingDistributionsTable::kNotionalTax));
  }
  for (std::int32_t r = 0; r < loans.GetRowCount(); ++r) {
    TSingleGroup& row = *loans.GetRow(r);
    // A loan takes a tenth of the amount written off instead of using the dividend divisor: 1,000
    // gives 100.
    row.SetNumber(SA100WSLoansTable::kNotionalTax,
                  DivideCurrency(WholeAmount(10), row.GetNumber(SA100WSLoansTable::kAmountWrittenOff)));
  }
  TSingleGroup& sheet = *f.SA100WSNonQualifyingDistributions;
  sheet.SetNumber(SA100WSNonQualifyingDistributions::kTotalDistributionsAndLoans,
                  table.SumColumn(SA100WSNonQualifyingDistributionsTable::kDistribution));
  sheet.SetNumber(SA100WSNonQualifyingDistributions::kTotalNotionalTax,
                  table.SumColumn(SA100WSNonQualifyingDistributionsTable::kNotionalTax) +
                      loans.SumColumn(SA100WSLoansTable::kNotionalTax));
  // Distributions come in with their notional tax added, loans at the amount written off alone.
  // With a divisor of 9, a distribution of 900 counts as 1,000; a loan of 1,000 beside it makes
  // 2,000 taxable, with 200 of notional tax.
  sheet.SetNumber(SA100WSNonQualifyingDistributions::kTotalTaxableAmount,
                  table.SumColumn(SA100WSNonQualifyingDistributionsTable::kDistributionPlusNotionalTax) +
                      loans.SumColumn(SA100WSLoansTable::kAmountWrittenOff));
  KeepBlankRow(table, {SA100WSNonQualifyingDistributionsTable::kDistribution});
  KeepBlankRow(loans, {SA100WSLoansTable::kAmountWrittenOff});
  // Boxes 10.24 to 10.26 from the sheet's three totals.
  for (std::int32_t k = 0; k < 3; ++k) {
    // Totals and boxes are both addressed by the offset k, so the three fields must stay
    // consecutive and in the same order in both groups.
    SetCalculatedNumber(*f.SA100, SA100::kBox10_24 + k, false,
                        sheet.GetNumber(SA100WSNonQualifyingDistributions::kTotalDistributionsAndLoans + k));
  }
}

}  // namespace calc_sa100worksheets
}  // namespace

void TotalSavingsWorksheets(TCalculation& calc) {
  using namespace calc_sa100worksheets;
  const TRet2003Forms& f = calc.Forms;
  const TSavingsSheet sheets[] = {
      {f.SA100WSTaxedBankInterest, f.SA100WSTaxedBankInterestTable, TCredit::kAtNetRateRounded, SA100::kBox10_2, true},
      {f.SA100WSInterestDistributions, f.SA100WSInterestDistributionsTable, TCredit::kAtNetRate, SA100::kBox10_5,
       false},
      {f.SA100WSSavingsBonds, f.SA100WSSavingsBondsTable, TCredit::kAtNetRateRounded, SA100::kBox10_9, false},
      {f.SA100WSOtherIncome, f.SA100WSOtherIncomeTable, TCredit::kNone, SA100::kBox10_12, false},
      {f.SA100WSDividends, f.SA100WSDividendsTable, TCredit::kDividend, SA100::kBox10_15, false},
      {f.SA100WSDividendDistribution, f.SA100WSDividendDistributionTable, TCredit::kDividend, SA100::kBox10_18, false},
      {f.SA100WSScripDividends, f.SA100WSScripDividendsTable, TCredit::kDividend, SA100::kBox10_21, false},
  };
  // Interest paid without tax has one figure and no credit or gross, so it is totalled here and
  // not through the list.
  TExpandingGroup& notTaxed = *f.SA100WSNotTaxedBankInterestTable;
  f.SA100WSNotTaxedBankInterest->SetNumber(SA100WSNotTaxedBankInterest::kTotalInterestReceived,
                                           notTaxed.SumColumn(SA100WSNotTaxedBankInterestTable::kInterestReceived));
  KeepBlankRow(notTaxed, {SA100WSNotTaxedBankInterestTable::kInterestReceived});
  SetCalculatedNumber(*f.SA100, SA100::kBox10_1, false,
                      f.SA100WSNotTaxedBankInterest->GetNumber(SA100WSNotTaxedBankInterest::kTotalInterestReceived));
  for (const TSavingsSheet& sheet : sheets) TotalSavingsSheet(calc, sheet);
  TotalNationalSavings(calc);
  TotalNonQualifyingDistributions(calc);

  bool allEmpty = WorksheetIsEmpty(*f.SA100WSNotTaxedBankInterest, notTaxed);
  for (const TSavingsSheet& sheet : sheets) {
    if (sheet.sheet != f.SA100WSDividendDistribution)
      allEmpty = allEmpty && WorksheetIsEmpty(*sheet.sheet, *sheet.table);
  }
  // Yes follows from a worksheet in use or from a box in the range, so figures typed straight into
  // the return count without a sheet.
  f.SA100->SetChoice(SA100::kDidYouReceiveAnyIncomeFromChoice,
                     YesWhen(!(allEmpty && !AnyNonZero(*f.SA100, SA100::kBox10_1, SA100::kBox10_24))));
}

void TotalPensionWorksheet(TCalculation& calc) {
  using namespace calc_sa100worksheets;
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& table = *f.SA100WSPensionsTable;
  TSingleGroup& sheet = *f.SA100WSPensions;
  TSingleGroup& sa100 = *f.SA100;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // 7,800 after tax and 2,200 tax give 10,000 gross; no rate is applied to either figure on this
    // sheet.
    row.SetNumber(SA100WSPensionsTable::kGrossAmountBeforeTax,
                  row.SumRange(SA100WSPensionsTable::kAmountAfterTax, SA100WSPensionsTable::kTaxTakenOff));
  }
  SetColumnTotals(sheet, table, SA100WSPensionsTable::kAmountAfterTax, SA100WSPensionsTable::kGrossAmountBeforeTax);
  KeepBlankRow(table, {SA100WSPensionsTable::kAmountAfterTax, SA100WSPensionsTable::kTaxTakenOff,
                       SA100WSPensionsTable::kDeductionFromThePension});
  SetCalculatedNumber(sa100, SA100::kBox11_10, false, sheet.GetNumber(SA100WSPensions::kTotalAfterTax));
  SetCalculatedNumber(sa100, SA100::kBox11_11, false, sheet.GetNumber(SA100WSPensions::kTotalTaxTakenOff));
  // Worked out from the two boxes rather than the sheet's gross total, so a pension typed without
  // the worksheet still gets its gross figure.
  sa100.SetNumber(SA100::kBox11_12, sa100.SumRange(SA100::kBox11_10, SA100::kBox11_11));
  SetCalculatedNumber(sa100, SA100::kBox11_13, false, sheet.GetNumber(SA100WSPensions::kTotalDeductions));
  sa100.SetChoice(SA100::kDidYouReceiveAUKPensionChoice,
                  YesWhen(!WorksheetIsEmpty(sheet, table) || AnyNonZero(sa100, SA100::kBox11_1, SA100::kBox11_13)));
}

void TotalPolicyGainWorksheets(TCalculation& calc) {
  using namespace calc_sa100worksheets;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  TExpandingGroup& annuities = *f.SA100WSGainsAnnuitiesTable;
  f.SA100WSGainsAnnuities->SetNumber(SA100WSGainsAnnuities::kTotalGains,
                                     annuities.SumColumn(SA100WSGainsAnnuitiesTable::kAmountOfGain));
  KeepBlankRow(annuities, {SA100WSGainsAnnuitiesTable::kNumberOfYears, SA100WSGainsAnnuitiesTable::kAmountOfGain});
  // Years can be shown for a single policy; with more rows in use this box is given 0 while the
  // gains box is still given their sum.
  SetCalculatedNumber(sa100, SA100::kBox12_1, false,
                      OnlyPolicyYears(annuities, SA100WSGainsAnnuitiesTable::kAmountOfGain));
  SetCalculatedNumber(sa100, SA100::kBox12_2, false,
                      f.SA100WSGainsAnnuities->GetNumber(SA100WSGainsAnnuities::kTotalGains));

  // The insurance gains rate is the basic rate of the gains' own year,
  // fixed here rather than read from the year's record.
  constexpr Amount kInsuranceGainsRate = 2200;  // own fact: a tax rate
  // The rows are taxed at the fixed rate and box 12.4 at the year's basic rate. If that were 20
  // per cent, a gain of 1,000 would show 220 on the sheet and 200 in the box.
  TotalGainsWithTax(sa100, *f.SA100WSGainsInsurance, *f.SA100WSGainsInsuranceTable,
                    {kInsuranceGainsRate, calc.Constants.BasicRate},
                    {SA100::kBox12_3, SA100::kBox12_4, SA100::kBox12_5}, SA100WSGainsInsuranceTable::kAmountOfGain);
  const Amount lower = calc.Constants.LowerRate;
  TotalGainsWithTax(sa100, *f.SA100WSGainsLifeInsurance, *f.SA100WSGainsLifeInsuranceTable, {lower, lower},
                    {SA100::kBox12_6, SA100::kBox12_7, SA100::kBox12_8}, SA100WSGainsLifeInsuranceTable::kTaxTakenOff);

  TExpandingGroup& refunds = *f.SA100WSRefundsTable;
  for (std::int32_t r = 0; r < refunds.GetRowCount(); ++r) {
    TSingleGroup& row = *refunds.GetRow(r);
    // The notional tax is taken as entered; no rate is applied to refunds here.
    row.SetNumber(SA100WSRefundsTable::kAmountPlusTax,
                  row.SumRange(SA100WSRefundsTable::kAmountReceived, SA100WSRefundsTable::kNotionalTax));
  }
  SetColumnTotals(*f.SA100WSRefunds, refunds, SA100WSRefundsTable::kAmountReceived,
                  SA100WSRefundsTable::kAmountPlusTax);
  KeepBlankRow(refunds, {SA100WSRefundsTable::kAmountReceived, SA100WSRefundsTable::kNotionalTax});
  SetCalculatedNumber(sa100, SA100::kBox12_10, false, f.SA100WSRefunds->GetNumber(SA100WSRefunds::kTotalReceived));
  SetCalculatedNumber(sa100, SA100::kBox12_11, false, f.SA100WSRefunds->GetNumber(SA100WSRefunds::kTotalNotionalTax));
  sa100.SetNumber(SA100::kBox12_12, sa100.SumRange(SA100::kBox12_10, SA100::kBox12_11));

  const bool allEmpty = WorksheetIsEmpty(*f.SA100WSGainsAnnuities, annuities) &&
                        WorksheetIsEmpty(*f.SA100WSGainsInsurance, *f.SA100WSGainsInsuranceTable) &&
                        WorksheetIsEmpty(*f.SA100WSGainsLifeInsurance, *f.SA100WSGainsLifeInsuranceTable) &&
                        WorksheetIsEmpty(*f.SA100WSRefunds, refunds);
  sa100.SetChoice(SA100::kDidYouMakeAnyGainsOnChoice,
                  YesWhen(!(allEmpty && !AnyNonZero(sa100, SA100::kBox12_1, SA100::kBox12_12))));
}

void TotalPensionPayments(TCalculation& calc) {
  using namespace calc_sa100worksheets;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& list = *f.SAChecklist;
  const Amount factor = calc.Constants.BasicRateNetFactor;
  // Payments made after basic rate tax are brought back to gross by division: with a factor of
  // 0.78, 78 becomes 100. The factor is the divisor and so comes first.
  auto gross = [factor](Amount net) { return DivideCurrency(factor, net); };
  // The difference is written as it stands, below zero when boxes 14.2 and 14.3 together exceed
  // 14.1.
  sa100.SetNumber(SA100::kBox14_5, sa100.GetNumber(SA100::kBox14_1) - sa100.SumRange(SA100::kBox14_2, SA100::kBox14_3));
  TExpandingGroup& table = *f.SA100WSQualifyingPaymentsTable;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    // A payment without a scheme name gets a gross of 0. It still adds to the total paid but not
    // to the gross total, which is the one box 14.6 uses.
    row.SetNumber(SA100WSQualifyingPaymentsTable::kGrossAmount,
                  row.GetText(SA100WSQualifyingPaymentsTable::kPensionSchemeText).empty()
                      ? 0
                      : gross(row.GetNumber(SA100WSQualifyingPaymentsTable::kAmountPaid)));
  }
  TSingleGroup& sheet = *f.SA100WSQualifyingPayments;
  sheet.SetNumber(SA100WSQualifyingPayments::kTotalPaid, table.SumColumn(SA100WSQualifyingPaymentsTable::kAmountPaid));
  sheet.SetNumber(SA100WSQualifyingPayments::kTotalGrossAmount,
                  table.SumColumn(SA100WSQualifyingPaymentsTable::kGrossAmount));
  // The worksheet wins once its gross total is above 0; otherwise the checklist's net figure is
  // grossed up. The two are not added together.
  SetCalculatedNumber(sa100, SA100::kBox14_6, false,
                      sheet.GetNumber(SA100WSQualifyingPayments::kTotalGrossAmount) > 0
                          ? sheet.GetNumber(SA100WSQualifyingPayments::kTotalGrossAmount)
                          : gross(list.GetNumber(SAChecklist::kPersonalPensionContributionsPaidAfterBasic)));
  SetCalculatedNumber(sa100, SA100::kBox14_7, false,
                      gross(list.GetNumber(SAChecklist::kPersonalPensionContributionsToCarryBack)));
  SetCalculatedNumber(sa100, SA100::kBox14_8, false,
                      gross(list.GetNumber(SAChecklist::kPersonalPensionContributionsBroughtBackAfter)));
  // Boxes 14.6 and 14.7 are read back here, so both must be set first.
  sa100.SetNumber(SA100::kBox14_9, sa100.GetNumber(SA100::kBox14_6) - sa100.GetNumber(SA100::kBox14_7));
  SetCalculatedNumber(sa100, SA100::kBox14_11, false,
                      gross(sa100.GetNumber(SA100::kCompensatoryOrFreeStandingAVCContributions)));
  sa100.SetChoice(SA100::kQuestion14ReliefForPensionContributionsDoYouWantToClaimReliefChoice,
                  YesWhen(!WorksheetIsEmpty(sheet, table) || AnyNonZero(sa100, SA100::kBox14_1, SA100::kBox14_11)));
}

void TotalReliefsAndGiftAid(TCalculation& calc) {
  using namespace calc_sa100worksheets;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  // Must precede the question below, whose range takes in box 15.7.
  sa100.SetNumber(SA100::kBox15_7, sa100.SumRange(SA100::kBox15_5, SA100::kBox15_6));
  sa100.SetChoice(SA100::kDoYouWantToClaimAnyChoice, YesWhen(AnyNonZero(sa100, SA100::kBox15_1, SA100::kBox15_12)));
  TExpandingGroup& table = *f.SA100WSGiftAidTable;
  Amount giftAid = 0;
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    // Payments not marked as one-off are left out of this sum, so 50 one-off and 30 regular give
    // 50 for box 15A.2. The amounts are the ones paid, without grossing up.
    if (table.GetCellChoice(r, SA100WSGiftAidTable::kOneOffPaymentChoice) == 1)
      giftAid += table.GetCellNumber(r, SA100WSGiftAidTable::kAmountPaid);
  }
  SetCalculatedNumber(sa100, SA100::kBox15A_2, false, giftAid);
  // A Gift Aid sheet in use can answer yes with box 15A.2 at 0, for instance when no row is a
  // one-off payment.
  sa100.SetChoice(
      SA100::kQuestion15AGiftsToCharityDoYouWantToClaimReliefChoice,
      YesWhen(!WorksheetIsEmpty(*f.SA100WSGiftAid, table) || AnyNonZero(sa100, SA100::kBox15A_1, SA100::kBox15A_5)));
}
