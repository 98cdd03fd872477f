// The form commands with the real module, driven through the window's menus
// and tool bar: Delete form takes the copy's combination after asking and
// the tabs of later copies move down; the back-track menu names the places
// left and goes back to the one chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/host/forminfront.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "framework/module/ikbclient.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/menuletters.h"
#include "qtshared/testing/openedmenu.h"

namespace {

using shellwindowtest::kEmploymentGroup;
using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;

TPagePosition Position(std::int16_t formNo, std::uint16_t slip = 0) {
  TPagePosition position;
  position.FormNo = formNo;
  position.Slip = slip;
  return position;
}

// A tab's caption without its "&n. " prefix.
std::string CaptionText(const std::string& caption) { return caption.substr(caption.find(". ") + 2); }

std::size_t TabOf(TFormTabs& tabs, std::int16_t formNo, std::uint16_t slip) {
  for (std::size_t i = 0; i < tabs.Count(); ++i) {
    const TPagePosition shown = tabs.Tab(i).View->GetPosition();
    if (shown.FormNo == formNo && shown.Slip == slip) return i;
  }
  return tabs.Count();
}

QAction* ToolButton(TFrmFiscora2003Main& window, const QString& name) {
  auto* bar = window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));
  return bar != nullptr ? bar->findChild<QAction*>(name) : nullptr;
}

// The menu of the menu bar, or the sub-menu of one, whose caption reads so
// (without its "&"); null when there is none.
QMenu* MenuCaptioned(TFrmFiscora2003Main& window, const QString& caption) {
  const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
  for (QAction* top : qttesting::AsOpened(*window.menuBar()).actions()) {
    if (top->menu() == nullptr) continue;
    if (plain(top->text()) == caption) return top->menu();
    for (QAction* item : top->menu()->actions())
      if (item->menu() != nullptr && plain(item->text()) == caption) return item->menu();
  }
  return nullptr;
}

// Each item is reached from the keyboard by a letter no other item beside
// it has (the recent files aside, which carry their digits); so is each
// item of a sub-menu.
void ExpectOwnLetters(const std::string& where, const QList<QAction*>& items) {
  QList<QAction*> commands;
  for (QAction* item : items)
    if (!item->isSeparator() && (!item->objectName().isEmpty() || item->menu() != nullptr)) commands.push_back(item);
  for (const std::string& fault : qttesting::MenuLetterFaults(commands)) ADD_FAILURE() << where << " > " << fault;
  for (QAction* item : commands)
    if (item->menu() != nullptr) ExpectOwnLetters(where + " > " + item->text().toStdString(), item->menu()->actions());
}

// The menu bar's titles and every command of its menus, the module's
// shortcut to the main return among them.
TEST_F(ReturnWindow, EveryMenuTitleAndCommandHasAnAcceleratorOfItsOwn) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Keys.S03").string()});
  const QList<QAction*> titles = qttesting::AsOpened(*window.menuBar()).actions();
  EXPECT_EQ(titles.size(), 5);
  ExpectOwnLetters("the menu bar", titles);
  for (const char* caption : {"File", "Edit", "Review marks", "Form", "Options", "Help"}) {
    QMenu* menu = MenuCaptioned(window, QString::fromLatin1(caption));
    ASSERT_NE(menu, nullptr) << caption;
    EXPECT_GE(menu->actions().size(), 3) << caption;
  }
  QMenu* form = MenuCaptioned(window, QStringLiteral("Form"));
  const QList<QAction*> items = form->actions();
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](QAction* item) {
    return item->text().remove(QLatin1Char('&')) == QStringLiteral("Core return (SA100)") &&
           item->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_J);
  })) << "the module's shortcut to the main return";
}

TEST_F(ReturnWindow, DeleteFormAsksForTheCombinationAndRenumbersTheLaterCopysTab) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Delete.S03").string()});
  TFormTabs& tabs = window.Tabs();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tabs.OpenForm(Position(fields::SA101::kForm, kNewFormCopy), kOpenToFront));
  IKBClient* client = window.File()->GetClient();
  ASSERT_EQ(client->GetCopyCount(kEmploymentGroup), 3);
  const std::string secondCopy = CaptionText(tabs.Tab(TabOf(tabs, fields::SA101::kForm, 1)).Caption);
  const std::size_t count = tabs.Count();
  tabs.SelectTab(TabOf(tabs, fields::SA101::kForm, 1));
  Settle();

  QAction* remove = MenuCommand(window, QStringLiteral("Delete form"));
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(remove->isEnabled());
  dialogs_->ok = false;
  remove->trigger();
  ASSERT_EQ(dialogs_->asked.size(), 1u);
  const std::string& question = dialogs_->asked[0];
  EXPECT_EQ(question.rfind("Delete the form(s):\r\n\r\n  ", 0), 0u) << question;
  // Each page of the employment goes with it, one line each, naming the
  // copy as the navigator lists it.
  EXPECT_NE(question.find("\r\n  Employment (SA101#2)\r\n"), std::string::npos) << question;
  EXPECT_NE(question.find("\r\n  Employment: working (SA101Working#2)\r\n"), std::string::npos) << question;
  EXPECT_EQ(client->GetCopyCount(kEmploymentGroup), 3);

  dialogs_->ok = true;
  remove->trigger();
  Settle();
  EXPECT_EQ(client->GetCopyCount(kEmploymentGroup), 2);
  ASSERT_EQ(tabs.Count(), count - 1);
  EXPECT_EQ(TabOf(tabs, fields::SA101::kForm, 2), tabs.Count()) << "no tab shows a third copy";
  const std::size_t moved = TabOf(tabs, fields::SA101::kForm, 1);
  ASSERT_LT(moved, tabs.Count());
  EXPECT_EQ(CaptionText(tabs.Tab(moved).Caption), secondCopy);
}

TEST_F(ReturnWindow, TheBackTrackMenuListsThePlacesLeftAndGoesBackToTheOneChosen) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Back.S03").string()});
  TFormTabs& tabs = window.Tabs();
  ASSERT_TRUE(tabs.OpenForm(Position(fields::SA100::kForm), kOpenToFront));
  for (int i = 0; i < 3; ++i) {
    tabs.PushBackTrack();
    ASSERT_TRUE(tabs.OpenForm(Position(fields::SA101::kForm, kNewFormCopy), kOpenToFront));
  }
  ASSERT_EQ(tabs.BackTrack().size(), 3u);
  Settle();
  QAction* back = ToolButton(window, QStringLiteral("FormBackTrackButton"));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isEnabled());
  EXPECT_TRUE(back->toolTip().endsWith(QStringLiteral(" (Alt+F7)"))) << back->toolTip().toStdString();
  EXPECT_GT(back->toolTip().size(), 10);

  QMenu* menu = back->menu();
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  for (QAction* item : items) EXPECT_TRUE(item->text().contains(QStringLiteral(": "))) << item->text().toStdString();
  // An item is checked as its copy is in the return.
  IKBClient* client = window.File()->GetClient();
  EXPECT_EQ(items[0]->isChecked(), client->IsFormIncludedByNo(nullptr, fields::SA101::kForm, 64, 2));
  EXPECT_EQ(items[2]->isChecked(), client->IsFormIncludedByNo(nullptr, fields::SA100::kForm, 64, 0));

  items[2]->trigger();  // the oldest: the main return
  Settle();
  EXPECT_TRUE(tabs.BackTrack().empty());
  ASSERT_NE(tabs.FrontView(), nullptr);
  EXPECT_EQ(tabs.FrontView()->GetPosition().FormNo, fields::SA100::kForm);
}

// Next and Previous copy go through the copies of the form in front, each
// enabled while there is a copy that way.
TEST_F(ReturnWindow, NextAndPreviousCopyFollowTheCopiesOfTheFormInFront) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Copies.S03").string()});
  TFormTabs& tabs = window.Tabs();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(tabs.OpenForm(Position(fields::SA101::kForm, kNewFormCopy), kOpenToFront));
  Settle();
  QAction* next = window.findChild<QAction*>(QStringLiteral("AFormNextCopy"));
  QAction* previous = window.findChild<QAction*>(QStringLiteral("AFormPreviousCopy"));
  ASSERT_NE(next, nullptr);
  ASSERT_NE(previous, nullptr);
  ASSERT_EQ(tabs.FrontView()->GetPosition().Slip, 1);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(previous->isEnabled());
  previous->trigger();
  Settle();
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, 0);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(previous->isEnabled());
}

// The Tasks group follows the form in front: a copy of the employment
// pages offers "New ..." under the form's own word, which adds a copy.
TEST_F(ReturnWindow, TheNewFormTaskTakesTheFormsCaptionAndAddsACopy) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Tasks.S03").string()});
  TFormTabs& tabs = window.Tabs();
  ASSERT_TRUE(tabs.OpenForm(Position(fields::SA101::kForm, kNewFormCopy), kOpenToFront | kOpenFocus));
  Settle();
  TNavigatorTasks& tasks = window.TaskList();
  ASSERT_TRUE(tasks.Shown(TNavigatorTask::NewForm));
  ASSERT_TRUE(tasks.List().isVisibleTo(&window));
  std::string style6;
  window.FormInFront().Browser()->KBViewer().GetFormCaption(6, style6);
  ASSERT_FALSE(style6.empty());
  EXPECT_EQ(tasks.Caption(TNavigatorTask::NewForm).toStdString(), "New " + style6);
  EXPECT_TRUE(tasks.Shown(TNavigatorTask::DeleteForm));

  IKBClient* client = window.File()->GetClient();
  QTest::mouseClick(&tasks.List(), Qt::LeftButton, {}, tasks.TaskRect(TNavigatorTask::NewForm).center());
  Settle();
  EXPECT_EQ(client->GetCopyCount(kEmploymentGroup), 2);
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, 1);
}

// Forms opened beside the tab in front land between older tabs: every
// tab's digit is still its place, and Alt with the digit brings that place
// to the front.
TEST_F(ReturnWindow, TabsOpenedInAnyOrderAreNumberedByPlaceAndAltDigitSelectsThePlace) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Tabs.S03").string()});
  window.activateWindow();
  ASSERT_TRUE(qttesting::WaitForWindowActive(&window));
  TFormTabs& tabs = window.Tabs();
  ASSERT_GE(tabs.Count(), 1u);
  tabs.SelectTab(0);
  ASSERT_TRUE(tabs.OpenForm(Position(fields::SA101::kForm, kNewFormCopy), kOpenToFront));
  tabs.SelectTab(0);
  ASSERT_TRUE(tabs.OpenForm(Position(fields::SA101::kForm, kNewFormCopy), kOpenToFront));
  ASSERT_TRUE(tabs.OpenForm(Position(fields::SA101::kForm, kNewFormCopy), 0));
  Settle();
  // The copies sit at places 2, 3 and 4 in the order 1, 2, 0.
  ASSERT_EQ(TabOf(tabs, fields::SA101::kForm, 1), 1u);
  ASSERT_EQ(TabOf(tabs, fields::SA101::kForm, 2), 2u);
  ASSERT_EQ(TabOf(tabs, fields::SA101::kForm, 0), 3u);

  auto* control = window.findChild<QTabWidget*>(QStringLiteral("pgcForms"));
  ASSERT_NE(control, nullptr);
  const int numbered = std::min(control->count(), 9);
  ASSERT_GE(numbered, 4);
  for (int place = 0; place < numbered; ++place) {
    const QString digit = QString::number(place + 1);
    EXPECT_TRUE(control->tabText(place).startsWith(QStringLiteral("  &") + digit + QStringLiteral(". ")))
        << control->tabText(place).toStdString();
  }
  for (int place : {2, 0, 3, 1}) {
    QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_1 + place), Qt::AltModifier);
    Settle();
    EXPECT_EQ(control->currentIndex(), place);
    EXPECT_EQ(tabs.FrontIndex(), static_cast<std::size_t>(place));
  }
}

}  // namespace
