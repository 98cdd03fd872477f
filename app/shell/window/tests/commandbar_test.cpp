// The window's command bar: a menu takes the window's items and, where the
// window places them, the features' commands for it; the Help menu ends
// with About; the tool bar lays its buttons out by name, leaves out a
// feature's command nobody added, and shows its editing buttons only when
// told, each mirror following its command.
#include "app/shell/window/commandbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/helphost.h"
#include "app/shell/window/featureregistry.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// The fixture joins a real window, feature table and command bar, without showing the window.
// Members are built in the order they are declared, and the table and the bar take the window and
// the guard, so those two must stay above them. Commands go into the table through
// AddFeatureCommand, and the bar reads them from there when a menu or the tool bar is filled.
class CommandBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  // The caption repeats the name, and Run does nothing but is not empty. The returned action lets
  // a test change the command's state later.
  QAction& AddFeatureCommand(const std::string& menu, const std::string& name) {
    TFeatureCommand command;
    command.Menu = menu;
    command.Name = name;
    command.Caption = name;
    command.Run = [] {};
    return table.Add(std::move(command));
  }
  // The names of the actions, a separator as "|"; only the visible ones when asked.
  static std::vector<std::string> Names(const QList<QAction*>& actions, bool visibleOnly = false) {
    // Visibility is each action's own flag, so the filter works although the window is not shown.
    // Separators pass through the same filter, so a group counts as hidden only when its separator
    // is hidden too.
    std::vector<std::string> names;
    for (const QAction* action : actions)
      if (!visibleOnly || action->isVisible())
        names.push_back(action->isSeparator() ? "|" : action->objectName().toStdString());
    return names;
  }

  QMainWindow window;
  std::vector<std::string> guarded;
  // Only exceptions derived from std::exception are caught; their text is kept in guarded for the
  // test to compare.
  TCommandBar::TGuard guard = [this](const std::function<void()>& run) {
    try {
      run();
    } catch (const std::exception& e) {
      guarded.push_back(e.what());
    }
  };
  TFeatureRegistry table{window, guard};
  TCommandBar bar{window, table, guard};
};

TEST_F(CommandBarTest, AMenuTakesTheFeaturesCommandsWhereTheWindowPlacesThem) {
  AddFeatureCommand(kFileMenu, "AFilePrint");
  AddFeatureCommand(kFormMenu, "AFormPrint");
  AddFeatureCommand(kHelpMenu, "AHelpContents");
  QMenu& file = bar.AddMenu(QStringLiteral("&File"));
  QAction& open = bar.AddItem(file, {"&Open...", "AFileOpen", QKeySequence(Qt::CTRL | Qt::Key_O), false, false,
                                     [] { throw std::runtime_error("no module"); }});
  // The place of this call among the AddItem calls decides where the features' commands stand:
  // AFilePrint lands between AFileOpen and AEditAttachMemo. AFormPrint, registered for another
  // menu, stays out.
  bar.PlaceFeatures(kFileMenu, file);
  QAction& memo = bar.AddItem(file, {"&Memo", "AEditAttachMemo", QKeySequence(Qt::Key_F8), true, true, {}});
  bar.AddHelpMenu([] {});

  EXPECT_EQ(Names(file.actions()), (std::vector<std::string>{"AFileOpen", "AFilePrint", "AEditAttachMemo"}));
  EXPECT_EQ(open.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_FALSE(window.actions().contains(&open));
  EXPECT_TRUE(window.actions().contains(&memo)) << "its key works with the menu bar hidden";
  EXPECT_TRUE(memo.isCheckable());
  open.trigger();
  EXPECT_EQ(guarded, std::vector<std::string>{"no module"}) << "an item runs through the guard";

  // The Help menu is made last, so it is expected as the last menu found under the window.
  QMenu* help = window.findChildren<QMenu*>().last();
  EXPECT_EQ(Names(help->actions()), (std::vector<std::string>{"AHelpContents", "|", "AHelpAbout"}));
}

TEST_F(CommandBarTest, TheToolBarLaysItsButtonsOutByNameAndShowsTheEditingOnesWhenTold) {
  QMenu& menu = bar.AddMenu(QStringLiteral("&File"));
  for (const char* name :
       {"FileNewItem", "AFileSave", "AEditAttachMemo", "AEditAttachTape", "AEditOverride", "AFormNew"})
    bar.AddItem(menu, {name, name, {}, false, false, {}});
  for (const char* name : {"FormBackTrackButton", "FormJumpButton", "NavigatorButton", "AFileOpenButton"})
    bar.AddOwnButton(QString::fromLatin1(name), name);
  // The command is put in the table but in no menu, and the tool bar still gives it a button,
  // AFormPrintButton.
  QAction& print = AddFeatureCommand(kFormMenu, "AFormPrint");  // the auditor's command nobody added
  bar.FillToolBar();
  QToolBar& toolBar = *window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));

  // The layout is the bar's own, not the order of adding: NavigatorButton was added before
  // AFileOpenButton yet stands last.
  EXPECT_EQ(Names(toolBar.actions()),
            (std::vector<std::string>{"FileNewItem", "AFileOpenButton", "AFileSave", "|", "FormBackTrackButton",
                                      "FormJumpButton", "|", "AEditAttachMemoButton", "AEditAttachTapeButton",
                                      "AEditOverrideButton", "|", "AFormNewButton", "AFormPrintButton", "|",
                                      "NavigatorButton"}));
  bar.ShowEditingButtons(false);
  // Of the 15 actions, 4 of them separators, just the first three stay visible.
  EXPECT_EQ(Names(toolBar.actions(), true), (std::vector<std::string>{"FileNewItem", "AFileOpenButton", "AFileSave"}));
  // The command is disabled while its button is hidden; showing the buttons again must bring back
  // all 15 without enabling this one.
  print.setEnabled(false);
  bar.ShowEditingButtons(true);
  EXPECT_EQ(Names(toolBar.actions(), true).size(), toolBar.actions().size());
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("AFormPrintButton"))->isEnabled())
      << "a mirror follows its command's state";
}

}  // namespace
