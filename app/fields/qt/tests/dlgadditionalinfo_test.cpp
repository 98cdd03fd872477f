/*
 * Types into the additional-information dialog, then checks what reaches the return and what a
 * second opening shows. The handler for the dialog is set up before the call that opens it,
 * because a modal dialog holds that call until it closes.
 */
#include "app/fields/qt/dlgadditionalinfo.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "app/fields/testing/fieldreturn.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(AdditionalInformationDialog, ThreeTypedLinesAreStoredWithCrAndReopenAsThreeLines) {
  TestWidgetApplication();
  TFieldReturn ret;
  const TQReference ref = ret.Ref("SA100.S[9]");
  qttesting::WhenShown<TDlgAdditionalInformation>([](TDlgAdditionalInformation& dialog) {
    QPlainTextEdit* memo = dialog.mmoAdditionalInformation();
    QTest::keyClicks(memo, "one");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "two");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "three");
    dialog.accept();
  });
  EditAdditionalInformation(nullptr, ret.Client(), ref);
  // Lines are parted by a lone CR here, unlike a memo's CR LF.
  EXPECT_EQ(ret.Text(ref), "one\rtwo\rthree");

  qttesting::WhenShown<TDlgAdditionalInformation>([](TDlgAdditionalInformation& dialog) {
    QPlainTextEdit* memo = dialog.mmoAdditionalInformation();
    EXPECT_EQ(memo->blockCount(), 3);
    EXPECT_EQ(memo->toPlainText(), "one\ntwo\nthree");
    // The caret waits after the last of the 13 characters, so typing goes on at the end.
    EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size());
    QTest::keyClicks(memo, " more");
    dialog.reject();
  });
  EditAdditionalInformation(nullptr, ret.Client(), ref);
  // The rejected " more" must not have been stored.
  EXPECT_EQ(ret.Text(ref), "one\rtwo\rthree");
}

}  // namespace
