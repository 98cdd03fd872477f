/*
 * Drives the tape dialog with real key and mouse events, for the most part through ShowFieldTape
 * on the amount box that FocusedBoxTest supplies. WhenShown has to come before the call that opens
 * the dialog: ShowFieldTape returns after the dialog has closed, so what happens inside it must be
 * arranged beforehand and the return is checked afterwards. Results are read from the field, from
 * its attachment and, in one test, from the saved and reopened return. Three tests build a dialog
 * of their own, with no field behind it, to check the decimals controls, the picture and the
 * layout.
 */
#include "app/fields/qt/dlgtape.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/fields/qt/fieldsfeature.h"
#include "app/fields/testing/focusedbox.h"
#include "app/host/editcommands.h"
#include "app/host/focusedfield.h"
#include "app/host/testing/featurehostdouble.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
#include "framework/datamodel.h"
#include "framework/moduledef/fielddictionary.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class TapeDialog : public FocusedBoxTest {
 protected:
  // Runs after the base class has opened the return and before the test body, because Qt needs its
  // application object before the first widget is made.
  TapeDialog() { TestWidgetApplication(); }
  // Keys reach the tape through its cell editor, as the widget hands them on.
  static void TypeOnTape(TDlgSCForm& dialog, const char* keys) {
    QTest::keyClicks(&dialog.WorksheetControl()->CellEditor(), keys);
  }
  // With descriptions shown each row starts in its description: Tab goes
  // on to the value.
  static void TypeTotal(TDlgSCForm& dialog) {
    // Makes two rows, 100 and 25, with the total 125. The "=" also closes the dialog with OK, so
    // callers do not call accept() themselves.
    for (const char* keys : {"\t100", "+", "\t25", "="}) TypeOnTape(dialog, keys);
  }
};

TEST_F(TapeDialog, ANewTapeShowsOneEmptyRowWithTheFieldsDecimalsAndCancelChangesNothing) {
  // Amounts are integers scaled by kAmountScale. A value other than zero lets the last check tell
  // an untouched field from an emptied one.
  ret.SetNumber(viewer.FocusedRef, 40 * kAmountScale);
  // TapeDecimals keeps the field's decimals within two to four, so a box of whole pounds, with 0,
  // opens a tape with 2.
  const int decimals = TapeDecimals(ret.Client()->GetFormSet()->FindFieldInfo(viewer.FocusedRef)->Decimals);
  qttesting::WhenShown<TDlgSCForm>([&](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Addition");
    EXPECT_EQ(dialog.WorksheetControl()->Model().Data().Count(), 1);
    EXPECT_EQ(dialog.DecimalPlacesSpin()->value(), decimals);
    EXPECT_EQ(dialog.Edit1()->text(), QString::number(decimals));
    EXPECT_TRUE(dialog.Descriptions()->isChecked());
    EXPECT_TRUE(dialog.CarryForwardDescriptions()->isEnabled());
    EXPECT_TRUE(dialog.Post()->isChecked());
    // Gives Escape something to discard; without it the checks after the dialog would hold for an
    // untouched tape too.
    TypeOnTape(dialog, "55");
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  ShowFieldTape(&viewer, true, "Addition");
  EXPECT_EQ(Attachment(), nullptr);
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 40 * kAmountScale);
}

// Edit > Addition opens the tape titled after the command; the guide's task
// leaves the dialog's own title ("Tape", as the next test shows).
TEST_F(TapeDialog, EditAdditionOpensTheTapeTitledAddition) {
  // Answers both questions for a viewer with the fake view. The offer is made in the constructor
  // because RegisterFieldsFeature adds no commands to a host without a focused field.
  struct Host : TFeatureHostDouble, IFocusedField {
    explicit Host(IKBViewer& v) : viewer(v) { Offer<IFocusedField>(this); }
    IKBViewer* FocusedViewer() override { return &viewer; }
    IKBViewer* Viewer() override { return &viewer; }
    IKBViewer& viewer;
  } host(viewer);
  RegisterFieldsFeature(host);
  // Stays empty if no dialog opens, so the check after RunCommand also proves that one did.
  QString title;
  qttesting::WhenShown<TDlgSCForm>([&](TDlgSCForm& dialog) {
    title = dialog.windowTitle();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  host.RunCommand(kEditAdditionCommand);
  EXPECT_EQ(title.toStdString(), "Addition");
}

TEST_F(TapeDialog, TypingATotalClosesWithOkPostsItAndReopensWithPostTicked) {
  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Tape");
    TypeTotal(dialog);
  });
  ShowFieldTape(&viewer, true, "");
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 125 * kAmountScale);
  ASSERT_NE(Attachment(), nullptr);
  ASSERT_TRUE(Attachment()->HasWorksheet());

  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_TRUE(dialog.Post()->isChecked());
    EXPECT_EQ(dialog.WorksheetControl()->Model().Data().GetTotal(), 125 * kAmountScale);
    // The box is ticked, so this click clears it; accepting then stores the tape without the
    // kAttachmentPostTotal bit, which is tested below.
    QTest::mouseClick(dialog.Post(), Qt::LeftButton);
    dialog.accept();
  });
  ShowFieldTape(&viewer, true, "");
  EXPECT_EQ(Attachment()->GetOptionFlags() & kAttachmentPostTotal, 0);
}

// The choice to carry the descriptions forward is kept in the tape: it
// comes back, with the descriptions, from the saved return.
TEST_F(TapeDialog, CarryForwardDescriptionsAreKeptWithTheTapeInTheSavedReturn) {
  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_FALSE(dialog.CarryForwardDescriptions()->isChecked());
    QTest::mouseClick(dialog.CarryForwardDescriptions(), Qt::LeftButton);
    // Here the descriptions are filled in before the Tab: "Rent" with 100, then "Fees" with 25.
    // The "=" closes with OK, after the box above has been ticked.
    for (const char* keys : {"Rent\t100", "+", "Fees\t25", "="}) TypeOnTape(dialog, keys);
  });
  ShowFieldTape(&viewer, true, "");
  ret.SaveAndReopen();
  // The view must be given the client of the reopened return before ShowFieldTape asks it for one.
  viewer.Client = ret.Client();
  ASSERT_NE(Attachment(), nullptr);
  const TKBSpreadCalcData* sheet = Attachment()->GetWorksheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->CarryForwardDescriptions());
  EXPECT_EQ(sheet->GetDescription(0), "Rent");
  EXPECT_EQ(sheet->GetDescription(1), "Fees");

  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_TRUE(dialog.CarryForwardDescriptions()->isChecked());
    // The second round goes the other way: clearing the choice has to reach the saved return as
    // well, while the descriptions themselves stay in the tape.
    QTest::mouseClick(dialog.CarryForwardDescriptions(), Qt::LeftButton);
    dialog.accept();
  });
  ShowFieldTape(&viewer, true, "");
  ret.SaveAndReopen();
  viewer.Client = ret.Client();
  ASSERT_NE(Attachment(), nullptr);
  ASSERT_NE(Attachment()->GetWorksheet(), nullptr);
  EXPECT_FALSE(Attachment()->GetWorksheet()->CarryForwardDescriptions());
  EXPECT_EQ(Attachment()->GetWorksheet()->GetDescription(0), "Rent");
}

TEST_F(TapeDialog, TheRunningTotalFollowsTheRowsAndOkPostsItWithoutAnEquals) {
  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 0.00");
    TypeOnTape(dialog, "\t120");
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 120.00") << "the amount being typed counts";
    // Enter ends the row as "+" does and goes on to a new one, which again starts in its
    // description; hence the Tab before 80.
    QTest::keyClick(&dialog.WorksheetControl()->CellEditor(), Qt::Key_Return);  // "+"
    TypeOnTape(dialog, "\t80");
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 200.00");
    // Opens a third row that stays empty and must not change the total.
    QTest::keyClick(&dialog.WorksheetControl()->CellEditor(), Qt::Key_Return);
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 200.00");
    TypeOnTape(dialog, "\t(");
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: Error") << "a bracket left open";
    // A second "(" takes the bracket away again; with it still open the sum would fail and OK
    // would post nothing.
    TypeOnTape(dialog, "(");
    // The button is found by its caption. The ampersand marks the shortcut letter and is part of
    // the text, so the comparison has to include it.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "O&k") QTest::mouseClick(button, Qt::LeftButton);
  });
  ShowFieldTape(&viewer, true, "Addition");
  // 120 + 80, though no "=" was typed: OK closes the open sum itself, and the field and the kept
  // worksheet both hold 200.
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 200 * kAmountScale);
  ASSERT_NE(Attachment(), nullptr);
  ASSERT_TRUE(Attachment()->HasWorksheet());
  EXPECT_EQ(Attachment()->GetWorksheet()->GetTotal(), 200 * kAmountScale);
}

TEST_F(TapeDialog, ClearAndOkRemovesTheTapeAndItsAttachment) {
  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) { TypeTotal(dialog); });
  ShowFieldTape(&viewer, true, "");
  ASSERT_NE(Attachment(), nullptr);
  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
    // Clearing goes back to the one empty row of a new tape, not to no rows. Accepting that drops
    // the worksheet, and the attachment goes too since it has no note.
    EXPECT_EQ(dialog.WorksheetControl()->Model().Data().Count(), 1);
    dialog.accept();
  });
  ShowFieldTape(&viewer, true, "");
  EXPECT_EQ(Attachment(), nullptr);
}

TEST_F(TapeDialog, SevenTypedInDecimalsSetsFourOnLeaving) {
  TDlgSCForm dialog;
  dialog.show();
  // The typed number is taken when focus leaves the box, and Qt moves focus within an active
  // window, so the dialog has to be on screen first.
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&dialog));
  dialog.Edit1()->setFocus();
  // Makes the 7 replace the digit already there instead of joining it.
  dialog.Edit1()->selectAll();
  QTest::keyClicks(dialog.Edit1(), "7");
  // Leaving the box commits it: 7 is above the limit and becomes 4 in the model, in the arrows and
  // in the box itself.
  dialog.Descriptions()->setFocus();
  EXPECT_EQ(dialog.WorksheetControl()->Model().Decimals(), 4);
  EXPECT_EQ(dialog.DecimalPlacesSpin()->value(), 4);
  EXPECT_EQ(dialog.Edit1()->text(), "4");

  // The arrows write to the model and the box at once, with no change of focus. They accept 1,
  // although TapeDecimals gives a field at least 2.
  dialog.DecimalPlacesSpin()->setValue(1);
  EXPECT_EQ(dialog.WorksheetControl()->Model().Decimals(), 1);
  EXPECT_EQ(dialog.Edit1()->text().toStdString(), "1");

  // Descriptions start ticked, so one click hides them and with that disables the choice to carry
  // them forward.
  QTest::mouseClick(dialog.Descriptions(), Qt::LeftButton);
  EXPECT_FALSE(dialog.WorksheetControl()->Model().ShowDescription());
  EXPECT_FALSE(dialog.CarryForwardDescriptions()->isEnabled());
}

TEST(TapeDialogLook, ATapeWithDescriptionsAndItsTotal) {
  TestWidgetApplication();
  QApplication::setCursorFlashTime(0);  // the caret shows steadily, the same in every shot
  TDlgSCForm dialog;
  dialog.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&dialog));
  // One run of keys walks through both rows: description, Tab, amount, "+", then the same again
  // and "=", for a total of 125.
  QTest::keyClicks(&dialog.WorksheetControl()->CellEditor(), "Salary\t100+Bonus\t25=");
  ExpectLooksLikeReference(dialog, "app/fields/qt/tests/dlgtape.png");
}

// In a larger font (a desktop's own) the controls under the tape show
// whole: the Decimals box and its label, the check boxes and the buttons
// each get the room their text needs, none over another.
TEST(TapeDialogLook, TheControlsUnderTheTapeShowWholeInALargerFont) {
  TestWidgetApplication();
  // The font belongs to the whole process, so it is put back even when an ASSERT leaves the test
  // early. Declared before the dialog, the guard is destroyed after it.
  struct FontGuard {
    QFont old = QApplication::font();
    ~FontGuard() { QApplication::setFont(old); }
  } guard;
  QFont large = guard.old;
  large.setPointSizeF(guard.old.pointSizeF() * 1.6);
  // Set before the dialog is built, so that its layout is worked out with the large font.
  QApplication::setFont(large);
  TDlgSCForm dialog;
  dialog.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&dialog));
  QLineEdit& digit = *dialog.Edit1();
  EXPECT_GE(digit.height(), digit.sizeHint().height()) << "the digit box is cut at top and bottom";
  EXPECT_GE(digit.width(), digit.minimumSizeHint().width()) << "the digit box is too narrow for a digit";
  // The label is recognised by its buddy, the widget that its shortcut letter leads to.
  QLabel* label = nullptr;
  for (QLabel* candidate : dialog.findChildren<QLabel*>())
    if (candidate->buddy() == &digit) label = candidate;
  ASSERT_NE(label, nullptr);
  // Listed from left to right as they stand on the screen; the overlap check below compares
  // neighbours and depends on this order.
  const QList<QWidget*> row = {dialog.Descriptions(), dialog.Post(), label, &digit, dialog.DecimalPlacesSpin()};
  for (QWidget* widget : row) {
    const QRect inDialog(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(dialog.rect().contains(inDialog)) << widget->metaObject()->className();
    // The digit box is measured above; the up-down arrows stand beside it,
    // narrower than a spin box.
    if (widget != &digit && widget != dialog.DecimalPlacesSpin()) {
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->metaObject()->className();
    }
  }
  // QRect::right() is left + width - 1, so a widget at 0 that is 100 wide ends at 99 and may be
  // followed by one at 100.
  for (int i = 1; i < row.size(); ++i)
    EXPECT_LE(row[i - 1]->geometry().right(), row[i]->geometry().left()) << i << ": one over the next";
  // The casts give the braced list one element type, which two different widget classes would not.
  for (QWidget* widget :
       {static_cast<QWidget*>(dialog.CarryForwardDescriptions()), static_cast<QWidget*>(dialog.ClearButton())})
    EXPECT_GE(widget->height(), widget->sizeHint().height()) << widget->metaObject()->className();
}

}  // namespace
