/*
 * Grosses up net figures and rounds amounts; the two gross-ups differ only in whether the penny
 * rounding precedes the division.
 */
#include "module/calc/calcarithmetic.h"

namespace {
namespace calc_calcarithmetic {

// 100 less the basic rate of 22%: the net part of a gross figure.
constexpr std::int32_t kBasicRateNetPercent = 78;
constexpr std::int32_t kPercent = 100;

}  // namespace calc_calcarithmetic
}  // namespace

Amount GrossUpAtBasicRate(Amount net) {
  using namespace calc_calcarithmetic;
  // DivideCurrency takes the divisor first. 10.00 becomes 1000.00 and then 12.8205, where the
  // ToPenny form ends at 12.82.
  return DivideCurrency(WholeAmount(kBasicRateNetPercent), RoundToPenny(MultiplyCurrency(net, WholeAmount(kPercent))));
}

Amount GrossUpAtBasicRateToPenny(Amount net) {
  using namespace calc_calcarithmetic;
  return RoundToPenny(DivideCurrency(WholeAmount(kBasicRateNetPercent), MultiplyCurrency(net, WholeAmount(kPercent))));
}

Amount TruncateToPounds(Amount value) { return value - value % kAmountScale; }

Amount RoundToPoundsHalfEven(Amount value) {
  Amount pounds = value / kAmountScale;
  const Amount rest = value % kAmountScale;  // the sign of Value
  const Amount twice = 2 * (rest < 0 ? -rest : rest);
  // -3.50 splits into -3 and -0.50: a tie on an odd pound, so it moves to -4.
  const bool up = twice > kAmountScale || (twice == kAmountScale && pounds % 2 != 0);
  if (up) pounds += rest < 0 ? -1 : 1;
  return pounds * kAmountScale;
}

Amount PennyProduct(Amount a, Amount b) { return RoundToPenny(MultiplyCurrency(a, b)); }
