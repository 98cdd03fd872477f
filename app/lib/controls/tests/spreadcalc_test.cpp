/*
 * Drives a calculator tape as a user would, with typed characters and key presses, then reads back
 * its rows, operators and shown text. A typed operator closes the current row and opens the next,
 * while "=" also posts a result row holding the total or an error. The fixture builds a new tape
 * for each test, so rows carry over only within one test, where Clear starts again. Stored values
 * are whole ten-thousandths, so 10 is held as 100000 whatever number of decimals is shown.
 */
#include "app/lib/controls/spreadcalc.h"

#include <gtest/gtest.h>

#include <string>

#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/testing/entrytesting.h"
#include "app/lib/entry/virtualkeys.h"

namespace {

// A tape in the value column (no description column), plain decimals, with
// its editor open and focused as the widget leaves it.
class TapeTest : public ::testing::Test {
 protected:
  TapeTest() {
    SetModuleLocaleID(kEnglishUK);
    SetUserLocaleFormats(LocaleFormatsFor(kEnglishUK));
    tape.Editor().SetMeasurer(&measurer);
    tape.SetOptions(TKBSpreadCalc::kDefaultOptions & ~ScOpt(scoAutoDecimal));
    tape.SetShowDescription(false);
    tape.OnTotal = [this] { ++totals; };
    tape.ShowEditor(true);
  }

  // Each entry is typed as the widget hands it on: a character at a time.
  void Type(std::initializer_list<const char*> entries) {
    // The split into entries only helps the reader: {"10", "+"} and {"10+"} send the same
    // characters.
    for (const char* entry : entries) {
      for (const char* c = entry; *c != '\0'; ++c) tape.TypeChar(*c);
    }
  }

  TKBSpreadCalcData& data() { return tape.Data(); }
  std::string Shown(std::int32_t row) { return data().FormatValue(row, false); }

  // Declared before the tape so that it is destroyed after it: the tape's editor is given its
  // address.
  FixedWidthMeasurer measurer{8};
  TKBSpreadCalc tape;
  int totals = 0;
};

TEST_F(TapeTest, AddingTwoNumbersGivesATotalRow) {
  Type({"10", "+", "20", "="});
  ASSERT_EQ(data().Count(), 3);
  EXPECT_EQ(data().GetValue(0), 100000);
  // The operator is stored on the row it ends, so "+" belongs to the 10 and "=" to the 20; the
  // total then gets row 2 to itself.
  EXPECT_EQ(data().GetOperatorChar(0), '+');
  EXPECT_EQ(data().GetValue(1), 200000);
  EXPECT_EQ(data().GetOperatorChar(1), '=');
  EXPECT_EQ(data().GetValue(2), 300000);
  EXPECT_EQ(data().GetDescription(2), "Total");
  EXPECT_TRUE(data().HasTotal());
  EXPECT_EQ(totals, 1);
  EXPECT_EQ(tape.CurrentRow(), 2);
  EXPECT_TRUE(tape.Editor().ReadOnly()) << "a result row is not typed over";
}

struct Sequence {
  // Only a view of the braced list. The list lives as long as the cases array because each
  // Sequence is initialised in place as an aggregate; a constructor taking the list would leave
  // this dangling.
  std::initializer_list<const char*> keys;
  const char* shown;  // the last row
  bool hasTotal;
};

TEST_F(TapeTest, ExpressionsWithBracketsAndErrors) {
  const Sequence cases[] = {
      {{"(", "10", "+", "20", ")", "*", "3", "="}, "90.00", true},
      {{"(", "10", "+", "20", "="}, "Error", false},           // the bracket never closes
      {{"10", "+", "20", "=", "*", "2", "="}, "60.00", true},  // a result continues
      {{"1", "/", "0", "="}, "Error", false},                  // a zero divisor posts no 0
      {{"7", "-", "10", "="}, "-3.00", true},
  };
  for (const auto& c : cases) {
    tape.Clear();
    Type(c.keys);
    // The result is looked up from the end because the row count differs by case: carrying on from
    // 30 with "*", "2", "=" posts a second result below the first.
    const std::int32_t last = data().Count() - 1;
    EXPECT_EQ(Shown(last), c.shown) << *c.keys.begin();
    EXPECT_EQ(data().HasTotal(), c.hasTotal) << *c.keys.begin();
  }
}

TEST_F(TapeTest, ADivisionByZeroStaysOnItsRowUntilMended) {
  // Row 0 holds 1 with "/", row 1 holds 0 with "=", and row 2 takes the error. The cursor stays on
  // the divisor, where a good sum would have moved it to row 2.
  Type({"1", "/", "0", "="});
  ASSERT_EQ(data().Count(), 3);
  EXPECT_TRUE(data().IsError(2));
  EXPECT_EQ(tape.CurrentRow(), 1) << "an error row below is not entered";
  tape.MoveToRow(1, TKBSpreadCalc::kValueColumn);
  Type({"4"});
  // Ending the edit is enough to work out row 2 again as 1 / 4; "=" is not typed a second time.
  tape.EndEdit();
  EXPECT_EQ(Shown(2), "0.25");
  EXPECT_TRUE(data().HasTotal());
}

TEST_F(TapeTest, EmptyOrdinaryRowsLeftAreDeletedResultRowsStay) {
  Type({"10", "+", "20", "="});
  tape.PressKey(vk::kDown, 0, false);  // below the last result row: a new row
  ASSERT_EQ(data().Count(), 4);
  EXPECT_EQ(tape.CurrentRow(), 3);
  tape.PressKey(vk::kUp, 0, false);
  EXPECT_EQ(data().Count(), 3) << "the empty row is gone";
  EXPECT_EQ(tape.CurrentRow(), 2);
  tape.PressKey(vk::kUp, 0, false);
  EXPECT_EQ(data().Count(), 3) << "a result row is never deleted";
}

TEST_F(TapeTest, KeypadEnterIsEqualsMainEnterAddsOrMovesOn) {
  Type({"10", "+", "5"});
  // The last argument tells the keypad's Enter from the main one, which shares its key code.
  tape.PressKey(vk::kReturn, 0, true);
  EXPECT_EQ(data().GetOperatorChar(1), '=');
  EXPECT_EQ(Shown(2), "15.00");
  EXPECT_EQ(totals, 1);

  tape.Clear();
  Type({"4"});
  tape.PressKey(vk::kReturn, 0, false);  // no operator yet: "+"
  EXPECT_EQ(data().GetOperatorChar(0), '+');
  EXPECT_EQ(tape.CurrentRow(), 1);
  Type({"5"});
  // Row 0 got its "+" from the Enter above, so this second Enter must leave the operator alone and
  // only move on.
  tape.MoveToRow(0, TKBSpreadCalc::kValueColumn);
  tape.PressKey(vk::kReturn, 0, false);  // has an operator: the next cell
  EXPECT_EQ(data().GetOperatorChar(0), '+');
  EXPECT_EQ(tape.CurrentRow(), 1);
}

TEST_F(TapeTest, DescriptionColumnIsEnteredAfterAnOperatorWhenItHasWidth) {
  tape.SetShowDescription(true);
  tape.SetDescriptionPixels(60);
  tape.MoveToRow(0, TKBSpreadCalc::kValueColumn);
  // With the description column showing, the operator lands in the next row's description, so an
  // amount typed straight away would go there as text. Enter is needed first to reach the value
  // cell.
  Type({"12", "+"});
  EXPECT_EQ(tape.CurrentRow(), 1);
  EXPECT_EQ(tape.CurrentColumn(), TKBSpreadCalc::kDescriptionColumn);
  Type({"rent"});
  tape.PressKey(vk::kReturn, 0, false);  // on to the value column
  EXPECT_EQ(tape.CurrentColumn(), TKBSpreadCalc::kValueColumn);
  EXPECT_EQ(data().GetDescription(1), "rent");
  Type({"3", "="});
  EXPECT_EQ(Shown(2), "15.00");
}

TEST_F(TapeTest, KeysAreIgnoredDuringAResizeAndSignKeysFlipTheEditor) {
  tape.SetResizing(true);
  tape.PressKey(vk::kReturn, 0, false);
  EXPECT_EQ(data().Count(), 1);
  tape.SetResizing(false);
  Type({"8", "\\", "+"});
  EXPECT_EQ(data().GetValue(0), -80000);
}

TEST_F(TapeTest, PasteTakesAnAmountIntoAValueAndAnyTextIntoADescription) {
  struct PasteCase {
    const char* clip;
    bool value, description;
  };
  // Brackets, a minus sign, thousands commas and outer spaces still make an amount; "12-3" does
  // not, and an empty clip suits neither column.
  const PasteCase cases[] = {
      {"1,234.50", true, true}, {"(12)", true, true},  {" -7 ", true, true},
      {"12-3", false, true},    {"rent", false, true}, {"", false, false},
  };
  tape.SetShowDescription(true);
  tape.SetDescriptionPixels(60);
  for (const auto& c : cases) {
    // CanPaste answers for the column the cursor is in, hence a move before each question.
    tape.MoveToRow(0, TKBSpreadCalc::kValueColumn);
    EXPECT_EQ(tape.CanPaste(c.clip), c.value) << '"' << c.clip << '"';
    tape.MoveToRow(0, TKBSpreadCalc::kDescriptionColumn);
    EXPECT_EQ(tape.CanPaste(c.clip), c.description) << '"' << c.clip << '"';
  }
}

// A tape shown in whole pounds adds what was typed: the pence are kept, the
// figures rounded only where they are shown, and a figure only looked at
// keeps its pence.
TEST_F(TapeTest, WholePoundsTapeAddsThePenceTyped) {
  // The total is 12.99 + 10.50 = 23.49, shown as "23". Adding figures already rounded, halves
  // upwards, would give 13 + 11 = 24.
  tape.SetDecimals(0);
  Type({"12.99", "+", "10.50", "="});
  ASSERT_EQ(data().Count(), 3);
  EXPECT_EQ(data().GetValue(0), 129900);
  EXPECT_EQ(data().GetValue(1), 105000);
  EXPECT_EQ(data().GetTotal(), 234900);
  EXPECT_EQ(Shown(2), "23");
  tape.MoveToRow(0, TKBSpreadCalc::kValueColumn);
  EXPECT_EQ(tape.Editor().GetText(), "12.99") << "the editor starts from the figure typed";
  // Leaving row 0 is the risky step: had its editor started from the rounded "13", closing it
  // could have stored 130000.
  tape.MoveToRow(1, TKBSpreadCalc::kValueColumn);
  EXPECT_EQ(data().GetValue(0), 129900) << "a figure only looked at keeps its pence";
  EXPECT_EQ(data().GetTotal(), 234900);
}

}  // namespace
