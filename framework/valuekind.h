// The kinds of value a field or an expression evaluates to. The evaluator's
// values carry them, and the field dictionary records each field's kind.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kArgNumber = 0;  // an amount
inline constexpr std::uint8_t kArgDate = 1;    // a day count × 10,000
inline constexpr std::uint8_t kArgText = 2;
inline constexpr std::uint8_t kArgChoice = 3;  // a code × 10,000 with its value list
