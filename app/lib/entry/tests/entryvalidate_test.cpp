/*
 * Checks what happens when a field is validated, directly or because the focus leaves it. A failed
 * check yields a numeric code, the code selects a message, and the message is posted, so it
 * reaches OnError when the posted messages are delivered. The controller keeps the last error and
 * knows which control cancels. All fields of a test write to one list of errors, which lets a test
 * count messages across fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/lib/entry/testing/entrytesting.h"
#include "base/measure.h"
#include "platform/cp1252.h"

namespace {

// Fields on one form with a controller; reported errors are recorded.
class ValidateTest : public EntryTest {
 protected:
  ValidateTest() { controller = NewComponent<TKBController>(form); }

  // Every field gets a handler that adds to the shared list, so the list's order is the order in
  // which messages arrived.
  TKBEdit* AddField() {
    auto* field = NewComponent<TKBEdit>(form);
    field->OnError = [this](TKBComponent*, std::uint16_t code, const std::string& text) {
      errors.emplace_back(code, text);
    };
    field->CreateWnd();
    return field;
  }

  // The field is entered and then left for Gaining.
  static void Visit(TKBEdit& field, TKBComponent* gaining) {
    field.FocusEntered(nullptr);
    field.FocusLeft(gaining, false);
    field.DeliverPosted();
  }

  TKBForm form;
  TKBController* controller = nullptr;
  std::vector<std::pair<std::uint16_t, std::string>> errors;
};

TEST_F(ValidateTest, RequiredFieldReportsOnceAndKeepsTheError) {
  TKBEdit* field = AddField();
  TKBEdit* next = AddField();
  // The option is added to the defaults, which would otherwise be lost. The field's text is empty,
  // and that is what fails.
  field->SetOptions(kDefaultEditOptions | Opt(eoInputRequired));
  Visit(*field, next);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].second, "Please enter this required field.");
  EXPECT_TRUE(field->HasState(esValidateOnFocus));  // the form gives the focus back
  EXPECT_TRUE(controller->ErrorPending());
  EXPECT_EQ(controller->LastErrorText(), "Please enter this required field.");
}

TEST_F(ValidateTest, LeavingForCancelReportsNothing) {
  TKBEdit* field = AddField();
  TKBEdit* cancel = AddField();
  controller->SetBtnCancel(cancel);
  field->SetOptions(kDefaultEditOptions | Opt(eoInputRequired));
  field->SetText("");
  Visit(*field, cancel);
  EXPECT_TRUE(errors.empty());
  // The check is put off, not passed: the field stays marked for validation when it next has the
  // focus.
  EXPECT_TRUE(field->HasState(esValidateOnFocus));
}

TEST_F(ValidateTest, TwoFailingFieldsReportOneMessage) {
  TKBEdit* first = AddField();
  TKBEdit* second = AddField();
  TKBEdit* third = AddField();
  first->SetOptions(kDefaultEditOptions | Opt(eoInputRequired));
  second->SetOptions(kDefaultEditOptions | Opt(eoInputRequired));
  first->FocusEntered(nullptr);
  first->FocusLeft(second, false);
  // The state is set directly, as the second field must be left while the first one's message is
  // still waiting. Both deliveries then run, but one error at a time is enough for the user.
  second->SetState(esFocused, true);
  second->FocusLeft(third, false);  // left before the first message arrived
  first->DeliverPosted();
  second->DeliverPosted();
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ValidateTest, NumberRange) {
  TKBEdit* field = AddField();
  field->SetInputType(itNumber);
  field->SetText("11");
  EXPECT_EQ(field->Validate(false), 0);  // both bounds 0: no range
  field->SetRangeLow(1);
  field->SetRangeHigh(10);
  // 11 lies above the range of 1 to 10. Besides returning the code, the call selects the text,
  // both digits of it, so that typing replaces it. The bounds themselves are valid, as the 10
  // further down shows.
  EXPECT_EQ(field->Validate(true), 256);
  EXPECT_EQ(field->GetSelLength(), 2);
  field->DeliverPosted();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].second, "Please enter a valid number between 1 and 10.");
  field->SetText("10");
  EXPECT_EQ(field->Validate(false), 0);
}

TEST_F(ValidateTest, SoftValidationMarksTheFieldWithoutAMessage) {
  TKBEdit* field = AddField();
  TKBEdit* next = AddField();
  field->SetInputType(itNumber);
  field->SetOptions(field->Options() | Opt(eoSoftValidation));
  field->SetRangeLow(1);
  field->SetRangeHigh(10);
  field->SetText("11");
  Visit(*field, next);
  EXPECT_TRUE(errors.empty());
  // The mark takes the place of the message, and the next successful check removes it.
  EXPECT_TRUE(field->HasState(esInvalid));
  field->SetText("5");
  field->Validate(false);
  EXPECT_FALSE(field->HasState(esInvalid));
}

TEST_F(ValidateTest, DatePictureCodesSelectTheFaultySubField) {
  struct DateCase {
    const char* text;
    std::uint16_t code;
  };
  // February has no 31st, so the first case is a fault of the day; 13 is a fault of the month, and
  // the untouched letters are a missing year.
  const DateCase cases[] = {{"31/02/2003", 269}, {"12/13/2003", 270}, {"12/12/yyyy", 271}, {"12/12/2003", 0}};
  for (const DateCase& c : cases) {
    // Each case gets a new field, so no selection or state carries over from the one before.
    TKBEdit* field = AddField();
    field->SetPictureMask("DD/MM/YYYY");
    field->SetRawText(c.text);
    EXPECT_EQ(field->ValidateField(), c.code) << c.text;
    if (c.code == 269) {
      // The day's two positions are selected, not the whole text, to show which part is wrong.
      EXPECT_EQ(field->GetSelStart(), 0);
      EXPECT_EQ(field->GetSelEnd(), 2);
    }
  }
  TKBEdit* plain = AddField();
  plain->SetPictureMask("999-999");
  plain->SetRawText("12x");
  EXPECT_EQ(plain->ValidateField(), 0);  // no date characters: never refused
}

TEST_F(ValidateTest, MeasureCodes) {
  TKBEdit* field = AddField();
  field->SetInputType(itMeasure);
  field->SetRawText("abc");
  EXPECT_EQ(field->ValidateField(), 272);
  field->SetRangeLow(100);
  field->SetRangeHigh(2000);
  field->SetRawText("abc");
  // The same text now gives another code, because the message for it can name the bounds.
  EXPECT_EQ(field->ValidateField(), 273);  // the range excludes 0
  EXPECT_EQ(field->ErrorMessage(273),
            "Please enter a valid measure between " + FormatMeasure(100) + " and " + FormatMeasure(2000) + ".");
  // A code without a message gives an empty text.
  EXPECT_EQ(field->ErrorMessage(999), "");
}

TEST_F(ValidateTest, ListStyleNeedsAnItem) {
  TKBEdit* field = AddField();
  TStringList items;
  items.Add("Apple");
  field->SetItems(items);
  field->SetStyle(csDropDownList);
  field->SetRawText("pear");
  EXPECT_EQ(field->ValidateField(), 261);
  // The start of an item is enough, whatever its case. Validation then puts the whole item in the
  // field, so ValidateField can change the text it checks.
  field->SetRawText("app");
  EXPECT_EQ(field->ValidateField(), 0);
  EXPECT_EQ(field->GetRawText(), "Apple");
}

TEST_F(ValidateTest, UserValidationMayChangeTheCode) {
  TKBEdit* field = AddField();
  // The handler receives the code by reference after the field's own check and has the last word:
  // here it turns a valid 0 into 257.
  field->OnUserValidation = [](TKBComponent*, std::uint16_t& code) { code = code == 0 ? 257 : 0; };
  EXPECT_EQ(field->ValidateField(), 257);
}

}  // namespace

namespace {

TEST_F(ValidateTest, MessagesFollowTheLanguageOfTheTexts) {
  TKBEdit* field = AddField();
  field->SetRangeLow(1);
  field->SetRangeHigh(10);
  // The language is a setting of the module, not of the field. Messages are made when asked for,
  // so the same field answers in French now and in English after the switch back.
  SetModuleLocaleID(kLocaleFrenchCanada);
  EXPECT_EQ(field->ErrorMessage(258), "Veuillez remplir ce champ obligatoire.");
  EXPECT_EQ(field->ErrorMessage(256), "Veuillez entrer un nombre valide entre 1 et 10.");
  // Messages are held in Windows-1252, so the UTF-8 literal with its accented letter has to be
  // converted before the two can be equal.
  EXPECT_EQ(field->ErrorMessage(271), platform::cp1252::FromUtf8("Veuillez entrer une année valide."));
  SetModuleLocaleID(kEnglishUK);
  EXPECT_EQ(field->ErrorMessage(271), "Please enter a valid year.");
}

}  // namespace
