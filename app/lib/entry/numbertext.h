// The layout of a number field's text: an optional sign, digits and at most
// one decimal separator, shown with thousands separators and brackets. The
// field edits the bare number and lays it out again after each change; the
// caret follows the characters it stood between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ITextMeasurer;

// A fixedDecimal that cuts no decimals typed.
inline constexpr std::int8_t kFreeDecimals = -1;

// What the layout of one field depends on.
struct TNumberLayout {
  char decimalSeparator = '.';
  char thousandSeparator = ',';
  std::int8_t fixedDecimal = 0;    // decimals of the field; negative: free
  bool autoDecimalActive = false;  // typed digits fill the decimals first
  bool bracketNegative = false;    // "(12)" for -12
  bool bracketAlign = false;       // room for ")" kept after a positive number
  bool insertSeparators = false;   // thousands separators shown
  std::size_t maxLength = 15;
  // Separators are added only while the text is narrower than RoomWidth
  // less the sign's width; without a measurer there is no width limit.
  const ITextMeasurer* measurer = nullptr;
  std::int32_t roomWidth = 0;
};

// The bare number of a laid-out text: a leading "(" read as "-"; ")", "+"
// and thousands separators dropped (and the decimal separator too when
// KeepDecimalPoint is false and auto-decimal typing is active); the caret
// moves left for each character dropped before it. Without KeepDecimalPoint
// a lone "-" becomes "0"; with it, decimals beyond a non-negative
// fixedDecimal are cut off (with 0 the separator too).
std::string StripNumberText(std::string_view text, std::int32_t& caret, bool keepDecimalPoint,
                            const TNumberLayout& layout);

// Lays a bare number out in place: sign taken off; in auto-decimal typing
// (unless PadDecimals) zeros in front up to fixedDecimal + 1 digits and the
// separator put fixedDecimal digits from the right; with StripZeros leading
// zeros dropped (one kept before the separator, and for an all-zero
// number); with PadDecimals decimals padded to fixedDecimal; thousands
// separators while the text fits; "0" for nothing; a "-" put back as "-" or
// brackets. The text never grows beyond maxLength.
void FormatNumberText(std::string& text, std::int32_t& caret, bool stripZeros, bool padDecimals,
                      const TNumberLayout& layout);

// A number pasted into a number field, read as the bare number typing it
// would give: blanks around it, a pound sign before the figure (after any
// sign) and thousands separators between its digits are dropped; a leading
// "+" or "-", or brackets around it, give the sign. Nothing when what is
// left is no number: digits with at most one decimal separator.
std::optional<std::string> PastedNumberText(std::string_view text, const TNumberLayout& layout);

// Whether a field of the layout holds the bare number PastedNumberText gave
// as typing would enter it: its sign and whole part go in digit by digit
// while the text laid out before each digit is shorter than maxLength, and
// it has no more significant digits than the field's number conversion
// reads exactly. Decimals are the field's to keep or drop, as when typed.
bool HoldsAsTyped(std::string_view bare, const TNumberLayout& layout);
