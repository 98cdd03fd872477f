// The fifteen built-in functions every evaluator registers, and the helpers
// that read a function's argument list.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/datefmt.h"
#include "base/daycount.h"
#include "base/localclock.h"
#include "base/localefmt.h"
#include "base/numfmt.h"
#include "base/strutil.h"
#include "framework/errors.h"
#include "framework/eval/evalfailure.h"
#include "framework/eval/evaluator.h"
#include "framework/eval/fixedformat.h"
#include "framework/eval/mask.h"

namespace {

// FORMAT pads to at most this width, so a hostile width cannot exhaust memory.
constexpr std::int64_t kMaxFormatWidth = 65535;

// The whole units of an amount, cut toward zero.
std::int64_t TruncatedArgument(const TArgument& value) { return value.Value / kAmountScale; }

// Truncated and brought into the range of an int for counts and positions.
int TruncatedInt(const TArgument& value) {
  // Clamps before the cast, as a large amount would not fit an int: 3,000,000,000 becomes
  // 2,147,483,647. The fraction is already gone, so 2.9 counts as 2 and -2.9 as -2.
  return static_cast<int>(std::clamp<std::int64_t>(TruncatedArgument(value), std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The local date as a day count and the milliseconds since midnight.
void LocalNow(std::int64_t& dayCount, std::int64_t& milliseconds) {
  // One reading supplies both values, so the date and the time belong to the same moment even
  // around midnight.
  const LocalClockReading now = ReadLocalClock();
  dayCount = now.DayCount;
  milliseconds = now.Milliseconds;
}

TArgument DateArgument(std::int64_t value) {
  TArgument result;
  result.Kind = kArgDate;
  result.Value = value;
  return result;
}

// Shows an amount by a picture with the user's own separators. A conversion error becomes an
// evaluator error at the given position; that call must not return, since no text follows it.
std::string FormatNumberPicture(const std::string& picture, Amount value, std::int32_t position) {
  const LocaleFormats formats = UserLocaleFormats();
  try {
    return FormatCurrencySep(picture, formats.decimalSeparator, formats.thousandSeparator, value);
  } catch (const EConvertError&) {
    FailEvaluation(kEvalInvalidValue, position);
  }
}

}  // namespace

// Fills the function table. The handlers share one signature: they read the text from the 1-based
// position, move it past what they read and fill the result. They hold the address of this
// evaluator, so they are valid as long as it stays where it is.
void TEvaluator::RegisterBuiltIns() {
  using Method = void (TEvaluator::*)(std::string_view, std::int32_t&, TArgument&, TEvalContext&);
  auto bind = [this](Method method) {
    return [this, method](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
      (this->*method)(text, position, result, context);
    };
  };
  auto datePart = [this](int part) {
    return [this, part](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
      FnDatePart(text, position, result, context, part);
    };
  };
  auto extreme = [this](bool maximum) {
    return [this, maximum](std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
      FnMaxMin(text, position, result, context, maximum);
    };
  };
  RegisterFunction("ABS", bind(&TEvaluator::FnAbs));
  RegisterFunction("COPY", bind(&TEvaluator::FnCopy));
  RegisterFunction("DATE", bind(&TEvaluator::FnDate));
  RegisterFunction("DAY", datePart(0));
  RegisterFunction("FORMAT", bind(&TEvaluator::FnFormat));
  RegisterFunction("IF", bind(&TEvaluator::FnIf));
  RegisterFunction("MAX", extreme(true));
  RegisterFunction("MIN", extreme(false));
  RegisterFunction("MONTH", datePart(1));
  RegisterFunction("NORMALIZE", bind(&TEvaluator::FnNormalize));
  RegisterFunction("NOW", bind(&TEvaluator::FnNow));
  RegisterFunction("STR", bind(&TEvaluator::FnStr));
  RegisterFunction("TODAY", bind(&TEvaluator::FnToday));
  RegisterFunction("TRUNC", bind(&TEvaluator::FnTrunc));
  RegisterFunction("YEAR", datePart(2));
}

// ---- Argument lists ----

char TEvaluator::NextChar(std::string_view text, std::int32_t& position) {
  // Moves the position itself, so afterwards it stands on the character returned; the argument
  // readers rely on that for their error positions.
  SkipBlanks(text, position, TCharSet());
  return CharAt(text, position);
}

void TEvaluator::OpenArguments(std::string_view text, std::int32_t& position) {
  if (NextChar(text, position) != '(') FailEvaluation(kEvalOpenBracketExpected, position);
  ++position;
}

// Evaluates one argument as an expression, with the comma as its end character. The comma or
// bracket that follows is not checked here; the caller does that with ExpectComma or
// CloseArguments.
void TEvaluator::ReadArgument(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                              TEvalContext& context) {
  static const TCharSet kArgumentEnd(",");
  EvaluateArgument(text, position, result, mode, &context, kArgumentEnd);
}

void TEvaluator::ExpectComma(std::string_view text, std::int32_t& position) {
  if (NextChar(text, position) != ',') FailEvaluation(kEvalCommaExpected, position);
  ++position;
}

void TEvaluator::CloseArguments(std::string_view text, std::int32_t& position) {
  if (NextChar(text, position) != ')') FailEvaluation(kEvalCloseBracketExpected, position);
  ++position;
}

// Reads one argument and insists on a number. Blanks are skipped first so that the error position
// is the first character of the argument, not the blank before it or the place where reading
// stopped.
TArgument TEvaluator::ReadNumberArgument(std::string_view text, std::int32_t& position, TEvalContext& context) {
  NextChar(text, position);
  const std::int32_t start = position;
  TArgument value;
  ReadArgument(text, position, value, kModePlain, context);
  if (value.Kind != kArgNumber) FailEvaluation(kEvalRealExpected, start);
  return value;
}

TArgument TEvaluator::ReadTextArgument(std::string_view text, std::int32_t& position, TEvalContext& context) {
  NextChar(text, position);
  const std::int32_t start = position;
  TArgument value;
  ReadArgument(text, position, value, kModePlain, context);
  if (value.Kind != kArgText) FailEvaluation(kEvalStringExpected, start);
  return value;
}

// ---- Functions ----

void TEvaluator::FnAbs(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  const std::int32_t start = position;
  result = ReadNumberArgument(text, position, context);
  CloseArguments(text, position);
  // The smallest 64-bit value has no positive counterpart, so it is refused before std::abs, whose
  // result would be undefined.
  if (result.Value == std::numeric_limits<std::int64_t>::min()) FailEvaluation(kEvalInvalidValue, start);
  result.Value = std::abs(result.Value);
}

// Copies by a 1-based start and a count: from "abcdef", start 3 and count 2 give "cd". A start
// below 1 is raised to 1 without shortening the count, and a count reaching past the end yields
// what is left.
void TEvaluator::FnCopy(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  const std::string source = ReadTextArgument(text, position, context).Text;
  ExpectComma(text, position);
  const int start = std::max(TruncatedInt(ReadNumberArgument(text, position, context)), 1);
  ExpectComma(text, position);
  const int count = TruncatedInt(ReadNumberArgument(text, position, context));
  CloseArguments(text, position);
  result = TextArgument(std::string());
  // A start past the end or a count of zero or less leaves the empty text. Without these tests
  // substr could throw for the start, and a negative count would turn into a huge one.
  if (count > 0 && static_cast<std::size_t>(start) <= source.size())
    result.Text = source.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(count));
}

void TEvaluator::FnDate(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  const std::int32_t listStart = position;
  const std::int64_t year = TruncatedArgument(ReadNumberArgument(text, position, context));
  ExpectComma(text, position);
  const std::int64_t month = TruncatedArgument(ReadNumberArgument(text, position, context));
  ExpectComma(text, position);
  const std::int64_t day = TruncatedArgument(ReadNumberArgument(text, position, context));
  CloseArguments(text, position);
  // The month is tested before DaysInMonth is asked for its length. Impossible dates are refused,
  // not carried over: 2023, 2, 29 fails because that February has 28 days.
  const bool possible = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                        day <= DaysInMonth(year, static_cast<int>(month));
  if (!possible) FailEvaluation(kEvalInvalidValue, listStart);
  result = DateArgument(DayCountOfDate(year, static_cast<int>(month), static_cast<int>(day)) * kAmountScale);
}

// Part 0 the day of the month, 1 the month, 2 the year.
void TEvaluator::FnDatePart(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context,
                            int part) {
  OpenArguments(text, position);
  NextChar(text, position);
  const std::int32_t start = position;
  TArgument value;
  ReadArgument(text, position, value, kModePlain, context);
  // A plain number is accepted as a day count too.
  if (value.Kind != kArgDate && value.Kind != kArgNumber) FailEvaluation(kEvalInvalidValue, start);
  CloseArguments(text, position);
  const std::int64_t dayCount = TruncatedArgument(value);
  if (dayCount < kFirstDayCount || dayCount > kLastDayCount) FailEvaluation(kEvalInvalidValue, start);
  std::int64_t year = 0;
  int month = 0, day = 0;
  DateOfDayCount(dayCount, year, month, day);
  // Indexed by part, which therefore must be 0, 1 or 2.
  const std::int64_t parts[] = {day, month, year};
  result = NumberArgument(parts[part] * kAmountScale);
}

// Reads a value, a picture and an optional width, then formats by the value's kind. The list is
// read and closed before formatting starts, so a missing bracket is reported ahead of a picture
// that does not suit the value.
void TEvaluator::FnFormat(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  NextChar(text, position);
  const std::int32_t valueStart = position;
  TArgument value;
  ReadArgument(text, position, value, kModeFieldFormat | kModeKeepDecimals, context);
  if (value.Kind == kArgChoice) FailEvaluation(kEvalIncompatibleTypes, valueStart);
  ExpectComma(text, position);
  NextChar(text, position);
  const std::int32_t pictureStart = position;
  const std::string picture = ReadTextArgument(text, position, context).Text;
  std::int64_t width = 0;
  if (NextChar(text, position) == ',') {
    ExpectComma(text, position);
    width = std::min(TruncatedArgument(ReadNumberArgument(text, position, context)), kMaxFormatWidth);
  }
  CloseArguments(text, position);

  std::string shown;
  if (value.Kind == kArgText) {
    if (!value.Text.empty()) shown = ApplyPictureMask(value.Text, picture, nullptr, false, ' ');
  } else if (value.Kind == kArgDate) {
    // A day count of 0 is shown as an empty text rather than as a date; the width still applies to
    // it.
    if (TruncatedArgument(value) != 0)
      shown = FormatDateTimeLang(picture, static_cast<double>(value.Value) / kAmountScale,
                                 static_cast<std::uint16_t>(language_));
  } else {
    shown = FormatNumberPicture(picture, value.Value, pictureStart);
  }
  // Texts are padded on the right, numbers and dates on the left: at width 4 the text "ab" becomes
  // "ab  " and a number shown as "12" becomes "  12". A result that is already wider is not cut.
  if (static_cast<std::int64_t>(shown.size()) < width) {
    const std::string padding(static_cast<std::size_t>(width) - shown.size(), ' ');
    shown = value.Kind == kArgText ? shown + padding : padding + shown;
  }
  result = TextArgument(std::move(shown));
}

// The condition is true when its amount is not exactly 0, so 0.0001 counts as true.
void TEvaluator::FnIf(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  const bool condition = ReadNumberArgument(text, position, context).Value != 0;
  ExpectComma(text, position);
  TArgument whenTrue, whenFalse;
  // Both branches are evaluated, as reading them is what moves the position on; a failure raised
  // in the branch not chosen therefore ends the call too. They use the mode of the surrounding
  // expression, so that IF yields what was asked for in its place.
  ReadArgument(text, position, whenTrue, context.Mode, context);
  ExpectComma(text, position);
  ReadArgument(text, position, whenFalse, context.Mode, context);
  CloseArguments(text, position);
  result = condition ? std::move(whenTrue) : std::move(whenFalse);
}

void TEvaluator::FnMaxMin(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context,
                          bool maximum) {
  OpenArguments(text, position);
  result = ReadNumberArgument(text, position, context);
  // Needs at least two arguments, because a comma is demanded before the closing bracket is looked
  // for. When the text ends early the loop stops and CloseArguments reports the missing bracket.
  do {
    ExpectComma(text, position);
    const Amount next = ReadNumberArgument(text, position, context).Value;
    // The value alone changes, so the result keeps the decimals and flags of the first argument.
    if (maximum ? next > result.Value : next < result.Value) result.Value = next;
  } while (NextChar(text, position) != ')' && InsideText(text, position));
  CloseArguments(text, position);
}

void TEvaluator::FnNormalize(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  NextChar(text, position);
  const std::int32_t start = position;
  TArgument value;
  ReadArgument(text, position, value, kModeFieldFormat | kModeFieldText, context);
  if (value.Kind != kArgText) FailEvaluation(kEvalStringExpected, start);
  CloseArguments(text, position);
  result = TextArgument(CollapseSeparators(value.Text));
}

// Reads no argument list and leaves the position alone. The time becomes a fraction of the day:
// noon is 43,200,000 milliseconds, which adds 5,000, half of 10,000. Multiplying before dividing
// keeps that fraction from being cut to 0.
void TEvaluator::FnNow(std::string_view, std::int32_t&, TArgument& result, TEvalContext&) {
  std::int64_t dayCount = 0, milliseconds = 0;
  LocalNow(dayCount, milliseconds);
  result = DateArgument(dayCount * kAmountScale + milliseconds * kAmountScale / kMillisecondsPerDay);
}

// Turns a value into text. A third argument is looked for when the value is a number; after
// another kind a second comma fails in CloseArguments.
void TEvaluator::FnStr(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  TArgument value;
  ReadArgument(text, position, value, kModePlain, context);
  ExpectComma(text, position);
  const int precision = TruncatedInt(ReadNumberArgument(text, position, context));
  int digits = 0;
  if (value.Kind == kArgNumber && NextChar(text, position) == ',') {
    ExpectComma(text, position);
    digits = TruncatedInt(ReadNumberArgument(text, position, context));
  }
  CloseArguments(text, position);
  // A text comes back unchanged, yet its second argument has still been read and checked as a
  // number.
  if (value.Kind == kArgText) {
    result = std::move(value);
    return;
  }
  result = TextArgument(FormatAmountFixed(value.Value, precision, digits, UserLocaleFormats().decimalSeparator));
}

void TEvaluator::FnToday(std::string_view, std::int32_t&, TArgument& result, TEvalContext&) {
  std::int64_t dayCount = 0, milliseconds = 0;
  LocalNow(dayCount, milliseconds);
  result = DateArgument(dayCount * kAmountScale);
}

void TEvaluator::FnTrunc(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context) {
  OpenArguments(text, position);
  const TArgument value = ReadNumberArgument(text, position, context);
  CloseArguments(text, position);
  // Cuts toward zero: 2.75 is held as 27,500 and becomes 20,000, while -2.75 becomes -20,000. The
  // result is a fresh number without the argument's decimals and flags.
  result = NumberArgument(TruncatedArgument(value) * kAmountScale);
}
