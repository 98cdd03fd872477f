/*
 * Converts a number field's text between its bare form, such as "-1234.5", and the form shown,
 * such as "(1,234.50)", and judges pasted numbers. StripNumberText goes from shown to bare and
 * FormatNumberText from bare to shown; both carry a caret through the edit, so it stays between
 * the same characters. PastedNumberText reduces foreign text to a bare number, and HoldsAsTyped
 * then replays its whole part through FormatNumberText to see whether typing could have entered
 * it. Nothing is kept between calls: text, caret and layout all come in as arguments.
 */
#include "app/lib/entry/numbertext.h"

#include <algorithm>
#include <limits>

#include "app/lib/entry/boundedtext.h"
#include "app/lib/entry/measurer.h"
#include "base/asciichar.h"
#include "platform/trim.h"

namespace {

std::int32_t At(std::size_t pos) { return static_cast<std::int32_t>(pos); }

// Removes the character at Pos, moving the caret when it stood after it.
void DropAt(std::string& text, std::size_t pos, std::int32_t& caret) {
  StrDeleteCharAt(text, pos);
  // The caret is a gap between characters, so only a character at a lower index than the caret
  // stood before it.
  if (At(pos) < caret) --caret;
}

// Inserts Ch at Pos (there is room), moving the caret when it stood after it.
void InsertAt(std::string& text, std::size_t pos, char ch, std::int32_t& caret) {
  text.insert(pos, 1, ch);
  // A caret exactly at pos stays in front of the new character: "1|234" becomes "1|,234".
  if (At(pos) < caret) ++caret;
}

std::size_t SeparatorOrEnd(const std::string& text, char decimalSeparator) {
  const std::size_t sep = text.find(decimalSeparator);
  return sep == std::string::npos ? text.size() : sep;
}

// The text being laid out has its sign off, so the room for it is set aside here; a positive
// number gives up the width of ")" under bracketAlign, to line up with bracketed ones.
std::int32_t SignWidth(bool negative, const TNumberLayout& layout) {
  if (negative) return layout.measurer->TextWidth(layout.bracketNegative ? "()" : "-");
  return layout.bracketAlign ? layout.measurer->TextWidth(")") : 0;
}

bool FitsOneMore(const std::string& text, bool negative, const TNumberLayout& layout) {
  if (text.size() >= layout.maxLength) return false;
  if (!layout.measurer) return true;
  return layout.measurer->TextWidth(text) < layout.roomWidth - SignWidth(negative, layout);
}

// With fixedDecimal 2, "5" is padded to "005" and becomes "0.05", while "1234" becomes "12.34". A
// text that already has a separator is left alone, and so is one with no room for it under
// maxLength.
void PutAutoDecimal(std::string& text, std::int32_t& caret, const TNumberLayout& layout) {
  if (text.find(layout.decimalSeparator) != std::string::npos) return;
  const std::size_t digits = static_cast<std::size_t>(layout.fixedDecimal) + 1;
  while (text.size() < digits && text.size() < layout.maxLength) InsertAt(text, 0, '0', caret);
  if (text.size() < digits || text.size() >= layout.maxLength) return;
  InsertAt(text, text.size() - static_cast<std::size_t>(layout.fixedDecimal), layout.decimalSeparator, caret);
}

// Turns "007" into "7" and "00.5" into "0.5"; the size test keeps the last zero of "000".
void StripLeadingZeros(std::string& text, std::int32_t& caret, char decimalSeparator) {
  while (text.size() > 1 && text[0] == '0' && text[1] != decimalSeparator) DropAt(text, 0, caret);
}

// Called only with a positive fixedDecimal, which the cast below relies on. With 2, "12" becomes
// "12.00" and "3.5" becomes "3.50". Everything is added at the end, so the caret needs no
// correction.
void PadDecimals(std::string& text, const TNumberLayout& layout) {
  std::size_t sep = text.find(layout.decimalSeparator);
  if (sep == std::string::npos) {
    if (!StrInsertCharAt(text, layout.decimalSeparator, text.size(), layout.maxLength)) return;
    sep = text.size() - 1;
  }
  const std::size_t decimals = text.size() - sep - 1;
  const std::size_t wanted = static_cast<std::size_t>(layout.fixedDecimal);
  if (decimals < wanted) StrInsertChars(text, '0', text.size(), wanted - decimals, layout.maxLength);
}

// Works leftwards from the decimal separator, so an insertion never shifts the places still to
// come: "1234567" becomes "1234,567", then "1,234,567". When room runs out, the groups further
// left stay unseparated.
void InsertThousands(std::string& text, std::int32_t& caret, bool negative, const TNumberLayout& layout) {
  std::size_t pos = SeparatorOrEnd(text, layout.decimalSeparator);
  while (pos > 3) {
    pos -= 3;
    if (!IsAsciiDigit(text[pos - 1]) || !IsAsciiDigit(text[pos])) break;
    if (!FitsOneMore(text, negative, layout)) break;
    InsertAt(text, pos, layout.thousandSeparator, caret);
  }
}

// Digits are cut from the end first, so that the sign fits within maxLength: with 5 and brackets,
// "12345" becomes "(123)".
void PutSignBack(std::string& text, std::int32_t& caret, const TNumberLayout& layout) {
  const std::size_t max = layout.maxLength;
  if (layout.bracketNegative) {
    text.resize(std::min(text.size(), max >= 2 ? max - 2 : 0));
    text = "(" + text + ")";
  } else {
    text.resize(std::min(text.size(), max >= 1 ? max - 1 : 0));
    text.insert(0, 1, '-');
  }
  // A field too short for a sign keeps what fits.
  if (text.size() > max) text.resize(max);
  ++caret;
}

}  // namespace

std::string StripNumberText(std::string_view text, std::int32_t& caret, bool keepDecimalPoint,
                            const TNumberLayout& layout) {
  std::string bare(text);
  // Swapped in place, so neither the length nor the caret changes.
  if (!bare.empty() && bare[0] == '(') bare[0] = '-';
  const bool dropDecimal = !keepDecimalPoint && layout.autoDecimalActive;
  // Runs backwards because each drop shifts only characters already visited. "(1,2|34)" loses ")"
  // and "," and ends as "-12|34".
  for (std::size_t i = bare.size(); i-- > 0;) {
    const char c = bare[i];
    if (c == ')' || c == '+' || c == layout.thousandSeparator || (dropDecimal && c == layout.decimalSeparator)) {
      DropAt(bare, i, caret);
    }
  }
  if (!keepDecimalPoint && bare == "-") bare = "0";
  if (keepDecimalPoint && layout.fixedDecimal >= 0) {
    const std::size_t sep = bare.find(layout.decimalSeparator);
    if (sep != std::string::npos) {
      // With fixedDecimal 2, "1.239" has its separator at 1 and keeps 1 + 1 + 2 = 4 characters,
      // "1.23".
      const std::size_t keep = layout.fixedDecimal == 0 ? sep : sep + 1 + static_cast<std::size_t>(layout.fixedDecimal);
      if (keep < bare.size()) bare.resize(keep);
    }
  }
  caret = std::clamp(caret, 0, At(bare.size()));
  return bare;
}

void FormatNumberText(std::string& text, std::int32_t& caret, bool stripZeros, bool padDecimals,
                      const TNumberLayout& layout) {
  // The sign comes off before anything else because the steps below count digits from the front of
  // the text; it goes back on last.
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    DropAt(text, 0, caret);
  }
  // Must come before the zeros are stripped: typing 6 after "0.05" arrives as "0056", becomes
  // "00.56" here and "0.56" in the next step.
  if (layout.fixedDecimal > 0 && layout.autoDecimalActive && !padDecimals) PutAutoDecimal(text, caret, layout);
  if (stripZeros) StripLeadingZeros(text, caret, layout.decimalSeparator);
  if (layout.fixedDecimal > 0 && padDecimals) PadDecimals(text, layout);
  // Comes after stripping and padding, since groups are counted from the final separator and the
  // room left depends on the final digits.
  if (layout.insertSeparators) InsertThousands(text, caret, negative, layout);
  if (text.empty()) text = "0";
  if (negative) PutSignBack(text, caret, layout);
  if (text.size() > layout.maxLength) text.resize(layout.maxLength);
  caret = std::clamp(caret, 0, At(text.size()));
}

namespace {

constexpr char kPoundSign = '\xA3';  // in Windows-1252

std::string_view TrimBlanks(std::string_view text) { return platform::Trim(text, " "); }

}  // namespace

// For example, "(£1,234.50)" loses its brackets, pound sign and comma in turn and returns
// "-1234.50".
std::optional<std::string> PastedNumberText(std::string_view text, const TNumberLayout& layout) {
  text = TrimBlanks(text);
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = TrimBlanks(text.substr(1, text.size() - 2));
  } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text = TrimBlanks(text.substr(1));
  }
  if (!text.empty() && text.front() == kPoundSign) text = TrimBlanks(text.substr(1));
  std::string digits;
  bool decimal = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A thousands separator must have a digit on both sides, so "1,,2" and "12," are refused; the
    // size of the groups is not checked.
    const bool betweenDigits = i > 0 && i + 1 < text.size() && IsAsciiDigit(text[i - 1]) && IsAsciiDigit(text[i + 1]);
    if (IsAsciiDigit(c)) {
      digits += c;
    } else if (c == layout.thousandSeparator && betweenDigits && !decimal) {
      continue;
    } else if (c == layout.decimalSeparator && !decimal) {
      decimal = true;
      digits += c;
    } else {
      return std::nullopt;
    }
  }
  // Refuses an empty text and a lone decimal separator, which the loop lets through.
  if (std::none_of(digits.begin(), digits.end(), IsAsciiDigit)) return std::nullopt;
  return negative ? "-" + digits : digits;
}

namespace {

// The significant digits of a bare number: from its first digit that is not
// 0 to its last digit.
std::size_t SignificantDigits(std::string_view bare) {
  // Zeros after the first non-zero digit count, also at the end: "0.0120" has three significant
  // digits. A zero value has none.
  const std::size_t first = bare.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  return static_cast<std::size_t>(std::count_if(bare.begin() + static_cast<std::ptrdiff_t>(first), bare.end(),
                                                [](char c) { return IsAsciiDigit(c); }));
}

// A number typed so far as the field lays it out, without padded decimals.
std::string LaidOutAsTyped(std::string bare, const TNumberLayout& layout) {
  std::int32_t caret = 0;
  FormatNumberText(bare, caret, true, false, layout);
  return bare;
}

}  // namespace

bool HoldsAsTyped(std::string_view bare, const TNumberLayout& layout) {
  if (SignificantDigits(bare) > static_cast<std::size_t>(std::numeric_limits<double>::digits10)) return false;
  TNumberLayout typing = layout;
  typing.autoDecimalActive = false;  // a pasted number carries its own decimal separator
  const std::size_t wholeEnd = std::min(bare.find(layout.decimalSeparator), bare.size());
  const std::size_t firstDigit = !bare.empty() && bare.front() == '-' ? 1 : 0;
  // Each prefix is what the field would hold just before the next digit. With maxLength 5 and
  // separators shown, "12345" is refused because "1234" already fills the field as "1,234".
  for (std::size_t end = firstDigit; end < wholeEnd; ++end) {
    if (LaidOutAsTyped(std::string(bare.substr(0, end)), typing).size() >= typing.maxLength) return false;
  }
  // The whole part laid out with its sign keeps every digit.
  const std::string whole(bare.substr(0, wholeEnd));
  // The loop leaves the last digit unproved, since putting the sign back can cut it. With
  // maxLength 6, brackets and separators, "-1234" shows as "(1,23)", and the digits then differ.
  const std::string shown = LaidOutAsTyped(whole, typing);
  const auto digitsOf = [](std::string_view text) {
    std::string digits;
    for (char c : text)
      if (IsAsciiDigit(c)) digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
  };
  return digitsOf(shown) == digitsOf(whole);
}
