// Options of an adding tape's display, shared by the worksheet control and
// the tape painter.
#pragma once

#include <cstdint>

enum TKBSpreadCalcOption : std::uint8_t {
  scoAllowColumnResize,
  scoAllowTabs,
  scoAutoDecimal,
  scoBracketNegative,
  scoShowPlusMinusButton
};
using TKBSpreadCalcOptions = std::uint8_t;
constexpr TKBSpreadCalcOptions ScOpt(TKBSpreadCalcOption option) {
  return static_cast<TKBSpreadCalcOptions>(1u << option);
}
constexpr bool HasScOpt(TKBSpreadCalcOptions options, TKBSpreadCalcOption option) {
  return (options & ScOpt(option)) != 0;
}
