#include "app/shell/returns/qt/dlgfilepassword.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class FilePasswordDialogTest : public ::testing::Test {
 protected:
  FilePasswordDialogTest() {
    dialog.OnMessage = [this](const QString& text) { messages << text; };
    dialog.show();
  }
  // Types the text and presses Return, as a user does.
  void Enter(const QString& text) {
    dialog.PasswordEdit()->clear();
    dialog.PasswordEdit()->insert(text);
    QTest::keyClick(dialog.PasswordEdit(), Qt::Key_Return);
  }

  QApplication& app = TestWidgetApplication();
  TDlgFilePassword dialog;
  QStringList messages;
};

// The module reads the password in Windows-1252, upper case, as the file's
// check was made: "café" is the four bytes of "CAFÉ".
TEST_F(FilePasswordDialogTest, APasswordBeyondAsciiIsHandedOverInWindows1252) {
  Enter(QStringLiteral("café €5"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.TakePassword(),
            "CAF\xC9 \x80"
            "5");
  EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty()) << "the box keeps the password";
  EXPECT_TRUE(dialog.TakePassword().empty()) << "the password is handed out twice";
  EXPECT_TRUE(messages.isEmpty());
}

// A character no return file can store is refused where it is typed; the
// dialog stays open for the password to be typed again.
TEST_F(FilePasswordDialogTest, ACharacterTheFileCannotStoreIsRefusedAndTheDialogStays) {
  Enter(QStringLiteral("łódź"));
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.front(), QStringLiteral("The password holds a character that a return file cannot store."));
  Enter(QStringLiteral("lodz"));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.TakePassword(), "LODZ");
}

// A fixed dialog at the size of what it shows, a long path shortened in
// it: the window system offers no resizing, so no resizing strip runs
// along its foot.
TEST_F(FilePasswordDialogTest, TheDialogIsFixedAtTheSizeOfWhatItShows) {
  const QString path = QStringLiteral("/home/user/Documents/Returns/2003/Smith John and Mary/") + QString(60, 'x') +
                       QStringLiteral("/Smith.S03");
  dialog.SetFile(path, QStringLiteral("Smith, John"));
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(dialog.size(), dialog.sizeHint());
  EXPECT_LT(dialog.width(), dialog.fontMetrics().horizontalAdvance(path)) << "the path is shortened";
}

}  // namespace
