/*
 * Works out the foreign tax credit relief of one relief row by comparing the tax with its income
 * against the tax without it. ComputeTaxWithoutRow starts from the SA150 figures or the previous
 * row's sheet, takes the row's chargeable amount out, and works allowances, bands, tax and
 * reductions again on the working sheet. The steps pass their figures on through fields of that
 * sheet, so their order matters. Rows form a chain: what one sheet ends with is what the next
 * starts from, and a running total of regained age addition goes along with it. The relief is the
 * smaller of the UK tax lost and the foreign tax.
 */
#include "module/calc/foreignreliefsheet.h"

#include <array>
#include <cstdint>
#include <vector>

#include "module/calc/bandrate.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/ara.h"
#include "module/calc/fields/ctc.h"
#include "module/calc/fields/mca.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa106ftcrtable.h"
#include "module/calc/fields/sa106ws.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150notionaltax.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/fields/sa150topslicing.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/marriedallowance.h"
#include "module/calc/reliefadjustments.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa150deductions.h"
#include "module/calc/taxconstants.h"
#include "module/calc/worksheetlines.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_foreignreliefsheet {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

using worksheet::Line;
using worksheet::Op;

// Foreign tax credit row (SA106FTCRTable).
constexpr std::int32_t kRowForeignTax = SA106FTCRTable::kForeignTax;
constexpr std::int32_t kRowChargeable = SA106FTCRTable::kAmountChargeable;
// WriteReliefRows does not fill this column when it rebuilds the table, so the figure used is
// whatever already stands in the row. It lowers the deductions and allowances of the row's sheet.
constexpr std::int32_t kRowAdjustment = SA106FTCRTable::kAdjustmentOrRelief;
// Stored as an amount: WriteReliefRows multiplies the kind by kAmountScale, and RemoveRow divides
// it out again.
constexpr std::int32_t kRowIncomeKind = SA106FTCRTable::kKindOfIncome;
// Kinds of income of a row.
constexpr std::int64_t kKindOther = 1;
// The kinds here must agree with the IncomeKind column of kSourceTables. That table gives 5 to the
// interest table, 6 to the two dividend tables and 1 to the others.
constexpr std::int64_t kKindSavings = 5;
constexpr std::int64_t kKindDividends = 6;

// Decides, with the filled MCA sheet, what MarriedAllowanceGiven returns in Reductions.
constexpr std::int32_t kGender = SAInfo::kGenderChoice;  // SAInfo choice

// The income by kind before the row is taken out (the total last), the
// allowances and the tax before the relief.
void IncomeBeforeRemoval(const TCalculation& calc, TSingleGroup& ws, TSingleGroup* previous) {
  const TRet2003Forms& f = calc.Forms;
  // A later row begins where the row before it ended, so income already taken out stays out. If
  // the first row brings the tax from 6,000 to 5,200, the second starts from 5,200 and is credited
  // with just the further fall it causes itself.
  if (previous != nullptr) {
    // The index covers six kinds of income and their total. Both blocks of fields must keep the
    // same order and stay consecutive, since they are reached by adding j to the first field.
    for (std::int32_t j = 0; j <= 6; ++j) {
      SetRewrittenNonNegative(ws, SA106WS::kIncomeBeforeTheRowNonSavings + j,
                              previous->GetNumber(SA106WS::kIncomeLeftAfterTheRowNon + j));
    }
    // The previous sheet's figure to set against already has that row's adjustment taken off and
    // its regained age addition put on, so neither is to be applied again here.
    SetRewrittenNonNegative(ws, SA106WS::kDeductionsAndAllowances,
                            previous->GetNumber(SA106WS::kDeductionsAndAllowancesToSetAgainst));
    SetRewrittenNonNegative(ws, SA106WS::kTaxWithTheRowsIncome, previous->GetNumber(SA106WS::kTaxWithoutTheRowsIncome));
    return;
  }
  // With no previous sheet the figures come from the return's own worksheets, which must therefore
  // be complete before the first row is worked.
  TSingleGroup& income = *f.SA150Income;
  constexpr std::array<std::int32_t, 7> kIncomeFields = {SA150Income::kTotalOfEarningsProfitsPensionsAnd,
                                                         SA150Income::kTotalOfLumpSumsAndLife,
                                                         SA150Income::kTotalOfPolicyGainsWithTax,
                                                         SA150Income::kTotalOfLloydsInterestAndDividends,
                                                         SA150Income::kTotalOfSavingsIncome,
                                                         SA150Income::kTotalOfDividends,
                                                         SA150Income::kTotalIncome};
  // Position in kIncomeFields decides which line of the sheet is filled: index 0 goes to
  // non-savings income, index 4 to savings, 5 to dividends and 6 to the total. Reordering the list
  // would put income in the wrong line without any error.
  for (std::size_t j = 0; j < kIncomeFields.size(); ++j) {
    SetRewrittenNonNegative(ws, SA106WS::kIncomeBeforeTheRowNonSavings + static_cast<std::int32_t>(j),
                            income.GetNumber(kIncomeFields[j]));
  }
  SetRewrittenNonNegative(
      ws, SA106WS::kDeductionsAndAllowances,
      f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductionsAndAllowances));
  // The reliefs the working sheet gives again, top slicing relief to notional tax.
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  // The six reliefs taken off here are the same six that Reductions totals for the tax without the
  // row. Both sides must subtract the same set; a relief counted on one side alone would show up
  // as UK tax on the row's income.
  SetRewrittenNonNegative(
      ws, SA106WS::kTaxWithTheRowsIncome,
      ra.GetNumber(SA150ReliefAdjustments::kTaxDueOnIncome) -
          ra.SumList({SA150ReliefAdjustments::kTopSlicingRelief, SA150ReliefAdjustments::kReliefOnTheSubscriptionsAt20,
                      SA150ReliefAdjustments::kReliefOnCommunityInvestmentAt5, SA150ReliefAdjustments::kReliefAt10,
                      SA150ReliefAdjustments::kReliefAt22, SA150ReliefAdjustments::kNotionalTax}));
}

// The row's amount chargeable in the line of its kind, the others 0; a kind
// the gathering never makes takes nothing out.
void RemoveRow(TSingleGroup& ws, TSingleGroup& row) {
  const std::int64_t kind = row.GetNumber(kRowIncomeKind) / kAmountScale;  // its whole part
  // No field in the loop below equals this value, so an unmatched kind writes 0 to all six lines
  // and the total comes to 0 as well.
  constexpr std::int32_t kNoLine = -1;
  std::int32_t line = kNoLine;
  if (kind == kKindOther) line = SA106WS::kRowsIncomeTakenOutNonSavings;
  else if (kind == kKindSavings) line = SA106WS::kRowsIncomeTakenOutSavingsIncome;
  else if (kind == kKindDividends) line = SA106WS::kRowsIncomeTakenOutDividends;
  // The lines of the other kinds are written as 0 rather than skipped because WorkingCopyOf may
  // hand back a sheet kept from an earlier calculation, whose old figures would otherwise be
  // summed into the total. A dividend row of 300 gives 300 in dividends, 0 in the other five lines
  // and a total of 300.
  for (std::int32_t field = SA106WS::kRowsIncomeTakenOutNonSavings; field <= SA106WS::kRowsIncomeTakenOutDividends;
       ++field) {
    SetRewrittenNonNegative(ws, field, field == line ? row.GetNumber(kRowChargeable) : 0);
  }
  SetRewrittenNonNegative(ws, SA106WS::kRowsIncomeTakenOutTotal,
                          ws.SumRange(SA106WS::kRowsIncomeTakenOutNonSavings, SA106WS::kRowsIncomeTakenOutDividends));
  // The total is reduced in the same pass as the kinds, as index 6. With dividends of 1,000 in a
  // total of 20,000, a dividend row of 300 leaves 700 and 19,700.
  for (std::int32_t j = 0; j <= 6; ++j) {
    SetRewrittenNonNegative(ws, SA106WS::kIncomeLeftAfterTheRowNon + j,
                            ws.GetNumber(SA106WS::kIncomeBeforeTheRowNonSavings + j) -
                                ws.GetNumber(SA106WS::kRowsIncomeTakenOutNonSavings + j));
  }
}

namespace WS = SA106WS;

// Allowances set against each kind of income in turn, then the bands as the
// SA150 worksheet lays them.
constexpr std::array<Line, 13> kAllowanceLines = {{
    {WS::kDeductionsAndAllowancesToSetAgainst, Op::kSum, WS::kDeductionsAndAllowancesAfterTheAdjustment,
     WS::kAgeRelatedAdditionRegained},
    {WS::kNonSavingsIncomeAfterAllowances, Op::kLess, WS::kIncomeLeftAfterTheRowNon,
     WS::kDeductionsAndAllowancesToSetAgainst},
    {WS::kAllowancesLeftAfterNonSavingsIncome, Op::kLess, WS::kDeductionsAndAllowancesToSetAgainst,
     WS::kIncomeLeftAfterTheRowNon},
    {WS::kLumpSumsAndPolicyGainsAfter, Op::kLess, WS::kIncomeLeftAfterTheRowLump,
     WS::kAllowancesLeftAfterNonSavingsIncome},
    {WS::kAllowancesLeftAfterLumpSumsAnd, Op::kLess, WS::kAllowancesLeftAfterNonSavingsIncome,
     WS::kIncomeLeftAfterTheRowLump},
    {WS::kPolicyGainsWithTaxTreatedAsPaidAfterAllowances, Op::kLess, WS::kIncomeLeftAfterTheRowPolicy,
     WS::kAllowancesLeftAfterLumpSumsAnd},
    {WS::kAllowancesLeftAfterThosePolicyGains, Op::kLess, WS::kAllowancesLeftAfterLumpSumsAnd,
     WS::kIncomeLeftAfterTheRowPolicy},
    {WS::kLloydsTrustIncomeAndPolicyGainsAfterAllowances, Op::kLess, WS::kIncomeLeftAfterTheRowLloyds,
     WS::kAllowancesLeftAfterThosePolicyGains},
    {WS::kAllowancesLeftAfterThatIncome, Op::kLess, WS::kAllowancesLeftAfterThosePolicyGains,
     WS::kIncomeLeftAfterTheRowLloyds},
    {WS::kSavingsIncomeAfterAllowances, Op::kLess, WS::kIncomeLeftAfterTheRowSavings,
     WS::kAllowancesLeftAfterThatIncome},
    {WS::kAllowancesLeftAfterSavingsIncome, Op::kLess, WS::kAllowancesLeftAfterThatIncome,
     WS::kIncomeLeftAfterTheRowSavings},
    {WS::kDividendsAfterAllowances, Op::kLess, WS::kIncomeLeftAfterTheRowDividends,
     WS::kAllowancesLeftAfterSavingsIncome},
    {WS::kTotalIncomeAfterAllowances, Op::kLess, WS::kIncomeLeftAfterTheRowTotal,
     WS::kDeductionsAndAllowancesToSetAgainst},
}};

// Fills the bands in the order non-savings with Lloyd's and trust income, savings, dividends, lump
// sums, then policy gains; each kind gets what the ones before left. The lines read results
// written above them, so they cannot be reordered freely. With bands of 2,000 and 30,000,
// non-savings income of 25,000 takes 2,000 and 23,000, leaving 7,000 of the basic band. Savings of
// 10,000 then put 7,000 in the basic band and 3,000 above it.
constexpr std::array<Line, 35> kBandLines = {{
    // Non-savings income.
    {WS::kNonSavingsIncomeToAllocate, Op::kBefore, WS::kNonSavingsIncomeAfterAllowances},
    {WS::kLloydsTrustIncomeAndPolicyGainsToAllocate, Op::kBefore, WS::kLloydsTrustIncomeAndPolicyGainsAfterAllowances},
    {WS::kNonSavingsIncomeAndThatIncome, Op::kSum, WS::kNonSavingsIncomeToAllocate,
     WS::kLloydsTrustIncomeAndPolicyGainsToAllocate},
    {WS::kNonSavingsIncomeInTheStarting, Op::kMin, WS::kNonSavingsIncomeAndThatIncome, WS::kStartingRateBand},
    {WS::kNonSavingsIncomeAboveTheStarting, Op::kLess, WS::kNonSavingsIncomeAndThatIncome,
     WS::kNonSavingsIncomeInTheStarting},
    {WS::kNonSavingsIncomeInTheBasic, Op::kMin, WS::kNonSavingsIncomeAboveTheStarting, WS::kBasicRateBandExtended},
    {WS::kNonSavingsIncomeAboveTheBasic, Op::kLess, WS::kNonSavingsIncomeAboveTheStarting,
     WS::kNonSavingsIncomeInTheBasic},
    {WS::kStartingRateBandLeftAfterNon, Op::kLess, WS::kStartingRateBand, WS::kNonSavingsIncomeInTheStarting},
    {WS::kBasicRateBandLeftAfterNon, Op::kLess, WS::kBasicRateBandExtended, WS::kNonSavingsIncomeInTheBasic},
    // Savings.
    {WS::kSavingsIncomeToAllocate, Op::kBefore, WS::kSavingsIncomeAfterAllowances},
    {WS::kSavingsIncomeInTheStartingRate, Op::kMin, WS::kSavingsIncomeToAllocate, WS::kStartingRateBandLeftAfterNon},
    {WS::kSavingsIncomeAboveTheStartingRate, Op::kLess, WS::kSavingsIncomeToAllocate,
     WS::kSavingsIncomeInTheStartingRate},
    {WS::kSavingsIncomeInTheBasicRate, Op::kMin, WS::kSavingsIncomeAboveTheStartingRate,
     WS::kBasicRateBandLeftAfterNon},
    {WS::kSavingsIncomeAboveTheBasicRate, Op::kLess, WS::kSavingsIncomeAboveTheStartingRate,
     WS::kSavingsIncomeInTheBasicRate},
    {WS::kStartingRateBandLeftAfterSavings, Op::kLess, WS::kStartingRateBandLeftAfterNon,
     WS::kSavingsIncomeInTheStartingRate},
    {WS::kBasicRateBandLeftAfterSavings, Op::kLess, WS::kBasicRateBandLeftAfterNon, WS::kSavingsIncomeInTheBasicRate},
    // Dividends.
    {WS::kDividendsToAllocate, Op::kBefore, WS::kDividendsAfterAllowances},
    {WS::kDividendsInTheStartingRateBand, Op::kMin, WS::kStartingRateBandLeftAfterSavings, WS::kDividendsToAllocate},
    {WS::kDividendsAboveTheStartingRateBand, Op::kLess, WS::kDividendsToAllocate, WS::kDividendsInTheStartingRateBand},
    {WS::kDividendsInTheBasicRateBand, Op::kMin, WS::kBasicRateBandLeftAfterSavings,
     WS::kDividendsAboveTheStartingRateBand},
    {WS::kDividendsAboveTheBasicRateBand, Op::kLess, WS::kDividendsAboveTheStartingRateBand,
     WS::kDividendsInTheBasicRateBand},
    {WS::kStartingRateBandLeftAfterDividends, Op::kLess, WS::kStartingRateBandLeftAfterSavings,
     WS::kDividendsInTheStartingRateBand},
    {WS::kBasicRateBandLeftAfterDividends, Op::kLess, WS::kBasicRateBandLeftAfterSavings,
     WS::kDividendsInTheBasicRateBand},
    // Lump sums and policy gains.
    {WS::kLumpSumsAndPolicyGainsTo, Op::kBefore, WS::kLumpSumsAndPolicyGainsAfter},
    {WS::kLumpSumsAndPolicyGainsInTheStartingRateBand, Op::kMin, WS::kStartingRateBandLeftAfterDividends,
     WS::kLumpSumsAndPolicyGainsTo},
    {WS::kLumpSumsAndPolicyGainsAboveTheStartingRateBand, Op::kLess, WS::kLumpSumsAndPolicyGainsTo,
     WS::kLumpSumsAndPolicyGainsInTheStartingRateBand},
    {WS::kLumpSumsAndPolicyGainsInTheBasicRateBand, Op::kMin, WS::kBasicRateBandLeftAfterDividends,
     WS::kLumpSumsAndPolicyGainsAboveTheStartingRateBand},
    {WS::kLumpSumsAndPolicyGainsAboveTheBasicRateBand, Op::kLess, WS::kLumpSumsAndPolicyGainsAboveTheStartingRateBand,
     WS::kLumpSumsAndPolicyGainsInTheBasicRateBand},
    {WS::kStartingRateBandLeftAfterLump, Op::kLess, WS::kStartingRateBandLeftAfterDividends,
     WS::kLumpSumsAndPolicyGainsInTheStartingRateBand},
    {WS::kBasicRateBandLeftAfterLump, Op::kLess, WS::kBasicRateBandLeftAfterDividends,
     WS::kLumpSumsAndPolicyGainsInTheBasicRateBand},
    // Policy gains with tax treated as paid.
    {WS::kPolicyGainsWithTaxTreatedAsPaidToAllocate, Op::kBefore, WS::kPolicyGainsWithTaxTreatedAsPaidAfterAllowances},
    {WS::kThosePolicyGainsInTheStarting, Op::kMin, WS::kStartingRateBandLeftAfterLump,
     WS::kPolicyGainsWithTaxTreatedAsPaidToAllocate},
    {WS::kThosePolicyGainsAboveTheStarting, Op::kLess, WS::kPolicyGainsWithTaxTreatedAsPaidToAllocate,
     WS::kThosePolicyGainsInTheStarting},
    {WS::kThosePolicyGainsInTheBasic, Op::kMin, WS::kBasicRateBandLeftAfterLump, WS::kThosePolicyGainsAboveTheStarting},
    {WS::kThosePolicyGainsAboveTheBasic, Op::kLess, WS::kThosePolicyGainsAboveTheStarting,
     WS::kThosePolicyGainsInTheBasic},
}};

// The income of each band (a sum of lines) and its tax at the band's rate.
struct TSheetBand {
  // Fields of the working sheet that TaxOnBands writes: the band's income and the tax on it.
  std::int32_t Income, Tax;
  std::vector<std::int32_t> Lines;
  // Names a member of the tax constants rather than holding a figure; TaxOnBands looks the rate up
  // in the calculation's constants.
  TBandRate Rate;
};

// Policy gains with tax treated as paid that fall in the starting rate band are charged at the
// basic rate, not the starting rate. This matches Reductions, which gives relief at the basic rate
// on the whole of those gains, so gains within the two bands cancel out apart from rounding.
// Savings in the basic band take the lower rate, and dividends in either band the ordinary rate.
const TSheetBand kSheetBands[] = {
    {SA106WS::kIncomeAtTheStartingRate,
     SA106WS::kTaxAtTheStartingRate,
     {SA106WS::kNonSavingsIncomeInTheStarting, SA106WS::kLumpSumsAndPolicyGainsInTheStartingRateBand},
     {&T2003TaxConstants::StartingRate}},
    {SA106WS::kIncomeAtTheBasicRate,
     SA106WS::kTaxAtTheBasicRate,
     {SA106WS::kNonSavingsIncomeInTheBasic, SA106WS::kLumpSumsAndPolicyGainsInTheBasicRateBand,
      SA106WS::kThosePolicyGainsInTheStarting, SA106WS::kThosePolicyGainsInTheBasic},
     {&T2003TaxConstants::BasicRate}},
    {SA106WS::kIncomeAtTheHigherRate,
     SA106WS::kTaxAtTheHigherRate,
     {SA106WS::kNonSavingsIncomeAboveTheBasic, SA106WS::kLumpSumsAndPolicyGainsAboveTheBasicRateBand,
      SA106WS::kThosePolicyGainsAboveTheBasic},
     {&T2003TaxConstants::HigherRate}},
    {SA106WS::kSavingsAtTheStartingRate,
     SA106WS::kTaxOnSavingsAtTheStarting,
     {SA106WS::kSavingsIncomeInTheStartingRate},
     {&T2003TaxConstants::StartingRate}},
    {SA106WS::kSavingsAtTheLowerRate,
     SA106WS::kTaxOnSavingsAtTheLower,
     {SA106WS::kSavingsIncomeInTheBasicRate},
     {&T2003TaxConstants::LowerRate}},
    {SA106WS::kSavingsAtTheHigherRate,
     SA106WS::kTaxOnSavingsAtTheHigher,
     {SA106WS::kSavingsIncomeAboveTheBasicRate},
     {&T2003TaxConstants::HigherRate}},
    {SA106WS::kDividendsAtTheOrdinaryRate,
     SA106WS::kTaxOnDividendsAtTheOrdinary,
     {SA106WS::kDividendsInTheStartingRateBand, SA106WS::kDividendsInTheBasicRateBand},
     kDividendOrdinaryBand},
    {SA106WS::kDividendsAtTheUpperRate,
     SA106WS::kTaxOnDividendsAtTheUpper,
     {SA106WS::kDividendsAboveTheBasicRateBand},
     {&T2003TaxConstants::DividendUpperRate}},
};

// The age addition on the income left (ARA) and what it gives back beyond
// the addition the return was given and the rows before regained.
void AgeAdditionRegained(const TCalculation& calc, const TReliefSheets& s, Amount& regained, bool first) {
  TSingleGroup& da = *calc.Forms.SA150DeductionsAllowances;
  // Needs the income left from RemoveRow and the row's adjustment to be on the sheet already. The
  // last argument is the return's deductions less the trade union line and that adjustment: 2,000
  // less 100 less 300 passes 1,600.
  FillAgeAllowance(calc, s.Age, s.Work.GetNumber(SA106WS::kIncomeLeftAfterTheRowTotal),
                   da.GetNumber(SA150DeductionsAllowances::kTotalDeductions) -
                       da.GetNumber(SA150DeductionsAllowances::kTradeUnionOrFriendlySocietyDeath) -
                       s.Work.GetNumber(SA106WS::kAdjustmentOfTheRow));
  SetRewrittenNumber(s.Age, ARA::kAgeRelatedAdditionGiven, AgeAdditionGiven(calc, s.Age));
  // The return's own addition is already within the deductions the first sheet started from, so
  // just the excess over it counts as regained.
  const Amount beyondReturn = s.Age.GetNumber(ARA::kAgeRelatedAdditionGiven) -
                              da.GetNumber(SA150DeductionsAllowances::kAgeRelatedAdditionToThePersonal);
  // Earlier rows' regained addition has come through in the deductions carried forward, so it is
  // taken off to avoid giving it twice. If the return gave 1,000 and the first row raises it to
  // 1,400, 400 is regained; if the second raises it to 1,700, the excess is 700 and 300 of it is
  // new.
  SetRewrittenNonNegative(s.Work, SA106WS::kAgeRelatedAdditionRegained, first ? beyondReturn : beyondReturn - regained);
  // Adds the figure read back from the sheet, so the running total agrees with what was written
  // there and not with the unadjusted difference.
  regained += s.Work.GetNumber(SA106WS::kAgeRelatedAdditionRegained);
}

void TaxOnBands(const TCalculation& calc, TSingleGroup& ws) {
  for (const TSheetBand& band : kSheetBands) {
    // The tax is one product on the band's whole income, not a sum of products line by line, so
    // 300 and 200 in the same band are taxed as 500.
    SetRewrittenNonNegative(ws, band.Income, ws.SumList(band.Lines));
    SetRewrittenNonNegative(ws, band.Tax, PennyProduct(ws.GetNumber(band.Income), band.Rate.Of(calc.Constants)));
  }
  // The step of 2 relies on income and tax fields alternating on the sheet: starting at a tax
  // field, it passes over the incomes. A field added inside this range would shift the sum onto
  // the wrong lines.
  SetRewrittenNonNegative(ws, SA106WS::kTaxOnIncome,
                          ws.SumRangeStep(SA106WS::kTaxAtTheStartingRate, SA106WS::kTaxOnDividendsAtTheUpper, 2));
  SetRewrittenNonNegative(ws, SA106WS::kTaxDueOnIncome, ws.GetNumber(SA106WS::kTaxOnIncome));
}

// The reductions of tax the return gives, with the married couple's
// allowance and the children's tax credit worked on the sheet's own
// income.
void Reductions(const TCalculation& calc, const TReliefSheets& s) {
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& ws = s.Work;
  // Taken unchanged from the SA150 worksheet, as notional tax is below; neither is worked again
  // for the income left.
  SetRewrittenNonNegative(ws, SA106WS::kTopSlicingRelief,
                          f.SA150TopSlicing->GetNumber(SA150TopSlicing::kTopSlicingRelief));
  SetRewrittenNonNegative(ws, SA106WS::kVentureCapitalTrustAndEnterpriseInvestment,
                          sa100.SumRange(SA100::kBox15_3, SA100::kBox15_4));
  SetRewrittenNonNegative(
      ws, SA106WS::kReliefOnTheSubscriptionsAt20,
      PennyProduct(ws.GetNumber(SA106WS::kVentureCapitalTrustAndEnterpriseInvestment), k.LowerRate));
  SetRewrittenNonNegative(ws, SA106WS::kCommunityInvestment, sa100.GetNumber(SA100::kBox15_7));
  SetRewrittenNonNegative(
      ws, SA106WS::kReliefOnCommunityInvestmentAt5,
      PennyProduct(f.SA150ReliefAdjustments->GetNumber(SA150ReliefAdjustments::kCommunityInvestment),
                   k.CommunityInvestmentRate));

  // Reads the ARA sheet, so AgeAdditionRegained must have filled it for this row first; otherwise
  // the allowance would rest on another income.
  FillMarriedAllowance(calc, s.Married, s.Age);
  SetRewrittenNumber(s.Married, MCA::kMarriedCouplesAllowanceGiven,
                     MarriedAllowanceGiven(f.SAInfo->GetChoice(kGender), s.Married));
  SetRewrittenNonNegative(ws, SA106WS::kMarriedCouplesAllowance,
                          s.Married.GetNumber(MCA::kMarriedCouplesAllowanceGiven));
  SetRewrittenNonNegative(ws, SA106WS::kSurplusMarriedCouplesAllowance, sa100.GetNumber(SA100::kBox16_32));
  SetRewrittenNonNegative(ws, SA106WS::kMaintenanceOrAlimonyPayments, sa100.GetNumber(SA100::kBox15_2));
  // The credit is worked on the income taxed at the higher and upper rates, which TaxOnBands has
  // just written. Taking a row out can lower that income and so change the credit.
  FillChildrensTaxCredit(calc, s.Children,
                         ws.SumList({SA106WS::kIncomeAtTheHigherRate, SA106WS::kSavingsAtTheHigherRate,
                                     SA106WS::kDividendsAtTheUpperRate}));
  SetRewrittenNumber(s.Children, CTC::kChildrensTaxCreditGiven, ChildrensCreditGiven(s.Children, sa100));
  SetRewrittenNonNegative(ws, SA106WS::kChildrensTaxCredit, s.Children.GetNumber(CTC::kChildrensTaxCreditGiven));
  SetRewrittenNonNegative(ws, SA106WS::kSurplusChildrensTaxCredit, sa100.GetNumber(SA100::kBox16_33));
  // Sums the block of fields from the married couple's allowance to the surplus children's tax
  // credit, so the lines above must be written first. A field placed between those two would be
  // relieved as well.
  SetRewrittenNonNegative(ws, SA106WS::kReliefsGivenAt10,
                          ws.SumRange(SA106WS::kMarriedCouplesAllowance, SA106WS::kSurplusChildrensTaxCredit));
  SetRewrittenNonNegative(ws, SA106WS::kReliefAt10,
                          PennyProduct(ws.GetNumber(SA106WS::kReliefsGivenAt10), k.StartingRate));
  // Takes the whole of these gains, in whatever band they fall, from the figure the band lines
  // allocated. The part above the basic band is charged at the higher rate but still relieved at
  // the basic rate.
  SetRewrittenNonNegative(ws, SA106WS::kPolicyGainsWithTaxTreatedAsPaidGivenReliefAt22,
                          ws.GetNumber(SA106WS::kPolicyGainsWithTaxTreatedAsPaidToAllocate));
  SetRewrittenNonNegative(
      ws, SA106WS::kReliefAt22,
      PennyProduct(ws.GetNumber(SA106WS::kPolicyGainsWithTaxTreatedAsPaidGivenReliefAt22), k.BasicRate));
  SetRewrittenNonNegative(ws, SA106WS::kNotionalTax,
                          f.SA150NotionalTax->GetNumber(SA150NotionalTax::kTotalNotionalTax));
  // Keep this list in step with the one IncomeBeforeRemoval subtracts for the first row.
  SetRewrittenNonNegative(ws, SA106WS::kTotalReductionsOfTax,
                          ws.SumList({SA106WS::kTopSlicingRelief, SA106WS::kReliefOnTheSubscriptionsAt20,
                                      SA106WS::kReliefOnCommunityInvestmentAt5, SA106WS::kReliefAt10,
                                      SA106WS::kReliefAt22, SA106WS::kNotionalTax}));
  // Serves twice: it is compared with the starting tax to find the UK tax on this row, and it
  // becomes the starting tax of the next row.
  SetRewrittenNonNegative(ws, SA106WS::kTaxWithoutTheRowsIncome,
                          ws.GetNumber(SA106WS::kTaxDueOnIncome) - ws.GetNumber(SA106WS::kTotalReductionsOfTax));
}

}  // namespace calc_foreignreliefsheet
}  // namespace

// Rows must be worked in table order, with previous being the finished sheet of the row just
// before, or null for the first. The caller keeps one ageRegained for the whole run, starting at
// 0, and this call adds to it. Since rows share one chain, the order of the rows affects the
// relief of each.
void ComputeTaxWithoutRow(const TCalculation& calc, TSingleGroup& row, const TReliefSheets& sheets, Amount& ageRegained,
                          TSingleGroup* previous) {
  using namespace calc_foreignreliefsheet;
  TSingleGroup& ws = sheets.Work;
  IncomeBeforeRemoval(calc, ws, previous);
  SetCalculatedText(ws, SA106WS::kCountryOfTheRowText, row.GetText(SA106FTCRTable::kCountryText));
  RemoveRow(ws, row);
  // Written before the two steps below because both the deductions after the adjustment and the
  // age addition read it.
  SetRewrittenNonNegative(ws, SA106WS::kAdjustmentOfTheRow, row.GetNumber(kRowAdjustment));
  SetRewrittenNonNegative(ws, SA106WS::kDeductionsAndAllowancesAfterTheAdjustment,
                          ws.GetNumber(SA106WS::kDeductionsAndAllowances) - ws.GetNumber(SA106WS::kAdjustmentOfTheRow));
  AgeAdditionRegained(calc, sheets, ageRegained, previous == nullptr);
  // Sets allowances against non-savings income, lump sums, policy gains, Lloyd's and trust income,
  // savings and dividends in turn. Allowances of 5,000 against 3,000 of non-savings income leave
  // 2,000 for the kinds after it. The regained age addition enters in the first line, so it must
  // be known by now.
  worksheet::RunLines(ws, ws, kAllowanceLines);
  // Both band widths must be on the sheet before the band lines run, as these take them as
  // operands. They do not depend on the row.
  SetRewrittenNonNegative(ws, SA106WS::kStartingRateBand, calc.Constants.StartingRateBand);
  SetRewrittenNonNegative(ws, SA106WS::kBasicRateBandExtended,
                          calc.Forms.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kBasicRateBandExtended));
  worksheet::RunLines(ws, ws, kBandLines);
  TaxOnBands(calc, ws);
  Reductions(calc, sheets);
  // The fall in tax from taking this row out after the rows before it: 6,000 with the income and
  // 5,340 without gives 660.
  SetRewrittenNonNegative(
      ws, SA106WS::kUKTaxOnTheRowsIncome,
      ws.GetNumber(SA106WS::kTaxWithTheRowsIncome) - ws.GetNumber(SA106WS::kTaxWithoutTheRowsIncome));
  SetRewrittenNonNegative(ws, SA106WS::kForeignTaxOfTheRow, row.GetNumber(kRowForeignTax));
  // Relief cannot exceed either tax. With UK tax of 660, foreign tax of 450 gives relief of 450,
  // while foreign tax of 900 gives 660. ComputeForeignTaxCreditRelief adds this field over the
  // working copies for box 6.9.
  SetRewrittenNonNegative(
      ws, SA106WS::kForeignTaxCreditReliefOnThe,
      MinCurrency(ws.GetNumber(SA106WS::kUKTaxOnTheRowsIncome), ws.GetNumber(SA106WS::kForeignTaxOfTheRow)));
}
