/*
 * Checks the conversions between numbers and text, in both directions. Amounts are 64-bit integers
 * in ten-thousandths, so 12345 means 1.2345, and they are compared digit for digit; the other
 * values are doubles cut to 15 significant digits. Formatting takes its separators as arguments,
 * except that some zero texts use the locale's, which is why those tests install a locale that
 * differs from the arguments. Parsing reports success separately and leaves the target alone on
 * failure, whereas the converters at the end turn unreadable text into 0.
 */
#include "base/numfmt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/localefmt.h"
#include "base/testing/localescope.h"

namespace {

using base::testing::LocaleScope;

// The decimal comma and blank are unlike the "." and "," that most cases pass, so the expected
// text shows where a separator came from.
LocaleFormats CommaDecimalLocale() {
  LocaleFormats f;
  f.decimalSeparator = ',';
  f.thousandSeparator = ' ';
  return f;
}

// As amounts the two limits are about 922 trillion either way. The negative one has no positive
// counterpart in 64 bits, so formatting it cannot simply negate it.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct CurrencyCase {
  // Least number of digits before the decimal character; 4 turns 12 into "0,012".
  int minDigits;
  // A negative count is a maximum with trailing zeros dropped: -3 shows 25000 as "2.5" and 12345
  // as "1.235".
  int decimals;
  TZeroDisplay zero;
  std::int64_t amount;  // ten-thousandths
  // Bits that add up: 1 puts negative amounts in brackets, 2 puts a blank after the minus sign, 4
  // puts blanks around the decimal character. So 6 gives "- 1,234 . 50".
  std::uint8_t options;
  char decimalChar;
  // A zero character turns grouping off.
  char thousandsChar;
  const char* expected;
};

TEST(FormatCurrencyText, FormatsAmounts) {
  LocaleScope locale(CommaDecimalLocale());  // shows which separator each text uses
  // Rounding comes before the sign is chosen: -40 is -0.0040, becomes 0.00 at two places and loses
  // its brackets. That is not the same as an amount of exactly 0, which goes through the zero
  // display and shows "0,00" with the locale's comma.
  const CurrencyCase cases[] = {
      {1, 2, zdZero, 12345678910, 0, '.', ',', "1,234,567.89"},
      {1, 2, zdZero, -12345000, 1, '.', ',', "(1,234.50)"},
      {1, 2, zdZero, -12345000, 2, '.', ',', "- 1,234.50"},
      {1, 2, zdZero, -12345000, 0, '.', ',', "-1,234.50"},
      {1, 2, zdZero, -12345000, 3, '.', ',', "(1,234.50)"},  // brackets win
      {1, 2, zdZero, 12345678910, 0, ',', '.', "1.234.567,89"},
      {1, 2, zdZero, 12345678910, 0, '.', '\0', "1234567.89"},
      {1, 2, zdZero, 999, 0, '.', ',', "0.10"},
      {1, 2, zdZero, 12350, 0, '.', ',', "1.24"},  // half away from zero
      {1, 2, zdZero, -12350, 0, '.', ',', "-1.24"},
      {1, 2, zdZero, 12349, 0, '.', ',', "1.23"},
      {1, 2, zdZero, -40, 1, '.', ',', "0.00"},  // rounds to zero: no sign
      {1, 0, zdZero, 15000, 0, '.', ',', "2"},
      {1, 0, zdZero, -15000, 0, '.', ',', "-2"},
      {1, 6, zdZero, 12345, 0, '.', ',', "1.234500"},
      {1, -3, zdZero, 25000, 0, '.', ',', "2.5"},
      {1, -3, zdZero, 20000, 0, '.', ',', "2"},
      {1, -3, zdZero, 4, 0, '.', ',', "0"},
      {1, -3, zdZero, 12345, 0, '.', ',', "1.235"},
      {1, std::numeric_limits<std::int32_t>::min(), zdZero, 12345, 0, '.', ',', "1.2345"},
      {4, 0, zdZero, 120000, 0, '.', ',', "0,012"},  // leading zeros are grouped
      {0, 2, zdZero, 50000, 0, '.', ',', "5.00"},
      {1, 4, zdZero, kMin, 0, '.', ',', "-922,337,203,685,477.5808"},
      {1, 2, zdZero, kMax, 0, '.', ',', "922,337,203,685,477.58"},
      {1, 2, zdZero, 125000, 4, '.', ',', "12 . 50"},
      {1, 2, zdZero, -12345000, 6, '.', ',', "- 1,234 . 50"},
      {1, 0, zdZero, 120000, 4, '.', ',', "12"},
      // Zero displays: zero texts use the locale's decimal separator (",").
      {1, 2, zdZero, 0, 0, '.', ',', "0,00"},
      {1, 0, zdZero, 0, 0, '.', ',', "0"},
      {2, 2, zdZero, 0, 0, '.', ',', "00.00"},  // through the pattern
      {2, -2, zdZero, 0, 0, '.', ',', "00"},
      {1, 2, zdNil, 0, 0, '.', ',', "<NIL>"},
      {1, 2, zdNil, 50000, 0, '.', ',', "5.00"},
      {2, 2, zdNil, 0, 0, '.', ',', "<NIL>"},
      {1, 2, zdBlank, 0, 1, '.', ',', ""},
      {1, 2, zdPartial, 0, 0, '.', ',', "0,"},
      {1, 0, zdPartial, 0, 0, '.', ',', "0"},
      {1, 2, zdZero, 0, 4, ',', '.', "0 , 00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatCurrencyText(c.minDigits, c.decimals, c.zero, c.amount, c.options, c.decimalChar, c.thousandsChar),
              c.expected)
        << "amount " << c.amount << " decimals " << c.decimals << " options " << int(c.options);
  }
}

// Uses the same display rules on doubles, with differences: partial zero gives "0.00" here and not
// "0,", and infinities and NaN become words that take no brackets even when option 1 asks for
// them.
TEST(FormatFloatText, FormatsValues) {
  LocaleScope locale(CommaDecimalLocale());
  struct Case {
    int decimals;
    TZeroDisplay zero;
    std::uint8_t options;
    double value;
    const char* expected;
  };
  // The double nearest 2.675 lies slightly below it and would round to 2.67. Cutting to 15 digits
  // first restores 2.675, which then rounds up to 2.68.
  const Case cases[] = {
      {2, zdZero, 0, 1234567.891, "1,234,567.89"},
      {2, zdZero, 1, -1234.5, "(1,234.50)"},
      {2, zdZero, 2, -1234.5, "- 1,234.50"},
      {2, zdZero, 4, 12.5, "12.50"},  // bit 4 is not applied here
      {2, zdZero, 0, 0.125, "0.13"},
      {2, zdZero, 0, -0.125, "-0.13"},
      {2, zdZero, 0, 2.675, "2.68"},  // cut to 15 digits first
      {-3, zdZero, 0, 2.5, "2.5"},
      {-3, zdZero, 0, 0.0004, "0"},
      {0, zdZero, 0, 1e20, "100,000,000,000,000,000,000"},
      {2, zdZero, 0, 0.0, "0,00"},
      {2, zdBlank, 0, 0.0, ""},
      {2, zdNil, 0, 0.0, "<NIL>"},
      {2, zdPartial, 0, 0.0, "0.00"},
      {2, zdZero, 0, std::numeric_limits<double>::infinity(), "INF"},
      {2, zdZero, 1, -std::numeric_limits<double>::infinity(), "-INF"},
      {2, zdZero, 0, std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloatText(static_cast<std::int16_t>(c.decimals), c.zero, c.options, c.value, '.', ','), c.expected)
        << c.value;
  }
}

TEST(FloatToStrDec, GeneralFormat) {
  struct Case {
    double value;
    char decimalChar;
    const char* expected;
  };
  // Plain notation lasts while the whole part fits in 15 digits and the value is not below 0.0001.
  // So 999999999999999 is written out, 1e15 becomes "1E+15" and 0.00001 becomes "1E-5".
  const Case cases[] = {
      {0.0, '.', "0"},
      {1.5, ',', "1,5"},
      {-1234.5, '.', "-1234.5"},
      {1.0 / 3.0, '.', "0.333333333333333"},
      {999999999999999.0, '.', "999999999999999"},
      {1e15, '.', "1E+15"},
      {-1.5e20, ',', "-1,5E+20"},
      {123456789012345678.0, '.', "1.23456789012346E+17"},
      {0.0001, '.', "0.0001"},
      {0.00001, '.', "1E-5"},
      {0.000012345, '.', "1.2345E-5"},
      {std::numeric_limits<double>::infinity(), '.', "INF"},
      {-std::numeric_limits<double>::infinity(), '.', "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStrDec(c.decimalChar, c.value), c.expected);
}

// In a pattern "," and "." only mark grouping and the decimal point; the characters passed in are
// what appears. Semicolons separate the sections for positive, negative and zero values, but a
// semicolon inside quotes is plain text.
TEST(FormatFloatSep, AppliesPatternsWithGivenCharacters) {
  struct Case {
    const char* format;
    char decimalChar;
    char thousandsChar;
    double value;
    const char* expected;
  };
  // Digits that exceed the placeholders go before the first one, while literals keep their place:
  // "0-00" with 12345 gives "123-45". With ten optional places 0.1234567890123 becomes
  // 0.1234567890, and the final zero is dropped.
  const Case cases[] = {
      {"#,##0.00", '.', ',', 1234567.891, "1,234,567.89"},
      {"#,##0.00", ',', '.', 1234567.891, "1.234.567,89"},
      {"#,##0.00", '.', '\0', 1234567.891, "1234567.89"},
      {"#,##0.00;(#,##0.00)", '.', ',', -1234.5, "(1,234.50)"},
      {"#,##0.00;(#,##0.00);Nil", '.', ',', 0.0, "Nil"},
      {"0.00;(0.00);Nil", '.', ',', -0.001, "Nil"},  // rounds to zero: zero section
      {"0.00", '.', ',', -0.001, "0.00"},
      {"0.00", '.', ',', -5.0, "-5.00"},
      {"$0.00", '.', ',', -5.0, "-$5.00"},
      {"0.##########", '.', ',', 2.5, "2.5"},
      {"0.##########", ',', ' ', 2.0, "2"},
      {"0.##########", '.', ',', 0.1234567890123, "0.123456789"},
      {"#.##", '.', ',', 0.0, ""},
      {"00000", '.', ',', 42.0, "00042"},
      {"0-00", '.', ',', 12345.0, "123-45"},
      {"'Total: '0.00", '.', ',', 5.0, "Total: 5.00"},
      {"\"x;y\"0", '.', ',', 5.0, "x;y5"},
      {".00", '.', ',', 12.5, "12.50"},
      {"0.0#", '.', ',', 1.0, "1.0"},
      {"", ',', '.', 1.5, "1,5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloatSep(c.format, c.decimalChar, c.thousandsChar, c.value), c.expected)
        << c.format << " " << c.value;
  }
}

TEST(FormatFloatSep, CurrencyTwinUsesExactDigits) {
  // 12345678 stands for 1234.5678, which rounds to 1,234.57.
  EXPECT_EQ(FormatCurrencySep("#,##0.00", '.', ',', 12345678), "1,234.57");
  EXPECT_EQ(FormatCurrencySep("#,##0.00;(#,##0.00)", '.', ',', -12345000), "(1,234.50)");
  // All 19 digits must appear. Going through a double cut to 15 digits would lose the last four.
  EXPECT_EQ(FormatCurrencySep("0.####", '.', ',', kMin), "-922337203685477.5808");
  EXPECT_EQ(FormatCurrencySep("", ',', '.', -12345000), "-1234,5");
}

TEST(FormatFloatSep, RefusesPatternsLongerThan224Characters) {
  // Two characters plus 222 make exactly 224, the longest pattern accepted; one more must raise.
  const std::string longest = "0." + std::string(222, '0');
  EXPECT_NO_THROW(FormatFloatSep(longest, '.', ',', 1.0));
  try {
    FormatFloatSep(longest + "0", '.', ',', 1.0);
    FAIL() << "no error raised";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Format string too long");
  }
  EXPECT_THROW(FormatCurrencySep(longest + "#", '.', ',', 1), EConvertError);
}

TEST(TextToFloatSep, ParsesWithExplicitDecimalCharacter) {
  struct Case {
    const char* text;
    char decimalChar;
    bool ok;
    double value;
  };
  // A lone decimal character counts as 0, but a sign or an exponent without digits is refused. A
  // value too small to hold becomes 0, while one too large fails.
  const Case cases[] = {
      {"  -1.5E3  ", '.', true, -1500.0},
      {"1,5", '.', false, 0},
      {"1,5", ',', true, 1.5},
      {"1.5", ',', false, 0},
      {".", '.', true, 0.0},
      {"-.5", '.', true, -0.5},
      {"5.", '.', true, 5.0},
      {"+12", '.', true, 12.0},
      {"1e+2", '.', true, 100.0},
      {"2.5e-1", '.', true, 0.25},
      {"1E-400", '.', true, 0.0},
      {"1E500", '.', false, 0},   // beyond the range of the value
      {"0E500", '.', true, 0.0},  // the exponent stops at 500
      {"0E5000", '.', false, 0},  // ... and a further digit is left over
      {"", '.', false, 0},
      {"   ", '.', false, 0},
      {"-", '.', false, 0},
      {"E5", '.', false, 0},
      {"1E", '.', false, 0},
      {"1.5.2", '.', false, 0},
      {"1 5", '.', false, 0},
      {"1,000", '.', false, 0},
      {"12x", '.', false, 0},
  };
  for (const auto& c : cases) {
    // 7 is a marker: when parsing fails, the caller's variable must still hold it.
    double value = 7.0;
    EXPECT_EQ(TextToFloatSep(c.text, value, c.decimalChar), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : 7.0) << c.text;
  }
}

TEST(TextToFloatSep, AmountsRoundToTenThousandthsTiesToEven) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t amount;
  };
  // 1.23455 is 12345.5 ten-thousandths and goes to the even 12346; 1.23445 is 12344.5 and goes to
  // 12344. In 1.234450001 the digits beyond the tie must still count and lift it to 12345. The
  // text with E-10 has more digits than 64 bits can hold, yet its value is in range and must be
  // read.
  const Case cases[] = {
      {"1234.5", true, 12345000},
      {"-1.5E3", true, -15000000},
      {"1.23455", true, 12346},  // tie, to the even ten-thousandth
      {"1.23445", true, 12344},
      {"1.234450001", true, 12345},
      {"0.00005", true, 0},
      {"0.00015", true, 2},
      {"-1.23455", true, -12346},
      {"0.0000499999999999999999", true, 0},
      {"12345678901234567890E-10", true, 12345678901235},
      {"000000000000000000000000001.5", true, 15000},
      {"922337203685477.5807", true, kMax},
      {"922337203685477.5808", false, 0},
      {"-922337203685477.5808", true, kMin},
      {"-922337203685477.5809", false, 0},
      {"1E15", false, 0},
      {"1E-500", true, 0},
      {"1,5", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t amount = 7;
    EXPECT_EQ(TextToAmount(c.text, amount, '.'), c.ok) << c.text;
    EXPECT_EQ(amount, c.ok ? c.amount : 7) << c.text;
  }
}

// The result is an optional minus, then a "0", then the digits, so even text without digits ends
// in something a parser accepts. Brackets become the minus; blanks, thousands separators and a
// trailing decimal character go.
TEST(CleanNumberText, NormalisesEnteredNumbers) {
  LocaleScope locale(LocaleFormats{});  // "." decimal, "," thousands
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"(1,234.50)", "-01234.50"}, {"+12", "012"}, {"", "0"},     {" 1 2 ", "012"}, {"12.", "012"},
      {"(12.)", "-012"},           {"-", "-0"},    {"-5", "-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanNumberText(c.text), c.expected) << c.text;
  // Of 29 digits the first 28 are kept and the closing 9 is cut off, with the leading "0" not
  // counted.
  EXPECT_EQ(CleanNumberText(std::string(28, '1') + "9"), "0" + std::string(28, '1'));
}

TEST(CleanNumberText, ConvertersUseTheLocaleSeparators) {
  {
    LocaleScope locale(LocaleFormats{});
    // The text is first cleaned to "-01234.50" and then read as -1234.50, which is -12345000
    // ten-thousandths.
    EXPECT_EQ(TextToCurrency("(1,234.50)"), -12345000);
    EXPECT_EQ(TextToCurrency("abc"), 0);
    EXPECT_EQ(TextToCurrency(""), 0);
    EXPECT_DOUBLE_EQ(TextToExtended("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(TextToExtended("1.2.3"), 0.0);
  }
  // The first scope has ended by now, so the two locales do not overlap.
  LocaleScope locale(CommaDecimalLocale());
  EXPECT_EQ(TextToCurrency("1 234,50"), 12345000);
  EXPECT_DOUBLE_EQ(TextToExtended("-2,5"), -2.5);
  // In this locale "." is neither the decimal nor the thousands separator, so the text is
  // unreadable and gives 0 rather than 15.
  EXPECT_EQ(TextToCurrency("1.5"), 0);
}

TEST(TextToInteger, ReadsDecimalIntegers) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // 2147483647 is the largest 32-bit value. One more gives 0, the same answer as for text that is
  // no integer, so callers cannot tell these from a real zero.
  const Case cases[] = {
      {"1,234", 1234},   {"+5", 5}, {"-12", -12}, {"  7", 7}, {"12x", 0}, {"", 0}, {"2147483647", 2147483647},
      {"2147483648", 0}, {"1.5", 0}};
  for (const auto& c : cases) EXPECT_EQ(TextToInteger(c.text), c.expected) << c.text;
}

}  // namespace
