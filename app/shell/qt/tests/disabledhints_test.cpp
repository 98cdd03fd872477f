#include "app/shell/commands/qt/disabledhints.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

void MoveOver(QMenu& menu, QAction* action) {
  const QPoint at = menu.actionGeometry(action).center();
  QMouseEvent move(QEvent::MouseMove, at, menu.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&menu, &move);
}

// The tip of a disabled command shows while the mouse rests on it and goes
// when the mouse leaves it or the menu closes; the menu's own handling of
// enabled commands is left alone.
TEST(DisabledStatusTips, ShowWhileTheMouseRestsOnTheCommand) {
  TestWidgetApplication();
  QMainWindow window;
  QStatusBar& bar = *window.statusBar();
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
  QAction* disabled = menu->addAction(QStringLiteral("File by internet..."));
  disabled->setStatusTip(QStringLiteral("Choose internet filing first"));
  disabled->setEnabled(false);
  QAction* silent = menu->addAction(QStringLiteral("Nothing to say"));
  silent->setEnabled(false);
  ShowDisabledStatusTips(*menu);
  window.show();
  menu->popup(window.mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(qttesting::WaitForWindowExposed(menu));

  MoveOver(*menu, disabled);
  EXPECT_EQ(bar.currentMessage(), QStringLiteral("Choose internet filing first"));
  MoveOver(*menu, silent);
  EXPECT_EQ(bar.currentMessage(), QString()) << "a command without a tip clears it";
  MoveOver(*menu, disabled);
  menu->hide();
  EXPECT_EQ(bar.currentMessage(), QString()) << "closing the menu clears it";
}

}  // namespace
