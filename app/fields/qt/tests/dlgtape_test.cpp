#include "app/fields/qt/dlgtape.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/fields/qt/testing/whenshown.h"
#include "app/fields/testing/focusedbox.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
#include "framework/datamodel.h"
#include "framework/moduledef/fielddictionary.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class TapeDialog : public FocusedBoxTest {
 protected:
  TapeDialog() { TestWidgetApplication(); }
  // Keys reach the tape through its cell editor, as the widget hands them on.
  static void TypeOnTape(TDlgSCForm& dialog, const char* keys) {
    QTest::keyClicks(&dialog.WorksheetControl()->CellEditor(), keys);
  }
  // With descriptions shown each row starts in its description: Tab goes
  // on to the value.
  static void TypeTotal(TDlgSCForm& dialog) {
    for (const char* keys : {"\t100", "+", "\t25", "="}) TypeOnTape(dialog, keys);
  }
};

TEST_F(TapeDialog, ANewTapeShowsOneEmptyRowWithTheFieldsDecimalsAndCancelChangesNothing) {
  ret.SetNumber(viewer.FocusedRef, 40 * kAmountScale);
  const int decimals = TapeDecimals(ret.Client()->GetFormSet()->FindFieldInfo(viewer.FocusedRef)->Decimals);
  WhenShown<TDlgSCForm>([&](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Addition");
    EXPECT_EQ(dialog.WorksheetControl()->Model().Data().Count(), 1);
    EXPECT_EQ(dialog.DecimalPlacesSpin()->value(), decimals);
    EXPECT_EQ(dialog.Edit1()->text(), QString::number(decimals));
    EXPECT_TRUE(dialog.Descriptions()->isChecked());
    EXPECT_TRUE(dialog.CarryForwardDescriptions()->isEnabled());
    EXPECT_TRUE(dialog.Post()->isChecked());
    TypeOnTape(dialog, "55");
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  ShowFieldTape(&viewer, true, "Addition");
  EXPECT_EQ(Attachment(), nullptr);
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 40 * kAmountScale);
}

TEST_F(TapeDialog, TypingATotalClosesWithOkPostsItAndReopensWithPostTicked) {
  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Tape");
    TypeTotal(dialog);
  });
  ShowFieldTape(&viewer, true, "");
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 125 * kAmountScale);
  ASSERT_NE(Attachment(), nullptr);
  ASSERT_TRUE(Attachment()->HasWorksheet());

  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_TRUE(dialog.Post()->isChecked());
    EXPECT_EQ(dialog.WorksheetControl()->Model().Data().GetTotal(), 125 * kAmountScale);
    QTest::mouseClick(dialog.Post(), Qt::LeftButton);
    dialog.accept();
  });
  ShowFieldTape(&viewer, true, "");
  EXPECT_EQ(Attachment()->GetOptionFlags() & kAttachmentPostTotal, 0);
}

// The choice to carry the descriptions forward is kept in the tape: it
// comes back, with the descriptions, from the saved return.
TEST_F(TapeDialog, CarryForwardDescriptionsAreKeptWithTheTapeInTheSavedReturn) {
  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_FALSE(dialog.CarryForwardDescriptions()->isChecked());
    QTest::mouseClick(dialog.CarryForwardDescriptions(), Qt::LeftButton);
    for (const char* keys : {"Rent\t100", "+", "Fees\t25", "="}) TypeOnTape(dialog, keys);
  });
  ShowFieldTape(&viewer, true, "");
  ret.SaveAndReopen();
  viewer.Client = ret.Client();
  ASSERT_NE(Attachment(), nullptr);
  const TKBSpreadCalcData* sheet = Attachment()->GetWorksheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->CarryForwardDescriptions());
  EXPECT_EQ(sheet->GetDescription(0), "Rent");
  EXPECT_EQ(sheet->GetDescription(1), "Fees");

  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_TRUE(dialog.CarryForwardDescriptions()->isChecked());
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
  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 0");
    TypeOnTape(dialog, "\t120");
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 120") << "the amount being typed counts";
    QTest::keyClick(&dialog.WorksheetControl()->CellEditor(), Qt::Key_Return);  // "+"
    TypeOnTape(dialog, "\t80");
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 200");
    QTest::keyClick(&dialog.WorksheetControl()->CellEditor(), Qt::Key_Return);
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: 200");
    TypeOnTape(dialog, "\t(");
    EXPECT_EQ(dialog.RunningTotal()->text().toStdString(), "Total: Error") << "a bracket left open";
    TypeOnTape(dialog, "(");
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "O&k") QTest::mouseClick(button, Qt::LeftButton);
  });
  ShowFieldTape(&viewer, true, "Addition");
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 200 * kAmountScale);
  ASSERT_NE(Attachment(), nullptr);
  ASSERT_TRUE(Attachment()->HasWorksheet());
  EXPECT_EQ(Attachment()->GetWorksheet()->GetTotal(), 200 * kAmountScale);
}

TEST_F(TapeDialog, ClearAndOkRemovesTheTapeAndItsAttachment) {
  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) { TypeTotal(dialog); });
  ShowFieldTape(&viewer, true, "");
  ASSERT_NE(Attachment(), nullptr);
  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.WorksheetControl()->Model().Data().Count(), 1);
    dialog.accept();
  });
  ShowFieldTape(&viewer, true, "");
  EXPECT_EQ(Attachment(), nullptr);
}

TEST_F(TapeDialog, SevenTypedInDecimalsSetsFourOnLeaving) {
  TDlgSCForm dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.Edit1()->setFocus();
  dialog.Edit1()->selectAll();
  QTest::keyClicks(dialog.Edit1(), "7");
  dialog.Descriptions()->setFocus();
  EXPECT_EQ(dialog.WorksheetControl()->Model().Decimals(), 4);
  EXPECT_EQ(dialog.DecimalPlacesSpin()->value(), 4);
  EXPECT_EQ(dialog.Edit1()->text(), "4");

  dialog.DecimalPlacesSpin()->setValue(1);
  EXPECT_EQ(dialog.WorksheetControl()->Model().Decimals(), 1);
  EXPECT_EQ(dialog.Edit1()->text().toStdString(), "1");

  QTest::mouseClick(dialog.Descriptions(), Qt::LeftButton);
  EXPECT_FALSE(dialog.WorksheetControl()->Model().ShowDescription());
  EXPECT_FALSE(dialog.CarryForwardDescriptions()->isEnabled());
}

TEST(TapeDialogLook, ATapeWithDescriptionsAndItsTotal) {
  TestWidgetApplication();
  QApplication::setCursorFlashTime(0);  // the caret shows steadily, the same in every shot
  TDlgSCForm dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyClicks(&dialog.WorksheetControl()->CellEditor(), "Salary\t100+Bonus\t25=");
  ExpectLooksLikeReference(dialog, "app/fields/qt/tests/dlgtape.png");
}

}  // namespace
