// The window goes in order: what holds a module or the features' host goes
// while the members it reports to still live. The live-object count ends
// the test's process loudly when a module reports to it after it went, so
// each close below fails by crashing when the order is wrong.
#include <gtest/gtest.h>

#include <QAction>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/startpage/qt/startpageview.h"

namespace {

using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
using shellwindowtest::WaitUntil;

class TeardownTest : public ReturnWindow {};

// File > Exit with the start page built and no return open; the window's
// panes (the start page's module tree among them) go with it.
TEST_F(TeardownTest, ExitWithTheStartPageBuilt) {
  layoutMode_ = kLayoutInterview;
  TFrmFiscora2003Main& window = Start({});
  window.StartPage();
  Settle();
  QAction* exit = MenuCommand(window, QStringLiteral("E&xit"));
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
  window_.reset();
}

// The title bar's close with a return open, its question answered No;
// then a window that goes without being closed at all.
TEST_F(TeardownTest, CloseWithAReturnOpenAndGoWithoutClosing) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "not closed");
    TFrmFiscora2003Main& window = Start({});
    window.StartPage();
    ASSERT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
    window.CheckPage();
    window.FinishPage();
    Settle();
    if (closed) {
      EXPECT_TRUE(window.close());
    }
    window_.reset();
  }
}

}  // namespace
