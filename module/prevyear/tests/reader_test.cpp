// The line reader and the kinds of value: line ends, tokens, notes blocks
// and date texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/localefmt.h"
#include "base/numfmt.h"
#include "base/testing/localescope.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/valuekinds.h"
#include "readback.h"

namespace {

using prevyear_test::Lines;

TEST(TaxFileReaderTest, LinesEndAtLineFeedsWithoutCarriageReturnsAndCtrlZEndsTheFile) {
  TTaxFileReader F(
      "one\r\ntwo\nth\rree\n\nfour\x1A"
      "five\n");
  EXPECT_EQ(F.LinesLeft(), 5);
  EXPECT_EQ(F.ReadLine(), "one");
  EXPECT_EQ(F.ReadLine(), "two");
  EXPECT_EQ(F.ReadLine(), "three");
  EXPECT_EQ(F.LinesLeft(), 2);
  EXPECT_EQ(F.ReadLine(), "");
  EXPECT_EQ(F.ReadLine(), "four");
  EXPECT_TRUE(F.Eof());
  EXPECT_EQ(F.LinesLeft(), 0);
  EXPECT_EQ(F.ReadLine(), "");
  EXPECT_EQ(ReadInteger(F), 0);
  EXPECT_EQ(ReadNumber(F), 0);
}

// The warnings a reader gathered, as "line N: reason" (its items unnamed).
std::vector<std::string> Told(TTaxFileReader& F) {
  std::vector<std::string> told;
  for (const TCarryForwardWarning& warning : F.TakeWarnings()) {
    told.push_back("line " + std::to_string(warning.Line) + ": " + warning.Reason);
  }
  return told;
}

TEST(TaxFileReaderTest, TokensSkipBlanksAndTheRestOfTheirLine) {
  TTaxFileReader F(" \t12\r\n\t3.5 \n7");
  EXPECT_EQ(ReadInteger(F), 12);
  EXPECT_EQ(ReadNumber(F), 3.5);
  EXPECT_EQ(ReadInteger(F), 7);
  EXPECT_EQ(F.LinesLeft(), 0);
  EXPECT_FALSE(F.PastEnd());
  EXPECT_EQ(ReadInteger(F), 0);
  EXPECT_TRUE(F.PastEnd()) << "a figure past the end of the file";
  // Numbers that share a line look past its blank rest for the next.
  TTaxFileReader row("1.5  \n2.5 3.5\n");
  EXPECT_EQ(ReadNumber(row, false), 1.5);
  EXPECT_EQ(ReadNumber(row, false), 2.5);
  EXPECT_EQ(ReadNumber(row), 3.5);
  EXPECT_TRUE(Told(F).empty());
  EXPECT_TRUE(Told(row).empty());
}

// What departs from the layout is read on as the token rule reads it, and
// told naming the line: empty lines passed over (named from the first),
// more after the figure on its line, a token that does not convert.
TEST(TaxFileReaderTest, WhatDepartsFromTheLayoutIsReadByTheTokenRuleAndTold) {
  struct Case {
    const char* bytes;  // a first figure line, then the one read
    double value;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"1\n\n7\n", 7, {"line 2: the line is empty; the figure was read from line 3: '7'"}},
      {"1\n \t\r\n\n7\n",
       7,
       {"line 2: the line and the 1 line after it are empty; the figure was read from line 4: '7'"}},
      {"1\n01905 000000\n",
       1905,
       {"line 2: the line holds more after the figure '01905': '000000' was passed over; read as 1905"}},
      {"1\n12 rest of line \n",
       12,
       {"line 2: the line holds more after the figure '12': 'rest of line' was passed over; read as 12"}},
      {"1\nSmith\n", 0, {"line 2: 'Smith' is not a whole number (-2147483648 to 2147483647); read as 0"}},
      {"1\n\n1,234.56\n",
       0,
       {"line 2: the line is empty; the figure was read from line 3: '1,234.56'",
        "line 3: '1,234.56' is not a whole number (-2147483648 to 2147483647); read as 0"}},
  };
  for (const Case& c : cases) {
    TTaxFileReader F(c.bytes);
    ReadInteger(F);
    EXPECT_EQ(ReadInteger(F), c.value) << c.bytes;
    EXPECT_EQ(Told(F), c.told) << c.bytes;
    EXPECT_FALSE(F.PastEnd());
  }
  // The second of a row on the next line after a blank rest is in its
  // place; a line more is not.
  TTaxFileReader row("1\n2.5 \n\n7\n");
  ReadInteger(row);
  ReadNumber(row, false);
  EXPECT_EQ(ReadNumber(row, false), 7);
  EXPECT_EQ(Told(row), std::vector<std::string>{"line 3: the line is empty; the figure was read from line 4: '7'"});
}

// A token that does not convert to its item's kind reads as 0 and is told:
// a whole-number item takes no decimal point, exponent, letters or digits
// beyond 32 bits, and a number no thousands separator, hexadecimal digits,
// trailing letters, infinity or figure beyond the amount range.
TEST(TaxFileReaderTest, IntegersAndNumbersConvertByTheTokenRuleOrReadAsZeroAndAreTold) {
  constexpr const char* kRead = nullptr;
  struct Case {
    const char* line;
    std::int32_t integer;
    double number;
    const char* integerTold;  // kRead: nothing told
    const char* numberTold;
  };
  const Case cases[] = {
      {"42", 42, 42, kRead, kRead},
      {"-17", -17, -17, kRead, kRead},
      {"+8", 8, 8, kRead, kRead},
      {"-2147483648", -2147483648, -2147483648.0, kRead, kRead},
      {"2147483648", 0, 2147483648.0, "is not a whole number", kRead},
      {"1234.56", 0, 1234.56, "is not a whole number", kRead},
      {"1.5E3", 0, 1500, "is not a whole number", kRead},
      {"1,234.56", 0, 0, "is not a whole number", "is not a number; read as 0"},
      {"12abc", 0, 0, "is not a whole number", "is not a number; read as 0"},
      {"0x1F", 0, 0, "is not a whole number", "is not a number; read as 0"},
      {"NaN", 0, 0, "is not a whole number", "is not a number; read as 0"},
      {"-infinity", 0, 0, "is not a whole number", "is not a number; read as 0"},
      {"1E4000", 0, 0, "is not a whole number", "is not a number; read as 0"},
      {"922337203685477.5808", 0, 0, "is not a whole number", "is outside the range of an amount"},
      {"-1E300", 0, 0, "is not a whole number", "is outside the range of an amount"},
  };
  const auto told = [](TTaxFileReader& F) {
    const std::vector<std::string> all = Told(F);
    return all.empty() ? std::string() : all.front();
  };
  for (const Case& c : cases) {
    TTaxFileReader integer(std::string(c.line) + "\n");
    TTaxFileReader number(std::string(c.line) + "\n");
    const std::string quoted = std::string("line 1: '") + c.line + "' ";
    EXPECT_EQ(ReadInteger(integer), c.integer) << c.line;
    EXPECT_DOUBLE_EQ(ReadNumber(number), c.number) << c.line;
    if (c.integerTold == kRead) {
      EXPECT_EQ(told(integer), "") << c.line;
    } else {
      EXPECT_EQ(told(integer).rfind(quoted + c.integerTold, 0), 0u) << told(integer);
    }
    if (c.numberTold == kRead) {
      EXPECT_EQ(told(number), "") << c.line;
    } else {
      EXPECT_EQ(told(number).rfind(quoted + c.numberTold, 0), 0u) << told(number);
    }
  }
  // A token longer than any number is named by its start.
  TTaxFileReader longToken(std::string(100, '7') + "x\n");
  EXPECT_EQ(ReadNumber(longToken), 0);
  EXPECT_EQ(Told(longToken),
            std::vector<std::string>{"line 1: '" + std::string(40, '7') + "...' is not a number; read as 0"});
}

// An amount is held in ten-thousandths of a pound; a figure beyond what a
// double holds to the ten-thousandth is kept as read and told, so that the
// figure a return carries off by some pounds is never carried unsaid.
TEST(TaxFileReaderTest, AFigureBeyondWhatAReturnHoldsExactlyIsKeptAndTold) {
  for (const char* line : {"-99999999999999", "900719925475", "1E14"}) {
    TTaxFileReader F(std::string(line) + "\n");
    EXPECT_EQ(ReadNumber(F), std::stod(line));
    const std::vector<std::string> told = Told(F);
    ASSERT_EQ(told.size(), 1u) << line;
    EXPECT_EQ(told[0].rfind(std::string("line 1: '") + line + "' is beyond the figures a return holds exactly", 0), 0u)
        << told[0];
  }
  for (const char* line : {"900719925474.0991", "-900719925474", "0.0001"}) {
    TTaxFileReader F(std::string(line) + "\n");
    ReadNumber(F);
    EXPECT_TRUE(Told(F).empty()) << line;
  }
}

TEST(TaxFileReaderTest, AnErrorNamesTheLineTheValueStoodOn) {
  TTaxFileReader F("one\ntwo\n  7 rest\nlast", "/tmp/x.TAX");
  EXPECT_EQ(F.Path(), "/tmp/x.TAX");
  F.ReadLine();
  EXPECT_EQ(F.LastLine(), 1);
  F.ReadLine();
  EXPECT_EQ(ReadInteger(F), 7);
  EXPECT_EQ(F.LastLine(), 3);
  F.ReadLine();
  EXPECT_EQ(F.LastLine(), 4);
}

TEST(TaxFileReaderTest, NumbersIgnoreTheLocaleDecimalSeparator) {
  LocaleFormats comma = LocaleFormatsFor(1036);
  comma.decimalSeparator = ',';
  comma.thousandSeparator = '.';
  base::testing::LocaleScope locale(comma);
  TTaxFileReader F("1234.56\n1234,56\n");
  EXPECT_EQ(ReadNumber(F), 1234.56);
  EXPECT_EQ(ReadNumber(F), 0);  // no number, whatever the locale
  EXPECT_EQ(Told(F), std::vector<std::string>{"line 2: '1234,56' is not a number; read as 0"});
}

TEST(TaxFileReaderTest, TextsShortTextsAndCodeTexts) {
  const std::string longLine(300, 'x');
  TTaxFileReader F(longLine + "\n" + longLine + "\nAB 12-34\r56 C\nnext\n");
  EXPECT_EQ(ReadText(F), longLine);
  EXPECT_EQ(ReadShortText(F), longLine.substr(0, kShortTextLength));
  EXPECT_EQ(ReadCodeText(F), "AB123456C");
  EXPECT_EQ(ReadText(F), "next");
}

TEST(TaxFileReaderTest, NotesBlocksEndAtTheCharacter255) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
    const char* after;  // the line read after the block
  };
  const Case cases[] = {
      {"first\nsecond\xFF\nafter\n", {"first", "second"}, "after"},
      {"\xFF\nafter\n", {""}, "after"},
      {"a\xFFz\n\nlast\xFF\nafter\n", {"a\xFFz", "", "last"}, "after"},
      {"open\nblock\n", {"open", "block"}, ""},  // the file ends inside the block
  };
  for (const Case& c : cases) {
    TTaxFileReader F(c.file);
    TStringList notes;
    notes.Add("old");
    ReadNotes(F, notes, prevyear_test::kVersion);
    EXPECT_EQ(Lines(notes), c.lines) << c.file;
    EXPECT_EQ(F.PastEnd(), *c.after == '\0') << c.file;
    EXPECT_EQ(F.ReadLine(), c.after) << c.file;
  }
}

TEST(TaxFileReaderTest, FixDateTextNormalisesByLengthAndPivot) {
  struct Case {
    const char* text;
    TDatePivot pivot;
    const char* date;
  };
  const Case cases[] = {
      {"", kPivot1, "  /  /    "},           {"1/2/3", kPivot20, "  /  /    "},
      {"31/12/2001", kPivot1, "31/12/2001"}, {"31-12-2001 later", kPivot1, "31/12/2001 later"},
      {"31/12/19", kPivot20, "31/12/2019"},  {"31/12/20", kPivot20, "31/12/1920"},
      {"05/04/01", kPivot1, "05/04/1901"},   {"05/04/01", kPivot20, "05/04/2001"},
      {"05/04/00", kPivot1, "05/04/2000"},   {"05/04/98", kPivot20, "05/04/1998"},
      {"05/04/7", kPivot20, "05/04/2007"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixDateText(c.text, c.pivot), c.date) << c.text;
}

TEST(TaxFileReaderTest, FixDateTextTakesTheLocaleSeparatorAndRefusesAYearThatIsNoNumber) {
  LocaleFormats dots = LocaleFormatsFor(2057);
  dots.dateSeparator = '.';
  {
    base::testing::LocaleScope locale(dots);
    EXPECT_EQ(FixDateText("06/04/98", kPivot1), "06.04.1998");
    EXPECT_EQ(FixDateText("", kPivot1), "  .  .    ");
  }
  for (const char* text : {"06/04/", "06/04/x9"}) {
    EXPECT_THROW(FixDateText(text, kPivot1), EConvertError) << text;
  }
}

TEST(TaxFileReaderTest, ADateIsBlankOrARealDateWrittenInDigits) {
  for (const char* date : {"  /  /    ", "  .  .    ", "05/04/2002", "29.02.2000", " 05/04/2002 "}) {
    EXPECT_TRUE(IsOldDate(date, date)) << date;
  }
  for (const char* date : {"00/00/2000", "31/02/2002", "29/02/2001", "05/13/2002", "ab/cd/efgh", "05/04/2002 x"}) {
    EXPECT_FALSE(IsOldDate(date, "as read")) << date;
  }
  // FixDateText reads the year -5 as 1995: a real date, not written as one.
  EXPECT_EQ(FixDateText("12/03/-5", kPivot20), "12/03/1995");
  EXPECT_FALSE(IsOldDate("12/03/1995", "12/03/-5"));
  EXPECT_TRUE(IsOldDate(FixDateText("12/03/05", kPivot20), "12/03/05"));
  EXPECT_FALSE(IsOldDate(FixDateText("00/00/00", kPivot1), "00/00/00"));
}

}  // namespace
