// The values of the calculator's input and output lines: amounts (up to
// four decimals, thousands commas allowed), dates written dd/mm/yyyy,
// quoted texts ("" inside quotes stands for one quote) and whole numbers
// for choices; a "!" after the value marks a user's figure over a
// calculated box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/amount.h"

namespace retcalc {

enum class ValueKind { Amount, Date, Text };

struct InputValue {
  ValueKind Kind = ValueKind::Amount;
  Amount Number = 0;  // an amount, or a date's day count times the amount scale
  std::string Text;
  bool Override = false;
};

// One "reference = value" line split at its first "=" outside quotes:
// the reference's text (trimmed) and its value. Raises std::runtime_error
// with the reason for a line that is neither.
struct InputLine {
  std::string Reference;
  InputValue Value;
};
InputLine ParseInputLine(std::string_view line);

// Whether a line carries nothing (blank, or a comment starting with "#").
bool IsBlankLine(std::string_view line);

// Output forms: an amount with two decimals (four when it has more), a day
// count as dd/mm/yyyy, a text in quotes. The Append forms add the same text
// to Output, for a caller that builds a line piece by piece.
std::string FormatAmount(Amount value);
std::string FormatDate(Amount dayCount);
std::string QuoteText(std::string_view text);
void AppendAmount(std::string& output, Amount value);
void AppendDate(std::string& output, Amount dayCount);
void AppendQuoted(std::string& output, std::string_view text);
// A whole number in decimal digits.
void AppendWhole(std::string& output, std::int64_t value);

// The Write forms put the same text at Out, which has room for
// kMostAmountChars (kMostDateChars), and answer the end of what they wrote:
// for a caller that makes its lines in a buffer of its own.
inline constexpr std::size_t kMostAmountChars = 32;
inline constexpr std::size_t kMostDateChars = 32;
char* WriteAmount(char* out, Amount value);
char* WriteDate(char* out, Amount dayCount);

}  // namespace retcalc
