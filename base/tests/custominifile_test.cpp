// The typed operations that every settings file keeps as text.
#include "base/custominifile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "base/meminifile.h"

namespace {

// One stored text and what ReadInteger must return for it when the default is -7.
struct IntegerCase {
  const char* text;
  std::int32_t expected;
};

// Hexadecimal is read as a 32-bit pattern, decimal as a signed number. So 0xFFFFFFFF gives -1,
// while decimal 2147483648, one above the maximum, gives the default, as does 0x100000000, which
// needs 33 bits. Spaces, a sign after "0x" and trailing letters also make the text invalid.
TEST(CustomIniFileTest, ReadIntegerDecimalHexAndDefault) {
  const IntegerCase cases[] = {
      {"0x1F", 31},
      {"0X1f", 31},
      {"0x", -7},
      {"1F", -7},
      {"", -7},
      {"42", 42},
      {"-42", -42},
      {"+5", 5},
      {" 5", -7},
      {"5 ", -7},
      {"0x-1", -7},
      {"0xG1", -7},
      {"2147483647", 2147483647},
      {"2147483648", -7},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"0xFFFFFFFF", -1},
      {"0x100000000", -7},
      {"-", -7},
      {"12a", -7},
  };
  TMemIniFile ini("");
  // Each pass overwrites the same value, so a case does not depend on the one before.
  for (const auto& c : cases) {
    ini.WriteString("S", "v", c.text);
    EXPECT_EQ(ini.ReadInteger("S", "v", -7), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(ini.ReadInteger("S", "missing", 9), 9);
  ini.WriteString("S", "big", "9223372036854775807");
  EXPECT_EQ(ini.ReadInt64("S", "big", 0), std::numeric_limits<std::int64_t>::max());
  // The same rule at 64 bits: only the top bit is set, which is the smallest signed value.
  ini.WriteString("S", "big", "0x8000000000000000");
  EXPECT_EQ(ini.ReadInt64("S", "big", 0), std::numeric_limits<std::int64_t>::min());
  ini.WriteInt64("S", "big", -123456789012345);
  EXPECT_EQ(ini.ReadString("S", "big", ""), "-123456789012345");
}

TEST(CustomIniFileTest, BoolsAreZeroOrOneAndAnyNonZeroIsTrue) {
  TMemIniFile ini("");
  ini.WriteBool("S", "t", true);
  ini.WriteBool("S", "f", false);
  EXPECT_EQ(ini.ReadString("S", "t", ""), "1");
  EXPECT_EQ(ini.ReadString("S", "f", ""), "0");
  ini.WriteString("S", "n", "-3");
  EXPECT_TRUE(ini.ReadBool("S", "n", false));
  EXPECT_FALSE(ini.ReadBool("S", "f", true));
  // Text that is no number gives the caller's default; asking with both defaults rules out a fixed
  // answer.
  ini.WriteString("S", "junk", "yes");
  EXPECT_TRUE(ini.ReadBool("S", "junk", true));
  EXPECT_FALSE(ini.ReadBool("S", "junk", false));
}

TEST(CustomIniFileTest, FloatCurrencyDateAndTimeTexts) {
  TMemIniFile ini("");
  ini.WriteFloat("S", "f", 1.5);
  EXPECT_EQ(ini.ReadString("S", "f", ""), "1.5");
  // Large and very small numbers switch to an exponent, written without a plus sign or padding
  // zeros; 0.0001 below is still written in plain decimals.
  ini.WriteFloat("S", "f", 1e20);
  EXPECT_EQ(ini.ReadString("S", "f", ""), "1E20");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "f", 0), 1e20);
  ini.WriteFloat("S", "f", -0.00001);
  EXPECT_EQ(ini.ReadString("S", "f", ""), "-1E-5");
  ini.WriteFloat("S", "f", 0.0001);
  EXPECT_EQ(ini.ReadString("S", "f", ""), "0.0001");

  // A currency is an integer count of ten-thousandths: 12345000 / 10000 is 1234.5, and -1 is
  // -0.0001.
  ini.WriteCurrency("S", "c", 12345000);  // 1234.5
  EXPECT_EQ(ini.ReadString("S", "c", ""), "1234.5");
  ini.WriteCurrency("S", "c", -1);
  EXPECT_EQ(ini.ReadString("S", "c", ""), "-0.0001");
  EXPECT_EQ(ini.ReadCurrency("S", "c", 0), -1);
  // 2.00005 times 10000 is 20000.5, which becomes 20001; the negative text below mirrors it to
  // -20001.
  ini.WriteString("S", "c", "2.00005");  // rounded half away from zero
  EXPECT_EQ(ini.ReadCurrency("S", "c", 0), 20001);
  ini.WriteString("S", "c", "-2.00005");
  EXPECT_EQ(ini.ReadCurrency("S", "c", 0), -20001);

  ini.WriteDate("S", "d", 37716);  // 5 April 2003
  EXPECT_EQ(ini.ReadString("S", "d", ""), "05/04/2003");
  EXPECT_EQ(ini.ReadDate("S", "d", 0), 37716);
  // A time is a fraction of a day: 0.75 times 24 hours is 18:00.
  ini.WriteTime("S", "t", 0.75);
  EXPECT_EQ(ini.ReadString("S", "t", ""), "18:00:00");
  EXPECT_DOUBLE_EQ(ini.ReadTime("S", "t", 0), 0.75);
  ini.WriteDateTime("S", "dt", 37716.5);
  EXPECT_EQ(ini.ReadString("S", "dt", ""), "05/04/2003 12:00:00");
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "dt", 0), 37716.5);
  ini.WriteDateTime("S", "dt", 37716);  // midnight: the date alone
  EXPECT_EQ(ini.ReadString("S", "dt", ""), "05/04/2003");
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "dt", 0), 37716);
  // For a negative value the whole part counts days back from 30 December 1899, but the fraction
  // still runs forward from midnight: -1 is the 29th, and 0.25 of a day is 06:00.
  ini.WriteDateTime("S", "old", -1.25);  // 29 December 1899, 06:00
  EXPECT_EQ(ini.ReadString("S", "old", ""), "29/12/1899 06:00:00");
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "old", 0), -1.25);
}

// Each default (-1) differs from what a lenient parse of these texts would give, so a partly read
// text such as "1.5.2" or "05/04/2003x" shows up as a failure.
TEST(CustomIniFileTest, InvalidTypedTextsGiveTheDefault) {
  const char* floats[] = {"", "abc", "1.5.2", "1,5", "1e", "e5", ".", "INF", "NAN", "1e999"};
  // The last text has a valid form but is too large once scaled: 922337203685478 times 10000
  // exceeds the signed 64-bit maximum of 9223372036854775807.
  const char* currencies[] = {"", "1e3", "12,50", "--1", "99999999999999999999", "922337203685478"};
  // Besides bad days and months, a two-digit year and a separator other than the configured one
  // are refused.
  const char* dates[] = {"", "31/02/2003", "5/4/03", "05-04-2003", "00/01/2003", "05/13/2003", "05/04/2003x"};
  const char* times[] = {"", "24:00:00", "12:60:00", "12:00", "noon"};
  TMemIniFile ini("");
  for (const char* text : floats) {
    ini.WriteString("S", "v", text);
    EXPECT_EQ(ini.ReadFloat("S", "v", -1.0), -1.0) << text;
  }
  for (const char* text : currencies) {
    ini.WriteString("S", "v", text);
    EXPECT_EQ(ini.ReadCurrency("S", "v", -1), -1) << text;
  }
  for (const char* text : dates) {
    ini.WriteString("S", "v", text);
    EXPECT_EQ(ini.ReadDate("S", "v", -1.0), -1.0) << text;
    // ReadDateTime also accepts a date alone, so the same bad dates have to fail there too.
    EXPECT_EQ(ini.ReadDateTime("S", "v", -1.0), -1.0) << text;
  }
  for (const char* text : times) {
    ini.WriteString("S", "v", text);
    EXPECT_EQ(ini.ReadTime("S", "v", -1.0), -1.0) << text;
  }
  // Accepted variants.
  ini.WriteString("S", "v", " 5/4/2003 ");
  // Outer spaces and single-digit days and months are accepted, unlike the two-digit year refused
  // above.
  EXPECT_EQ(ini.ReadDate("S", "v", -1.0), 37716);
  ini.WriteString("S", "v", "29/02/2004");
  // 29 February 2004 is 330 days after 5 April 2003: 37716 + 330 = 38046.
  EXPECT_EQ(ini.ReadDate("S", "v", -1.0), 38046);
}

// The settings belong to the ini object and govern both directions, so text written under one set
// may be unreadable under another.
TEST(CustomIniFileTest, FormatSettingsDecideSeparatorsAndPatterns) {
  TMemIniFile ini("");
  ini.FormatSettings.DecimalSeparator = ',';
  ini.FormatSettings.ShortDateFormat = "yyyy-mm-dd";
  ini.WriteFloat("S", "f", 2.25);
  EXPECT_EQ(ini.ReadString("S", "f", ""), "2,25");
  EXPECT_EQ(ini.ReadFloat("S", "f", 0), 2.25);
  ini.WriteString("S", "f", "2.25");
  // With a comma as the decimal separator the point is no longer accepted, and the default comes
  // back.
  EXPECT_EQ(ini.ReadFloat("S", "f", -1), -1);
  ini.WriteDate("S", "d", 37716);
  EXPECT_EQ(ini.ReadString("S", "d", ""), "2003-04-05");
  EXPECT_EQ(ini.ReadDate("S", "d", 0), 37716);
}

TEST(CustomIniFileTest, BinaryStreamsRoundTripAsUpperCaseHex) {
  TMemIniFile ini("");
  // The explicit length is needed because the first byte is zero and would otherwise end the
  // literal.
  std::string bytes("\x00\x01\xAB\xFF\x7F", 5);
  std::istringstream source(std::string("skip") + bytes);
  source.seekg(4);  // from the position to the end
  ini.WriteBinaryStream("S", "b", source);
  EXPECT_EQ(ini.ReadString("S", "b", ""), "0001ABFF7F");

  std::ostringstream target;
  target << "head";
  // The result is the number of bytes, and they go in at the stream's current position, after
  // "head".
  EXPECT_EQ(ini.ReadBinaryStream("S", "b", target), 5);
  EXPECT_EQ(target.str(), "head" + bytes);

  std::ostringstream nothing;
  EXPECT_EQ(ini.ReadBinaryStream("S", "missing", nothing), 0);
  EXPECT_EQ(nothing.str(), "");

  // Lower case is read too; decoding stops at the first pair that is not
  // hexadecimal and an odd last digit is ignored.
  ini.WriteString("S", "b", "0aZZ0b1");
  std::ostringstream partial;
  // Seven digits make three whole pairs, so three bytes are written and counted. Only "0a" is
  // decoded; the bytes from "ZZ" onwards stay zero, even though "0b" is valid.
  EXPECT_EQ(ini.ReadBinaryStream("S", "b", partial), 3);
  EXPECT_EQ(partial.str(), std::string("\x0A\x00\x00", 3));
}

}  // namespace
