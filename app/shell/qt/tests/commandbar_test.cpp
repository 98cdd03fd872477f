// The window's command bar: each menu is laid out from the command table
// in its layout's order, the features' commands where the layout places
// them; a window command runs by name; the Help menu ends with About; the tool bar lays its buttons out by name, leaves
// out a feature's command nobody added, and shows its editing buttons only when told, each mirror following its
// command.
#include "app/shell/qt/commandbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/helphost.h"
#include "app/shell/qt/featureregistry.h"
#include "app/shell/qt/menulayout.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class CommandBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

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
    std::vector<std::string> names;
    for (const QAction* action : actions)
      if (!visibleOnly || action->isVisible())
        names.push_back(action->isSeparator() ? "|" : action->objectName().toStdString());
    return names;
  }

  QMainWindow window;
  std::vector<std::string> guarded;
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

// Every menu is laid out in its layout's order, whatever order the window
// and the features added their commands in: the window's commands are
// added last and backwards, after the features' and a command of no menu.
TEST_F(CommandBarTest, TheWindowsMenusAreLaidOutFromTheTableInTheLayoutsOrder) {
  AddFeatureCommand(kFileMenu, "AFilePrint");
  AddFeatureCommand(kFormMenu, "AFormPrint");
  AddFeatureCommand(kFileMenu, "AFileProperties");
  AddFeatureCommand("", "AFinishPrintReturn");
  std::vector<std::pair<std::string, std::string>> own;  // menu, name
  for (const TMenuLayout& layout : kMenuLayouts)
    for (const TMenuSlot& slot : layout.Slots)
      if (slot.Kind == TMenuSlotKind::Command && std::string_view(slot.Name) != kOptionsToolbarCommand)
        own.emplace_back(layout.Menu, slot.Name);
  own.emplace_back(kReviewMarksMenu, kReviewSignOffCommand);
  own.emplace_back(kReviewMarksMenu, kReviewCorrectionCommand);
  for (auto entry = own.rbegin(); entry != own.rend(); ++entry) AddFeatureCommand(entry->first, entry->second);
  QAction layoutItem(QStringLiteral("Interview layout"));
  layoutItem.setObjectName(QStringLiteral("AInterviewLayout"));
  bar.BuildMenus({{kLayoutsPlace, {&layoutItem}}});

  EXPECT_EQ(Names(bar.Menu(kFileMenu)->actions()),
            (std::vector<std::string>{"FileNewItem", "AFileOpen", "AFileSave", "AFileSaveAs", "AFileClose",
                                      "AFileBringForward", "AFileImport", "AFilePrint", "AFileProperties", "|",
                                      "AFileExit"}));
  EXPECT_EQ(Names(bar.Menu(kOptionsMenu)->actions()),
            (std::vector<std::string>{"AInterviewLayout", "|", "AOptionsToolbar"}));
  const std::vector<std::string> form = Names(bar.Menu(kFormMenu)->actions());
  EXPECT_EQ(std::vector<std::string>(form.end() - 4, form.end()),
            (std::vector<std::string>{"AFormPreviousForm", "|", "AFormPrint", "AFormRSIView"}))
      << "the features' commands go before the schedule view";
  EXPECT_EQ(form.front(), "AGotoFormExplorer");
  const std::vector<std::string> edit = Names(bar.Menu(kEditMenu)->actions());
  EXPECT_EQ(std::vector<std::string>(edit.begin(), edit.begin() + 3),
            (std::vector<std::string>{"AEditUndo", "AEditRedo", "AEditCut"}));
  EXPECT_EQ(edit.back(), "") << "Review marks is a sub-menu";
  EXPECT_EQ(bar.Menu(kEditMenu)->actions().back()->menu(), bar.Menu(kReviewMarksMenu));
  EXPECT_EQ(Names(bar.Menu(kReviewMarksMenu)->actions()),
            (std::vector<std::string>{kReviewCorrectionCommand, kReviewSignOffCommand}))
      << "a sub-menu's items in the order added";
  EXPECT_EQ(bar.Menu(kFormMenu)->menuAction()->objectName(), "FormMenu");

  const QList<QAction*> menus = window.menuBar()->actions();
  ASSERT_EQ(menus.size(), 4);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[3]->text(), "&Options");
}

TEST_F(CommandBarTest, AWindowCommandRunsByNameThroughTheGuardAndTheToolbarSwitchShowsTheToolBar) {
  int opened = 0;
  TFeatureCommand open;
  open.Menu = kFileMenu;
  open.Name = kFileOpenCommand;
  open.Run = [&opened] { ++opened; };
  table.Add(std::move(open));
  TFeatureCommand save;
  save.Menu = kFileMenu;
  save.Name = kFileSaveCommand;
  save.Run = [] { throw std::runtime_error("disk full"); };
  table.Add(std::move(save));
  bar.BuildMenus({});

  EXPECT_TRUE(table.Run(kFileOpenCommand, {}));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(table.Run(kFileSaveCommand, {}));
  EXPECT_EQ(guarded, std::vector<std::string>{"disk full"});

  QToolBar& toolBar = *window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));
  window.show();
  QAction& toolbar = *table.Find(kOptionsToolbarCommand);
  EXPECT_TRUE(toolbar.isCheckable());
  EXPECT_TRUE(toolbar.isChecked());
  toolbar.trigger();
  EXPECT_FALSE(toolBar.isVisible());
}

TEST_F(CommandBarTest, TheHelpMenuIsTheFeaturesHelpCommandsThenAbout) {
  AddFeatureCommand(kHelpMenu, kHelpAboutCommand);
  AddFeatureCommand(kHelpMenu, "AHelpContents");
  bar.BuildHelpMenu();
  EXPECT_EQ(Names(bar.Menu(kHelpMenu)->actions()), (std::vector<std::string>{"AHelpContents", "|", kHelpAboutCommand}));
}

TEST_F(CommandBarTest, TheToolBarLaysItsButtonsOutByNameAndShowsTheEditingOnesWhenTold) {
  for (const char* name :
       {"FileNewItem", "AFileSave", "AEditAttachMemo", "AEditAttachTape", "AEditOverride", "AFormNew"})
    AddFeatureCommand(kFileMenu, name);
  for (const char* name : {"FormBackTrackButton", "FormJumpButton", "NavigatorButton", "AFileOpenButton"})
    bar.AddOwnButton(QString::fromLatin1(name), name);
  QAction& print = AddFeatureCommand(kFormMenu, "AFormPrint");  // the auditor's command nobody added
  bar.FillToolBar();
  QToolBar& toolBar = *window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));

  EXPECT_EQ(Names(toolBar.actions()),
            (std::vector<std::string>{"FileNewItem", "AFileOpenButton", "AFileSave", "|", "FormBackTrackButton",
                                      "FormJumpButton", "|", "AEditAttachMemoButton", "AEditAttachTapeButton",
                                      "AEditOverrideButton", "|", "AFormNewButton", "AFormPrintButton", "|",
                                      "NavigatorButton"}));
  bar.ShowEditingButtons(false);
  EXPECT_EQ(Names(toolBar.actions(), true), (std::vector<std::string>{"FileNewItem", "AFileOpenButton", "AFileSave"}));
  print.setEnabled(false);
  bar.ShowEditingButtons(true);
  EXPECT_EQ(Names(toolBar.actions(), true).size(), toolBar.actions().size());
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("AFormPrintButton"))->isEnabled())
      << "a mirror follows its command's state";
}

}  // namespace
