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

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

namespace {

using worksheet::Line;
using worksheet::Op;

// Foreign tax credit row (SA106FTCRTable).
constexpr std::int32_t kRowForeignTax = SA106FTCRTable::kForeignTax;
constexpr std::int32_t kRowChargeable = SA106FTCRTable::kAmountChargeable;
constexpr std::int32_t kRowAdjustment = SA106FTCRTable::kAdjustmentOrRelief;
constexpr std::int32_t kRowIncomeKind = SA106FTCRTable::kKindOfIncome;
// Kinds of income of a row.
constexpr std::int64_t kKindOther = 1;
constexpr std::int64_t kKindSavings = 5;
constexpr std::int64_t kKindDividends = 6;

constexpr std::int32_t kGender = SAInfo::kGenderChoice;  // SAInfo choice

// The income by kind before the row is taken out (fields 1 to 7, the total
// last), the allowances (22) and the tax before the relief (111).
void IncomeBeforeRemoval(const TCalculation& calc, TSingleGroup& ws, TSingleGroup* previous) {
  const TRet2003Forms& f = calc.Forms;
  if (previous != nullptr) {
    for (std::int32_t j = 0; j <= 6; ++j) {
      SetRewrittenNonNegative(ws, SA106WS::kIncomeBeforeTheRowNonSavings + j,
                              previous->GetNumber(SA106WS::kIncomeLeftAfterTheRowNon + j));
    }
    SetRewrittenNonNegative(ws, SA106WS::kDeductionsAndAllowances,
                            previous->GetNumber(SA106WS::kDeductionsAndAllowancesToSetAgainst));
    SetRewrittenNonNegative(ws, SA106WS::kTaxWithTheRowsIncome, previous->GetNumber(SA106WS::kTaxWithoutTheRowsIncome));
    return;
  }
  TSingleGroup& income = *f.SA150Income;
  constexpr std::array<std::int32_t, 7> kIncomeFields = {26, 27, 31, 30, 28, 29, 32};
  for (std::size_t j = 0; j < kIncomeFields.size(); ++j) {
    SetRewrittenNonNegative(ws, static_cast<std::int32_t>(1 + j), income.GetNumber(kIncomeFields[j]));
  }
  SetRewrittenNonNegative(
      ws, 22, f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductionsAndAllowances));
  // The reliefs the working sheet gives again (lines 94 to 108).
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  SetRewrittenNonNegative(
      ws, 111,
      ra.GetNumber(SA150ReliefAdjustments::kTaxDueOnIncome) -
          ra.SumList({SA150ReliefAdjustments::kTopSlicingRelief, SA150ReliefAdjustments::kReliefOnTheSubscriptionsAt20,
                      SA150ReliefAdjustments::kReliefOnCommunityInvestmentAt5, SA150ReliefAdjustments::kReliefAt10,
                      SA150ReliefAdjustments::kReliefAt22, SA150ReliefAdjustments::kNotionalTax}));
}

// The row's amount chargeable in the line of its kind (8 to 13), the
// others 0; a kind the gathering never makes takes nothing out.
void RemoveRow(TSingleGroup& ws, TSingleGroup& row) {
  const std::int64_t kind = row.GetNumber(kRowIncomeKind) / kAmountScale;  // its whole part
  std::int32_t line = -1;
  if (kind == kKindOther) line = 8;
  else if (kind == kKindSavings) line = 12;
  else if (kind == kKindDividends) line = 13;
  for (std::int32_t field = 8; field <= 13; ++field) {
    SetRewrittenNonNegative(ws, field, field == line ? row.GetNumber(kRowChargeable) : 0);
  }
  SetRewrittenNonNegative(ws, SA106WS::kRowsIncomeTakenOutTotal,
                          ws.SumRange(SA106WS::kRowsIncomeTakenOutNonSavings, SA106WS::kRowsIncomeTakenOutDividends));
  for (std::int32_t j = 0; j <= 6; ++j) {
    SetRewrittenNonNegative(ws, SA106WS::kIncomeLeftAfterTheRowNon + j,
                            ws.GetNumber(SA106WS::kIncomeBeforeTheRowNonSavings + j) -
                                ws.GetNumber(SA106WS::kRowsIncomeTakenOutNonSavings + j));
  }
}

// Allowances set against each kind of income in turn (lines 26 to 38),
// then the bands (39 to 75) as the SA150 worksheet lays them.
constexpr std::array<Line, 13> kAllowanceLines = {{
    {26, Op::kSum, 24, 25},   {27, Op::kLess, 15, 26}, {28, Op::kLess, 26, 15}, {29, Op::kLess, 16, 28},
    {30, Op::kLess, 28, 16},  {31, Op::kLess, 17, 30}, {32, Op::kLess, 30, 17}, {33, Op::kLess, 18, 32},
    {34, Op::kLess, 32, 18},  {35, Op::kLess, 19, 34}, {36, Op::kLess, 34, 19}, {37, Op::kLess, 20, 36},
    {38, Op::kLess, 21, 26},
}};

constexpr std::array<Line, 35> kBandLines = {{
    // Non-savings income.
    {41, Op::kBefore, 27},   {42, Op::kBefore, 33},   {43, Op::kSum, 41, 42},  {44, Op::kMin, 43, 39},
    {45, Op::kLess, 43, 44}, {46, Op::kMin, 45, 40},  {47, Op::kLess, 45, 46}, {48, Op::kLess, 39, 44},
    {49, Op::kLess, 40, 46},
    // Savings.
    {50, Op::kBefore, 35},   {51, Op::kMin, 50, 48},  {52, Op::kLess, 50, 51}, {53, Op::kMin, 52, 49},
    {54, Op::kLess, 52, 53}, {55, Op::kLess, 48, 51}, {56, Op::kLess, 49, 53},
    // Dividends.
    {57, Op::kBefore, 37},   {58, Op::kMin, 55, 57},  {59, Op::kLess, 57, 58}, {60, Op::kMin, 56, 59},
    {61, Op::kLess, 59, 60}, {62, Op::kLess, 55, 58}, {63, Op::kLess, 56, 60},
    // The income of line 16.
    {64, Op::kBefore, 29},   {65, Op::kMin, 62, 64},  {66, Op::kLess, 64, 65}, {67, Op::kMin, 63, 66},
    {68, Op::kLess, 66, 67}, {69, Op::kLess, 62, 65}, {70, Op::kLess, 63, 67},
    // The income of line 17.
    {71, Op::kBefore, 31},   {72, Op::kMin, 69, 71},  {73, Op::kLess, 71, 72}, {74, Op::kMin, 70, 73},
    {75, Op::kLess, 73, 74},
}};

// The income of each band (a sum of lines) and its tax at the band's rate
// in the field after it.
struct TSheetBand {
  std::int32_t Income;
  std::vector<std::int32_t> Lines;
  TBandRate Rate;
};

const TSheetBand kSheetBands[] = {
    {SA106WS::kIncomeAtTheStartingRate,
     {SA106WS::kNonSavingsIncomeInTheStarting, SA106WS::kLumpSumsAndPolicyGainsIn_65},
     {&T2003TaxConstants::StartingRate}},
    {SA106WS::kIncomeAtTheBasicRate,
     {SA106WS::kNonSavingsIncomeInTheBasic, SA106WS::kLumpSumsAndPolicyGainsIn_67,
      SA106WS::kThosePolicyGainsInTheStarting, SA106WS::kThosePolicyGainsInTheBasic},
     {&T2003TaxConstants::BasicRate}},
    {SA106WS::kIncomeAtTheHigherRate,
     {SA106WS::kNonSavingsIncomeAboveTheBasic, SA106WS::kLumpSumsAndPolicyGainsAbove_68,
      SA106WS::kThosePolicyGainsAboveTheBasic},
     {&T2003TaxConstants::HigherRate}},
    {SA106WS::kSavingsAtTheStartingRate,
     {SA106WS::kSavingsIncomeInTheStartingRate},
     {&T2003TaxConstants::StartingRate}},
    {SA106WS::kSavingsAtTheLowerRate, {SA106WS::kSavingsIncomeInTheBasicRate}, {&T2003TaxConstants::LowerRate}},
    {SA106WS::kSavingsAtTheHigherRate, {SA106WS::kSavingsIncomeAboveTheBasicRate}, {&T2003TaxConstants::HigherRate}},
    {SA106WS::kDividendsAtTheOrdinaryRate,
     {SA106WS::kDividendsInTheStartingRateBand, SA106WS::kDividendsInTheBasicRateBand},
     kDividendOrdinaryBand},
    {SA106WS::kDividendsAtTheUpperRate,
     {SA106WS::kDividendsAboveTheBasicRateBand},
     {&T2003TaxConstants::DividendUpperRate}},
};

// The age addition on the income left (ARA) and what it gives back beyond
// the addition the return was given and the rows before regained (25).
void AgeAdditionRegained(const TCalculation& calc, const TReliefSheets& s, Amount& regained, bool first) {
  TSingleGroup& da = *calc.Forms.SA150DeductionsAllowances;
  FillAgeAllowance(calc, s.Age, s.Work.GetNumber(SA106WS::kIncomeLeftAfterTheRowTotal),
                   da.GetNumber(SA150DeductionsAllowances::kTotalDeductions) -
                       da.GetNumber(SA150DeductionsAllowances::kTradeUnionOrFriendlySocietyDeath) -
                       s.Work.GetNumber(SA106WS::kAdjustmentOfTheRow));
  SetRewrittenNumber(s.Age, 11, AgeAdditionGiven(calc, s.Age));
  const Amount beyondReturn = s.Age.GetNumber(ARA::kAgeRelatedAdditionGiven) -
                              da.GetNumber(SA150DeductionsAllowances::kAgeRelatedAdditionToThePersonal);
  SetRewrittenNonNegative(s.Work, 25, first ? beyondReturn : beyondReturn - regained);
  regained += s.Work.GetNumber(SA106WS::kAgeRelatedAdditionRegained);
}

void TaxOnBands(const TCalculation& calc, TSingleGroup& ws) {
  for (const TSheetBand& band : kSheetBands) {
    SetRewrittenNonNegative(ws, band.Income, ws.SumList(band.Lines));
    SetRewrittenNonNegative(ws, band.Income + 1, PennyProduct(ws.GetNumber(band.Income), band.Rate.Of(calc.Constants)));
  }
  SetRewrittenNonNegative(ws, SA106WS::kTaxOnIncome,
                          ws.SumRangeStep(SA106WS::kTaxAtTheStartingRate, SA106WS::kTaxOnDividendsAtTheUpper, 2));
  SetRewrittenNonNegative(ws, SA106WS::kTaxDueOnIncome, ws.GetNumber(SA106WS::kTaxOnIncome));
}

// The reductions of tax the return gives, with the married couple's
// allowance and the children's tax credit worked on the sheet's own
// income (94 to 110).
void Reductions(const TCalculation& calc, const TReliefSheets& s) {
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& ws = s.Work;
  SetRewrittenNonNegative(ws, SA106WS::kTopSlicingRelief,
                          f.SA150TopSlicing->GetNumber(SA150TopSlicing::kTopSlicingRelief));
  SetRewrittenNonNegative(ws, SA106WS::kVentureCapitalTrustAndEnterpriseInvestment,
                          sa100.SumRange(SA100::kBox15_3, SA100::kBox15_4));
  SetRewrittenNonNegative(
      ws, SA106WS::kReliefOnTheSubscriptionsAt20,
      PennyProduct(ws.GetNumber(SA106WS::kVentureCapitalTrustAndEnterpriseInvestment), k.LowerRate));
  SetRewrittenNonNegative(ws, SA106WS::kCommunityInvestment, sa100.GetNumber(SA100::kBox15_7));
  SetRewrittenNonNegative(
      ws, 98,
      PennyProduct(f.SA150ReliefAdjustments->GetNumber(SA150ReliefAdjustments::kCommunityInvestment),
                   k.CommunityInvestmentRate));

  FillMarriedAllowance(calc, s.Married, s.Age);
  SetRewrittenNumber(s.Married, 17, MarriedAllowanceGiven(f.SAInfo->GetChoice(kGender), s.Married));
  SetRewrittenNonNegative(ws, SA106WS::kMarriedCouplesAllowance,
                          s.Married.GetNumber(MCA::kMarriedCouplesAllowanceGiven));
  SetRewrittenNonNegative(ws, SA106WS::kSurplusMarriedCouplesAllowance, sa100.GetNumber(SA100::kBox16_32));
  SetRewrittenNonNegative(ws, SA106WS::kMaintenanceOrAlimonyPayments, sa100.GetNumber(SA100::kBox15_2));
  FillChildrensTaxCredit(calc, s.Children,
                         ws.SumList({SA106WS::kIncomeAtTheHigherRate, SA106WS::kSavingsAtTheHigherRate,
                                     SA106WS::kDividendsAtTheUpperRate}));
  SetRewrittenNumber(s.Children, 7, ChildrensCreditGiven(s.Children, sa100));
  SetRewrittenNonNegative(ws, SA106WS::kChildrensTaxCredit, s.Children.GetNumber(CTC::kChildrensTaxCreditGiven));
  SetRewrittenNonNegative(ws, SA106WS::kSurplusChildrensTaxCredit, sa100.GetNumber(SA100::kBox16_33));
  SetRewrittenNonNegative(ws, SA106WS::kReliefsGivenAt10,
                          ws.SumRange(SA106WS::kMarriedCouplesAllowance, SA106WS::kSurplusChildrensTaxCredit));
  SetRewrittenNonNegative(ws, SA106WS::kReliefAt10,
                          PennyProduct(ws.GetNumber(SA106WS::kReliefsGivenAt10), k.StartingRate));
  SetRewrittenNonNegative(ws, SA106WS::kPolicyGainsWithTaxTreatedAs_106,
                          ws.GetNumber(SA106WS::kPolicyGainsWithTaxTreatedAs_71));
  SetRewrittenNonNegative(ws, SA106WS::kReliefAt22,
                          PennyProduct(ws.GetNumber(SA106WS::kPolicyGainsWithTaxTreatedAs_106), k.BasicRate));
  SetRewrittenNonNegative(ws, SA106WS::kNotionalTax,
                          f.SA150NotionalTax->GetNumber(SA150NotionalTax::kTotalNotionalTax));
  SetRewrittenNonNegative(ws, SA106WS::kTotalReductionsOfTax,
                          ws.SumList({SA106WS::kTopSlicingRelief, SA106WS::kReliefOnTheSubscriptionsAt20,
                                      SA106WS::kReliefOnCommunityInvestmentAt5, SA106WS::kReliefAt10,
                                      SA106WS::kReliefAt22, SA106WS::kNotionalTax}));
  SetRewrittenNonNegative(ws, SA106WS::kTaxWithoutTheRowsIncome,
                          ws.GetNumber(SA106WS::kTaxDueOnIncome) - ws.GetNumber(SA106WS::kTotalReductionsOfTax));
}

}  // namespace

void ComputeTaxWithoutRow(const TCalculation& calc, TSingleGroup& row, const TReliefSheets& sheets,
                          Amount& ageRegained, TSingleGroup* previous) {
  TSingleGroup& ws = sheets.Work;
  IncomeBeforeRemoval(calc, ws, previous);
  SetCalculatedText(ws, SA106WS::kCountryOfTheRowText, row.GetText(SA106FTCRTable::kCountryText));
  RemoveRow(ws, row);
  SetRewrittenNonNegative(ws, SA106WS::kAdjustmentOfTheRow, row.GetNumber(kRowAdjustment));
  SetRewrittenNonNegative(ws, SA106WS::kDeductionsAndAllowancesAfterTheAdjustment,
                          ws.GetNumber(SA106WS::kDeductionsAndAllowances) - ws.GetNumber(SA106WS::kAdjustmentOfTheRow));
  AgeAdditionRegained(calc, sheets, ageRegained, previous == nullptr);
  worksheet::RunLines(ws, ws, kAllowanceLines);
  SetRewrittenNonNegative(ws, SA106WS::kStartingRateBand, calc.Constants.StartingRateBand);
  SetRewrittenNonNegative(ws, SA106WS::kBasicRateBandExtended,
                          calc.Forms.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kBasicRateBandExtended));
  worksheet::RunLines(ws, ws, kBandLines);
  TaxOnBands(calc, ws);
  Reductions(calc, sheets);
  SetRewrittenNonNegative(
      ws, SA106WS::kUKTaxOnTheRowsIncome,
      ws.GetNumber(SA106WS::kTaxWithTheRowsIncome) - ws.GetNumber(SA106WS::kTaxWithoutTheRowsIncome));
  SetRewrittenNonNegative(ws, SA106WS::kForeignTaxOfTheRow, row.GetNumber(kRowForeignTax));
  SetRewrittenNonNegative(
      ws, SA106WS::kForeignTaxCreditReliefOnThe,
      MinCurrency(ws.GetNumber(SA106WS::kUKTaxOnTheRowsIncome), ws.GetNumber(SA106WS::kForeignTaxOfTheRow)));
}
