#include "framework/eval/mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/daycount.h"
#include "base/language.h"
#include "base/localefmt.h"
#include "base/testing/localescope.h"

namespace {

// English (United Kingdom) names and the given separators for one test.
class MaskTest : public ::testing::Test {
 protected:
  MaskTest() { UseSeparators('/', '.'); }
  void UseSeparators(char date, char decimal) {
    LocaleFormats formats = LocaleFormatsFor(kLocaleEnglishUK);
    formats.dateSeparator = date;
    formats.decimalSeparator = decimal;
    locale_.SetFormats(formats);
  }

 private:
  base::testing::LocaleScope locale_{kLocaleEnglishUK};
};

double Day(int year, int month, int day) { return static_cast<double>(DayCountOfDate(year, month, day)); }

// A map like a language's: the month-name letters show as M, the day and
// year letters as the French j and a.
MaskCharMap FrenchLikeMap() {
  MaskCharMap map;
  for (int i = 0; i < 256; ++i) map[static_cast<std::size_t>(i)] = static_cast<char>(i);
  map['N'] = 'M';
  map['n'] = 'm';
  map['D'] = 'J';
  map['d'] = 'j';
  map['Y'] = 'A';
  map['y'] = 'a';
  return map;
}

// ---- IsMaskCharValid and ForceMaskCase ----

TEST_F(MaskTest, MaskCharacterAcceptsAndForcesCase) {
  const struct {
    char mask;
    char typed;
    char prev;
    bool forceUpper;
    bool valid;
    char after;  // the character after case forcing
  } cases[] = {
      {'9', '5', ' ', false, true, '5'},
      {'9', 'a', ' ', false, false, 'a'},
      {'u', '0', ' ', false, true, '0'},
      {'#', '-', ' ', false, true, '-'},
      {'#', '.', ' ', false, true, '.'},
      {'#', '+', ' ', false, false, '+'},
      {'i', '-', ' ', false, true, '-'},
      {'i', '.', ' ', false, false, '.'},
      {'K', 'f', ' ', false, true, 'F'},
      {'K', 'g', ' ', false, false, 'G'},
      {'A', 'b', ' ', false, true, 'B'},
      {'a', 'b', ' ', false, true, 'b'},
      {'l', 'B', ' ', false, true, 'b'},
      {'a', '\xE9', ' ', false, true, '\xE9'},   // é
      {'A', '\xE9', ' ', false, true, '\xC9'},   // é forced to É
      {'a', '\xDF', ' ', false, true, '\xDF'},   // ß has no upper case
      {'a', '\xD7', ' ', false, false, '\xD7'},  // × is not a letter
      {'a', '1', ' ', false, false, '1'},
      {'N', ',', ' ', false, true, ','},
      {'N', ' ', ' ', false, true, ' '},
      {'n', 'Q', ' ', false, true, 'q'},
      {'N', '1', ' ', false, false, '1'},
      {'f', ',', ' ', false, true, ','},
      {'f', '7', ' ', false, true, '7'},
      {'f', '-', ' ', false, false, '-'},
      {'Y', '\\', ' ', false, true, '\\'},
      {'y', ' ', ' ', false, true, ' '},
      {'Y', 'a', ' ', false, false, 'A'},
      {'T', 'p', ' ', false, true, 'P'},
      {'T', 'm', 'P', false, true, 'M'},
      {'t', 'M', 'a', false, true, 'm'},
      {'T', 'm', ' ', false, false, 'M'},
      {'T', 'a', 'P', false, false, 'A'},
      {'!', '?', ' ', false, true, '?'},
      {'!', 'q', ' ', false, true, 'Q'},
      {'L', 'Q', ' ', false, true, 'q'},
      {'x', 'q', '.', false, true, 'Q'},
      {'x', 'q', '\n', false, true, 'Q'},
      {'x', 'q', 'b', false, true, 'q'},
      {'a', 'q', ' ', true, true, 'Q'},
      {'l', 'q', ' ', true, true, 'Q'},      // ForceUpper wins over the mask's lower case
      {'x', '\0', ' ', false, false, '\0'},  // the end of the text never fits
  };
  for (const auto& c : cases) {
    char ch = c.typed;
    EXPECT_EQ(IsMaskCharValid(c.mask, ch, c.prev, c.forceUpper), c.valid)
        << "mask " << c.mask << " typed " << c.typed << " after " << c.prev;
    EXPECT_EQ(ch, c.after) << "mask " << c.mask << " typed " << c.typed;
  }
}

TEST_F(MaskTest, ZeroPlaceholderTakesThePointAsTheDecimalSeparator) {
  char ch = '.';
  EXPECT_TRUE(IsMaskCharValid('0', ch, ' ', false));
  EXPECT_EQ(ch, '.');

  UseSeparators('/', ',');
  ch = '.';
  EXPECT_TRUE(IsMaskCharValid('0', ch, ' ', false));
  EXPECT_EQ(ch, ',');
  ch = ',';
  EXPECT_TRUE(IsMaskCharValid('0', ch, ' ', false));
  ch = 'x';
  EXPECT_FALSE(IsMaskCharValid('0', ch, ' ', false));
}

// ---- ApplyPictureMask and StripPictureMask ----

TEST_F(MaskTest, ApplyPictureMaskLaysTextOnTheMask) {
  const struct {
    std::string text;
    std::string mask;
    char blank;
    bool forceUpper;
    std::string expected;
  } cases[] = {
      {"12A345678", "999999999", '_', false, "12345678_"},  // the letter is dropped
      {"12345", "999-99", '_', false, "123-45"},
      {"123-45", "999-99", '_', false, "123-45"},  // the typed hyphen is the literal
      {"12", "999-99", '_', false, "12_-__"},
      {"12", "999-99", ' ', false, "12 -  "},
      {"", "999-99", '_', false, "___-__"},
      {"123456", "999", '_', false, "123"},     // the mask ends the result
      {"12 AB", "99 NN", '_', false, "12 _A"},  // the blank fits N, so it is not the literal
      {"A B", "NNN", '_', false, "A_B"},        // a typed blank shows as the blank character
      {"12", "\\A99", '_', false, "A12"},       // an escaped letter is a literal
      {"A12", "\\A99", '_', false, "A12"},      // ... and a typed one is consumed
      {"1", "9\\9\\", '_', false, "19"},        // a trailing escape writes nothing
      {"abc", "AAA", '_', false, "ABC"},
      {"ABC", "lll", '_', false, "abc"},
      {"abc", "aaa", '_', true, "ABC"},
      {"ab. cd", "xxxxxx", ' ', false, "Ab. Cd"},  // upper case at the start and after a blank
      {"1030pm", "99:99 TT", '_', false, "10:30 PM"},
      {"10:30 xm", "99:99 TT", '_', false, "10:30 __"},
      {"123456789", "999 999 999", '_', false, "123 456 789"},
      {"1", "DD/MM/YYYY", '_', false, "1d/mm/yyyy"},
      {"", "dd-NNN-Y", '_', false, "dd-nnn-y"},
      {"1.5", "0000", '_', false, "1.5_"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplyPictureMask(c.text, c.mask, nullptr, c.forceUpper, c.blank), c.expected)
        << "text '" << c.text << "' mask '" << c.mask << "'";
  }
}

TEST_F(MaskTest, ApplyPictureMaskUsesTheUserSeparators) {
  EXPECT_EQ(ApplyPictureMask("", "DD/MM/YYYY", nullptr, false, '_'), "dd/mm/yyyy");
  UseSeparators('.', ',');
  EXPECT_EQ(ApplyPictureMask("", "DD/MM/YYYY", nullptr, false, '_'), "dd.mm.yyyy");
  // The typed separator is the user's one; an escaped "/" stays itself.
  EXPECT_EQ(ApplyPictureMask("05.04.2003", "DD/MM/YYYY", nullptr, false, '_'), "05.04.2003");
  EXPECT_EQ(ApplyPictureMask("12", "9\\/9", nullptr, false, '_'), "1/2");
  EXPECT_EQ(ApplyPictureMask("1.5", "0000", nullptr, false, '_'), "1,5_");
}

TEST_F(MaskTest, ApplyPictureMaskShowsUnfilledDateLettersThroughTheMap) {
  const MaskCharMap map = FrenchLikeMap();
  EXPECT_EQ(ApplyPictureMask("", "DD/NNN/YYYY", &map, false, '_'), "jj/mmm/aaaa");
  EXPECT_EQ(ApplyPictureMask("05", "DD/NNN/YYYY 99", &map, false, '_'), "05/mmm/aaaa __");
  // Only the date letters go through the map.
  EXPECT_EQ(ApplyPictureMask("", "AD", &map, false, '_'), "_j");
}

TEST_F(MaskTest, StripPictureMaskKeepsThePlaceholderCharacters) {
  const struct {
    std::string text;
    std::string mask;
    std::string expected;
  } cases[] = {
      {"123-45", "999-99", "12345"},
      {"12_-__", "999-99", "12"},     // blanks shown as "_" and trailing ones removed
      {"1_3-45", "999-99", "1 345"},  // an inner blank stays
      {"A12", "\\A99", "12"},         // the escaped literal is dropped
      {"123", "999-99", "123"},       // a text shorter than the mask
      {"123-456", "999-9", "1234"},   // a text longer than the mask
      {"", "999", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StripPictureMask(c.text, c.mask, '_'), c.expected) << "text '" << c.text << "'";
  }
}

TEST_F(MaskTest, StripUndoesApply) {
  const char* const mask = "999 999 999";
  for (const char* text : {"123456789", "12345", "1"}) {
    EXPECT_EQ(StripPictureMask(ApplyPictureMask(text, mask, nullptr, false, '_'), mask, '_'), text);
  }
}

// ---- FormatDatePicture ----

TEST_F(MaskTest, FormatDatePictureWritesTheDate) {
  const double date = Day(2003, 4, 5);
  const struct {
    std::string mask;
    bool forceUpper;
    std::string expected;
  } cases[] = {
      {"DD/MM/YYYY", false, "05/04/2003"}, {"DD NNN YYYY", false, "05 APR 2003"},  // N in capitals
      {"dd-nnn-yy", false, "05-apr-03"},                                           // n in small letters
      {"DD-Nnn-YY", false, "05-Apr-03"},   {"dd-nnn-yy", true, "05-APR-03"},
      {"DD/MM/Y", false, "05/04/3"},                                               // one year letter, one digit
      {"YYYY-MM-DD", true, "2003-04-05"},  {"DD/MM/YY \\D", false, "05/04/03 D"},  // an escaped letter is not a day
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDatePicture(c.mask, nullptr, c.forceUpper, date), c.expected) << c.mask;
  }
  UseSeparators('.', ',');
  EXPECT_EQ(FormatDatePicture("DD/MM/YYYY", nullptr, false, date), "05.04.2003");
}

TEST_F(MaskTest, FormatDatePictureOfDateZeroIsTheTemplate) {
  const MaskCharMap map = FrenchLikeMap();
  EXPECT_EQ(FormatDatePicture("dd/mm/yyyy", nullptr, false, 0), "dd/mm/yyyy");
  EXPECT_EQ(FormatDatePicture("dd/mm/yyyy", &map, false, 0), "jj/mm/aaaa");
  EXPECT_EQ(FormatDatePicture("dd/nnn/yyyy", &map, true, 0), "JJ/MMM/AAAA");
  EXPECT_EQ(FormatDatePicture("DD NNN YYYY", nullptr, false, 0), "dd MMM yyyy");
  EXPECT_EQ(FormatDatePicture("DD/MM/YYYY", nullptr, false, 0), "dd/mm/yyyy");  // as an empty entry shows it
  EXPECT_EQ(FormatDatePicture("DD/MM/YYYY", nullptr, true, 0), "DD/MM/YYYY");
  UseSeparators('-', '.');
  EXPECT_EQ(FormatDatePicture("dd/mm/yy\\/", nullptr, false, 0), "dd-mm-yy/");
}

// ---- ParseDatePicture ----

TEST_F(MaskTest, ParseDatePictureReadsDatesAndReportsTheFirstFault) {
  const double none = 0;
  const struct {
    std::string text;
    std::string mask;
    int epoch;
    int code;
    int errorPos;
    double date;
  } cases[] = {
      {"05/04/03", "DD/MM/YY", 1950, 0, -1, Day(2003, 4, 5)},
      {"05/04/99", "DD/MM/YY", 1950, 0, -1, Day(1999, 4, 5)},
      {"05/04/49", "DD/MM/YY", 1950, 0, -1, Day(2049, 4, 5)},
      {"05/04/50", "DD/MM/YY", 1950, 0, -1, Day(1950, 4, 5)},
      {"05/04/2003", "DD/MM/YYYY", 1950, 0, -1, Day(2003, 4, 5)},
      {"05/04/999", "DD/MM/YYY", 1950, 0, -1, Day(1999, 4, 5)},  // three digits above 499
      {"05/04/003", "DD/MM/YYY", 1950, 0, -1, Day(2003, 4, 5)},
      {"29/02/2004", "DD/MM/YYYY", 1950, 0, -1, Day(2004, 2, 29)},
      {"05 Apr 2003", "DD NNN YYYY", 1950, 0, -1, Day(2003, 4, 5)},
      {"05 aPR 2003", "DD NNN YYYY", 1950, 0, -1, Day(2003, 4, 5)},
      {"04/2003", "MM/YYYY", 1950, 0, -1, Day(2003, 4, 1)},  // no day letters: the 1st
      {"05/04", "DD/MM", 2003, 0, -1, Day(2003, 4, 5)},      // no year letters: Epoch
      {"D 05/04/03", "\\D DD/MM/YY", 1950, 0, -1, Day(2003, 4, 5)},
      {"31/04/03", "DD/MM/YY", 1950, 269, 0, none},
      {"29/02/2003", "DD/MM/YYYY", 1950, 269, 0, none},
      {"00/04/03", "DD/MM/YY", 1950, 269, 0, none},
      {"05/13/03", "DD/MM/YY", 1950, 270, 3, none},
      {"05/00/03", "DD/MM/YY", 1950, 270, 3, none},
      {"05 Xyz 2003", "DD NNN YYYY", 1950, 270, 3, none},
      {"32/13/03", "DD/MM/YY", 1950, 269, 0, none},  // both faults: the day's letter is first
      {"13/32/03", "MM/DD/YY", 1950, 270, 0, none},
      {"05/04/1700", "DD/MM/YYYY", 1950, 271, 6, none},
      {"05/04/2100", "DD/MM/YYYY", 1950, 271, 6, none},
      {"05/04/", "DD/MM/YYYY", 1950, 271, 6, none},      // a missing year
      {"1700/04/32", "YYYY/MM/DD", 1950, 271, 0, none},  // the year's letter comes first
      {"05/04/03", "999999", 1950, 274, -1, none},
      {"", "DD/MM/YYYY", 1950, 0, -1, none},            // an empty date
      {"dd/mm/yyyy", "DD/MM/YYYY", 1950, 0, -1, none},  // the empty template
      {"dd mmm yyyy", "DD NNN YYYY", 1950, 0, -1, none},
      {"dd nnn yyyy", "DD NNN YYYY", 1950, 0, -1, none},  // the template without a table
      {"00/00/", "DD/MM/YY", 1950, 0, -1, none},          // no part of 1 or more, no year
      {"99999999999999999999/04/03", "DD/MM/YY", 1950, 269, 0, none},
  };
  for (const auto& c : cases) {
    double date = -1;
    int errorPos = 99;
    EXPECT_EQ(ParseDatePicture(c.text, c.mask, c.epoch, date, errorPos), c.code)
        << "'" << c.text << "' under " << c.mask;
    EXPECT_EQ(errorPos, c.errorPos) << "'" << c.text << "' under " << c.mask;
    EXPECT_EQ(date, c.date) << "'" << c.text << "' under " << c.mask;
  }
}

TEST_F(MaskTest, DatesRoundTripThroughFormatAndParse) {
  for (const char* mask : {"DD/MM/YYYY", "DD NNN YYYY", "dd-nnn-yy", "YYYY-MM-DD"}) {
    for (double date : {Day(2003, 4, 5), Day(1999, 12, 31), Day(2000, 2, 29)}) {
      const std::string text = FormatDatePicture(mask, nullptr, false, date);
      double parsed = 0;
      int errorPos = 0;
      EXPECT_EQ(ParseDatePicture(text, mask, 1950, parsed, errorPos), 0) << text;
      EXPECT_EQ(parsed, date) << text << " under " << mask;
    }
  }
}

}  // namespace
