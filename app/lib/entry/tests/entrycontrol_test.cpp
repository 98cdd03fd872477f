/*
 * Follows a value from the setters into the text an entry field holds, and back out as stripped
 * text, currency, a list index or display text. SetText formats by the type, options and decimals
 * in force when it is called, so the tests set those first. SetRawText puts text in without that
 * step, which lets a test call the formatting or normalizing routine itself. The fixture is built
 * anew for every test, but the steps inside one test build on the field's earlier state, so their
 * order matters.
 */
#include "app/lib/entry/entrycontrol.h"

#include <gtest/gtest.h>

#include "app/lib/entry/testing/entrytesting.h"

namespace {

// One row of the table below: options are added to the defaults, and shown is the raw text
// expected after SetText(value).
struct NumberCase {
  const char* value;
  TEditOptions options;
  std::int8_t fixedDecimal;
  const char* shown;
};

// Without permission to be negative, "-12.5" becomes "0", not "12.5". Fixed decimals pad a short
// fraction but do not cut a long one: with two decimals "-12.5" gains a zero, while "1.23456"
// stays whole.
TEST_F(EntryTest, NumberTextFollowsSignRulesAndDecimals) {
  const TEditOptions negative = Opt(eoAllowNegative);
  const TEditOptions brackets = negative | Opt(eoBracketNegative);
  const NumberCase cases[] = {
      {"-12.5", 0, 0, "0"},
      {"-12.5", negative, 0, "-12.5"},
      {"-12.5", brackets, 0, "(12.5)"},
      {"-12.5", brackets, 2, "(12.50)"},
      {"(3)", brackets, 0, "(3)"},
      {"007.10", 0, 2, "7.10"},
      {"1.23456", 0, 2, "1.23456"},  // shown as typed; the value reads two decimals
      {"abc", 0, 0, "0"},
      {"", 0, 3, "0.000"},
  };
  for (const NumberCase& c : cases) {
    // A new field per row keeps the options and text of one row out of the next.
    TKBEdit field;
    field.SetInputType(itNumber);
    field.SetOptions(kDefaultEditOptions | c.options);
    field.SetFixedDecimal(c.fixedDecimal);
    field.SetText(c.value);
    EXPECT_EQ(field.GetRawText(), c.shown) << c.value;
  }
}

// No option for negatives is set here, and the table above shows such a value turned into "0" in
// an editable field. Read-only lifts that rule, so a figure set by the program keeps its sign.
TEST_F(EntryTest, ReadOnlyNumberFieldKeepsANegativeValue) {
  edit.SetInputType(itNumber);
  edit.SetReadOnly(true);
  edit.SetText("-4");
  EXPECT_EQ(edit.GetRawText(), "-4");
}

TEST_F(EntryTest, ThousandsSeparatorsAreAddedWhileTheTextFits) {
  struct WidthCase {
    std::int32_t width;
    const char* shown;
  };
  // 10 pixels a character, 1 pixel of margin.
  const WidthCase cases[] = {{130, "1,234,567"}, {80, "1234,567"}, {70, "1234567"}};
  // Separators go in from the right, and the expected texts agree with a check made before each
  // one. At width 80 there are 79 pixels of room: seven digits take 70, so the first goes in;
  // eight characters then take 80, so the second does not. At width 70 the digits alone pass the
  // 69 pixels.
  for (const WidthCase& c : cases) {
    TKBEdit field;
    field.SetMeasurer(&measurer);
    field.SetBounds(c.width, 25);
    field.SetInputType(itNumber);
    field.SetOptions(kDefaultEditOptions | Opt(eoInsertSeparators));
    field.SetText("1234567");
    EXPECT_EQ(field.GetRawText(), c.shown) << c.width;
    // The value reads the same however many separators the width allowed.
    EXPECT_EQ(field.GetStrippedText(), "1234567");
  }
}

TEST_F(EntryTest, BracketsLeaveRoomForTheSign) {
  // 91 pixels of room less 20 for "()": one separator fits, a second not.
  edit.SetBounds(92, 25);
  edit.SetInputType(itNumber);
  edit.SetOptions(kDefaultEditOptions | Opt(eoInsertSeparators) | Opt(eoAllowNegative) | Opt(eoBracketNegative));
  edit.SetText("-1234567");
  EXPECT_EQ(edit.GetRawText(), "(1234,567)");
  // Currency counts ten-thousandths, so 1,234,567 becomes 12,345,670,000, which needs more than 32
  // bits.
  EXPECT_EQ(edit.GetAsCurrency(), -12345670000);
}

// The figure in brackets needs more than six characters even without its decimals: five digits and
// two brackets make seven. Digits have to give way while both brackets stay, or the sign would be
// lost. Which digits remain is left open.
TEST_F(EntryTest, NumberTextNeverPassesMaxLength) {
  edit.SetInputType(itNumber);
  edit.SetMaxLength(6);
  edit.SetOptions(kDefaultEditOptions | Opt(eoAllowNegative) | Opt(eoBracketNegative) | Opt(eoInsertSeparators));
  edit.SetFixedDecimal(2);
  edit.SetText("-98765.4321");
  EXPECT_LE(edit.GetRawText().size(), 6u);
  EXPECT_EQ(edit.GetRawText().front(), '(');
  EXPECT_EQ(edit.GetRawText().back(), ')');
}

// The text is set once and read under three settings, so the cut is made on reading and the field
// keeps the digits it was given. It cuts towards zero: "-1234.567" with two decimals reads
// "-1234.56", where rounding would give "-1234.57".
TEST_F(EntryTest, StrippedNumberCutsToFixedDecimals) {
  edit.SetInputType(itNumber);
  edit.SetOptions(kDefaultEditOptions | Opt(eoAllowNegative) | Opt(eoBracketNegative));
  edit.SetText("-1234.567");
  EXPECT_EQ(edit.GetStrippedText(), "-1234");
  edit.SetFixedDecimal(2);
  EXPECT_EQ(edit.GetStrippedText(), "-1234.56");
  EXPECT_EQ(edit.GetAsCurrency(), -12345600);
  // Minus one lifts the cut, so all three decimals are read again.
  edit.SetFixedDecimal(-1);
  EXPECT_EQ(edit.GetStrippedText(), "-1234.567");
  // -125000 ten-thousandths are -12.5; with no fixed number of decimals, no zero is added behind
  // the 5.
  edit.SetAsCurrency(-125000);
  EXPECT_EQ(edit.GetRawText(), "(12.5)");
}

// Digits fill the amount from the right: with two decimals "5" is five hundredths and becomes
// "0.05". The caret has to stay behind the digit just typed, so it moves from 1 to 4 there, and
// from 5 to 6 when "12345" gains one separator.
TEST_F(EntryTest, AutoDecimalTypingPutsTheSeparator) {
  edit.SetInputType(itNumber);
  edit.SetFixedDecimal(2);
  edit.SetAutoDecimalActive(true);
  edit.SetRawText("5");
  std::int32_t caret = 1;
  edit.FormatNumberText(caret, true, false);
  EXPECT_EQ(edit.GetRawText(), "0.05");
  EXPECT_EQ(caret, 4);
  edit.SetRawText("12345");
  caret = 5;
  edit.FormatNumberText(caret, true, false);
  EXPECT_EQ(edit.GetRawText(), "123.45");
  EXPECT_EQ(caret, 6);
}

// A pasted amount as typing reads it: a pound sign and thousands
// separators dropped, brackets or a sign kept as the sign; anything else
// is no amount.
TEST(PastedNumberText, TakesWhatTypingTakesAndNothingElse) {
  const TNumberLayout layout;  // "." and ","
  // An empty optional means refused, which a caller can tell from an amount of zero. The pound
  // sign stands in a literal of its own because a hex escape takes in every hex digit after it:
  // "\xA3" followed directly by 500 would be read as one number.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"\xA3"
       "500",
       "500"},
      {" \xA3"
       "1,250.50 ",
       "1250.50"},
      {"-\xA3"
       "3",
       "-3"},
      {"(1,000)", "-1000"},
      {"+7", "7"},
      {"0.5", "0.5"},
      {"five hundred", {}},
      {"\xA3", {}},
      {"", {}},
      {"1.2.3", {}},
      {"1,,000", {}},
      {",500", {}},
      {"500\xA3", {}},
      {"12 34", {}},
      {"(5", {}},
  };
  for (const auto& [pasted, expected] : cases) EXPECT_EQ(PastedNumberText(pasted, layout), expected) << pasted;
}

// Without permission to be negative, the toggle leaves the text as it was.
TEST_F(EntryTest, ToggleSignTwiceIsPositiveAgain) {
  edit.SetInputType(itNumber);
  edit.SetOptions(kDefaultEditOptions | Opt(eoAllowNegative));
  edit.SetText("42");
  edit.ToggleSign();
  EXPECT_EQ(edit.GetRawText(), "-42");
  edit.ToggleSign();
  EXPECT_EQ(edit.GetRawText(), "42");
  edit.SetOptions(kDefaultEditOptions);
  edit.ToggleSign();
  EXPECT_EQ(edit.GetRawText(), "42");
}

// Case is ignored and "ye" is too short to count as yes; whatever does not match, the empty text
// included, becomes "No".
TEST_F(EntryTest, YesNoWordsAreChosenByTheirFirstThreeLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"yesterday", "Yes"}, {"ye", "No"}, {"YES", "Yes"}, {"", "No"}, {"no", "No"}};
  edit.SetInputType(itYesNo);
  for (const auto& [value, word] : cases) {
    edit.SetText(value);
    EXPECT_EQ(edit.GetRawText(), word) << value;
  }
  // The last row left "No" in the field, and its stripped text is empty.
  EXPECT_EQ(edit.GetStrippedText(), "");
  EXPECT_TRUE(edit.HasOption(eoClickSelectAll));
}

TEST_F(EntryTest, DisplayTextOfZeroPasswordsAndPadding) {
  edit.SetInputType(itNumber);
  edit.SetZeroDisplay(zdBlank);
  edit.SetText("0");
  EXPECT_EQ(edit.GetDisplayText(), "");
  edit.SetState(esFocused, true);
  EXPECT_EQ(edit.GetDisplayText(), "0");
  edit.SetState(esFocused, false);
  edit.SetZeroDisplay(zdNil);
  EXPECT_EQ(edit.GetDisplayText(), "<NIL>");
  edit.SetText("3");
  EXPECT_EQ(edit.GetDisplayText(), "3");

  // Padding fills up to MaxLength: two letters and four pad characters make six. The password
  // character covers the letters but not the padding, and the raw text stays readable to the
  // program.
  TKBEdit text;
  text.SetMaxLength(6);
  text.SetPadChar('_');
  text.SetText("ab");
  EXPECT_EQ(text.GetDisplayText(), "ab____");
  text.SetPasswordChar('*');
  EXPECT_EQ(text.GetDisplayText(), "**____");
  EXPECT_EQ(text.GetRawText(), "ab");
}

TEST_F(EntryTest, MaxLengthAndLinesWriters) {
  // The picture is ten characters long and fixes the length; a smaller, a zero and a larger value
  // all leave it at 10.
  edit.SetPictureMask("99/99/9999");
  EXPECT_EQ(edit.MaxLength(), 10);
  edit.SetMaxLength(5);  // below the picture
  EXPECT_EQ(edit.MaxLength(), 10);
  edit.SetMaxLength(0);
  edit.SetMaxLength(9000);
  EXPECT_EQ(edit.MaxLength(), 10);

  TKBEdit text;
  text.SetText("abcdefghij");
  // A lower limit cuts the text already held, and later texts are cut to it as well.
  text.SetMaxLength(4);
  EXPECT_EQ(text.GetRawText(), "abcd");
  text.SetText("0123456789");
  EXPECT_EQ(text.GetRawText(), "0123");
  // The line count is held between 1 and 90.
  text.SetLines(200);
  EXPECT_EQ(text.Lines(), 90);
  text.SetLines(0);
  EXPECT_EQ(text.Lines(), 1);

  text.SetLoading(true);  // while loading the value is only stored, the text emptied
  text.SetMaxLength(60000);
  EXPECT_EQ(text.MaxLength(), kMaxEditLength);
  EXPECT_EQ(text.GetRawText(), "");
}

// Choosing a type also changes other properties: a number switches on eoCaretToEnd, a measure
// brings its own length, and a mask changes the type to itPicture. A date mask sets esDatePicture
// too, which has to go when the field leaves the picture type.
TEST_F(EntryTest, TypeRulesOfEachInputType) {
  edit.SetOptions(0);
  edit.SetInputType(itNumber);
  EXPECT_EQ(edit.Options(), Opt(eoCaretToEnd));
  edit.SetInputType(itMeasure);
  EXPECT_EQ(edit.MaxLength(), kMeasureMaxLength);
  edit.SetPictureMask("DD/MM/YY");
  EXPECT_EQ(edit.InputType(), itPicture);
  EXPECT_TRUE(edit.HasState(esDatePicture));
  edit.SetInputType(itString);
  EXPECT_FALSE(edit.HasState(esDatePicture));

  TKBEdit loading;
  // While loading, the type adds no option, so stored options come through unchanged.
  loading.SetLoading(true);
  loading.SetOptions(0);
  loading.SetInputType(itNumber);
  EXPECT_EQ(loading.Options(), 0u);
}

// Two SetText calls and one restore raise a single OnChange in all. A restore also clears
// esModified and selects the whole text, here 0 to 5.
TEST_F(EntryTest, SavedTextAndRestore) {
  int changes = 0;
  edit.OnChange = [&](TKBComponent*) { ++changes; };
  edit.SetText("first");
  EXPECT_FALSE(edit.GetModified());  // nothing saved yet
  edit.SaveOriginal();
  edit.SetText("second");
  edit.SetState(esModified, true);
  EXPECT_TRUE(edit.GetModified());
  edit.RestoreOriginal();
  EXPECT_EQ(edit.GetRawText(), "first");
  EXPECT_FALSE(edit.GetModified());
  EXPECT_FALSE(edit.HasState(esModified));
  EXPECT_EQ(edit.GetSelStart(), 0);
  EXPECT_EQ(edit.GetSelEnd(), 5);
  EXPECT_EQ(changes, 1);
  // With this state set, a restore raises no further OnChange.
  edit.SetState(esInternalTextSet, true);
  edit.RestoreOriginal();
  EXPECT_EQ(changes, 1);
}

TEST_F(EntryTest, SetTextSelectsAllOrPutsTheCaretHome) {
  edit.SetText("hello");
  EXPECT_EQ(edit.GetSelStart(), 0);
  EXPECT_EQ(edit.GetSelEnd(), 5);
  EXPECT_EQ(edit.CaretPos(), 5);  // eoCaretToEnd
  EXPECT_TRUE(edit.AutoCompleteAllowed());
  // SetOptions replaces the whole set, so eoCaretToEnd goes too and the caret lands at 0.
  edit.SetOptions(Opt(eoNoSelectOnSetText));
  edit.SetText("hi");
  EXPECT_EQ(edit.GetSelLength(), 0);
  EXPECT_EQ(edit.CaretPos(), 0);
  // The length is passed because a view made from the bare literal would itself stop at the zero.
  edit.SetText(std::string_view("cut\0here", 8));  // the buffer ends at a zero
  EXPECT_EQ(edit.GetRawText(), "cut");
  edit.SetOptions(Opt(eoForceUpper));
  edit.SetText("abc");
  EXPECT_EQ(edit.GetRawText(), "ABC");
}

TEST_F(EntryTest, SelectionRoutinesClampToTheText) {
  edit.SetText("abcdef");
  // An end before the start is ignored, so the full selection left by SetText stands; an end past
  // the text is brought back to its length.
  edit.SetSelection(4, 2);  // ignored
  EXPECT_EQ(edit.GetSelEnd(), 6);
  edit.SetSelection(2, 99);
  EXPECT_EQ(edit.GetSelStart(), 2);
  EXPECT_EQ(edit.GetSelEnd(), 6);
  edit.SetSelStart(3);
  edit.SetSelLength(2);
  EXPECT_EQ(edit.GetSelLength(), 2);
  edit.SetCaretPosition(1);  // not focused: nothing
  EXPECT_EQ(edit.CaretPos(), 6);
  edit.SetState(esFocused, true);
  edit.SetCaretPosition(50);
  EXPECT_EQ(edit.CaretPos(), 6);
}

// Each item holds a caption and, after the code character, a code; the field shows the caption
// alone. Matching goes by the beginning, ignoring case and accents, and a text that matches
// nothing is emptied with index -1.
TEST_F(EntryTest, ListStylesTakeTheMatchingItem) {
  TStringList items;
  items.Add("Married|M");
  items.Add("Single|S");
  items.Add("\xC9tranger|E");  // accented first letter
  edit.SetDropDownCodeChar('|');
  edit.SetItems(items);
  edit.SetStyle(csDropDownList);
  edit.SetText("sin");
  EXPECT_EQ(edit.GetRawText(), "Single");
  EXPECT_EQ(edit.ItemIndex(), 1);
  edit.SetText("etr");
  EXPECT_EQ(edit.ItemIndex(), 2);
  edit.SetText("widowed");
  EXPECT_EQ(edit.GetRawText(), "");
  EXPECT_EQ(edit.ItemIndex(), -1);

  // The result says whether the text is acceptable, the index which item it names; -1 with true
  // means accepted without an item. The length counts from the first letter after the leading
  // blanks, so "  ma" matches over 2. Starting at 7, an index no item has, shows that the call
  // wrote it.
  std::int32_t index = 7;
  EXPECT_FALSE(edit.FindItem("  ma", 4, index));  // the trimmed text ends early
  EXPECT_TRUE(edit.FindItem("  ma", 2, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(edit.FindItem("x", 1, index));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(edit.FindItem("anything", 0, index));
  EXPECT_EQ(index, -1);
  edit.SetOptions(kDefaultEditOptions | Opt(eoAllowBlank));
  EXPECT_TRUE(edit.FindItem("   ", 3, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(edit.GetItemText(5), "");
}

// A caption that begins one listed before it is still chosen by its whole text.
TEST_F(EntryTest, AnItemThatIsTheWholeTextWinsOverAnEarlierOneItBegins) {
  TStringList items;
  items.Add("Not answered");
  items.Add("No");
  items.Add("Yes");
  edit.SetItems(items);
  edit.SetStyle(csDropDownList);
  // Length says how much of Text counts: "Nox" over 2 is "No" and finds item 1, over 3 it finds
  // nothing. "N" is no whole caption, so the first item beginning with it is taken.
  const struct {
    const char* Text;
    std::int32_t Length;
    std::int32_t Index;
  } cases[] = {{"No", 2, 1}, {"no ", 3, 1}, {"N", 1, 0}, {"Not", 3, 0}, {"Nox", 2, 1}, {"Nox", 3, -1}, {"yes", 3, 2}};
  for (const auto& c : cases) {
    std::int32_t index = 7;
    EXPECT_EQ(edit.FindItem(c.Text, c.Length, index), c.Index >= 0) << c.Text;
    EXPECT_EQ(index, c.Index) << c.Text << " over " << c.Length;
  }
  edit.SetText("No");
  EXPECT_EQ(edit.GetRawText(), "No");
  EXPECT_EQ(edit.ItemIndex(), 1);
}

// SetText would empty a list field that matches nothing; NormalizeText keeps the entry instead.
TEST_F(EntryTest, NormalizeTakesTheListItemOnlyWhenOneMatches) {
  TStringList items;
  items.Add("Apple");
  items.Add("Banana");
  edit.SetItems(items);
  edit.SetStyle(csDropDownList);
  edit.SetRawText("ban");
  edit.NormalizeText(true);
  EXPECT_EQ(edit.GetRawText(), "Banana");
  EXPECT_EQ(edit.ItemIndex(), 1);
  edit.SetRawText("cherry");  // left for validation to refuse
  edit.NormalizeText(true);
  EXPECT_EQ(edit.GetRawText(), "cherry");
}

// IsValidChar takes the character by reference and may replace it, so the test assigns c again
// before a new question.
TEST_F(EntryTest, TypedCharacterRulesOfNumbersAndYesNo) {
  edit.SetInputType(itNumber);
  char c = '.';
  EXPECT_TRUE(edit.IsValidChar(c, 0));  // no decimals: it ends the whole number
  edit.SetFixedDecimal(2);
  edit.SetText("1.5");
  // SetText selected all of "1.50", separator included; starting at 4, its end, takes the
  // separator out of the selection.
  edit.SetSelStart(4);
  c = '.';
  EXPECT_FALSE(edit.IsValidChar(c, 3));  // a separator stands already
  edit.SetSelection(1, 2);
  EXPECT_TRUE(edit.IsValidChar(c, 1));  // ... inside the selection
  edit.SetSelection(0, 0);
  edit.SetAutoDecimalActive(true);
  EXPECT_TRUE(edit.IsValidChar(c, 3));
  c = '-';
  EXPECT_FALSE(edit.IsValidChar(c, 0));
  edit.SetOptions(kDefaultEditOptions | Opt(eoAllowNegative));
  EXPECT_TRUE(edit.IsValidChar(c, 0));
  c = '(';
  EXPECT_FALSE(edit.IsValidChar(c, 0));
  edit.SetOptions(kDefaultEditOptions | Opt(eoAllowNegative) | Opt(eoBracketNegative));
  EXPECT_TRUE(edit.IsValidChar(c, 0));
  // The bracket is turned into a minus, so both keys lead to the same sign handling.
  EXPECT_EQ(c, '-');
  c = 'x';
  EXPECT_FALSE(edit.IsValidChar(c, 0));

  TKBEdit yesNo;
  yesNo.SetInputType(itYesNo);
  for (char ok : {'y', 'N', ' '}) EXPECT_TRUE(yesNo.IsValidChar(ok, 0)) << ok;
  c = 'q';
  EXPECT_FALSE(yesNo.IsValidChar(c, 0));
}

TEST_F(EntryTest, ControlCharactersNeedLiteralNext) {
  char tab = '\t';
  EXPECT_FALSE(edit.IsValidChar(tab, 0));
  edit.SetState(esLiteralNext, true);
  EXPECT_TRUE(edit.IsValidChar(tab, 0));
  // A zero would end the text where it stands, as SetText shows with "cut\0here".
  char zero = '\0';
  EXPECT_FALSE(edit.IsValidChar(zero, 0));
}

// The field's own epoch wins if it is not zero; otherwise the controller's is read at the time of
// asking, so a later change to it counts at once.
TEST_F(EntryTest, EpochComesFromTheControllerWhenZero) {
  EXPECT_EQ(edit.EffectiveEpoch(), 0);
  TKBForm form;
  auto* controller = NewComponent<TKBController>(form);
  auto* field = NewComponent<TKBEdit>(form);
  EXPECT_EQ(field->EffectiveEpoch(), 0);  // not bound before its window is made
  field->CreateWnd();
  EXPECT_EQ(field->EffectiveEpoch(), 1900);
  controller->SetEpoch(1950);
  EXPECT_EQ(field->EffectiveEpoch(), 1950);
  field->SetEpoch(2000);
  EXPECT_EQ(field->EffectiveEpoch(), 2000);
}

TEST_F(EntryTest, WindowCreationFillsTheEmptyText) {
  TKBForm form;
  // CreateWnd throws if the form has no controller.
  NewComponent<TKBController>(form);
  auto* field = NewComponent<TKBEdit>(form);
  field->SetInputType(itNumber);
  field->SetFixedDecimal(2);
  field->SetOptions(kDefaultEditOptions | Opt(eoRightAlign));
  field->SetRawText("");
  field->CreateWnd();
  EXPECT_EQ(field->GetRawText(), "0.00");
  EXPECT_TRUE(field->RightAlignedNow());
  EXPECT_EQ(field->State() & (esInsertMode | esKeyNotHandled), esInsertMode | esKeyNotHandled);

  auto* date = NewComponent<TKBEdit>(form);
  // An empty date shows its mask in small letters as placeholders.
  date->SetPictureMask("DD/MM/YYYY");
  date->CreateWnd();
  EXPECT_EQ(date->GetRawText(), "dd/mm/yyyy");
  EXPECT_TRUE(date->HasState(esSelectSubField));
}

TEST_F(EntryTest, AssignCopiesTheProperties) {
  TKBEdit source;
  source.SetPictureMask("!!-999");
  source.SetPadChar('_');
  source.SetTextMargin(4);
  source.SetZeroDisplay(zdNil);
  source.ErrorColors().SetBackColor(clYellow);
  edit.Assign(source);
  EXPECT_EQ(edit.PictureMask(), "!!-999");
  // The length was not set on the source: it follows from the six characters of the mask.
  EXPECT_EQ(edit.MaxLength(), 6);
  EXPECT_EQ(edit.InputType(), itPicture);
  EXPECT_EQ(edit.PadChar(), '_');
  EXPECT_EQ(edit.TextMargin(), 4);
  EXPECT_EQ(edit.ZeroDisplay(), zdNil);
  EXPECT_EQ(edit.ErrorColors().BackColor(), clYellow);
}

TEST_F(EntryTest, MeasureRoundTrip) {
  edit.SetInputType(itMeasure);
  edit.SetMeasure(250);
  EXPECT_EQ(edit.GetMeasure(), 250);
}

}  // namespace
