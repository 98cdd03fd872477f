/*
 * Runs the memo dialog on a focused field and checks the attachment and review mark left with the
 * client afterwards. Most tests prepare a handler with WhenShown and then call ShowFieldMemo,
 * which returns once the handler has closed the dialog. The last one fills a dialog directly
 * through Load and compares its picture with a reference.
 */
#include "app/fields/qt/dlgmemo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/fields/testing/focusedbox.h"
#include "app/viewer/view/reviewmarkfont.h"
#include "framework/datamodel.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class MemoDialog : public FocusedBoxTest {
 protected:
  // Qt needs its application object before a widget is created, so it is set up ahead of the test
  // bodies.
  MemoDialog() { TestWidgetApplication(); }
};

TEST_F(MemoDialog, ANoteTypedAndConfirmedWithCtrlEnterIsStoredWithTheField) {
  qttesting::WhenShown<TDlgMemo>([](TDlgMemo& dialog) {
    EXPECT_FALSE(dialog.ReviewMarkBox()->isVisible());
    EXPECT_TRUE(dialog.ReviewButton(orvNoMarking)->isChecked());
    QTest::keyClicks(dialog.Memo(), "Bank statement");
    // Return alone starts a new line in the note; with Ctrl, three steps on, it confirms the
    // dialog.
    QTest::keyClick(dialog.Memo(), Qt::Key_Return);
    QTest::keyClicks(dialog.Memo(), "checked");
    QTest::mouseClick(dialog.CarryForwardCheckBox(), Qt::LeftButton);
    QTest::keyClick(dialog.Memo(), Qt::Key_Return, Qt::ControlModifier);
  });
  ShowFieldMemo(&viewer, false);
  ASSERT_NE(Attachment(), nullptr);
  // The box holds a single LF between the lines, and the stored note has CR LF.
  EXPECT_EQ(Attachment()->GetNoteText(), "Bank statement\r\nchecked");
  EXPECT_NE(Attachment()->GetOptionFlags() & kAttachmentCarryForward, 0);
}

TEST_F(MemoDialog, ClearEmptiesTheNoteAndOkThenRemovesTheAttachment) {
  ret.Client()->CreateAttachment(viewer.FocusedRef, true)->SetNoteText("old note");
  qttesting::WhenShown<TDlgMemo>([](TDlgMemo& dialog) {
    EXPECT_EQ(dialog.Memo()->toPlainText(), "old note");
    // "old note" has 8 characters, so position 8 is the caret after the last one.
    EXPECT_EQ(dialog.Memo()->textCursor().position(), 8);
    QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Memo()->toPlainText().isEmpty());
    dialog.accept();
  });
  ShowFieldMemo(&viewer, false);
  // Confirming an empty note leaves no attachment at all, not one with an empty text.
  EXPECT_EQ(Attachment(), nullptr);
}

TEST_F(MemoDialog, EscapeCancelsAndClickingAMarksLabelChecksItsButton) {
  qttesting::WhenShown<TDlgMemo>([](TDlgMemo& dialog) {
    EXPECT_TRUE(dialog.ReviewMarkBox()->isVisible());
    // The labels are found through the button's parent, and the third is expected to belong to
    // button 3. The text check below fails if their order changes.
    auto* label = qobject_cast<QLabel*>(dialog.ReviewButton(3)->parentWidget()->findChildren<QLabel*>().at(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "&Error");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(dialog.ReviewButton(3)->isChecked());
    QTest::keyClicks(dialog.Memo(), "cancelled");
    QTest::keyClick(dialog.Memo(), Qt::Key_Escape);
  });
  ShowFieldMemo(&viewer, true);
  EXPECT_EQ(Attachment(), nullptr);
  // Mark 3 was checked in the dialog, but Escape discards it along with the typed note.
  EXPECT_EQ(ret.Client()->GetReviewMark(viewer.FocusedRef), 0);

  qttesting::WhenShown<TDlgMemo>([](TDlgMemo& dialog) {
    QRadioButton* question = dialog.ReviewButton(4);
    // The click is aimed near the left edge at half height, because the middle of a wide button
    // may miss the part that reacts.
    QTest::mouseClick(question, Qt::LeftButton, {}, QPoint(6, question->height() / 2));  // on its circle
    EXPECT_TRUE(dialog.ReviewButton(4)->isChecked());
    dialog.accept();
  });
  ShowFieldMemo(&viewer, true);
  // A review mark is stored even though no note was typed.
  EXPECT_EQ(ret.Client()->GetReviewMark(viewer.FocusedRef), 4);
}

TEST(MemoDialogLook, TheNoteAndTheFourMarksInTheReviewMarkFont) {
  TestWidgetApplication();
  const std::string font = (std::filesystem::path(FISCORA_BIN_DIR) / kReviewMarkFontFile).string();
  // An answer of -1 means the font was not loaded; the test stops there, since the marks would be
  // drawn in some other font.
  ASSERT_NE(QFontDatabase::addApplicationFont(QString::fromStdString(font)), -1);
  QApplication::setCursorFlashTime(0);  // the caret shows steadily, the same in every shot
  TDlgMemo dialog;
  TMemoContents contents;
  contents.Note = "Checked against the P60\r\nand the bank statement";
  contents.ShowReviewMark = true;
  contents.ReviewMark = 2;
  dialog.Load(contents);
  dialog.show();
  // The picture is taken only after the window has been exposed, so that there is something
  // painted to compare.
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&dialog));
  ExpectLooksLikeReference(dialog, "app/fields/qt/tests/dlgmemo.png");
}

}  // namespace
