// The window's command bar over a small layout of its own: each menu is
// laid out from the command table in its layout's order, the features'
// commands and a sub-menu's items where the layout places them, a place's
// actions where it goes and a command nobody added left out; a window
// command runs by name through the guard; the tool bar lays its buttons out
// by name, leaves out a mirrored command nobody added, and shows its editing
// buttons only when told, each mirror following its command.
#include "app/shell/commands/qt/commandbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/features/qt/featureregistry.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/openedmenu.h"
#include "qtshared/testing/widgetapp.h"

namespace {

using enum TMenuSlotKind;

// Two menus: one with commands around the features' and a sub-menu, one
// with a place; "ANeverAdded" is a command nobody adds.
constexpr char kFirstMenu[] = "First";
constexpr char kSecondMenu[] = "Second";
constexpr char kSubMenu[] = "Sub";
constexpr char kPlace[] = "Place";
constexpr TMenuSlot kFirstSlots[] = {
    {Command, "AOne"}, {Command, "ANeverAdded"}, {Features}, {Separator}, {Command, "ATwo"}, {SubMenu, kSubMenu},
};
constexpr TMenuSlot kSecondSlots[] = {{Place, kPlace}, {Separator}, {Command, "AThree"}};
constexpr TMenuLayout kLayouts[] = {
    {"&First", kFirstMenu, "FirstMenu", 0, kFirstSlots},
    {"&Second", kSecondMenu, "", 0, kSecondSlots},
};
constexpr TMenuSlot kHelpSlots[] = {{Features}, {Separator}, {Command, "AAbout"}};
constexpr TMenuLayout kHelpLayout = {"&Help", "Help", "", 0, kHelpSlots};

// New and Open always; a separator; an own button and two mirrors, one of
// them of a command nobody added.
constexpr TToolSlot kToolSlots[] = {
    {TSlotKind::Fixed, "ANew", false},   {TSlotKind::Fixed, "AOpenButton", true},
    {TSlotKind::Separator, "", false},   {TSlotKind::Own, "ABackButton", false},
    {TSlotKind::Mirror, "AMemo", false}, {TSlotKind::Mirror, "ANeverAdded", false},
    {TSlotKind::Separator, "", false},   {TSlotKind::Mirror, "APrint", false},
};

class CommandBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  QAction& Add(const std::string& menu, const std::string& name) {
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
  using TNames = std::vector<std::string>;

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

// Added in another order than the layout's: the features' first, the named
// ones backwards, a command of no menu among them.
TEST_F(CommandBarTest, EachMenuIsLaidOutInItsLayoutsOrderWhateverOrderTheCommandsCameIn) {
  Add(kFirstMenu, "AFeatureA");
  Add("", "AOfNoMenu");
  Add(kSubMenu, "ASubB");
  Add(kFirstMenu, "ATwo");
  Add(kFirstMenu, "AFeatureB");
  Add(kSubMenu, "ASubA");
  Add(kSecondMenu, "AThree");
  Add(kFirstMenu, "AOne");
  QAction placed(QStringLiteral("Placed"));
  placed.setObjectName(QStringLiteral("APlaced"));
  bar.BuildMenus({{kPlace, {&placed}}}, kLayouts);
  qttesting::AsOpened(*window.menuBar());

  EXPECT_EQ(Names(bar.Menu(kFirstMenu)->actions()), (TNames{"AOne", "AFeatureA", "AFeatureB", "|", "ATwo", ""}))
      << "the features' commands in the order added, a command nobody added left out, the sub-menu last";
  EXPECT_EQ(bar.Menu(kFirstMenu)->actions().back()->menu(), bar.Menu(kSubMenu));
  EXPECT_EQ(Names(bar.Menu(kSubMenu)->actions()), (TNames{"ASubB", "ASubA"})) << "a sub-menu's items as added";
  EXPECT_EQ(Names(bar.Menu(kSecondMenu)->actions()), (TNames{"APlaced", "|", "AThree"}));
  EXPECT_EQ(bar.Menu(kFirstMenu)->menuAction()->objectName(), "FirstMenu");
  EXPECT_TRUE(bar.Menu(kSecondMenu)->menuAction()->objectName().isEmpty());

  const QList<QAction*> menus = window.menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), "&First");
  EXPECT_EQ(menus[1]->text(), "&Second");
}

// A menu holds no item until it first opens; its opening puts them in once,
// the sub-menus' at their own opening, and what waits for the items runs then.
TEST_F(CommandBarTest, AMenuTakesItsItemsWhenItFirstOpens) {
  for (const char* name : {"AOne", "ATwo"}) Add(kFirstMenu, name);
  Add(kSubMenu, "ASubA");
  bar.BuildMenus({}, kLayouts);
  QMenu& first = *bar.Menu(kFirstMenu);
  QMenu& sub = *bar.Menu(kSubMenu);
  int filledAt = -1;
  bar.AfterFilling(kFirstMenu, [&] { filledAt = static_cast<int>(first.actions().size()); });
  for (const QAction* top : window.menuBar()->actions()) EXPECT_TRUE(top->menu()->isEmpty()) << "before opening";

  emit first.aboutToShow();
  EXPECT_EQ(Names(first.actions()), (TNames{"AOne", "|", "ATwo", ""}));
  EXPECT_EQ(filledAt, 4) << "run once the items are in";
  EXPECT_TRUE(sub.isEmpty()) << "a sub-menu fills at its own opening";
  emit first.aboutToShow();
  EXPECT_EQ(first.actions().size(), 4) << "opened again: nothing added";
  emit sub.aboutToShow();
  EXPECT_EQ(Names(sub.actions()), (TNames{"ASubA"}));
  bool ranAtOnce = false;
  bar.AfterFilling(kFirstMenu, [&] { ranAtOnce = true; });
  EXPECT_TRUE(ranAtOnce) << "asked once filled: at once";
}

// The keys of a menu's commands act before the menu ever opened, and, as
// when it holds them, not while it or the menu holding it is hidden or
// disabled; a command the window holds keeps its key whatever its menu.
TEST_F(CommandBarTest, AMenusKeysActBeforeItOpensOnlyWhileTheMenuCouldShow) {
  std::map<std::string, int> ran;
  const auto add = [&](const char* menu, const char* name, QKeySequence key, bool windowKey) {
    TFeatureCommand command = MenuCommand(menu, name, name, [&ran, name] { ++ran[name]; });
    command.Shortcut = key;
    command.WindowKey = windowKey;
    table.Add(std::move(command));
  };
  add(kFirstMenu, "AOne", QKeySequence(Qt::CTRL | Qt::Key_1), false);
  add(kSubMenu, "ASubA", QKeySequence(Qt::CTRL | Qt::Key_2), false);
  add(kFirstMenu, "ATwo", QKeySequence(Qt::CTRL | Qt::Key_3), true);
  bar.BuildMenus({}, kLayouts);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(qttesting::WaitForWindowActive(&window));
  QAction& first = *bar.Menu(kFirstMenu)->menuAction();
  QAction& sub = *bar.Menu(kSubMenu)->menuAction();
  struct TCase {
    const char* What;
    bool Opened;  // the menus opened before
    std::function<void()> Change;
    std::map<std::string, int> Runs;  // each key pressed once
  };
  const TCase cases[] = {
      {"all shown", false, [] {}, {{"AOne", 1}, {"ASubA", 1}, {"ATwo", 1}}},
      {"the menu hidden", false, [&] { first.setVisible(false); }, {{"ATwo", 1}}},
      {"the menu disabled", false, [&] { first.setEnabled(false); }, {{"ATwo", 1}}},
      {"the sub-menu hidden", false, [&] { sub.setVisible(false); }, {{"AOne", 1}, {"ATwo", 1}}},
      {"the sub-menu disabled", false, [&] { sub.setEnabled(false); }, {{"AOne", 1}, {"ATwo", 1}}},
      {"opened, all shown", true, [] {}, {{"AOne", 1}, {"ASubA", 1}, {"ATwo", 1}}},
      {"opened, the menu hidden", true, [&] { first.setVisible(false); }, {{"ATwo", 1}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Opened) qttesting::AsOpened(*window.menuBar());
    c.Change();
    ran.clear();
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) QTest::keyClick(&window, key, Qt::ControlModifier);
    EXPECT_EQ(ran, c.Runs);
    for (QAction* menu : {&first, &sub}) {
      menu->setVisible(true);
      menu->setEnabled(true);
    }
  }
}

TEST_F(CommandBarTest, TheHelpMenuTakesTheFeaturesHelpCommandsBeforeItsOwn) {
  Add("Help", "AAbout");
  Add("Help", "AContents");
  bar.BuildHelpMenu(kHelpLayout);
  qttesting::AsOpened(*bar.Menu("Help"));
  EXPECT_EQ(Names(bar.Menu("Help")->actions()), (TNames{"AContents", "|", "AAbout"}));
}

TEST_F(CommandBarTest, AWindowCommandRunsByNameThroughTheGuardAndTheToolbarSwitchShowsTheToolBar) {
  int ran = 0;
  TFeatureCommand one = MenuCommand(kFirstMenu, "AOne", "One", [&ran] { ++ran; });
  table.Add(std::move(one));
  table.Add(MenuCommand(kFirstMenu, "ATwo", "Two", [] { throw std::runtime_error("disk full"); }));
  bar.BuildMenus({}, kLayouts);

  EXPECT_TRUE(table.Run("AOne"));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(table.Run("ATwo"));
  EXPECT_EQ(guarded, std::vector<std::string>{"disk full"});

  QToolBar& toolBar = *window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));
  window.show();
  QAction& toolbar = *table.Find(kOptionsToolbarCommand);
  EXPECT_TRUE(toolbar.isCheckable());
  EXPECT_TRUE(toolbar.isChecked());
  toolbar.trigger();
  EXPECT_FALSE(toolBar.isVisible());
}

TEST_F(CommandBarTest, TheToolBarLaysItsButtonsOutByNameAndShowsTheEditingOnesWhenTold) {
  for (const char* name : {"ANew", "AMemo"}) Add(kFirstMenu, name);
  QAction& print = Add(kFirstMenu, "APrint");
  bar.AddOwnButton(QStringLiteral("Open"), "AOpenButton");
  bar.AddOwnButton(QStringLiteral("Back"), "ABackButton");
  bar.FillToolBar(kToolSlots);
  QToolBar& toolBar = *window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));

  EXPECT_EQ(Names(toolBar.actions()),
            (TNames{"ANew", "AOpenButton", "|", "ABackButton", "AMemoButton", "|", "APrintButton"}))
      << "a mirror of a command nobody added is left out";
  auto* open = qobject_cast<QToolButton*>(toolBar.widgetForAction(toolBar.actions()[1]));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->popupMode(), QToolButton::MenuButtonPopup) << "Open drops down";

  bar.ShowEditingButtons(false);
  EXPECT_EQ(Names(toolBar.actions(), true), (TNames{"ANew", "AOpenButton"}));
  print.setEnabled(false);
  bar.ShowEditingButtons(true);
  EXPECT_EQ(Names(toolBar.actions(), true).size(), toolBar.actions().size());
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("APrintButton"))->isEnabled())
      << "a mirror follows its command's state";
}

}  // namespace
