#include "module/calc/nonresidentlimit.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/ir300.h"
#include "module/calc/fields/ir300excludedincometable.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

enum class TFrom : std::uint8_t { kSA107, kSA100 };

// One kind of excluded income: a row when Condition is positive, with the
// tax of field Tax (none when negative) and the gross of Gross less
// GrossLess (when not negative).
struct TExcludedSource {
  TFrom Form;
  std::int32_t Condition;
  const char* Text;
  std::int32_t Tax;
  std::int32_t Gross;
  std::int32_t GrossLess = -1;
};

const TExcludedSource kExcludedSources[] = {
    {TFrom::kSA107, 7, "Trust Income at the lower rate", 7, 8},
    {TFrom::kSA107, 11, "Trust Income at the dividend rate", 10, 11},
    {TFrom::kSA107, 17, "Income from estate of deceased persons at the lower rate", 16, 17},
    {TFrom::kSA107, 26, "Income from estate of deceased persons at non repayable lower rate", 25, 26},
    {TFrom::kSA100, 2, "Interest received with no tax deduction", -1, 2},
    {TFrom::kSA100, 5, "Taxed Bank/Building society interest", 4, 5},
    {TFrom::kSA100, 8, "Interest distributions from UK authorised unit trusts", 7, 8},
    {TFrom::kSA100, 9, "National savings and investments", -1, 9},
    {TFrom::kSA100, 12, "National savings and investments, First options bonds etc", 11, 12},
    {TFrom::kSA100, 15, "Savings and investment income (other than dividends)", 14, 15},
    {TFrom::kSA100, 18, "Dividends and qualifying distributions from UK companies", 17, 18},
    {TFrom::kSA100, 21, "Dividends from UK authorised unit trusts and OEIC", 20, 21},
    {TFrom::kSA100, 24, "Scrip Dividends from UK companies", 23, 24},
    {TFrom::kSA100, 27, "Non qualifying distributions and loans written off", 26, 27},
    {TFrom::kSA100, 28, "State retirement pension", -1, 28},
    {TFrom::kSA100, 29, "Widows pension or Bereavement allowance", -1, 29},
    {TFrom::kSA100, 30, "Widowed mothers allowance/Widowed parents allowance", -1, 30},
    {TFrom::kSA100, 31, "Industrial death benefit pension", -1, 31},
    {TFrom::kSA100, 32, "Jobseekers allowance", -1, 32},
    {TFrom::kSA100, 33, "Invalid care allowance", -1, 33},
    {TFrom::kSA100, 34, "Statutory sick pay, Statutory maternity pay, statutort paternity pay", -1, 34},
    {TFrom::kSA100, 36, "Taxable incapacity benefit", 35, 36},
    {TFrom::kSA100, 38, "Pension/Retirement annuity", 38, 39, 40},
};

// Appends a row of excluded income.
void AddExcludedIncomeRow(TExpandingGroup& table, const char* text, Amount tax, Amount gross) {
  TSingleGroup& row = *table.GetRow(table.AddRow());
  SetCalculatedText(row, 0, text);
  SetRewrittenNumber(row, 0, gross);
  SetRewrittenNumber(row, 1, tax);
}

void FillExcludedIncome(const TRet2003Forms& f) {
  TExpandingGroup& table = *f.IR300ExcludedIncomeTable;
  table.SetRowCount(0);
  for (const TExcludedSource& source : kExcludedSources) {
    TSingleGroup& form = source.Form == TFrom::kSA107 ? *f.SA107 : *f.SA100;
    if (form.GetNumber(source.Condition) <= 0) continue;
    const Amount tax = source.Tax < 0 ? 0 : form.GetNumber(source.Tax);
    const Amount less = source.GrossLess < 0 ? 0 : form.GetNumber(source.GrossLess);
    AddExcludedIncomeRow(table, source.Text, tax, form.GetNumber(source.Gross) - less);
  }
}

// IR300 boxes, box n in field n.
class TBoxes {
 public:
  explicit TBoxes(TSingleGroup& ir300) : ir300_(ir300) {}
  Amount operator[](std::int32_t box) { return ir300_.GetNumber(box); }
  void Put(std::int32_t box, Amount value) { SetRewrittenNonNegative(ir300_, box, value); }
  Amount Sum(const std::vector<std::int32_t>& boxes) { return ir300_.SumList(boxes); }

 private:
  TSingleGroup& ir300_;
};

// Tax at the non-resident rates on the income other than the excluded
// income, boxes 3 to 13.
void TaxOnOtherIncome(const TCalculation& calc, TBoxes& box) {
  const T2003TaxConstants& k = calc.Constants;
  box.Put(3, calc.Forms.SA150Income->GetNumber(SA150Income::kTotalIncome) -
                 calc.Forms.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductions));
  box.Put(4, box[3] - box[1]);
  box.Put(5, MinCurrency(k.StartingRateBand, box[4]));
  box.Put(6, PennyProduct(box[5], k.NonResidentStartingRate));
  box.Put(7, box[4] - k.StartingRateBand);
  box.Put(8, MinCurrency(k.BasicRateBand, box[7]));
  box.Put(9, PennyProduct(box[8], k.NonResidentBasicRate));
  box.Put(10, box[6] + box[9]);
  box.Put(11, box[7] - k.BasicRateBand);
  box.Put(12, PennyProduct(box[11], k.NonResidentHigherRate));
  box.Put(13, box.Sum({10, 12}));
}

// The reliefs, the limit before and after the dividend tax credits,
// boxes 14 to 30.
void ReliefsAndLimit(const TCalculation& calc, TBoxes& box) {
  const T2003TaxConstants& k = calc.Constants;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  box.Put(14, f.SA150AllocatingIncome->SumList({SA150AllocatingIncome::kCorrespondingDeficiencyRelief, 2,
                                                SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt}));
  box.Put(15, MinCurrency(box[14], box[11]));
  box.Put(16, PennyProduct(box[15], k.NonResidentSavingsRate));
  box.Put(17, ra.GetNumber(SA150ReliefAdjustments::kReliefOnTheSubscriptionsAt20));
  box.Put(18, ra.GetNumber(SA150ReliefAdjustments::kReliefOnCommunityInvestmentAt5));
  box.Put(19, f.SA100->GetNumber(SA100::kBox15_2));
  box.Put(20, PennyProduct(box[19], k.NonResidentReliefRate));
  box.Put(21, ra.SumList({SA150ReliefAdjustments::kReliefAt22, SA150ReliefAdjustments::kNotionalTax}));
  box.Put(22, ra.GetNumber(SA150ReliefAdjustments::kForeignTaxCreditRelief));
  box.Put(23, box.Sum({16, 17, 18, 20, 21, 22}));
  box.Put(24, box[13] - box[23]);
  box.Put(25, box[2] + box[24]);
  box.Put(26, ra.GetNumber(SA150ReliefAdjustments::kBasicRateTaxOnGiftAid));
  box.Put(27, MaxCurrency(box[25], box[26]));
  box.Put(28, f.SA100->SumList({SA100::kBox10_17, SA100::kBox10_20}) +
                  f.SA107->SumList({SA107::kBox7_12, SA107::kBox7_30}));
  box.Put(29, PennyProduct(box[28], k.NonResidentDividendRate));
  box.Put(30, box[27] - box[29]);
}

}  // namespace

void CalculateNonResidentLimit(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  FillExcludedIncome(f);
  TSingleGroup& ir300 = *f.IR300;
  // Boxes 1 and 2 are the table's totals as they stand, signs kept.
  SetRewrittenNumber(ir300, IR300::kExcludedIncome,
                     f.IR300ExcludedIncomeTable->SumColumn(IR300ExcludedIncomeTable::kGrossIncome));
  SetRewrittenNumber(ir300, IR300::kTaxDeductedFromExcludedIncome,
                     f.IR300ExcludedIncomeTable->SumColumn(IR300ExcludedIncomeTable::kTaxDeducted));
  TBoxes box(ir300);
  TaxOnOtherIncome(calc, box);
  ReliefsAndLimit(calc, box);
}
