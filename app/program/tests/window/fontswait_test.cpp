// The main block reads the fonts beside the start and the window waits for
// them once, after loading its modules and before it makes its first pane
// (its first look-up of a font), so that the two overlap.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "app/help/testing/quietstart.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/qt/program/mainwindow.h"
#include "base/appkey.h"
#include "platform/testing/programfolder.h"

namespace {

using shellwindowtest::ReturnWindow;

// The window being made, found among the application's widgets.
TFrmFiscora2003Main* WindowBeingMade() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* window = dynamic_cast<TFrmFiscora2003Main*>(widget)) return window;
  return nullptr;
}

TEST_F(ReturnWindow, TheWindowAwaitsTheFontsOnceWithItsModulesLoadedAndNoPaneMade) {
  help::testing::QuietStart(AppRegistryKey());
  int calls = 0;
  bool moduleLoaded = false;
  qsizetype childWidgets = -1;
  TFrmFiscora2003Main window({}, nullptr, platform::testing::ProgramFolder().string(), features_, [&] {
    ++calls;
    TFrmFiscora2003Main* made = WindowBeingMade();
    ASSERT_NE(made, nullptr);
    moduleLoaded = made->Manager().GetCurrentModule(0) != nullptr;
    childWidgets = made->findChildren<QWidget*>().size();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(moduleLoaded) << window.ModuleLoadError();
  EXPECT_EQ(childWidgets, 0) << "no status bar, tool bar or pane before the fonts";
  // Made on: the window's settings and panes follow the wait.
  EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("tbrShortCuts")), nullptr);
}

}  // namespace
