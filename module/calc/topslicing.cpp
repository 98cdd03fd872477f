#include "module/calc/topslicing.h"

#include <cstdint>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/gainstable.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

// GainsTable columns.
constexpr std::int32_t kGain = GainsTable::kGain, kYears = 1, kSlice = GainsTable::kGainOverTheYears;

// Where a source holds a policy's years and its gain.
struct TPolicyFields {
  std::int32_t Years, Gain;
};

// SA100 boxes 12.1/12.2, 12.3/12.5, 12.6/12.8 and SA106 page 2's 6.6/6.8.
constexpr TPolicyFields kAnnuities{41, 42}, kInsurance{43, 45}, kLifeInsurance{46, 48}, kForeign{5, 7};

void AddGainsTableRow(TExpandingGroup& gains, TSingleGroup& source, TPolicyFields fields) {
  TSingleGroup& row = *gains.GetRow(gains.AddRow());
  const Amount gain = source.GetNumber(fields.Gain);
  const Amount years = source.GetNumber(fields.Years);
  SetCalculatedNumber(row, kGain, false, gain);
  SetCalculatedNumber(row, kYears, false, years);
  SetCalculatedNumber(row, kSlice, false, DivideCurrency(years, gain));
}

// A policy counts only with both its years and its gain above 0.
void AddPolicy(TExpandingGroup& gains, TSingleGroup& source, TPolicyFields fields) {
  if (source.GetNumber(fields.Years) > 0 && source.GetNumber(fields.Gain) > 0) AddGainsTableRow(gains, source, fields);
}

// The rows of a gains worksheet that lists more than one policy, while the
// page it totals into holds a gain (and no negative years).
void AddWorksheetPolicies(TExpandingGroup& gains, TExpandingGroup& worksheet, TSingleGroup& page,
                          TPolicyFields pageFields, TPolicyFields rowFields) {
  if (worksheet.CountChangedRows() <= 1) return;
  if (page.GetNumber(pageFields.Years) < 0 || page.GetNumber(pageFields.Gain) <= 0) return;
  for (std::int32_t i = 0; i < worksheet.GetRowCount(); ++i) AddPolicy(gains, *worksheet.GetRow(i), rowFields);
}

void RebuildGainsTable(const TRet2003Forms& f) {
  TExpandingGroup& gains = *f.GainsTable;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& foreign = *f.SA106Page2;
  gains.SetRowCount(0);
  AddPolicy(gains, sa100, kAnnuities);
  AddPolicy(gains, sa100, kInsurance);
  AddPolicy(gains, sa100, kLifeInsurance);
  AddPolicy(gains, foreign, kForeign);
  AddWorksheetPolicies(gains, *f.SA100WSGainsAnnuitiesTable, sa100, kAnnuities, {0, 1});
  AddWorksheetPolicies(gains, *f.SA100WSGainsInsuranceTable, sa100, kInsurance, {0, 2});
  AddWorksheetPolicies(gains, *f.SA100WSGainsLifeInsuranceTable, sa100, kLifeInsurance, {0, 2});
  AddWorksheetPolicies(gains, *f.SA106WSLifeInsuranceTable, foreign, kForeign, {1, 2});
}

bool HasPolicyGain(const TRet2003Forms& f) {
  return f.SA106Page2->GetNumber(kForeign.Gain) > 0 || f.SA100->GetNumber(kAnnuities.Gain) > 0 ||
         f.SA100->GetNumber(kInsurance.Gain) > 0 || f.SA100->GetNumber(kLifeInsurance.Gain) > 0;
}

class TTopSlicing {
 public:
  explicit TTopSlicing(TCalculation& calc) : f_(calc.Forms), k_(calc.Constants), ts_(*calc.Forms.SA150TopSlicing) {}

  void Clear() {
    for (std::int32_t field = 0; field <= 14; ++field) Set(field, 0);
    for (std::int32_t field = 33; field <= 45; ++field) Set(field, 0);
    f_.GainsTable->SetRowCount(0);
  }

  void Calculate() {
    IncomeAboveTheBasicRateLimit();
    RebuildGainsTable(f_);
    Slices();
    Relief();
  }

 private:
  // Every figure of the worksheet is at least 0.
  void Set(std::int32_t field, Amount value) { SetCalculatedNumber(ts_, field, false, NonNegativeCurrency(value)); }
  Amount N(std::int32_t field) { return ts_.GetNumber(field); }
  Amount TaxAt(Amount value, Amount rate) { return RoundToPenny(MultiplyCurrency(value, rate)); }

  // The whole gains taxed on top of the other income: what lies above the
  // basic rate limit and its extensions, and the higher-rate tax on it.
  void IncomeAboveTheBasicRateLimit() {
    TSingleGroup& deductions = *f_.SA150DeductionsAllowances;
    TSingleGroup& allocating = *f_.SA150AllocatingIncome;
    Set(0, f_.SA150Income->GetNumber(SA150Income::kTotalIncome));
    Set(1, f_.SA150Income->GetNumber(SA150Income::kEmploymentIncomeFromLumpSumsAnd));
    Set(2, f_.SA105->GetNumber(SA105::kBox5_22));
    Set(3, ts_.SumRange(1, 2));
    Set(4, N(0) - N(3));
    Set(5, deductions.GetNumber(SA150DeductionsAllowances::kTotalDeductionsAndAllowances));
    Set(6, deductions.GetNumber(SA150DeductionsAllowances::kGiftsOfSharesAndPropertyTo));
    Set(7, N(5) - N(6));
    Set(8, N(4) - N(7));
    Set(9, k_.BasicRateLimit);
    Set(10, allocating.GetNumber(SA150AllocatingIncome::kCorrespondingDeficiencyRelief));
    Set(11, allocating.GetNumber(SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate));
    Set(12, ts_.SumRange(9, 11));
    Set(13, N(8) - N(12));
    Set(14, TaxAt(N(13), k_.HigherRate));
  }

  // The income with one slice of each gain in place of the whole gains.
  void Slices() {
    TExpandingGroup& gains = *f_.GainsTable;
    Set(33, gains.SumColumn(kGain));
    Set(34, gains.SumColumn(kSlice));
    Set(35, ts_.SumList({4, 34}));
    Set(36, N(35) - N(33));
    Set(37, N(36) - N(7));
    Set(38, N(37) - N(12));
    Set(39, DivideCurrency(N(34), N(33)));
    Set(40, TaxAt(N(38), N(39)));
    Set(41, TaxAt(N(40), k_.HigherRate));
  }

  void Relief() {
    if (N(13) < N(40)) {
      for (std::int32_t field = 42; field <= 45; ++field) Set(field, 0);
      return;
    }
    Set(42, N(14) - N(41));
    Set(43, N(13) - N(40));
    Set(44, TaxAt(N(43), k_.BasicRate));
    Set(45, N(42) - N(44));
  }

  const TRet2003Forms& f_;
  const T2003TaxConstants& k_;
  TSingleGroup& ts_;
};

}  // namespace

void CalculateTopSlicingRelief(TCalculation& calc) {
  TTopSlicing worksheet(calc);
  if (HasPolicyGain(calc.Forms)) {
    worksheet.Calculate();
  } else {
    worksheet.Clear();
  }
}
