/*
 * Works out the most tax a non-resident is charged as a chain of IR300 boxes, where later steps
 * read back the boxes written before them. A fixed list of sources is first turned into table rows
 * of excluded income, and the column totals start the chain. Tax by rate bands on the remaining
 * income follows, then the reliefs, a Gift Aid minimum and the dividend tax credit. The stages
 * pass results to each other only through the IR300 group. The SA150 income, deductions,
 * allocation and relief figures are read as they stand, so they must be worked out beforehand.
 */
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

namespace {
namespace calc_nonresidentlimit {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

enum class TFrom : std::uint8_t { kSA107, kSA100 };

// Stands where a source has no such field.
constexpr std::int32_t kNoField = -1;

// One kind of excluded income: a row when Condition is positive, with the
// tax of field Tax (none when kNoField) and the gross of Gross less
// GrossLess (when not kNoField).
struct TExcludedSource {
  // Condition, Tax, Gross and GrossLess are all read from this one form, so an entry cannot mix
  // boxes of SA107 and SA100.
  TFrom Form;
  // Tested for above zero: a zero or negative amount here leaves the source out, whatever its tax
  // and gross boxes hold.
  std::int32_t Condition;
  const char* Text;
  std::int32_t Tax;
  std::int32_t Gross;
  // The default lets an entry stop at Gross; only the last entry of the list names a field to take
  // off.
  std::int32_t GrossLess = kNoField;
};

// The order here is the order of the rows in the table. Entries are filled by position, so a new
// one must keep to Form, Condition, Text, Tax, Gross and the optional GrossLess.
const TExcludedSource kExcludedSources[] = {
    {TFrom::kSA107, SA107::kBox7_8, "Trust Income at the lower rate", SA107::kBox7_8, SA107::kBox7_9},
    {TFrom::kSA107, SA107::kBox7_12, "Trust Income at the dividend rate", SA107::kBox7_11, SA107::kBox7_12},
    {TFrom::kSA107, SA107::kBox7_18, "Income from estate of deceased persons at the lower rate", SA107::kBox7_17,
     SA107::kBox7_18},
    {TFrom::kSA107, SA107::kBox7_27, "Income from estate of deceased persons at non repayable lower rate",
     SA107::kBox7_26, SA107::kBox7_27},
    {TFrom::kSA100, SA100::kBox10_1, "Interest received with no tax deduction", kNoField, SA100::kBox10_1},
    {TFrom::kSA100, SA100::kBox10_4, "Taxed Bank/Building society interest", SA100::kBox10_3, SA100::kBox10_4},
    {TFrom::kSA100, SA100::kBox10_7, "Interest distributions from UK authorised unit trusts", SA100::kBox10_6,
     SA100::kBox10_7},
    {TFrom::kSA100, SA100::kBox10_8, "National savings and investments", kNoField, SA100::kBox10_8},
    {TFrom::kSA100, SA100::kBox10_11, "National savings and investments, First options bonds etc", SA100::kBox10_10,
     SA100::kBox10_11},
    {TFrom::kSA100, SA100::kBox10_14, "Savings and investment income (other than dividends)", SA100::kBox10_13,
     SA100::kBox10_14},
    {TFrom::kSA100, SA100::kBox10_17, "Dividends and qualifying distributions from UK companies", SA100::kBox10_16,
     SA100::kBox10_17},
    {TFrom::kSA100, SA100::kBox10_20, "Dividends from UK authorised unit trusts and OEIC", SA100::kBox10_19,
     SA100::kBox10_20},
    {TFrom::kSA100, SA100::kBox10_23, "Scrip Dividends from UK companies", SA100::kBox10_22, SA100::kBox10_23},
    {TFrom::kSA100, SA100::kBox10_26, "Non qualifying distributions and loans written off", SA100::kBox10_25,
     SA100::kBox10_26},
    {TFrom::kSA100, SA100::kBox11_1, "State retirement pension", kNoField, SA100::kBox11_1},
    {TFrom::kSA100, SA100::kBox11_2, "Widows pension or Bereavement allowance", kNoField, SA100::kBox11_2},
    {TFrom::kSA100, SA100::kBox11_3, "Widowed mothers allowance/Widowed parents allowance", kNoField, SA100::kBox11_3},
    {TFrom::kSA100, SA100::kBox11_4, "Industrial death benefit pension", kNoField, SA100::kBox11_4},
    {TFrom::kSA100, SA100::kBox11_5, "Jobseekers allowance", kNoField, SA100::kBox11_5},
    {TFrom::kSA100, SA100::kBox11_6, "Invalid care allowance", kNoField, SA100::kBox11_6},
    {TFrom::kSA100, SA100::kBox11_7, "Statutory sick pay, Statutory maternity pay, statutort paternity pay", kNoField,
     SA100::kBox11_7},
    {TFrom::kSA100, SA100::kBox11_9, "Taxable incapacity benefit", SA100::kBox11_8, SA100::kBox11_9},
    {TFrom::kSA100, SA100::kBox11_11, "Pension/Retirement annuity", SA100::kBox11_11, SA100::kBox11_12,
     SA100::kBox11_13},
};

// Appends a row of excluded income.
void AddExcludedIncomeRow(TExpandingGroup& table, const char* text, Amount tax, Amount gross) {
  // AddRow gives the index of the new row, which is then fetched to be filled.
  TSingleGroup& row = *table.GetRow(table.AddRow());
  SetCalculatedText(row, IR300ExcludedIncomeTable::kExcludedIncomeText, text);
  SetRewrittenNumber(row, IR300ExcludedIncomeTable::kGrossIncome, gross);
  SetRewrittenNumber(row, IR300ExcludedIncomeTable::kTaxDeducted, tax);
}

void FillExcludedIncome(const TRet2003Forms& f) {
  TExpandingGroup& table = *f.IR300ExcludedIncomeTable;
  // Emptied first, because the loop only appends: without this a second calculation would add the
  // same rows again and double both totals.
  table.SetRowCount(0);
  for (const TExcludedSource& source : kExcludedSources) {
    TSingleGroup& form = source.Form == TFrom::kSA107 ? *f.SA107 : *f.SA100;
    if (form.GetNumber(source.Condition) <= 0) continue;
    const Amount tax = source.Tax == kNoField ? 0 : form.GetNumber(source.Tax);
    const Amount less = source.GrossLess == kNoField ? 0 : form.GetNumber(source.GrossLess);
    // The difference is not floored: a gross of 100 less 150 goes into the row as -50 and lowers
    // the column total.
    AddExcludedIncomeRow(table, source.Text, tax, form.GetNumber(source.Gross) - less);
  }
}

// The IR300 boxes by field.
class TBoxes {
 public:
  // Holds a reference to the group, not a copy, so the group must outlive this object and what Put
  // writes is what the next read sees.
  explicit TBoxes(TSingleGroup& ir300) : ir300_(ir300) {}
  Amount operator[](std::int32_t box) { return ir300_.GetNumber(box); }
  // Boxes written here are kept from going below zero, which is why the formulas below subtract
  // bands and reliefs without testing the sign first.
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
  // Needs the excluded income box, which the caller fills from the table before this runs. A
  // negative excluded total raises the result: 10,000 less -50 gives 10,050.
  box.Put(IR300::kIncomeOtherThanExcludedIncome, box[IR300::kTotalIncomeLessDeductions] - box[IR300::kExcludedIncome]);
  // The income is sliced band by band. With a starting band of 2,000, a basic band of 28,000 and
  // income of 35,000, this box gets 2,000, the income above it is 33,000, the basic band takes
  // 28,000 and 5,000 is left for the higher rate.
  box.Put(IR300::kIncomeInTheStartingRateBand,
          MinCurrency(k.StartingRateBand, box[IR300::kIncomeOtherThanExcludedIncome]));
  box.Put(IR300::kTaxAtTheStartingRate,
          PennyProduct(box[IR300::kIncomeInTheStartingRateBand], k.NonResidentStartingRate));
  // Income that does not fill the starting band gives zero here, so the basic and higher rate
  // boxes that follow from it come to zero too.
  box.Put(IR300::kIncomeAboveTheStartingRateBand, box[IR300::kIncomeOtherThanExcludedIncome] - k.StartingRateBand);
  box.Put(IR300::kIncomeInTheBasicRateBand, MinCurrency(k.BasicRateBand, box[IR300::kIncomeAboveTheStartingRateBand]));
  box.Put(IR300::kTaxAtTheBasicRate, PennyProduct(box[IR300::kIncomeInTheBasicRateBand], k.NonResidentBasicRate));
  box.Put(IR300::kTaxAtTheStartingAndBasic, box[IR300::kTaxAtTheStartingRate] + box[IR300::kTaxAtTheBasicRate]);
  box.Put(IR300::kIncomeAboveTheBasicRateBand, box[IR300::kIncomeAboveTheStartingRateBand] - k.BasicRateBand);
  // The last slice has no upper bound: whatever passes both bands is taxed at this rate.
  box.Put(IR300::kTaxAtTheHigherRate, PennyProduct(box[IR300::kIncomeAboveTheBasicRateBand], k.NonResidentHigherRate));
  box.Put(IR300::kTaxOnIncomeOtherThanExcluded,
          box.Sum({IR300::kTaxAtTheStartingAndBasic, IR300::kTaxAtTheHigherRate}));
}

// The reliefs, the limit before and after the dividend tax credits,
// boxes 14 to 30.
void ReliefsAndLimit(const TCalculation& calc, TBoxes& box) {
  const T2003TaxConstants& k = calc.Constants;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  // The sum of three payments that widen the basic rate band. The bands above were applied without
  // it, so its effect is given back below as a relief.
  box.Put(IR300::kBasicRateBandExtension,
          f.SA150AllocatingIncome->SumList({SA150AllocatingIncome::kCorrespondingDeficiencyRelief,
                                            SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate,
                                            SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt}));
  // Relief is due only on income that was in fact taxed at the higher rate. With 5,000 above the
  // basic band, an extension of 3,000 covers 3,000, but one of 8,000 covers only 5,000.
  box.Put(IR300::kHigherRateIncomeCoveredByThe,
          MinCurrency(box[IR300::kBasicRateBandExtension], box[IR300::kIncomeAboveTheBasicRateBand]));
  box.Put(IR300::kReliefOnItAt18, PennyProduct(box[IR300::kHigherRateIncomeCoveredByThe], k.NonResidentSavingsRate));
  box.Put(IR300::kReliefOnVentureCapitalTrustAnd, ra.GetNumber(SA150ReliefAdjustments::kReliefOnTheSubscriptionsAt20));
  box.Put(IR300::kReliefOnCommunityInvestment, ra.GetNumber(SA150ReliefAdjustments::kReliefOnCommunityInvestmentAt5));
  // The payment itself is kept in its own box as the base of the relief; only the product on the
  // next step enters the total of reliefs.
  box.Put(IR300::kMaintenanceOrAlimonyPayments, f.SA100->GetNumber(SA100::kBox15_2));
  box.Put(IR300::kReliefOnThemAt10, PennyProduct(box[IR300::kMaintenanceOrAlimonyPayments], k.NonResidentReliefRate));
  box.Put(IR300::kReliefAt22AndNotionalTax,
          ra.SumList({SA150ReliefAdjustments::kReliefAt22, SA150ReliefAdjustments::kNotionalTax}));
  box.Put(IR300::kForeignTaxCreditRelief, ra.GetNumber(SA150ReliefAdjustments::kForeignTaxCreditRelief));
  // Adds the relief amounts alone. The band extension, the covered income and the maintenance
  // payments are bases, and adding them would count income as relief.
  box.Put(IR300::kTotalReliefs,
          box.Sum({IR300::kReliefOnItAt18, IR300::kReliefOnVentureCapitalTrustAnd, IR300::kReliefOnCommunityInvestment,
                   IR300::kReliefOnThemAt10, IR300::kReliefAt22AndNotionalTax, IR300::kForeignTaxCreditRelief}));
  // Reliefs can bring this tax down to zero but no further, so an excess does not eat into the tax
  // deducted from excluded income added next. Tax of 1,000 with reliefs of 1,400 leaves 0, and
  // with 300 deducted the following box is 300.
  box.Put(IR300::kTaxAfterReliefs, box[IR300::kTaxOnIncomeOtherThanExcluded] - box[IR300::kTotalReliefs]);
  box.Put(IR300::kTaxWithTaxDeductedFromExcluded,
          box[IR300::kTaxDeductedFromExcludedIncome] + box[IR300::kTaxAfterReliefs]);
  box.Put(IR300::kBasicRateTaxOnGiftAid, ra.GetNumber(SA150ReliefAdjustments::kBasicRateTaxOnGiftAid));
  // The basic rate tax on Gift Aid acts as a minimum: 300 of tax against 450 on Gift Aid carries
  // 450 forward.
  box.Put(IR300::kTheGreaterOfTheTwo,
          MaxCurrency(box[IR300::kTaxWithTaxDeductedFromExcluded], box[IR300::kBasicRateTaxOnGiftAid]));
  // Gathered from both forms directly, not from the excluded income table, so the figure does not
  // depend on which rows were added there.
  box.Put(IR300::kDividendsWithATaxCredit, f.SA100->SumList({SA100::kBox10_17, SA100::kBox10_20}) +
                                               f.SA107->SumList({SA107::kBox7_12, SA107::kBox7_30}));
  box.Put(IR300::kTheirTaxCreditAt10, PennyProduct(box[IR300::kDividendsWithATaxCredit], k.NonResidentDividendRate));
  // The credit comes off after the Gift Aid comparison, so the final limit may be lower than that
  // minimum.
  box.Put(IR300::kLimitOnANonResidentsIncome, box[IR300::kTheGreaterOfTheTwo] - box[IR300::kTheirTaxCreditAt10]);
}

}  // namespace calc_nonresidentlimit
}  // namespace

void CalculateNonResidentLimit(TCalculation& calc) {
  using namespace calc_nonresidentlimit;
  const TRet2003Forms& f = calc.Forms;
  // The rows must be rebuilt before the two column totals are taken, or the chain would start from
  // the previous calculation's income.
  FillExcludedIncome(f);
  TSingleGroup& ir300 = *f.IR300;
  // Boxes 1 and 2 are the table's totals as they stand, signs kept.
  SetRewrittenNumber(ir300, IR300::kExcludedIncome,
                     f.IR300ExcludedIncomeTable->SumColumn(IR300ExcludedIncomeTable::kGrossIncome));
  SetRewrittenNumber(ir300, IR300::kTaxDeductedFromExcludedIncome,
                     f.IR300ExcludedIncomeTable->SumColumn(IR300ExcludedIncomeTable::kTaxDeducted));
  TBoxes box(ir300);
  // Must run before the reliefs, which read the tax on other income and the income above the basic
  // rate band from the boxes it fills.
  TaxOnOtherIncome(calc, box);
  ReliefsAndLimit(calc, box);
}
