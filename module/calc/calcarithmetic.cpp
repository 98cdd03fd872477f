#include "module/calc/calcarithmetic.h"

namespace {

// 100 less the basic rate of 22%: the net part of a gross figure.
constexpr std::int32_t kBasicRateNetPercent = 78;
constexpr std::int32_t kPercent = 100;

}  // namespace

Amount GrossUpAtBasicRate(Amount net) {
  return DivideCurrency(WholeAmount(kBasicRateNetPercent), RoundToPenny(MultiplyCurrency(net, WholeAmount(kPercent))));
}

Amount GrossUpAtBasicRateToPenny(Amount net) {
  return RoundToPenny(DivideCurrency(WholeAmount(kBasicRateNetPercent), MultiplyCurrency(net, WholeAmount(kPercent))));
}

Amount TruncateToPounds(Amount value) { return value - value % kAmountScale; }

Amount PennyProduct(Amount a, Amount b) { return RoundToPenny(MultiplyCurrency(a, b)); }
