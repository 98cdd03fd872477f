#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/lib/entry/testing/entrytesting.h"

namespace {

// A field on a form with a controller, recording beeps, movement commands
// and reported errors.
class RecordingEdit : public TKBEdit {
 public:
  int beeps = 0;
  int readOnlyAsks = 0;
  std::optional<bool> readOnlyGrant;
  void Beep() override { ++beeps; }
  using TKBEdit::ClipboardText;
  using TKBEdit::SetClipboardText;
  void AllowReadOnlyEdit(bool& allow) override {
    ++readOnlyAsks;
    if (readOnlyGrant) allow = *readOnlyGrant;
  }
};

class CommandTest : public EntryTest {
 protected:
  CommandTest() {
    NewComponent<TKBController>(form);
    field = AddField();
  }

  RecordingEdit* AddField() {
    auto* added = NewComponent<RecordingEdit>(form);
    added->SetMeasurer(&measurer);
    added->OnMovementCommand = [this](TKBComponent*, std::uint16_t command) { moves.push_back(command); };
    added->OnError = [this](TKBComponent*, std::uint16_t code, const std::string& text) {
      errors.emplace_back(code, text);
    };
    return added;
  }

  void Create() {
    field->CreateWnd();
    field->SetState(esFocused, true);
  }

  // Types each character as the widget does: a key that is no command,
  // then the character.
  static void Type(TKBCustomEdit& edit, const std::string& text) {
    for (char c : text) {
      edit.DoCommand(cmd::kNone);
      edit.TypeChar(c);
    }
  }

  std::vector<std::uint16_t> Moves() {
    field->DeliverPosted();
    return moves;
  }

  TKBForm form;
  RecordingEdit* field = nullptr;
  std::vector<std::uint16_t> moves;
  std::vector<std::pair<std::uint16_t, std::string>> errors;
};

TEST_F(CommandTest, OneLineFieldRaisesMovementsAtItsEdges) {
  Create();
  field->SetText("ab");
  field->PlaceCaret(0);
  field->DoCommand(cmd::kUp);
  field->DoCommand(cmd::kDown);
  field->DoCommand(cmd::kLeft);
  field->DoCommand(cmd::kEnd);
  field->DoCommand(cmd::kLeft);  // moves inside: no movement command
  field->DoCommand(cmd::kRight);
  field->DoCommand(cmd::kRight);
  EXPECT_EQ(Moves(), (std::vector<std::uint16_t>{cmd::kUp, cmd::kDown, cmd::kLeft, cmd::kRight}));
  EXPECT_EQ(field->CaretPos(), 2);
}

TEST_F(CommandTest, TypingEditsAndReportsOneChangePerCommand) {
  Create();
  int changes = 0;
  field->OnChange = [&](TKBComponent*) { ++changes; };
  Type(*field, "hello world");
  EXPECT_EQ(field->GetRawText(), "hello world");
  EXPECT_EQ(changes, 11);
  EXPECT_TRUE(field->GetModifyFlag());
  field->DoCommand(cmd::kExtendWordLeft);
  EXPECT_EQ(field->GetSelStart(), 6);
  field->DoCommand(cmd::kDeleteBack);
  EXPECT_EQ(field->GetRawText(), "hello ");
  field->DoCommand(cmd::kHome);
  field->DoCommand(cmd::kDeleteWord);
  EXPECT_EQ(field->GetRawText(), "");
  field->DoCommand(cmd::kDeleteBack);  // nothing left to delete: no change
  EXPECT_EQ(changes, 13);
}

TEST_F(CommandTest, SignKeysOfANumberField) {
  field->SetInputType(itNumber);
  field->SetOptions(kDefaultEditOptions | Opt(eoAllowNegative));
  Create();
  field->SetText("12");
  field->SetSelStart(2);
  Type(*field, "-");
  EXPECT_EQ(field->GetRawText(), "-12");
  Type(*field, "-");
  EXPECT_EQ(field->GetRawText(), "12");
  EXPECT_EQ(field->beeps, 0);
  field->SetOptions(kDefaultEditOptions);
  Type(*field, "-");
  EXPECT_EQ(field->GetRawText(), "12");
  EXPECT_EQ(field->beeps, 1);
}

// The separator ends the whole number: a field of whole pounds keeps the
// pounds typed before it and drops the pence when the entry is taken, never
// joining them to the pounds; a field with pence keeps them.
TEST_F(CommandTest, TypedSeparatorEndsTheWholeNumber) {
  const struct {
    std::int8_t Decimals;
    const char* Typed;
    const char* Taken;   // the number the field's value reads
    std::int64_t Value;  // in ten-thousandths
  } cases[] = {
      {0, "3890.40", "3890", 38900000}, {0, "3890", "3890", 38900000},       {0, ".40", "0", 0},
      {0, "12.5.6", "12", 120000},      {2, "3890.40", "3890.40", 38904000}, {2, "3890", "3890.00", 38900000},
      {2, "1.2.34", "1.23", 12300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    RecordingEdit& box = *AddField();
    box.SetInputType(itNumber);
    box.SetFixedDecimal(c.Decimals);
    box.CreateWnd();
    box.SetState(esFocused, true);
    box.SelectAll();  // the empty amount's "0" is replaced by the typing
    Type(box, c.Typed);
    EXPECT_EQ(box.Validate(false), 0);
    EXPECT_EQ(box.GetStrippedText(), c.Taken);
    EXPECT_EQ(box.GetAsCurrency(), c.Value);
  }
}

// A click into an amount that shows its zero selects it, so the figure typed
// replaces it; a click into a figure places the caret where it falls.
TEST_F(CommandTest, ClickIntoAZeroAmountSelectsIt) {
  const struct {
    const char* Shown;
    std::int32_t SelLength;
    const char* Taken;  // after "215" is typed
  } cases[] = {{"0.00", 4, "215.00"}, {"", 4, "215.00"}, {"12.00", 0, "21512.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown);
    RecordingEdit& box = *AddField();
    box.SetInputType(itNumber);
    box.SetFixedDecimal(2);
    box.CreateWnd();
    box.SetState(esFocused, true);
    box.SetText(c.Shown);
    box.DoCommand(cmd::kMousePress, {.x = 0});  // left of the text
    EXPECT_EQ(box.GetSelLength(), c.SelLength);
    Type(box, "215");
    EXPECT_EQ(box.Validate(false), 0);
    EXPECT_EQ(box.GetStrippedText(), c.Taken);
  }
}

TEST_F(CommandTest, ReadOnlyFieldAsksBeforeEditing) {
  Create();
  field->SetText("abc");
  field->SetReadOnly(true);
  field->SetSelStart(0);
  field->PlaceCaret(0);
  field->DoCommand(cmd::kDelete);
  EXPECT_EQ(field->GetRawText(), "abc");
  EXPECT_EQ(field->beeps, 1);
  field->readOnlyGrant = true;
  field->DoCommand(cmd::kDelete);
  EXPECT_EQ(field->GetRawText(), "bc");

  field->readOnlyGrant.reset();
  field->SetClipboardText("xy");
  field->SelectAll();
  field->DoCommand(cmd::kPaste);  // paste passes unless refused
  EXPECT_EQ(field->GetRawText(), "xy");
  field->readOnlyGrant = false;
  field->DoCommand(cmd::kPaste);
  EXPECT_EQ(field->beeps, 2);
}

// The Edit menu offers Copy and Cut as the keys would do them: a number is
// copied whole, a text only as far as it is selected, and nothing is cut
// from a read-only field.
TEST_F(CommandTest, CanCopyAndCanCutSayWhatTheCommandsWouldDo) {
  const struct {
    TInputType Type;
    const char* Text;
    bool Selected;
    bool ReadOnly;
  } cases[] = {
      {itString, "abc", false, false}, {itString, "abc", true, false},    {itString, "abc", true, true},
      {itString, "", false, false},    {itNumber, "4,000", false, false}, {itNumber, "4,000", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + (c.Selected ? " selected" : "") + (c.ReadOnly ? " read-only" : ""));
    for (const std::uint16_t command : {cmd::kCopy, cmd::kCut}) {
      RecordingEdit& box = *AddField();
      box.SetInputType(c.Type);
      box.CreateWnd();
      box.SetState(esFocused, true);
      box.SetRawText(c.Text);
      if (c.Selected) box.SelectAll();
      else box.SetSelection(0, 0);
      box.SetReadOnly(c.ReadOnly);
      box.SetClipboardText("");
      const bool offered = command == cmd::kCopy ? box.CanCopy() : box.CanCut();
      box.DoCommand(command);
      const bool done = !box.ClipboardText().empty() && (command == cmd::kCopy || box.GetRawText() != c.Text);
      EXPECT_EQ(offered, done) << (command == cmd::kCopy ? "copy" : "cut");
    }
  }
}

// A paste into a calculated amount that is no amount changes nothing: it is
// refused before the field is asked to override its value.
TEST_F(CommandTest, APasteThatIsNoAmountIsRefusedBeforeAnyOverride) {
  field->SetInputType(itNumber);
  Create();
  field->SetText("75");
  field->SetReadOnly(true);
  for (const char* pasted : {"five hundred", "\xA3", "12x"}) {
    field->SetClipboardText(pasted);
    field->DoCommand(cmd::kPaste);
    EXPECT_EQ(field->GetStrippedText(), "75") << pasted;
  }
  field->DeliverPosted();
  EXPECT_EQ(field->readOnlyAsks, 0);
  EXPECT_EQ(field->beeps, 3);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], std::make_pair(kErrorValidNumber, std::string("Please enter a valid number.")));

  field->readOnlyGrant = true;
  field->SetClipboardText(
      "\xA3"
      "1,250");
  field->DoCommand(cmd::kPaste);
  EXPECT_EQ(field->readOnlyAsks, 1);
  EXPECT_EQ(field->GetStrippedText(), "1250");
  EXPECT_TRUE(field->GetModifyFlag());
}

// An amount box of 15 characters takes 12 digits typed ("999,999,999,999"):
// a paste takes what typing takes and refuses the rest whole with the box's
// message, leaving the figure as it was, never a rounded or cut number.
TEST_F(CommandTest, APastedAmountTheBoxCannotHoldIsRefusedAsTypingRefusesIt) {
  field->SetInputType(itNumber);
  field->SetOptions(kDefaultEditOptions | Opt(eoInsertSeparators) | Opt(eoAllowNegative));
  field->SetBounds(400, 25);
  Create();
  field->SelectAll();
  Type(*field, "99999999999999");
  ASSERT_EQ(field->GetRawText(), "999,999,999,999") << "typing stops at 12 digits";
  const struct {
    const char* Pasted;
    const char* Kept;  // empty: refused
  } cases[] = {
      {"123456789012", "123,456,789,012"},
      {"\xA3"
       "123,456,789,012",
       "123,456,789,012"},
      {"000123456789012", "123,456,789,012"},
      {"-12345678901", "-12,345,678,901"},
      {"1234567890123", ""},
      {"-123456789012", ""},
      {"123456789012345678", ""},
      {"99999999999999999999", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pasted);
    field->SetText("75");
    errors.clear();
    field->SetClipboardText(c.Pasted);
    field->DoCommand(cmd::kPaste);
    field->DeliverPosted();
    if (*c.Kept != '\0') {
      EXPECT_EQ(field->GetRawText(), c.Kept);
      EXPECT_TRUE(errors.empty());
    } else {
      EXPECT_EQ(field->GetRawText(), "75");
      EXPECT_EQ(errors, (decltype(errors){{kErrorValidNumber, "Please enter a valid number."}}));
    }
  }
}

// A text pasted into a field without room for all of it is refused whole,
// naming the limit; the selection it would replace counts as room.
TEST_F(CommandTest, ATextLongerThanTheRoomLeftIsRefusedWhole) {
  field->SetMaxLength(10);
  Create();
  field->SetText("Smith");
  field->SetSelStart(5);
  field->SetClipboardText("-Jones");
  field->DoCommand(cmd::kPaste);
  EXPECT_EQ(field->GetRawText(), "Smith");
  field->DeliverPosted();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], std::make_pair(kErrorTextTooLong, std::string("Please enter no more than 10 characters.")));
  field->SetSelection(0, 5);
  field->DoCommand(cmd::kPaste);
  EXPECT_EQ(field->GetRawText(), "-Jones");
}

// Typing stops at the text's room and says so once per refused key.
TEST_F(CommandTest, TypingBeyondTheRoomIsRefusedNamingTheLimit) {
  field->SetMaxLength(4);
  Create();
  Type(*field, "Smithers");
  field->DeliverPosted();
  EXPECT_EQ(field->GetRawText(), "Smit");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), std::make_pair(kErrorTextTooLong, std::string("Please enter no more than 4 characters.")));
}

TEST_F(CommandTest, UndoRestoresTheTextOfEntry) {
  Create();
  field->SetText("start");
  field->SaveOriginal();
  field->DoCommand(cmd::kEnd);
  Type(*field, "ed");
  field->DoCommand(cmd::kDeleteBack);
  field->KeyCommand(cmd::kUndo);
  EXPECT_EQ(field->GetRawText(), "start");
}

// A number field shows "0" for a deleted figure and for a typed 0; it knows
// which it was until something else is typed or the entry is restored.
TEST_F(CommandTest, ANumberFieldKnowsItsFigureWasDeleted) {
  field->SetInputType(itNumber);
  Create();
  field->SetText("100");
  field->SaveOriginal();
  field->SelectAll();
  field->DoCommand(cmd::kDelete);
  EXPECT_EQ(field->GetRawText(), "0");
  EXPECT_TRUE(field->NumberDeleted());
  Type(*field, "0");
  EXPECT_EQ(field->GetRawText(), "0");
  EXPECT_FALSE(field->NumberDeleted()) << "0 typed";
  field->SelectAll();
  field->DoCommand(cmd::kDelete);
  field->KeyCommand(cmd::kUndo);
  EXPECT_EQ(field->GetRawText(), "100");
  EXPECT_FALSE(field->NumberDeleted()) << "restored";
}

TEST_F(CommandTest, ItemsCompleteTheTypedText) {
  TStringList items;
  items.Add("Apple");
  items.Add("Banana");
  field->SetItems(items);
  field->SetStyle(csDropDown);
  Create();
  field->SetText("");
  field->SetAutoCompleteAllowed(true);
  Type(*field, "b");
  EXPECT_EQ(field->GetRawText(), "banana");
  EXPECT_EQ(field->GetSelStart(), 1);
  EXPECT_EQ(field->GetSelEnd(), 6);
  EXPECT_EQ(field->ItemIndex(), 1);
  field->DoCommand(cmd::kDeleteBack);  // the completion and the "b"
  EXPECT_EQ(field->GetRawText(), "");
  field->DoCommand(cmd::kDeleteBack);
  Type(*field, "a");
  EXPECT_EQ(field->GetRawText(), "apple");  // empty again: completion resumes

  field->DoCommand(cmd::kEnd);
  field->DoCommand(cmd::kDeleteBack);
  Type(*field, "e");
  EXPECT_EQ(field->GetRawText(), "apple");  // no completion after a deletion
}

TEST_F(CommandTest, SelectionMessages) {
  Create();
  field->SetText("hello");
  field->SetSel(0, -1);
  EXPECT_EQ(field->GetSel() >> 16, 5u);
  EXPECT_EQ(field->GetSel() & 0xFFFF, 0u);
  field->SetSel(0xFFFF, 3);
  EXPECT_EQ(field->GetSel(), 0u);
  field->SetSel(3, 1);  // end before start: unchanged
  EXPECT_EQ(field->GetSel(), 0u);
  field->SetModifyFlag(true);
  EXPECT_TRUE(field->GetModifyFlag());
}

TEST_F(CommandTest, DatePictureTyping) {
  field->SetPictureMask("DD/MM/YYYY");
  field->SetDefaultYear(2003);
  Create();
  field->PlaceCaret(0);
  Type(*field, "7/");
  EXPECT_EQ(field->GetRawText().substr(0, 3), "07/");
  EXPECT_EQ(field->CaretPos(), 3);
  Type(*field, "4/ ");
  EXPECT_EQ(field->GetRawText(), "07/04/2003");

  field->SetText("");
  field->PlaceCaret(0);
  Type(*field, "1/2/\\");
  EXPECT_EQ(field->GetRawText(), "01/02/2002");

  field->TypeChar('+');
  EXPECT_EQ(field->GetRawText(), "02/02/2002");
  field->TypeChar('-');
  field->TypeChar('-');
  EXPECT_EQ(field->GetRawText(), "31/01/2002");
  field->SetTodayFunction([] { return 37'717.0; });  // 6 April 2003
  field->TypeChar('=');
  EXPECT_EQ(field->GetRawText(), "06/04/2003");
}

TEST_F(CommandTest, PictureDeletionPutsPlaceholdersBack) {
  field->SetPictureMask("999-999");
  field->SetPadChar('_');
  Create();
  field->PlaceCaret(0);
  Type(*field, "12345");
  EXPECT_EQ(field->GetRawText(), "123-45_");
  field->DoCommand(cmd::kDeleteBack);
  EXPECT_EQ(field->GetRawText(), "123-4__");
  field->DoCommand(cmd::kDeleteLine);
  EXPECT_EQ(field->GetRawText(), "___-___");
}

}  // namespace
