/*
 * Works out the self-employment page: one or two sets of accounts, their balance sheets, and the
 * taxable profit after losses. For a copy of the page the turnover limits come first, since the
 * accounts compare turnover with them, then the accounts, then the balance sheet that reads their
 * net profit, and later the taxable profit from the combined result. The working values live in
 * the fields of the page, so a step relies on earlier ones having written their boxes. The second
 * set of accounts runs through the first set's code by means of field offsets.
 */
#include "module/calc/selfemployment.h"

#include <cstdint>

#include "module/calc/amountsteps.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/class4exception.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_selfemployment {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kChecklistSelfEmployment = SAChecklist::kSelfEmploymentPagesChoice;  // SAChecklist choice

// SA103 choices.
constexpr std::int32_t kPeriodDetailsGiven = SA103::kBox3_10Choice;  // box 3.10
constexpr std::int32_t kClass4Exception = SA103::kBox3_94Choice;     // box 3.94
constexpr std::int32_t kTwoSets = SA103::kTwoSetsOfAccountsEndInChoice;
constexpr std::int32_t kFirstDetailsGiven = SA103::kYouGaveTheDetailsOfThisChoice;
constexpr std::int32_t kSecondDetailsGiven = SA103::kYouGaveTheDetailsOfTheChoice;

// Where one set of accounts keeps its figures on the page: the second set
// repeats the first set's boxes 3.14 to 3.73 and its balance sheet, 3.99 to
// 3.115, Shift and BalanceShift fields on, with inputs and questions of its
// own.
struct TAccountsSet {
  // Added to a first-set field number to reach the same box in this set; zero for the first set.
  std::int32_t Shift;
  std::int32_t BalanceShift;
  // This field and those below hold full field numbers, to which no shift may be added.
  std::int32_t Turnover;
  std::int32_t Expenses;
  std::int32_t Limit;
  std::int32_t ThreeLineQuestion;  // choice
  std::int32_t BalanceQuestion;    // choice
};
constexpr TAccountsSet kFirstSet{0,
                                 0,
                                 SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover,
                                 SA103::kIncomeAndExpensesAnnualTurnoverBelowYourExpensesForTheThreeLine,
                                 SA103::kIncomeAndExpensesAnnualTurnoverBelowThe15000LimitForThe,
                                 SA103::kYourTurnoverWasBelow15000Choice,
                                 SA103::kOtherFieldsYouGiveASummaryBalanceSheetChoice};
// The second set's copies of boxes 3.14 to 3.73 and of the balance sheet,
// 3.99 to 3.115, lie the same distance after the first set's.
constexpr std::int32_t kSecondSetShift = SA103::kCapitalAllowancesCars - SA103::kBox3_14;
constexpr std::int32_t kSecondSetBalanceShift = SA103::kAssetsPlantMachineryAndMotorVehicles - SA103::kBox3_99;
// Checks at compile time that the last box of both blocks lies at the same distance as the first,
// so a field added inside one block but not the other stops the build.
static_assert(SA103::kBox3_73 + kSecondSetShift == SA103::kNetProfitOrLossAfterTax &&
              SA103::kBox3_115 + kSecondSetBalanceShift == SA103::kCapitalAccountBalanceAtTheEnd);
constexpr TAccountsSet kSecondSet{kSecondSetShift,
                                  kSecondSetBalanceShift,
                                  SA103::kSecondSetOfAccountsYourTurnover,
                                  SA103::kSecondSetOfAccountsYourExpensesForTheThreeLine,
                                  SA103::kSecondSetOfAccountsThe15000LimitForThe,
                                  SA103::kTurnoverBelow15000AYearChoice,
                                  SA103::kOtherFieldsYouGiveASummaryBalanceSheetForTheSecondSetChoice};

// The small-turnover limit for an accounting period.
void SetTurnoverLimit(TCalculation& calc, TSingleGroup& g, std::int32_t start, std::int32_t end, std::int32_t limit) {
  // Dates are amounts, so the difference is a scaled count of days that leaves out the last day;
  // SmallTurnoverLimitFor adds it.
  const Amount days = g.GetNumber(end) - g.GetNumber(start);
  // Equal or reversed dates leave the limit field as it was.
  if (days <= 0) return;
  g.SetNumber(limit, SmallTurnoverLimitFor(calc.Constants, days));
}

// The capital allowances, three-line accounts, income, expenses and net
// result of one set of accounts.
void CalculateAccounts(TSingleGroup& g, const TAccountsSet& set) {
  // Turns a first-set box into the matching box of this set; a box used without it would read or
  // write the first set.
  auto f = [&set](std::int32_t field) { return field + set.Shift; };
  // A step of two picks alternate fields, as two kinds of entry are interleaved. The total in 3.22
  // is later deducted from the result and the one in 3.23 added to it.
  g.SetNumber(f(SA103::kBox3_22), g.SumRangeStep(f(SA103::kBox3_14), f(SA103::kBox3_20), 2));
  g.SetNumber(f(SA103::kBox3_23), g.SumRangeStep(f(SA103::kBox3_15), f(SA103::kBox3_21), 2));
  const bool threeLine = g.GetChoice(set.ThreeLineQuestion) == 1;
  // Turnover of 10,000 with 200 in box 3.23 gives 10,200 here; expenses of 3,000 with 500 in box
  // 3.22 give 3,500 below, and box 3.26 becomes 6,700.
  SetCalculatedNumber(g, f(SA103::kBox3_24), false,
                      threeLine ? g.GetNumber(set.Turnover) + g.GetNumber(f(SA103::kBox3_23)) : 0);
  SetCalculatedNumber(g, f(SA103::kBox3_25), false,
                      threeLine ? g.GetNumber(f(SA103::kBox3_22)) + g.GetNumber(set.Expenses) : 0);
  g.SetNumber(f(SA103::kBox3_26), g.GetNumber(f(SA103::kBox3_24)) - g.GetNumber(f(SA103::kBox3_25)));

  const Amount turnover = g.GetNumber(set.Turnover);
  // The limit itself does not count as exceeded: with the question answered 1, a turnover equal to
  // the limit leaves box 3.29 at zero.
  const bool fullAccounts = g.GetChoice(set.ThreeLineQuestion) == 0 || g.GetNumber(set.Limit) < turnover;
  SetCalculatedNumber(g, f(SA103::kBox3_29), false, fullAccounts ? turnover : 0);

  g.SetNumber(f(SA103::kBox3_49),
              g.GetNumber(f(SA103::kBox3_29)) - g.SumRangeStep(f(SA103::kBox3_46), f(SA103::kBox3_48), 2));
  g.SetNumber(f(SA103::kBox3_64), g.SumRangeStep(f(SA103::kBox3_51), f(SA103::kBox3_63), 2));
  // Needs boxes 3.49 and 3.64 from the two lines above, as the range starts at the calculated box
  // 3.49.
  g.SetNumber(f(SA103::kBox3_65), g.SumRange(f(SA103::kBox3_49), f(SA103::kBox3_50)) - g.GetNumber(f(SA103::kBox3_64)));
  // Two sums are needed because the alternation breaks between boxes 3.32 and 3.33.
  g.SetNumber(f(SA103::kBox3_66), g.SumRangeStep(f(SA103::kBox3_30), f(SA103::kBox3_32), 2) +
                                      g.SumRangeStep(f(SA103::kBox3_33), f(SA103::kBox3_45), 2));

  // In three-line accounts boxes 3.22 and 3.23 are already inside boxes 3.25 and 3.24. With no
  // full accounts they are therefore left out of 3.70 and 3.68, so that they are not counted a
  // second time.
  const bool trading = g.GetNumber(f(SA103::kBox3_29)) != 0 || g.GetNumber(f(SA103::kBox3_65)) != 0;
  g.SetNumber(f(SA103::kBox3_68), trading ? g.GetNumber(f(SA103::kBox3_23)) : 0);
  g.SetNumber(f(SA103::kBox3_69), g.SumRange(f(SA103::kBox3_66), f(SA103::kBox3_68)));
  g.SetNumber(f(SA103::kBox3_70), trading ? g.GetNumber(f(SA103::kBox3_22)) : 0);
  g.SetNumber(f(SA103::kBox3_72), g.SumRange(f(SA103::kBox3_70), f(SA103::kBox3_71)));
  // For example, 8,000 in box 3.65 plus 500 in box 3.69 less 1,200 in box 3.72 gives 7,300.
  g.SetNumber(f(SA103::kBox3_73),
              g.SumList({f(SA103::kBox3_65), f(SA103::kBox3_69)}) - g.GetNumber(f(SA103::kBox3_72)));
}

void CalculateBalanceSheet(TSingleGroup& g, const TAccountsSet& set) {
  auto b = [&set](std::int32_t field) { return field + set.BalanceShift; };
  // The calculated boxes, such as 3.105 and 3.115, are not in the list, so results of an earlier
  // run cannot keep the sheet in use once the entries are cleared.
  const bool used =
      g.GetChoice(set.BalanceQuestion) == 1 ||
      g.CountNonZeroList({b(SA103::kBox3_99), b(SA103::kBox3_100), b(SA103::kBox3_101), b(SA103::kBox3_102),
                          b(SA103::kBox3_103), b(SA103::kBox3_104), b(SA103::kBox3_106), b(SA103::kBox3_107),
                          b(SA103::kBox3_108), b(SA103::kBox3_111), b(SA103::kBox3_113), b(SA103::kBox3_114)}) > 0;
  g.SetNumber(b(SA103::kBox3_105), used ? g.SumRange(b(SA103::kBox3_99), b(SA103::kBox3_104)) : 0);
  g.SetNumber(b(SA103::kBox3_109), used ? g.SumRange(b(SA103::kBox3_106), b(SA103::kBox3_108)) : 0);
  g.SetNumber(b(SA103::kBox3_110), used ? g.GetNumber(b(SA103::kBox3_105)) - g.GetNumber(b(SA103::kBox3_109)) : 0);
  // Box 3.65 belongs to the accounts, so it takes Shift and not BalanceShift, and
  // CalculateAccounts must have run for the same set.
  g.SetNumber(b(SA103::kBox3_112), used ? g.GetNumber(SA103::kBox3_65 + set.Shift) : 0);
  // The range includes box 3.112 just written: 1,000 brought in, 500 profit, nothing more paid in
  // and 300 drawn gives 1,200.
  g.SetNumber(b(SA103::kBox3_115),
              used ? g.SumRange(b(SA103::kBox3_111), b(SA103::kBox3_113)) - g.GetNumber(b(SA103::kBox3_114)) : 0);
}

// Adjusted profit or loss, losses brought forward and the taxable profit
// (boxes 3.80 to 3.92), from the net result in box 3.76.
void CalculateTaxableProfit(TSingleGroup& g) {
  g.SetNumber(SA103::kBox3_80, g.GetNumber(SA103::kBox3_78) - g.GetNumber(SA103::kBox3_79));
  const Amount result = g.GetNumber(SA103::kBox3_76) + g.GetNumber(SA103::kBox3_77);
  const Amount afterLosses = result - g.GetNumber(SA103::kBox3_79);
  Amount profit = 0;
  if (afterLosses > 0) {
    // With a result of 10,000, 2,000 in box 3.79 and 500 in box 3.81, the profit is 8,500.
    profit = result + g.GetNumber(SA103::kBox3_81) + g.GetNumber(SA103::kBox3_82) - g.GetNumber(SA103::kBox3_79);
  } else if (afterLosses < 0) {
    // The loss is kept out of this figure and goes to box 3.84 as a positive amount, while boxes
    // 3.81 and 3.82 still count as profit.
    profit = NonNegativeCurrency(g.SumRange(SA103::kBox3_81, SA103::kBox3_82));
  }
  g.SetNumber(SA103::kBox3_83, profit);
  g.SetNumber(SA103::kBox3_84, afterLosses >= 0 ? 0 : -afterLosses);
  // Losses brought forward are used no further than the profit: 4,000 in box 3.88 against a profit
  // of 2,500 uses 2,500 and leaves box 3.90 at zero.
  g.SetNumber(SA103::kBox3_89, MinCurrency(g.GetNumber(SA103::kBox3_88), g.GetNumber(SA103::kBox3_83)));
  g.SetNumber(SA103::kBox3_90, g.GetNumber(SA103::kBox3_83) - g.GetNumber(SA103::kBox3_89));
  g.SetNumber(SA103::kBox3_92, g.SumRange(SA103::kBox3_90, SA103::kBox3_91));
}

void CalculatePage(TCalculation& calc, TSingleGroup& g) {
  const bool twoSets = g.GetChoice(kTwoSets) == 1;
  SetTurnoverLimit(calc, g, SA103::kBox3_4, SA103::kBox3_5, kFirstSet.Limit);
  if (twoSets)
    SetTurnoverLimit(calc, g, SA103::kStartOfTheSecondAccountingPeriod, SA103::kEndOfTheSecondAccountingPeriod,
                     kSecondSet.Limit);
  // With two sets of accounts both questions must be answered 1, not just the first.
  const bool detailsGiven = twoSets ? g.GetChoice(kFirstDetailsGiven) == 1 && g.GetChoice(kSecondDetailsGiven) == 1
                                    : g.GetChoice(kFirstDetailsGiven) == 1;
  SetCalculatedChoice(g, kPeriodDetailsGiven, detailsGiven ? 1 : 0);

  CalculateAccounts(g, kFirstSet);
  CalculateBalanceSheet(g, kFirstSet);
  // A single set gives either the three-line result or the full one; a three-line result of
  // exactly zero falls through to box 3.73.
  Amount netResult = g.GetNumber(SA103::kBox3_26) != 0 ? g.GetNumber(SA103::kBox3_26) : g.GetNumber(SA103::kBox3_73);
  if (twoSets) {
    CalculateAccounts(g, kSecondSet);
    CalculateBalanceSheet(g, kSecondSet);
    // Box 3.76 is the sum of both sets' net results; the taxable profit
    // below is worked from that total.
    netResult = g.GetNumber(SA103::kBox3_26) + g.GetNumber(SA103::kBox3_73) + g.GetNumber(SA103::kNetProfitOrLoss) +
                g.GetNumber(SA103::kNetProfitOrLossAfterTax);
  }
  SetCalculatedNumber(g, SA103::kBox3_76, false, netResult);
  CalculateTaxableProfit(g);
  SetClass4Exception(calc, g, kClass4Exception);
  SetCalculatedNumber(g, SA103::kAdjustmentForClass4Purposes, false,
                      g.SumRange(SA103::kAdjustmentForClass4PurposesFirst, SA103::kAdjustmentForClass4PurposesThird));
}

}  // namespace calc_selfemployment
}  // namespace

Amount SmallTurnoverLimitFor(const T2003TaxConstants& constants, Amount days) {
  // DivideCurrency takes the divisor first, and kAmountScale is one day, which makes the period
  // inclusive. With 365 days in the year and a limit of 15,000, a difference of 72 means 73 days,
  // a share of 0.2 and a limit of 3,000.
  const Amount share = DivideCurrency(WholeAmount(constants.DaysInYear), days + kAmountScale);
  return RoundUpToPound(MultiplyCurrency(share, constants.SmallTurnoverLimit));
}

void CalculateSelfEmployment(TCalculation& calc) {
  using namespace calc_selfemployment;
  // Results are kept on the page copy, so copies do not affect one another's accounts or losses.
  ForEachPageCopy(calc, *calc.Forms.SA103, CalculatePage);
  SetChecklistFormInUse(calc, kChecklistSelfEmployment, SA103::kForm);
}
