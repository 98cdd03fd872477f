#include "module/calc/incomeallocation.h"

#include <array>
#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/calc/worksheetlines.h"
#include "module/datamodel/singlegroup.h"

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

namespace {

using worksheet::Line;
using worksheet::Op;
using worksheet::RunLines;

// SA150IncomeAfterDeductions after its seeds (fields 0 to 7): each kind of
// income less what the kinds before it left of the deductions and
// allowances (field 10), and what is left of the starting rate band.
constexpr std::array<Line, 20> kAfterDeductions = {{
    {8, Op::kLess, 0, 7},    {9, Op::kLess, 7, 0},    {10, Op::kBefore, 21},   {11, Op::kLess, 10, 8},
    {12, Op::kLess, 8, 10},  {13, Op::kLess, 1, 11},  {14, Op::kLess, 11, 1},  {15, Op::kSum, 7, 12},
    {16, Op::kSum, 9, 14},   {17, Op::kLess, 15, 16}, {18, Op::kSum, 0, 1},    {19, Op::kLess, 10, 18},
    {20, Op::kLess, 2, 19},  {21, Op::kLess, 19, 2},  {22, Op::kLess, 3, 21},  {23, Op::kLess, 21, 3},
    {24, Op::kLess, 4, 23},  {25, Op::kLess, 23, 4},  {26, Op::kLess, 5, 25},  {27, Op::kLess, 6, 10},
}};

// SA150AllocatingIncome after its seeds (fields 0 to 6): each kind of
// income (fields 7, 14, 21, 28, 35) laid into what is left of the starting
// rate band, then of the extended basic rate band.
constexpr std::array<Line, 33> kBands = {{
    {7, Op::kBefore, 17, 24},  {8, Op::kMin, 5, 7},      {9, Op::kLess, 7, 8},     {10, Op::kMin, 6, 9},
    {11, Op::kLess, 9, 10},    {12, Op::kLess, 5, 8},    {13, Op::kLess, 6, 10},   {14, Op::kBefore, 20},
    {15, Op::kMin, 14, 12},    {16, Op::kLess, 14, 15},  {17, Op::kMin, 16, 13},   {18, Op::kLess, 16, 17},
    {19, Op::kLess, 12, 15},   {20, Op::kLess, 13, 17},  {21, Op::kBefore, 22},    {22, Op::kMin, 21, 19},
    {23, Op::kLess, 21, 22},   {24, Op::kMin, 23, 20},   {25, Op::kLess, 23, 24},  {26, Op::kLess, 19, 22},
    {27, Op::kLess, 20, 24},   {28, Op::kBefore, 13},    {29, Op::kSignedMin, 28, 26},
    {30, Op::kLess, 28, 29},   {31, Op::kMin, 30, 27},   {32, Op::kLess, 30, 31},  {33, Op::kLess, 26, 29},
    {34, Op::kLess, 27, 31},   {35, Op::kBefore, 26},    {36, Op::kMin, 35, 33},   {37, Op::kLess, 35, 36},
    {38, Op::kMin, 37, 34},    {39, Op::kLess, 37, 38},
}};

void AfterDeductionsSeeds(const TCalculation& calc, TSingleGroup& iad) {
  TSingleGroup& income = *calc.Forms.SA150Income;
  // The seven kinds of income, in the same order on both sheets.
  for (std::int32_t kind = 0; kind <= 6; ++kind) {
    SetRewrittenNonNegative(iad, SA150IncomeAfterDeductions::kEarningsProfitsPensionsAndOtherNon + kind,
                            income.GetNumber(SA150Income::kTotalOfEarningsProfitsPensionsAnd + kind));
  }
  SetRewrittenNonNegative(iad, SA150IncomeAfterDeductions::kStartingRateBand, calc.Constants.StartingRateBand);
}

// The basic rate band and its extension: corresponding deficiency relief,
// the pension payments (with those carried back, box 14.8, in the second
// pass) and the Gift Aid grossed up; then the starting rate band.
void BandSeeds(const TCalculation& calc, TSingleGroup& ai) {
  TSingleGroup& sa100 = *calc.Forms.SA100;
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kBasicRateBand, calc.Constants.BasicRateBand);
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kCorrespondingDeficiencyRelief, sa100.GetNumber(SA100::kBox12_9));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate,
                          calc.SecondPass ? sa100.SumList({SA100::kBox14_9, SA100::kBox14_8, SA100::kBox14_11})
                                          : sa100.SumList({SA100::kBox14_9, SA100::kBox14_11}));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kGiftAidPayments,
                          sa100.SumList({SA100::kBox15A_1, SA100::kBox15A_3}));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt,
                          GrossUpAtBasicRateToPenny(ai.GetNumber(SA150AllocatingIncome::kGiftAidPayments)));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kStartingRateBand, calc.Constants.StartingRateBand);
  SetRewrittenNonNegative(
      ai, SA150AllocatingIncome::kBasicRateBandExtended,
      ai.SumList({SA150AllocatingIncome::kBasicRateBand, SA150AllocatingIncome::kCorrespondingDeficiencyRelief,
                  SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate,
                  SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt}));
}

}  // namespace

void AllocateIncome(TCalculation& calc) {
  TSingleGroup& iad = *calc.Forms.SA150IncomeAfterDeductions;
  TSingleGroup& ai = *calc.Forms.SA150AllocatingIncome;
  AfterDeductionsSeeds(calc, iad);
  RunLines(iad, *calc.Forms.SA150DeductionsAllowances, kAfterDeductions);
  BandSeeds(calc, ai);
  RunLines(ai, iad, kBands);
}
