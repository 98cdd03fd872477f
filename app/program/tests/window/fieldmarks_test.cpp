// The commands on the focused field with the real module: the review marks
// of the Edit menu mark the field and follow it, and the viewers' pop-up
// offers what the field's state allows and closes the form.
#include <gtest/gtest.h>

#include <algorithm>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/commands/maincommands.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "qtshared/testing/menuletters.h"
#include "qtshared/testing/openedmenu.h"

namespace {

using shellwindowtest::FieldFrame;
using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
using shellwindowtest::WaitUntil;

using FieldMarks = ReturnWindow;

// The viewers' pop-up opened on the browser's box by the keyboard's menu
// key; null when it does not show.
QMenu* PopupByMenuKey(TFrmFiscora2003Main& window, THTMLBrowser& browser) {
  auto* popup = window.findChild<QMenu*>(QStringLiteral("HTMLPopUp"));
  if (popup == nullptr || browser.Editor() == nullptr) return nullptr;
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), browser.Editor()->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(browser.Editor(), &menuKey);
  return WaitUntil([popup] { return popup->isVisible(); }) ? popup : nullptr;
}

TEST_F(FieldMarks, AReviewMarkIsSetOnTheFocusedFieldAndItsCommandChecked) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Review.S03").string()});
  THTMLBrowser* focused = FocusMainReturnBox(fields::SA100::kBox11_1);
  ASSERT_NE(focused, nullptr);
  THTMLBrowser& browser = *focused;
  // The marks are in the Edit menu's "Review marks" sub-menu.
  QAction* provisional = nullptr;
  QAction* none = nullptr;
  for (QAction* menu : qttesting::AsOpened(*window.menuBar()).actions()) {
    if (menu->menu() == nullptr) continue;
    for (QAction* item : menu->menu()->actions())
      if (item->menu() != nullptr && item->text().remove(QLatin1Char('&')) == QStringLiteral("Review marks")) {
        for (QAction* mark : item->menu()->actions()) {
          if (mark->text().remove(QLatin1Char('&')) == QStringLiteral("Mark as provisional")) provisional = mark;
          if (mark->text().remove(QLatin1Char('&')) == QStringLiteral("No field marking")) none = mark;
        }
      }
  }
  ASSERT_NE(provisional, nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(provisional->isEnabled());
  EXPECT_TRUE(none->isChecked());

  provisional->trigger();
  Settle();
  auto* field = FieldFrame(browser, fields::SA100::kBox11_1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->ReviewMark(), kReviewProvisional);
  EXPECT_TRUE(provisional->isChecked());
  EXPECT_FALSE(none->isChecked());
}

TEST_F(FieldMarks, ThePopUpFollowsTheFieldsStateAndClosesTheForm) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Popup.S03").string()});
  ASSERT_NE(FocusMainReturnBox(fields::SA100::kBox11_1), nullptr);
  auto* popup = window.findChild<QMenu*>(QStringLiteral("HTMLPopUp"));
  ASSERT_NE(popup, nullptr);
  emit popup->aboutToShow();
  const auto item = [popup](const char* text) -> QAction* {
    for (QAction* action : popup->actions())
      if (action->text().remove(QLatin1Char('&')) == QString::fromLatin1(text)) return action;
    return nullptr;
  };
  QAction* close = item("Close form");
  QAction* paste = item("Paste");
  QAction* insertRow = item("Insert row");
  ASSERT_NE(close, nullptr);
  ASSERT_NE(paste, nullptr);
  ASSERT_NE(insertRow, nullptr);
  EXPECT_TRUE(close->isVisible());
  EXPECT_FALSE(insertRow->isVisible()) << "the box is in no table";
  EXPECT_EQ(item("Override")->isEnabled(), MenuCommand(window, QStringLiteral("&Override"))->isEnabled());

  const std::size_t tabs = window.Tabs().Count();
  close->trigger();
  Settle();
  EXPECT_EQ(window.Tabs().Count(), tabs - 1);
}

// The pop-up on a box of the main return: its links' line carries no text
// (drawn, a "-" would stand after "Help F1"), and the review marks are
// offered there as in the Edit menu, marking the box.
TEST_F(FieldMarks, ThePopUpShowsNoStrayLineTextAndOffersTheReviewMarks) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("PopupMarks.S03").string()});
  THTMLBrowser* browser = FocusMainReturnBox(fields::SA100::kBox11_1);
  ASSERT_NE(browser, nullptr);
  QMenu* popup = PopupByMenuKey(window, *browser);
  ASSERT_NE(popup, nullptr);
  QMenu* marks = nullptr;
  for (QAction* action : popup->actions()) {
    if (!action->isVisible()) continue;
    if (action->isSeparator()) {
      EXPECT_TRUE(action->text().isEmpty()) << action->text().toStdString();
    }
    if (action->menu() != nullptr && action->text().remove(QLatin1Char('&')) == QStringLiteral("Review marks"))
      marks = action->menu();
  }
  popup->hide();
  ASSERT_NE(marks, nullptr) << "no review marks in the pop-up";
  QAction* provisional = nullptr;
  for (QAction* mark : qttesting::AsOpened(*marks).actions())
    if (mark->text().remove(QLatin1Char('&')) == QStringLiteral("Mark as provisional")) provisional = mark;
  ASSERT_NE(provisional, nullptr);
  ASSERT_TRUE(provisional->isEnabled());
  provisional->trigger();
  Settle();
  auto* field = FieldFrame(*browser, fields::SA100::kBox11_1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->ReviewMark(), kReviewProvisional);
}

// Each command of the pop-up, shown or not (a box in a table shows the row
// commands), is reached by a letter no other command of it has; the links
// of the box, which the module names, stand before them.
TEST_F(FieldMarks, EveryCommandOfThePopUpHasALetterOfItsOwn) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("PopupLetters.S03").string()});
  THTMLBrowser* browser = FocusMainReturnBox(fields::SA100::kBox11_1);
  ASSERT_NE(browser, nullptr);
  QMenu* popup = PopupByMenuKey(window, *browser);
  ASSERT_NE(popup, nullptr);
  const QList<QAction*> items = popup->actions();
  popup->hide();
  const auto first = std::find_if(items.begin(), items.end(), [](QAction* action) {
    return action->text().remove(QLatin1Char('&')) == QStringLiteral("Typing list");
  });
  ASSERT_NE(first, items.end()) << "the pop-up's first command";
  const QList<QAction*> commands(first, items.end());
  for (const std::string& fault : qttesting::MenuLetterFaults(commands)) ADD_FAILURE() << fault;
  EXPECT_GE(std::count_if(commands.begin(), commands.end(), [](QAction* action) { return !action->isSeparator(); }), 15)
      << "the pop-up's commands";
}

// The pop-up's items are made as it first opens: opened by the keyboard's
// menu key on a box, it offers the box's commands, and the one chosen by
// its keys runs.
TEST_F(FieldMarks, ThePopUpFirstOpenedByTheMenuKeyOffersTheFieldsCommands) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("PopupKey.S03").string()});
  THTMLBrowser* browser = FocusMainReturnBox(fields::SA100::kBox11_1);
  ASSERT_NE(browser, nullptr);
  QMenu* popup = PopupByMenuKey(window, *browser);
  ASSERT_NE(popup, nullptr);
  QAction* close = nullptr;
  for (QAction* action : popup->actions())
    if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Close form")) close = action;
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isVisible());
  EXPECT_TRUE(close->isEnabled());

  const std::size_t tabs = window.Tabs().Count();
  popup->setActiveAction(close);
  QTest::keyClick(popup, Qt::Key_Return);
  Settle();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(window.Tabs().Count(), tabs - 1);
}

}  // namespace
