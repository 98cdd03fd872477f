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

TEST(TaxFileReaderTest, TokensSkipBlanksAndTheRestOfTheirLine) {
  TTaxFileReader F("  12 rest of line\n\t3.5\n7");
  EXPECT_EQ(ReadInteger(F), 12);
  EXPECT_EQ(ReadNumber(F), 3.5);
  EXPECT_EQ(ReadInteger(F), 7);
  EXPECT_EQ(ReadInteger(F), 0);
  EXPECT_EQ(F.LinesLeft(), 0);
  // Numbers that share a line look past its blank rest for the next.
  TTaxFileReader row("1.5  \n2.5 3.5\n");
  EXPECT_EQ(ReadNumber(row, false), 1.5);
  EXPECT_EQ(ReadNumber(row, false), 2.5);
  EXPECT_EQ(ReadNumber(row), 3.5);
}

// An empty line where a figure stands would hand the figure the next line's
// token and every later value the line after its own: it is refused, naming
// that line, whether it is empty or holds only blanks, alone or after the
// blank rest of a line whose numbers share it.
TEST(TaxFileReaderTest, AnEmptyLineWhereAFigureStandsIsRefusedNamingIt) {
  struct Case {
    const char* bytes;
    std::int64_t line;
    double (*read)(TTaxFileReader&);
  };
  const auto integer = [](TTaxFileReader& F) { return static_cast<double>(ReadInteger(F)); };
  const auto number = [](TTaxFileReader& F) { return ReadNumber(F); };
  const auto secondInRow = [](TTaxFileReader& F) {
    ReadNumber(F, false);
    return ReadNumber(F, false);
  };
  for (const Case& c :
       {Case{"1\n\n7\n", 2, integer}, Case{"1\n \t\r\n7\n", 2, number}, Case{"1\n2.5 \n\n7\n", 3, secondInRow}}) {
    TTaxFileReader F(c.bytes);
    ReadInteger(F);
    try {
      c.read(F);
      ADD_FAILURE() << c.bytes << ": the empty line was passed over";
    } catch (const EValueNotANumber& e) {
      EXPECT_NE(std::string(e.what()).find("the line is empty where a"), std::string::npos) << e.what();
      EXPECT_EQ(F.LastLine(), c.line) << c.bytes;
    }
  }
}

// A token that is no number of its item's kind is refused, never read as
// 0: a whole-number item takes no decimal point, exponent or letters, and a
// number no thousands separator, hexadecimal digits or trailing letters.
TEST(TaxFileReaderTest, IntegersAndNumbersConvertByTheTokenRuleOrAreRefused) {
  constexpr const char* kRefused = nullptr;
  struct Case {
    const char* line;
    std::optional<std::int32_t> integer;  // nullopt: refused
    std::optional<double> number;
    const char* integerError;
    const char* numberError;
  };
  const Case cases[] = {
      {"42", 42, 42, kRefused, kRefused},
      {"-17", -17, -17, kRefused, kRefused},
      {"+8", 8, 8, kRefused, kRefused},
      {"-2147483648", -2147483648, -2147483648.0, kRefused, kRefused},
      {"922337203685477.5", std::nullopt, 922337203685477.5, "is not a whole number", kRefused},
      {"1234.56", std::nullopt, 1234.56, "is not a whole number", kRefused},
      {"1.5E3", std::nullopt, 1500, "is not a whole number", kRefused},
      {"1.5", std::nullopt, 1.5, "is not a whole number", kRefused},
      {"1,234.56", std::nullopt, std::nullopt, "is not a whole number", "is not a number"},
      {"12abc", std::nullopt, std::nullopt, "is not a whole number", "is not a number"},
      {"0x1F", std::nullopt, std::nullopt, "is not a whole number", "is not a number"},
      {"abc", std::nullopt, std::nullopt, "is not a whole number", "is not a number"},
      {"NaN", std::nullopt, std::nullopt, "is not a whole number", "is outside the range of an amount"},
  };
  const auto refusal = [](auto read) -> std::string {
    try {
      read();
    } catch (const EValueOutOfRange& e) {
      return e.what();
    }
    return "read";
  };
  for (const Case& c : cases) {
    TTaxFileReader integer(std::string(c.line) + "\n");
    TTaxFileReader number(std::string(c.line) + "\n");
    const std::string quoted = std::string("'") + c.line + "' ";
    if (c.integer) {
      EXPECT_EQ(ReadInteger(integer), *c.integer) << c.line;
    } else {
      EXPECT_EQ(refusal([&] { ReadInteger(integer); }).rfind(quoted + c.integerError, 0), 0u) << c.line;
    }
    if (c.number) {
      EXPECT_DOUBLE_EQ(ReadNumber(number), *c.number) << c.line;
    } else {
      EXPECT_EQ(refusal([&] { ReadNumber(number); }).rfind(quoted + c.numberError, 0), 0u) << c.line;
    }
  }
  // A token longer than any number is named by its start.
  TTaxFileReader longToken(std::string(100, '7') + "x\n");
  EXPECT_EQ(refusal([&] { ReadNumber(longToken); }), "'" + std::string(40, '7') + "...' is not a number");
}

TEST(TaxFileReaderTest, FiguresTheirFieldCannotHoldAreRefusedNotReadAsZero) {
  const char* const cases[] = {"2147483648", "-2147483649", "99999999999999999999999999", "-1000000000000000"};
  for (const char* line : cases) {
    TTaxFileReader integer(std::string(line) + "\n");
    try {
      ReadInteger(integer);
      ADD_FAILURE() << line << " was read as a whole number";
    } catch (const EValueOutOfRange& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + line + "' is outside the range of a whole number"),
                std::string::npos)
          << e.what();
    }
  }
  for (const char* line : {"1E15", "-1000000000000000", "922337203685477.5808", "INF", "-infinity", "NaN", "1E4000",
                           "99999999999999999999999999"}) {
    TTaxFileReader number(std::string(line) + "\n");
    try {
      ReadNumber(number);
      ADD_FAILURE() << line << " was read as an amount";
    } catch (const EValueOutOfRange& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + line + "' is outside the range of an amount"),
                std::string::npos)
          << e.what();
    }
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
  EXPECT_THROW(ReadNumber(F), EValueOutOfRange);  // no number, whatever the locale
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

TEST(TaxFileReaderTest, ADateMustBeBlankOrARealDate) {
  for (const char* date : {"  /  /    ", "  .  .    ", "05/04/2002", "29.02.2000", " 05/04/2002 "}) {
    EXPECT_NO_THROW(CheckOldDate(date, date)) << date;
  }
  for (const char* date : {"00/00/2000", "31/02/2002", "29/02/2001", "05/13/2002", "ab/cd/efgh", "05/04/2002 x"}) {
    EXPECT_THROW(CheckOldDate(date, "as read"), EValueOutOfRange) << date;
  }
  try {
    CheckOldDate(FixDateText("00/00/00", kPivot1), "00/00/00");
    ADD_FAILURE() << "00/00/00 passed as a date";
  } catch (const EValueOutOfRange& e) {
    EXPECT_STREQ(e.what(), "'00/00/00' is not a date");
  }
}

}  // namespace
