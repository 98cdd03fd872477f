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

// Fields by their groups' generated names (module/calc/fields/<group>.h).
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
  box.Put(IR300::kTotalIncomeLessDeductions,
          calc.Forms.SA150Income->GetNumber(SA150Income::kTotalIncome) -
              calc.Forms.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductions));
  box.Put(IR300::kIncomeOtherThanExcludedIncome, box[IR300::kTotalIncomeLessDeductions] - box[IR300::kExcludedIncome]);
  box.Put(IR300::kIncomeInTheStartingRateBand,
          MinCurrency(k.StartingRateBand, box[IR300::kIncomeOtherThanExcludedIncome]));
  box.Put(IR300::kTaxAtTheStartingRate,
          PennyProduct(box[IR300::kIncomeInTheStartingRateBand], k.NonResidentStartingRate));
  box.Put(IR300::kIncomeAboveTheStartingRateBand, box[IR300::kIncomeOtherThanExcludedIncome] - k.StartingRateBand);
  box.Put(IR300::kIncomeInTheBasicRateBand, MinCurrency(k.BasicRateBand, box[IR300::kIncomeAboveTheStartingRateBand]));
  box.Put(IR300::kTaxAtTheBasicRate, PennyProduct(box[IR300::kIncomeInTheBasicRateBand], k.NonResidentBasicRate));
  box.Put(IR300::kTaxAtTheStartingAndBasic, box[IR300::kTaxAtTheStartingRate] + box[IR300::kTaxAtTheBasicRate]);
  box.Put(IR300::kIncomeAboveTheBasicRateBand, box[IR300::kIncomeAboveTheStartingRateBand] - k.BasicRateBand);
  box.Put(IR300::kTaxAtTheHigherRate, PennyProduct(box[IR300::kIncomeAboveTheBasicRateBand], k.NonResidentHigherRate));
  box.Put(IR300::kTaxOnIncomeOtherThanExcluded, box.Sum({10, 12}));
}

// The reliefs, the limit before and after the dividend tax credits,
// boxes 14 to 30.
void ReliefsAndLimit(const TCalculation& calc, TBoxes& box) {
  const T2003TaxConstants& k = calc.Constants;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  box.Put(IR300::kBasicRateBandExtension,
          f.SA150AllocatingIncome->SumList({SA150AllocatingIncome::kCorrespondingDeficiencyRelief, 2,
                                            SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt}));
  box.Put(IR300::kHigherRateIncomeCoveredByThe,
          MinCurrency(box[IR300::kBasicRateBandExtension], box[IR300::kIncomeAboveTheBasicRateBand]));
  box.Put(IR300::kReliefOnItAt18, PennyProduct(box[IR300::kHigherRateIncomeCoveredByThe], k.NonResidentSavingsRate));
  box.Put(IR300::kReliefOnVentureCapitalTrustAnd, ra.GetNumber(SA150ReliefAdjustments::kReliefOnTheSubscriptionsAt20));
  box.Put(IR300::kReliefOnCommunityInvestment, ra.GetNumber(SA150ReliefAdjustments::kReliefOnCommunityInvestmentAt5));
  box.Put(IR300::kMaintenanceOrAlimonyPayments, f.SA100->GetNumber(SA100::kBox15_2));
  box.Put(IR300::kReliefOnThemAt10, PennyProduct(box[IR300::kMaintenanceOrAlimonyPayments], k.NonResidentReliefRate));
  box.Put(IR300::kReliefAt22AndNotionalTax,
          ra.SumList({SA150ReliefAdjustments::kReliefAt22, SA150ReliefAdjustments::kNotionalTax}));
  box.Put(IR300::kForeignTaxCreditRelief, ra.GetNumber(SA150ReliefAdjustments::kForeignTaxCreditRelief));
  box.Put(IR300::kTotalReliefs, box.Sum({16, 17, 18, 20, 21, 22}));
  box.Put(IR300::kTaxAfterReliefs, box[IR300::kTaxOnIncomeOtherThanExcluded] - box[IR300::kTotalReliefs]);
  box.Put(IR300::kTaxWithTaxDeductedFromExcluded,
          box[IR300::kTaxDeductedFromExcludedIncome] + box[IR300::kTaxAfterReliefs]);
  box.Put(IR300::kBasicRateTaxOnGiftAid, ra.GetNumber(SA150ReliefAdjustments::kBasicRateTaxOnGiftAid));
  box.Put(IR300::kTheGreaterOfTheTwo,
          MaxCurrency(box[IR300::kTaxWithTaxDeductedFromExcluded], box[IR300::kBasicRateTaxOnGiftAid]));
  box.Put(IR300::kDividendsWithATaxCredit, f.SA100->SumList({SA100::kBox10_17, SA100::kBox10_20}) +
                                               f.SA107->SumList({SA107::kBox7_12, SA107::kBox7_30}));
  box.Put(IR300::kTheirTaxCreditAt10, PennyProduct(box[IR300::kDividendsWithATaxCredit], k.NonResidentDividendRate));
  box.Put(IR300::kLimitOnANonResidentsIncome, box[IR300::kTheGreaterOfTheTwo] - box[IR300::kTheirTaxCreditAt10]);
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
