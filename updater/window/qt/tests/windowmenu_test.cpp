// The update window on a desktop without a notification area: the tray
// menu's commands are chosen from the window's own menu bar, with the mouse
// as a user would; with a notification area the window has no menu bar.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "qtshared/testing/modaldriver.h"
#include "updater/window/qt/tests/windowfixture.h"
#include "updater/window/qt/updatedialogs.h"

namespace update::testing {
namespace {

class WindowMenuTest : public WindowFixture {
 protected:
  WindowMenuTest() {
    RecordCheckJustMade();
    trayAvailable_ = false;
  }

  QMenuBar* MenuBar() const { return window_->findChild<QMenuBar*>(); }

  // Opens the window's menu with a click on the bar and clicks the item
  // Text; false when the menu or the item cannot be reached.
  bool Choose(const QString& text) {
    QMenuBar* bar = MenuBar();
    if (bar == nullptr || bar->isHidden() || bar->actions().isEmpty()) return false;
    QAction* title = bar->actions().first();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    if (!TTestHttpsServer::WaitFor([menu] { return menu->isVisible(); }, kWaitMs)) return false;
    for (QAction* item : menu->actions()) {
      if (item->text() != text) continue;
      if (!item->isVisible() || !item->isEnabled()) return false;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
      return true;
    }
    return false;
  }
};

TEST_F(WindowMenuTest, CheckNowStatusAndConnectionFromTheWindow) {
  TDlgUpdateProgress& window = MakeWindow();
  EXPECT_FALSE(window.HasTrayIcon());
  window.ShowStatusWindow();  // as the main program's "check for updates" shows it

  ASSERT_TRUE(Choose("Check for update now"));
  EXPECT_TRUE(window.HasCheckThread());
  ASSERT_TRUE(WaitForWork());
  EXPECT_FALSE(window.isHidden());

  // Status... with Ctrl and Shift held: the update details.
  modifiers_ = Qt::ControlModifier | Qt::ShiftModifier;
  {
    qttesting::TModalDriver dialogs;
    dialogs.Then<TDlgUpdateDetails>([](TDlgUpdateDetails& details) { details.reject(); });
    ASSERT_TRUE(Choose("Status..."));
    EXPECT_EQ(dialogs.Answered(), 1u) << "the update details showed";
  }
  modifiers_ = Qt::NoModifier;

  // Connection...: the proxy is set without editing the settings by hand.
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgConfigureConnection>([](TDlgConfigureConnection& connection) {
    connection.cbxUseProxy->click();
    connection.edtHost->setText("proxy.example");
    connection.accept();
  });
  ASSERT_TRUE(Choose("Connection..."));
  EXPECT_EQ(dialogs.Answered(), 1u);
  EXPECT_TRUE(window.Settings().UseProxy);
  EXPECT_EQ(window.Settings().ProxyHost, "proxy.example");
}

TEST_F(WindowMenuTest, ApplyUpdateAndExitFromTheWindow) {
  WriteLocalPatch("a.ba$", PatchBytes("New.dat", "new content"));
  MarkUpdateReady();
  TDlgUpdateProgress& window = MakeWindow();
  ASSERT_FALSE(window.isHidden());  // a waiting update shows the window

  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  ASSERT_TRUE(Choose("Apply update"));
  ASSERT_TRUE(WaitForWork());
  EXPECT_EQ(window.Model().State(), kStateUpdateComplete);
  EXPECT_EQ(Installed("New.dat"), "new content");

  // Once installed there is nothing to apply; Exit ends the program.
  EXPECT_FALSE(Choose("Apply update"));
  QTest::keyClick(window.PopupMenu(), Qt::Key_Escape);
  ASSERT_TRUE(Choose("Exit"));
  EXPECT_EQ(ends_, 1);
}

TEST_F(WindowMenuTest, WithANotificationAreaTheWindowHasNoMenuBar) {
  trayAvailable_ = true;
  TDlgUpdateProgress& window = MakeWindow();
  window.ShowStatusWindow();
  EXPECT_TRUE(window.HasTrayIcon());
  EXPECT_EQ(MenuBar(), nullptr);
}

}  // namespace
}  // namespace update::testing
