// The value record of the expression language: what an expression, a
// variable or a field reference evaluates to. The layout is the one shared
// with the main program through the client evaluator's interface.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/valuekind.h"

// Kinds of a value: those of a field (framework/valuekind.h), then these.
inline constexpr std::uint8_t kArgUntyped = 4;  // variables only: accepts any kind
inline constexpr std::uint8_t kArgError = 5;    // Flags the error code, Position where

// Flags bits of a number.
inline constexpr std::uint8_t kArgThousands = 1;        // show thousands separators
inline constexpr std::uint8_t kArgDefaultDecimals = 2;  // show the default decimals

struct TArgument {
  std::string Text;    // the value of a text
  std::string Format;  // a choice's value list (packed list); else empty
  std::uint8_t Kind = kArgNumber;
  // Decimals to show; a negative value means up to that many optional ones.
  std::int8_t Decimals = 0;
  std::uint8_t Flags = 0;
  std::uint8_t Unused = 0;
  std::int32_t Position = 0;  // for an error value, its 1-based text position
  std::int64_t Value = 0;     // amount, day count or code, each × 10,000

  bool operator==(const TArgument&) const = default;
};

inline TArgument NumberArgument(Amount value, std::int8_t decimals = 0, std::uint8_t flags = 0) {
  TArgument result;
  result.Value = value;
  result.Decimals = decimals;
  result.Flags = flags;
  return result;
}

inline TArgument TextArgument(std::string text) {
  TArgument result;
  result.Kind = kArgText;
  result.Text = std::move(text);
  return result;
}

// A truth value: the amount 1 or 0.
inline TArgument TruthArgument(bool truth) { return NumberArgument(truth ? kAmountScale : 0); }
