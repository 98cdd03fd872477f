/*
 * Checks pictures, the masks that say what each position of a field may hold. The first tests use
 * the parsed picture alone for its literals and sub-fields; the rest work through a field that
 * completes, clears, validates, reads and writes text under a mask. Positions count from 0 and
 * include literals. Selection ends and editable ends lie one past the last position, while
 * SubFieldEnd gives the last position itself. The date typing tests share a fixture that selects
 * each sub-field the caret moves to.
 */
#include "app/lib/entry/entrypicture.h"

#include <gtest/gtest.h>

#include "app/lib/entry/commands.h"
#include "app/lib/entry/testing/entrytesting.h"
#include "base/daycount.h"
#include "framework/eval/mask.h"

namespace {

TEST(EntryPictureTest, ParsesPositionsAndWritesTheMaskBack) {
  TEntryPicture picture;
  EXPECT_EQ(picture.Length(), 1);
  EXPECT_EQ(picture.Mask(), "X");
  // The backslash makes the next character a literal and takes no position itself: four mask
  // characters give three positions, a fixed X and two digits. Mask() has to put the backslash
  // back, or the X would be read as a mask character the next time.
  picture.SetMask("\\X99");
  EXPECT_EQ(picture.Length(), 3);
  EXPECT_TRUE(picture.IsLiteral(0));
  EXPECT_EQ(picture.MaskChar(0), 'X');
  EXPECT_EQ(picture.FirstEditablePos(), 1);
  EXPECT_EQ(picture.Mask(), "\\X99");
  picture.SetMask("(999) 999-9999");
  EXPECT_EQ(picture.Mask(), "(999) 999-9999");
  EXPECT_FALSE(picture.HasDateChars());
  // Too long a mask is cut off, and the lone backslash at its end does no harm. Positions outside
  // the picture, such as 64 or -1, may be asked for and give '\0' or false.
  picture.SetMask(std::string(70, '9') + "\\");
  EXPECT_EQ(picture.Length(), kMaxPicturePositions);
  EXPECT_EQ(picture.MaskChar(64), '\0');
  EXPECT_FALSE(picture.IsLiteral(-1));
}

TEST(EntryPictureTest, SubFieldsOfDateAndOtherPictures) {
  TEntryPicture date;
  date.SetMask("DDMMYYYY");  // no literals: the letters make the sub-fields
  EXPECT_TRUE(date.HasDateChars());
  // The positions are DD at 0-1, MM at 2-3 and YYYY at 4-7. A change of letter parts the
  // sub-fields, so position 3 belongs to 2-3.
  EXPECT_EQ(date.SubFieldStart(3, 8), 2);
  EXPECT_EQ(date.SubFieldEnd(3, 8), 3);
  EXPECT_EQ(date.SubFieldEnd(5, 8), 7);

  TEntryPicture code;
  // Position 0 is the literal A, 1-2 are digits, 3 is the dash and 4-6 are "9!!". Without date
  // letters only literals part the sub-fields, so the change from 9 to ! inside 4-6 does not.
  code.SetMask("\\A99-9!!");
  EXPECT_EQ(code.Length(), 7);
  EXPECT_EQ(code.SubFieldStart(2, 7), 1);
  EXPECT_EQ(code.SubFieldEnd(1, 7), 2);
  EXPECT_EQ(code.SubFieldStart(6, 7), 4);
  EXPECT_EQ(code.SubFieldEnd(4, 7), 6);
  EXPECT_EQ(code.SubFieldStart(0, 7), 1);  // never before the first editable position
  EXPECT_EQ(code.SubFieldEnd(4, 6), 5);    // never past the editable end
  TEntryPicture trailing;
  trailing.SetMask("99)");
  EXPECT_EQ(trailing.EditableEnd(3), 2);
}

TEST(EntryPictureTest, CompleteYearPlacesShortYearsByTheEpoch) {
  EXPECT_EQ(CompleteYear(3, 1900), 1903);
  // Two-digit years fall in the hundred years that begin with the epoch. For 1950 that is 1950 to
  // 2049, so 49 goes to 2049 and 50 stays at 1950.
  EXPECT_EQ(CompleteYear(49, 1950), 2049);
  EXPECT_EQ(CompleteYear(50, 1950), 1950);
  EXPECT_EQ(CompleteYear(99, 1950), 1999);
  EXPECT_EQ(CompleteYear(203, 1950), 1203);
  EXPECT_EQ(CompleteYear(2003, 1950), 2003);
}

// One completion: pos lies in the sub-field to complete, and next is the position the call
// returns, which is the start of the following sub-field or, after the last one, the picture's
// length.
struct CompletionCase {
  const char* mask;
  const char* before;
  std::int32_t pos;
  std::int32_t epoch;
  const char* after;
  std::int32_t next;
};

// Numbers are filled with leading zeros, years by way of the epoch, and month names with the first
// month that begins with the typed letters, so "J" gives January. In "07/03/3yyy" only the 3
// counts as typed; with epoch 1900 it becomes 1903. Where nothing can be completed the text stays
// as it is, but the returned position still moves on.
TEST_F(EntryTest, CompleteSubFieldFillsWhatWasTyped) {
  const CompletionCase cases[] = {
      {"DD/MM/YYYY", "7d/mm/yyyy", 0, 1900, "07/mm/yyyy", 3},
      {"DD/MM/YYYY", "07/3m/yyyy", 3, 1900, "07/03/yyyy", 6},
      {"DD/MM/YYYY", "07/03/3yyy", 6, 1900, "07/03/1903", 10},
      {"DD/MM/YYYY", "07/03/49yy", 6, 1950, "07/03/2049", 10},
      {"DD/MM/YYYY", "07/03/50yy", 6, 1950, "07/03/1950", 10},
      {"DD/MM/YYYY", "07/03/2003", 6, 1950, "07/03/2003", 10},  // full: unchanged
      {"DD/MM/YYYY", "dd/mm/yyyy", 0, 1950, "dd/mm/yyyy", 3},   // nothing typed
      {"DD/MM/YY", "01/01/3y", 6, 1900, "01/01/03", 8},
      {"HH:MM", "9h:mm", 0, 1900, "09:mm", 3},
      {"NNN", "SEn", 0, 1900, "SEP", 3},
      {"NNN", "Jnn", 0, 1900, "JAN", 3},
      {"nnn", "ma ", 0, 1900, "Mar", 3},           // "n" keeps the name's own case
      {"NNN", "QQn", 0, 1900, "QQn", 3},           // no month begins so
      {"99-999", "4 -   ", 0, 1900, "4 -   ", 3},  // not a date sub-field
  };
  for (const CompletionCase& c : cases) {
    PictureAt(c.mask, c.before, 0);
    edit.SetEpoch(c.epoch);
    EXPECT_EQ(edit.CompleteSubField(c.pos, 0), c.next) << c.mask << " " << c.before;
    EXPECT_EQ(edit.GetRawText(), c.after) << c.mask << " " << c.before;
  }
}

TEST_F(EntryTest, CompletingUpToTheCaretIgnoresWhatFollows) {
  PictureAt("NNNN", "JUL_", 0);
  edit.SetPadChar('_');
  // The second argument limits the typed part to the first two characters, so the L already in the
  // text has no say. The name is three letters long, and the fourth position takes the pad
  // character.
  edit.CompleteSubField(0, 2);  // "JU": June comes first
  EXPECT_EQ(edit.GetRawText(), "JUN_");
}

TEST_F(EntryTest, EmptyAndClearedDatePositionsShowTheSameLowerCaseLetters) {
  edit.SetPictureMask("DD/MM/YYYY");
  EXPECT_EQ(edit.InitText(), "dd/mm/yyyy");
  edit.SetText("12/03/2003");
  EXPECT_EQ(edit.GetRawText(), "12/03/2003");
  // The cleared stretch includes the slash at 2, yet it stays: clearing resets what can be edited
  // and leaves literals in place.
  edit.ClearPicturePositions(0, 3);
  EXPECT_EQ(edit.GetRawText(), "dd/03/2003");
  edit.SetPadChar('_');
  edit.SetPictureMask("99-AA");
  edit.SetRawText("12-XY");
  // Positions that hold no date letter have no letter to show and take the pad character instead.
  edit.ClearPicturePositions(0, 5);
  EXPECT_EQ(edit.GetRawText(), "__-__");
}

TEST_F(EntryTest, PictureTextIsReadAsMaskedTextAndLaidOutAgain) {
  edit.SetPictureMask("(999) 999");
  // The parentheses and the blank in the text are matched with the mask's literals, so they don't
  // use up digit positions.
  edit.SetText("(012) 345");
  EXPECT_EQ(edit.GetRawText(), "(012) 345");
  EXPECT_EQ(edit.GetStrippedText(), "012345");
  edit.SetOptions(edit.Options() | Opt(eoStripLiterals));
  EXPECT_EQ(edit.GetText(), "012345");
  edit.SetText("");
  // An empty text doesn't remove the layout: the literals remain and each editable position is
  // blank.
  EXPECT_EQ(edit.GetRawText(), "(   )    ");
}

TEST_F(EntryTest, TypedCharactersAgainstTheMask) {
  struct Case {
    const char* mask;
    const char* text;  // what stands before the typed character
    std::int32_t pos;
    char typed;
    bool accepted;
    char stored;
  };
  const Case cases[] = {
      {"KKKK", "    ", 0, '1', true, '1'}, {"KKKK", "1   ", 1, 'f', true, 'F'},
      {"KKKK", "1F2 ", 3, 'e', true, 'E'}, {"KKKK", "    ", 0, 'g', false, 0},
      {"TT", "  ", 0, 'p', true, 'P'},     {"TT", "P ", 1, 'm', true, 'M'},
      {"TT", "  ", 0, 'x', false, 0},      {"TT", "P ", 1, 'x', false, 0},
      {"\\X99", "X  ", 0, '5', true, '5'},                                  // the literal is skipped
      {"\\X99", "X  ", 0, 'a', false, 0},  {"99", "12", 2, '3', false, 0},  // past the picture
  };
  for (const Case& c : cases) {
    PictureAt(c.mask, c.text, c.pos);
    // IsValidChar takes the character by reference and may replace it with the form to store, such
    // as 'F' for 'f'. It therefore needs a copy of its own, and the stored form is compared only
    // for accepted characters.
    char ch = c.typed;
    EXPECT_EQ(edit.IsValidChar(ch, c.pos), c.accepted) << c.mask << " " << c.typed;
    if (c.accepted) {
      EXPECT_EQ(ch, c.stored) << c.mask << " " << c.typed;
    }
  }
  EXPECT_EQ(edit.FirstEditablePos(), 0);
  PictureAt("\\X99", "X  ", 0);
  EXPECT_EQ(edit.FirstEditablePos(), 1);
  // eoCaretToEnd: after the typed part, where typing can go on; the end
  // only when the picture is full.
  EXPECT_EQ(edit.HomePosition(), 1);
  PictureAt("\\X99", "X5 ", 0);
  EXPECT_EQ(edit.HomePosition(), 2);
  PictureAt("\\X99", "X56", 0);
  EXPECT_EQ(edit.HomePosition(), 3);
  PictureAt("999-999", "123    ", 0);
  EXPECT_EQ(edit.HomePosition(), 4) << "past the literal after the typed part";
}

TEST_F(EntryTest, TextFieldsTestTheFirstMaskCharacter) {
  char ch = 'q';
  EXPECT_TRUE(edit.IsValidChar(ch, 0));  // default mask "X": anything
  // A mask of one position doesn't lay out the text; it serves as a test for characters in an
  // ordinary text field.
  edit.SetPictureMask("!");
  EXPECT_EQ(edit.InputType(), itString);  // one position keeps the type
  ch = '\xE9';
  EXPECT_TRUE(edit.IsValidChar(ch, 0));
  EXPECT_EQ(ch, '\xC9');  // upper-cased by the Windows-1252 table
  edit.SetPictureMask("9");
  ch = '7';
  EXPECT_TRUE(edit.IsValidChar(ch, 0));
  ch = 'a';
  EXPECT_FALSE(edit.IsValidChar(ch, 0));
}

TEST_F(EntryTest, NormalizeCompletesEverySubField) {
  PictureAt("DD/MM/YYYY", "7d/3m/49yy", 0);
  edit.SetEpoch(1950);
  // Each part is completed as in the sub-field cases: "7d" to 07, "3m" to 03 and "49yy" to 2049
  // under epoch 1950. The text can then be read as a date, which code 0 confirms.
  edit.NormalizeText(true);
  EXPECT_EQ(edit.GetRawText(), "07/03/2049");
  const auto reading = edit.GetAsDate();
  EXPECT_EQ(reading.code, 0);
  EXPECT_EQ(reading.date, static_cast<double>(DayCountOfDate(2049, 3, 7)));
}

TEST_F(EntryTest, DatesAreReadAndWrittenUnderTheMask) {
  edit.SetPictureMask("DD-NNN-YYYY");
  edit.SetAsDate(static_cast<double>(DayCountOfDate(2003, 4, 5)));
  EXPECT_EQ(edit.GetRawText(), "05-APR-2003");
  EXPECT_EQ(edit.GetAsDate().date, static_cast<double>(DayCountOfDate(2003, 4, 5)));
  // Day 0 stands for no date. It empties the picture, and the empty picture reads back as 0 with
  // code 0, so an empty date is not an error.
  edit.SetAsDate(0);
  EXPECT_EQ(edit.GetRawText(), "dd-nnn-yyyy");
  EXPECT_EQ(edit.GetAsDate().code, 0);
  EXPECT_EQ(edit.GetAsDate().date, 0);
  // The raw text fits the picture letter by letter, but February has no 31st day, so the fault
  // shows only on reading.
  edit.SetRawText("31-FEB-2003");
  EXPECT_EQ(edit.GetAsDate().code, kDatePictureBadDay);
  edit.SetPictureMask("999");
  EXPECT_EQ(edit.GetAsDate().code, kDatePictureNoDate);
}

// Fields with a date picture where a move between sub-fields also selects the one arrived at.
class DateTypingTest : public EntryTest {
 protected:
  void SetUp() override {
    edit.SetPictureMask("DD/MM/YYYY");
    edit.SetState(esSelectSubField, true);
  }
};

TEST_F(DateTypingTest, SeparatorEndsTheSubFieldAndSelectsTheNext) {
  edit.SetRawText("7d/mm/yyyy");
  edit.PlaceCaret(1);
  char ch = '/';
  // The single 7 is completed to 07 before the caret passes the slash at 2 and lands on the month,
  // which is selected as 3 to 5.
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::Handled);
  EXPECT_EQ(edit.GetRawText(), "07/mm/yyyy");
  EXPECT_EQ(edit.CaretPos(), 3);
  EXPECT_EQ(edit.GetSelStart(), 3);
  EXPECT_EQ(edit.GetSelEnd(), 5);
}

TEST_F(DateTypingTest, SeparatorJustPassedIsIgnoredOtherwiseDefaultYearOrBeep) {
  edit.SetRawText("07/mm/yyyy");
  edit.PlaceCaret(3);
  char ch = '/';
  // The caret already stands right behind a slash, as it does after a full sub-field. The typed
  // slash then has nothing left to do and must not skip the month.
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::Ignored);
  edit.PlaceCaret(0);
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::Beep);  // not a year, no default
  EXPECT_EQ(edit.GetSelStart(), 0);
  EXPECT_EQ(edit.GetSelEnd(), 2);
}

TEST_F(DateTypingTest, BlankAndBackslashFillTheDefaultYear) {
  edit.SetDefaultYear(2003);
  edit.SetRawText("07/03/yyyy");
  edit.PlaceCaret(6);
  char ch = ' ';
  // A blank fills in the default year, a backslash the year before it. HandledEnd differs from
  // Handled in that no sub-field follows.
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::HandledEnd);
  EXPECT_EQ(edit.GetRawText(), "07/03/2003");
  EXPECT_EQ(edit.CaretPos(), 9);  // stays at the last position

  edit.SetRawText("07/03/yyyy");
  edit.PlaceCaret(6);
  ch = '\\';
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::HandledEnd);
  EXPECT_EQ(edit.GetRawText(), "07/03/2002");

  // A default year of 0 means there is none, so the key is refused and the sub-field is selected
  // for typing over.
  edit.SetDefaultYear(0);
  edit.SetRawText("07/03/yyyy");
  edit.PlaceCaret(6);
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::Beep);
  EXPECT_EQ(edit.GetSelStart(), 6);
  EXPECT_EQ(edit.GetSelEnd(), 10);
}

TEST_F(DateTypingTest, ShortDefaultYearSubFieldTakesWhatFits) {
  edit.SetPictureMask("DD/MM/YY");
  edit.SetDefaultYear(2003);
  edit.SetRawText("07/03/yy");
  edit.PlaceCaret(6);
  char ch = ' ';
  // The year is written from its first digit until the sub-field is full, so two positions take
  // the "20" of 2003.
  edit.DatePictureChar(ch);
  EXPECT_EQ(edit.GetRawText(), "07/03/20");
}

TEST_F(DateTypingTest, AcceptedCharactersAreLeftToStoreAndOthersRefused) {
  edit.SetRawText("dd/mm/yyyy");
  edit.PlaceCaret(0);
  char ch = '4';
  // Store means the character is acceptable but not yet in the text; putting it there is left to
  // the caller.
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::Store);
  ch = 'q';
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::Beep);
  edit.SetRawText("07-mm-yyyy");
  edit.SetPictureMask("DD-MM-YYYY");
  edit.PlaceCaret(3);
  ch = '-';  // the literal just passed over
  EXPECT_EQ(edit.DatePictureChar(ch), TDateKey::Ignored);
}

TEST_F(DateTypingTest, MovingPastTheLastSubFieldAsksToMoveOn) {
  edit.SetRawText("07/03/2003");
  // Position 4 lies in the month, so the year follows and the result is false. From the year there
  // is nowhere to go: the result is true, and the caret stays on the last position, 9, not behind
  // it.
  EXPECT_FALSE(edit.MoveToNextSubField(4));
  EXPECT_EQ(edit.CaretPos(), 6);
  EXPECT_EQ(edit.GetSelEnd(), 10);
  EXPECT_TRUE(edit.MoveToNextSubField(7));
  EXPECT_EQ(edit.CaretPos(), 9);
}

TEST_F(DateTypingTest, PlusMinusAndEqualsStepTheDate) {
  const double today = static_cast<double>(DayCountOfDate(2003, 4, 5));
  // A fixed day replaces the clock, so the expected texts hold whenever the test runs.
  edit.SetTodayFunction([today] { return today; });
  edit.SetRawText("dd/mm/yyyy");
  edit.StepDate(cmd::kIncrease);  // empty: today
  EXPECT_EQ(edit.GetRawText(), "05/04/2003");
  edit.StepDate(cmd::kIncrease);
  EXPECT_EQ(edit.GetRawText(), "06/04/2003");
  edit.StepDate(cmd::kDecrease);
  edit.StepDate(cmd::kDecrease);
  EXPECT_EQ(edit.GetRawText(), "04/04/2003");
  EXPECT_EQ(edit.GetSelStart(), 0);
  EXPECT_EQ(edit.GetSelEnd(), 10);
  edit.SetRawText("31/02/2003");  // unreadable: today
  // A date that can't be read gives today itself, not the day before, although the command is a
  // decrease.
  edit.StepDate(cmd::kDecrease);
  EXPECT_EQ(edit.GetRawText(), "05/04/2003");
  edit.SetRawText("01/01/2000");
  edit.StepDate(cmd::kToday);
  EXPECT_EQ(edit.GetRawText(), "05/04/2003");
}

TEST_F(EntryTest, FirstAmPmLetterFillsTheSecond) {
  PictureAt("HH:MM TT", "11:30 P ", 6);
  // Position 6 holds the first of the two letters. The M that is added follows the case in use, so
  // "a" under "tt" becomes "am".
  edit.CompleteAmPm(6);
  EXPECT_EQ(edit.GetRawText(), "11:30 PM");
  PictureAt("HH:MM tt", "11:30 a ", 6);
  edit.CompleteAmPm(6);
  EXPECT_EQ(edit.GetRawText(), "11:30 am");
  PictureAt("HH:MM TT", "11:30 P ", 7);
  edit.CompleteAmPm(7);  // not the first position
  EXPECT_EQ(edit.GetRawText(), "11:30 P ");
}

}  // namespace
