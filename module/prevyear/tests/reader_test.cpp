// The line reader and the kinds of value: line ends, tokens, notes blocks
// and date texts.
#include <gtest/gtest.h>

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
  TTaxFileReader F("one\r\ntwo\nth\rree\n\nfour\x1A" "five\n");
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

TEST(TaxFileReaderTest, TokensSkipBlankLinesAndTheRestOfTheirLine) {
  // The first integer line is empty: it takes the next line's value, and
  // every later value comes from one line further on.
  TTaxFileReader F("\n  12 rest of line\n3.5\n7\n");
  EXPECT_EQ(ReadInteger(F), 12);
  EXPECT_EQ(ReadNumber(F), 3.5);
  EXPECT_EQ(ReadInteger(F), 7);
  EXPECT_EQ(ReadInteger(F), 0);
  EXPECT_EQ(F.LinesLeft(), 0);
}

TEST(TaxFileReaderTest, IntegersAndNumbersConvertByTheTokenRuleOrReadAsZero) {
  struct Case {
    const char* line;
    std::int32_t integer;
    double number;
  };
  const Case cases[] = {
      {"42", 42, 42},
      {"-17", -17, -17},
      {"+8", 8, 8},
      {"1234.56", 0, 1234.56},
      {"1.5E3", 0, 1500},
      {"1,234.56", 0, 0},  // a thousands separator is not part of a number
      {"12abc", 0, 0},
      {"abc", 0, 0},
      {"-2147483648", -2147483648, -2147483648.0},
      {"922337203685477.5", 0, 922337203685477.5},  // near the largest amount
  };
  for (const Case& c : cases) {
    TTaxFileReader integer(std::string(c.line) + "\n");
    TTaxFileReader number(std::string(c.line) + "\n");
    EXPECT_EQ(ReadInteger(integer), c.integer) << c.line;
    EXPECT_DOUBLE_EQ(ReadNumber(number), c.number) << c.line;
  }
}

TEST(TaxFileReaderTest, FiguresTheirFieldCannotHoldAreRefusedNotReadAsZero) {
  struct Case {
    const char* line;
    bool integerRefused;
  };
  const Case cases[] = {
      {"2147483648", true},  // 32 bits hold no more, but an amount does
      {"-2147483649", true},
      {"99999999999999999999999999", true},
      {"1E15", false},  // x 10,000 beyond 64 bits
      {"-1000000000000000", true},
      {"922337203685477.5808", false},
      {"INF", false},
      {"-infinity", false},
      {"NaN", false},
      {"1E4000", false},
  };
  for (const Case& c : cases) {
    TTaxFileReader number(std::string(c.line) + "\n");
    try {
      ReadNumber(number);
      if (!c.integerRefused) ADD_FAILURE() << c.line << " was read as an amount";
    } catch (const EValueOutOfRange& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + c.line + "' is outside the range of an amount"),
                std::string::npos)
          << e.what();
    }
    TTaxFileReader integer(std::string(c.line) + "\n");
    if (c.integerRefused) {
      EXPECT_THROW(ReadInteger(integer), EValueOutOfRange) << c.line;
    } else {
      EXPECT_EQ(ReadInteger(integer), 0) << c.line;  // no whole number: the read goes on
    }
  }
}

TEST(TaxFileReaderTest, AnErrorNamesTheLineTheValueStoodOn) {
  TTaxFileReader F("one\n\n\n  7 rest\nlast", "/tmp/x.TAX");
  EXPECT_EQ(F.Path(), "/tmp/x.TAX");
  F.ReadLine();
  EXPECT_EQ(F.LastLine(), 1);
  EXPECT_EQ(ReadInteger(F), 7);  // the token skips two empty lines
  EXPECT_EQ(F.LastLine(), 4);
  F.ReadLine();
  EXPECT_EQ(F.LastLine(), 5);
}

TEST(TaxFileReaderTest, NumbersIgnoreTheLocaleDecimalSeparator) {
  LocaleFormats comma = LocaleFormatsFor(1036);
  comma.decimalSeparator = ',';
  comma.thousandSeparator = '.';
  base::testing::LocaleScope locale(comma);
  TTaxFileReader F("1234.56\n1234,56\n");
  EXPECT_EQ(ReadNumber(F), 1234.56);
  EXPECT_EQ(ReadNumber(F), 0);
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
      {"", kPivot1, "  /  /    "},
      {"1/2/3", kPivot20, "  /  /    "},
      {"31/12/2001", kPivot1, "31/12/2001"},
      {"31-12-2001 later", kPivot1, "31/12/2001 later"},
      {"31/12/19", kPivot20, "31/12/2019"},
      {"31/12/20", kPivot20, "31/12/1920"},
      {"05/04/01", kPivot1, "05/04/1901"},
      {"05/04/01", kPivot20, "05/04/2001"},
      {"05/04/00", kPivot1, "05/04/2000"},
      {"05/04/98", kPivot20, "05/04/1998"},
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
