// Entering values through the browser's in-place editor: the entry check
// with its messages, the automatic override of a calculated field and the
// conversions of posting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyovererror.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "app/viewer/view/testing/viewtesting.h"
#include "framework/pageformat/pagefield.h"
#include "qtshared/testing/guardedwait.h"

namespace fieldentry_test {

constexpr int16_t kForm = 1;

class FieldEntry : public ::testing::Test, public TPageBuilder {
 protected:
  FieldEntry() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 300);
    browser->ShowErrorBox = [](const QString&) {};
    client.Group(kForm);  // the form's group exists; its rows are not asked
  }
  ~FieldEntry() override { delete browser; }

  void ShowPage(uint32_t options) {
    page.Interactive = true;
    for (int16_t i = 0; i < Count(); ++i)
      if (auto* field = dynamic_cast<THTMLField*>(page.Object(i)); field && field->Definition.MaxLength == 0)
        field->Definition.MaxLength = 15;
    browser->Viewer().Settings.ViewOptions = options;
    browser->Viewer().SetClient(&client);
    browser->SetHTMLData(&page);
    form.show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  }
  TFieldFrame& Frame(std::size_t i) { return *static_cast<TFieldFrame*>(browser->Viewer().CursorMatrix.at(i)); }
  // Focuses the field, replaces its text by typing and tries to leave it.
  bool Enter(std::size_t i, const char* text) {
    EXPECT_TRUE(browser->SetFocusFrame(&Frame(i), 0, false));
    THTMLEdit* editor = browser->Editor();
    editor->Model().SelectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    return browser->SetFocusFrame(nullptr, 0, true);
  }
  TTestGroup& Group() { return client.Group(kForm); }

  QWidget form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TTestClient client;
};

TEST_F(FieldEntry, ANumberBelowItsMinimumIsRefusedWithTheBoundInTheFieldsDecimals) {
  THTMLField* field = Field(kFieldAmount, kForm, 0);
  field->Definition.LimitFlags = kLimitMinimum;
  field->Minimum = 10000;
  ShowPage(voShowCents);
  EXPECT_FALSE(Enter(0, "-5"));
  EXPECT_EQ(browser->ErrorText(), "Please enter a valid number greater than or equal to 1.00.");
  auto* error = dynamic_cast<TFlyOverError*>(FlyOverModel().Current());
  ASSERT_NE(error, nullptr) << "the message flies over the field";
  EXPECT_EQ(error->Text(), "Please enter a valid number greater than or equal to 1.00.");
  EXPECT_FALSE(error->ClosesOn(TFlyOverEvent::KeyDown, {}, {})) << "typing the mend keeps it";
  EXPECT_TRUE(error->ClosesOn(TFlyOverEvent::VerticalScroll, {}, {}));
  EXPECT_EQ(Group().Numbers[0], 0) << "a refused entry posts nothing";
  EXPECT_TRUE(Enter(0, "0")) << "0 is never compared with the limits";
  EXPECT_EQ(FlyOverModel().Current(), nullptr) << "an accepted entry closes the message";
  EXPECT_TRUE(Enter(0, "3"));
  EXPECT_EQ(Group().Numbers[0], 30000);
}

TEST_F(FieldEntry, TheNineDigitNumberIsCheckedOnlyWithTheOption) {
  THTMLField* field = Field(kFieldText, kForm, 0, kQRefText);
  field->Definition.LimitOption = 1;
  field->Definition.MaxLength = 20;
  ShowPage(voValidateSin);
  EXPECT_FALSE(Enter(0, "046454287"));
  EXPECT_EQ(browser->ErrorText(), "Please enter a valid nine digit Social Insurance Number");
  for (const char* good : {"046454286", "na", "NA", ""}) EXPECT_TRUE(Enter(0, good)) << good;
  browser->Viewer().Settings.ViewOptions = 0;
  EXPECT_TRUE(Enter(0, "12-34"));
}

TEST_F(FieldEntry, ADayBeyondTheMonthIsNamedInTheMessage) {
  Field(kFieldDate, kForm, 0);
  ShowPage(0);
  EXPECT_FALSE(Enter(0, "20030232"));
  EXPECT_EQ(browser->ErrorText(), "Please enter a valid day.");
}

TEST_F(FieldEntry, PostingConvertsPercentagesAndDatesAndCreatesNoGroupForNothing) {
  Field(kFieldPercentage, kForm, 0)->Definition.Decimals = 1;
  Field(kFieldDate, kForm, 1);
  ShowPage(0);
  EXPECT_TRUE(Enter(0, "12.5"));
  EXPECT_EQ(Group().Numbers[0], 125000);
  EXPECT_EQ(Frame(0).Text, "12.5") << "shown again with the field's decimals";
  EXPECT_TRUE(Enter(1, "20030405"));
  EXPECT_EQ(Group().Numbers[1], 37716 * kAmountScale) << "5 April 2003 under yyyy/mm/dd, held in whole units";
  EXPECT_EQ(Frame(1).Text, "2003/04/05") << "read back as the date entered";
}

// The decimal point ends the pounds of a whole-pound box: the pence typed
// after it are dropped, never joined to the pounds; a box with pence keeps them.
TEST_F(FieldEntry, TheDecimalPointEndsTheWholePounds) {
  const struct {
    uint8_t Type;  // amounts show whole pounds without the pence option
    const char* Typed;
    int64_t Stored;
  } cases[] = {{kFieldAmount, "3890.40", 3890 * kAmountScale},
               {kFieldAmount, "3890", 3890 * kAmountScale},
               {kFieldAmount, ".40", 0},
               {kFieldNumber, "3890.40", 38904000}};
  for (int16_t i = 0; i < 4; ++i) Field(cases[i].Type, kForm, i)->Definition.Decimals = 2;
  ShowPage(0);
  for (int16_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].Typed);
    Group().Numbers[i] = 1;
    EXPECT_TRUE(Enter(static_cast<std::size_t>(i), cases[i].Typed));
    EXPECT_EQ(Group().Numbers[i], cases[i].Stored);
  }
}

// A viewer that shows pence (the guide's) keeps a figure as the forms keep
// it: typed, pasted or posted from a tape, an amount box keeps whole pounds
// and shows what it keeps; a number box keeps its own decimals.
TEST_F(FieldEntry, AViewerShowingPenceKeepsEachFigureAsItsBoxKeepsIt) {
  Field(kFieldAmount, kForm, 0);
  Field(kFieldAmount, kForm, 1);
  Field(kFieldAmount, kForm, 2);
  Field(kFieldNumber, kForm, 3)->Definition.Decimals = 1;
  ShowPage(voShowCents);
  EXPECT_TRUE(Enter(0, "700.40"));
  EXPECT_EQ(Group().Numbers[0], 700 * kAmountScale);
  EXPECT_EQ(Frame(0).Text, "700.00") << "shown as kept";

  ASSERT_TRUE(browser->SetFocusFrame(&Frame(1), 0, false));
  QApplication::clipboard()->setText(QStringLiteral("£1,234.56"));
  QTest::keyClick(browser->Editor(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_EQ(Group().Numbers[1], 1234 * kAmountScale);

  const struct {
    std::size_t Box;
    int64_t Posted;
    int64_t Kept;
  } posted[] = {{2, 5400 * kAmountScale + 5000, 5400 * kAmountScale},
                {2, -(12 * kAmountScale + 9999), -12 * kAmountScale},
                {3, 12 * kAmountScale + 3456, 12 * kAmountScale + 3000}};
  for (const auto& post : posted) {
    SCOPED_TRACE(post.Posted);
    ASSERT_TRUE(browser->SetFocusFrame(&Frame(post.Box), 0, false));
    browser->KBViewer().SetFocusedFieldValue(post.Posted);
    EXPECT_EQ(Group().Numbers[post.Box], post.Kept) << "stored at once";
    ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
    EXPECT_EQ(Group().Numbers[post.Box], post.Kept) << "and kept on leaving";
  }
}

// A total posted from an adding tape while the box is being edited: the
// box's editor takes it, so leaving the box keeps it.
TEST_F(FieldEntry, AValueSetFromOutsideIsWhatTheEditorPostsOnLeaving) {
  Field(kFieldAmount, kForm, 0);
  ShowPage(voShowCents);
  EXPECT_TRUE(Enter(0, "40"));
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  browser->KBViewer().SetFocusedFieldValue(200 * kAmountScale);
  EXPECT_EQ(browser->Editor()->Model().GetText(), "200") << "whole pounds, as the box keeps them";
  EXPECT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_EQ(Group().Numbers[0], 200 * kAmountScale);
}

// The wheel scrolls the page under a box being edited: its editor moves
// with it, over its own box and no other.
TEST_F(FieldEntry, TheEditorMovesWithItsBoxWhenTheWheelScrollsThePage) {
  for (int16_t i = 0; i < 40; ++i) FieldLine(*this, kFieldAmount, kForm, i);
  ShowPage(0);
  TFieldFrame& box = Frame(2);
  ASSERT_TRUE(browser->SetFocusFrame(&box, 0, false));
  QTest::keyClicks(browser->Editor(), "12");
  const QPoint before = browser->Editor()->pos();
  ASSERT_EQ(before, FrameViewPoint(*browser, box, 0, 0));
  const QPoint at = browser->viewport()->rect().center();
  QWheelEvent wheel(at, browser->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(browser->viewport(), &wheel);
  ASSERT_GT(browser->ScrollY(), 0) << "the page scrolled";
  EXPECT_EQ(browser->Editor()->pos(), FrameViewPoint(*browser, box, 0, 0));
  EXPECT_EQ(browser->Editor()->pos(), before - QPoint(0, browser->ScrollY()));
  browser->verticalScrollBar()->setValue(0);  // the bar dragged back to the top
  EXPECT_EQ(browser->Editor()->pos(), before);
  EXPECT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_EQ(Group().Numbers[2], 12 * kAmountScale) << "the entry is kept";
}

TEST_F(FieldEntry, AnEntryInARowTheClientLacksAddsTheRowOnlyWhenNotEmpty) {
  constexpr int16_t kTable = 7;
  auto* table = Add(std::make_unique<THTMLTable>());
  table->Group = kTable;
  table->ColumnCount = 1;
  table->ColumnWidths.Values() = {400};
  Add(std::make_unique<THTMLNewRow>())->RepeatCount = 0;
  auto* cell = Add(std::make_unique<THTMLTextFrame>());
  Field(kFieldAmount, kTable, 0);
  cell->EndIndex = Count();
  table->EndIndex = Count();
  client.RowCounts[kTable] = 1;
  client.AddsGroups = true;
  ShowPage(0);
  ASSERT_TRUE(Frame(0).RowMissing);
  EXPECT_TRUE(Enter(0, ""));
  EXPECT_FALSE(client.Groups.contains({kTable, 0})) << "an empty entry adds no row";
  EXPECT_TRUE(Enter(0, "42"));
  ASSERT_TRUE(client.Groups.contains({kTable, 0}));
  EXPECT_EQ(client.Group(kTable).Numbers[0], 420000);
  EXPECT_FALSE(Frame(0).RowMissing);
}

TEST_F(FieldEntry, APictureFieldTakesTypingAfterItsTypedPartAndStoresItWithoutLiterals) {
  THTMLField* field = Field(kFieldText, kForm, 0, kQRefText);
  field->Definition.Flags |= kFieldFlagPicture;
  field->Picture = "999-999";
  Group().Texts[0] = "12";
  ShowPage(0);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  TKBEdit& m = browser->Editor()->Model();
  EXPECT_EQ(m.GetText(), "12_-___");
  // With nothing selected the typing goes on after what was typed (the
  // caret stood past the last placeholder, where every character was refused).
  m.SetSelStart(m.CaretPos());
  QTest::keyClicks(browser->Editor(), "3456");
  EXPECT_EQ(m.GetText(), "123-456");
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_EQ(Group().Texts[0], "123456") << "stored without the picture's literals";
  EXPECT_EQ(Frame(0).Text, "123-456");
  EXPECT_TRUE(Enter(0, "654321"));
  EXPECT_EQ(Group().Texts[0], "654321");
}

// A refused date is kept in its editor as typed: a command that commits the
// entry first posts nothing, Escape shows the stored date again, and the
// editor never takes the keyboard back from a widget beside the page until
// such a command is refused for it.
TEST_F(FieldEntry, ARefusedDateIsNeverPostedAndEscapeShowsTheStoredOne) {
  Field(kFieldDate, kForm, 0);
  auto* beside = new QLineEdit(&form);
  beside->setGeometry(0, 310, 100, 20);
  Group().Numbers[0] = 37716 * kAmountScale;  // 5 April 2003
  ShowPage(0);
  EXPECT_FALSE(Enter(0, "20030232"));
  THTMLEdit* editor = browser->Editor();
  beside->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(beside->hasFocus()) << "the keys typed beside the page are not the date's";
  browser->KBViewer().PostFieldEdit();
  EXPECT_EQ(Group().Numbers[0], 37716 * kAmountScale) << "the refused date is not posted";
  EXPECT_EQ(browser->KBViewer().ValidateField(kValidateShowError), kValidateRefused);
  EXPECT_TRUE(editor->hasFocus()) << "a command refused for the date gives it the keyboard";
  EXPECT_EQ(editor->Model().GetText(), "2003/02/32");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(editor->Model().GetText(), "2003/04/05");
  EXPECT_EQ(browser->ErrorText(), "");
  EXPECT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_EQ(Group().Numbers[0], 37716 * kAmountScale);
}

// A stored text longer than its box shows cut, and leaving the box untouched
// keeps the whole text: only what the user changes is posted.
TEST_F(FieldEntry, LeavingABoxUntouchedPostsNothing) {
  Field(kFieldText, kForm, 0, kQRefText)->Definition.MaxLength = 5;
  Group().Texts[0] = "Featherstone";
  ShowPage(0);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  EXPECT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_EQ(Group().Texts[0], "Featherstone");
  EXPECT_TRUE(Enter(0, "Smith"));
  EXPECT_EQ(Group().Texts[0], "Smith");
}

class CalculatedEntry : public FieldEntry {
 protected:
  void SetUp() override {
    Field(kFieldAmount, kForm, 0);
    Group().Flags[0] = ffCalculated;
    Group().Numbers[0] = 50000;
  }
  // Types one digit into the calculated field; answers the sounds played.
  std::vector<std::string> TypeDigit(uint32_t options) {
    ShowPage(options);
    EXPECT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
    std::vector<std::string> sounds;
    browser->Editor()->PlaySound = [&](const std::string& name) { sounds.push_back(name); };
    QTest::keyClicks(browser->Editor(), "7");
    return sounds;
  }
};

TEST_F(CalculatedEntry, TypingOverridesFirstWithTheOptionAndTurnsTheTextRed) {
  EXPECT_EQ(TypeDigit(voAutomaticOverride | voAudibleOverride), std::vector<std::string>{"OVERRIDECLICK"});
  EXPECT_TRUE(Group().Flags[0] & ofaOverride);
  EXPECT_FALSE(browser->Editor()->Model().ReadOnly());
  browser->UpdateEditor();
  EXPECT_EQ(browser->Editor()->FontColor(), static_cast<TColor>(kFieldTextRed));
}

// A paste that is no amount is refused with the box's message before it
// overrides anything; an amount with a pound sign and separators overrides
// the calculated figure as typing would.
TEST_F(CalculatedEntry, APasteIsTakenAsAnAmountOrRefusedWithoutOverriding) {
  ShowPage(voAutomaticOverride);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  THTMLEdit* editor = browser->Editor();
  QApplication::clipboard()->setText(QStringLiteral("£"));
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(browser->ErrorText(), "Please enter a valid number.");
  EXPECT_FALSE(Group().Flags[0] & ofaOverride);
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_EQ(Group().Numbers[0], 50000);
  EXPECT_FALSE(Group().Flags[0] & ofaOverride) << "leaving the untouched box overrides nothing";

  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  QApplication::clipboard()->setText(QStringLiteral("£1,250"));
  QTest::keyClick(browser->Editor(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  EXPECT_TRUE(Group().Flags[0] & ofaOverride);
  EXPECT_EQ(Group().Numbers[0], 1250 * kAmountScale);
}

// The viewer's override switch (F2, Edit > Override) takes the override off
// an overridden figure and puts it on again; deleting an overridden figure
// takes it off too, where typing 0 over it keeps the override.
TEST_F(CalculatedEntry, AnOverrideIsTakenOffBySwitchingItOrDeletingTheFigure) {
  Group().Flags[0] = ffCalculated | ofaOverride;
  ShowPage(0);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  browser->KBViewer().Override();
  EXPECT_FALSE(Group().Flags[0] & ofaOverride);
  EXPECT_TRUE(browser->Editor()->Model().ReadOnly()) << "the calculation's figure is not typed over";
  browser->KBViewer().Override();
  EXPECT_TRUE(Group().Flags[0] & ofaOverride);

  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "0 typed");
    Group().Flags[0] = ffCalculated | ofaOverride;
    EXPECT_TRUE(Enter(0, deleted ? "" : "0"));
    EXPECT_EQ((Group().Flags[0] & ofaOverride) == 0, deleted);
  }
}

// Taking an override off leaves none of the user's figure, whether or not
// the calculation had filled the box before (a box it works out as 0 never
// had its figure): the calculation's next run is all the box then holds.
TEST_F(CalculatedEntry, TakingTheOverrideOffLeavesNoneOfTheUsersFigure) {
  const struct {
    const char* What;
    uint8_t EntryKind;
    int32_t Flags;
  } cases[] = {
      {"an overridable box the calculation never filled", 1, ofaOverride},
      {"an overridable box the calculation filled", 1, ffCalculated | ofaOverride},
      {"an input box the calculation filled", 0, ffCalculated | ofaOverride},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    for (int16_t i = 0; i < Count(); ++i)
      if (auto* field = dynamic_cast<THTMLField*>(page.Object(i))) field->Definition.DisplayOption = c.EntryKind;
    Group().Flags[0] = c.Flags;
    Group().Numbers[0] = 800 * kAmountScale;
    ShowPage(0);
    ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
    browser->KBViewer().Override();
    EXPECT_EQ(Group().Numbers[0], 0);
    EXPECT_FALSE(Group().Flags[0] & ofaOverride);
    ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, true));
  }
}

TEST_F(CalculatedEntry, WithoutTheOptionTheFieldStaysReadOnly) {
  EXPECT_TRUE(TypeDigit(voAudibleOverride).empty());
  EXPECT_FALSE(Group().Flags[0] & ofaOverride);
  EXPECT_TRUE(browser->Editor()->Model().ReadOnly());
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  EXPECT_EQ(Group().Numbers[0], 50000);
}

}  // namespace fieldentry_test
