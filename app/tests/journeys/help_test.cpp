// Help a user finds from the form they are on: F1 on a box opens its form's
// page in the help window at that box, and Back returns to the page before.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include "app/help/qt/helpwindow.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA101 = fields::SA101;

help::TDlgVadaDoru* ShownHelp() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* help = dynamic_cast<help::TDlgVadaDoru*>(window); help != nullptr && help->isVisible()) return help;
  return nullptr;
}

// The help window shows the form's page (its title and heading) at the
// box's anchor, which stands in view.
TStep ShowsPageAtBox(const std::string& title, const std::string& heading, const std::string& anchor) {
  return Check("the help window shows " + title + " at " + anchor, [=](Journey&) {
    help::TDlgVadaDoru* help = ShownHelp();
    ASSERT_NE(help, nullptr) << "no help window";
    QTextBrowser& page = help->Content();
    EXPECT_EQ(page.documentTitle().toStdString(), title + " - Tax Help");
    EXPECT_EQ(page.document()->firstBlock().text().toStdString(), heading);
    EXPECT_EQ(page.source().fragment().toStdString(), anchor) << page.source().toString().toStdString();
    const QString name = QString::fromStdString(anchor);
    EXPECT_TRUE(page.toHtml().contains(QStringLiteral("name=\"") + name + QLatin1Char('"')) ||
                page.toHtml().contains(QStringLiteral("id=\"") + name + QLatin1Char('"')))
        << "the page holds no anchor " << anchor;
  });
}

TEST_F(Journey, F1OnABoxOpensItsFormsHelpAtTheBoxAndBackReturns) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"), ClickBox(NumberBox(SA101::kShape, SA101::kBox1_8)),
       Press(Qt::Key_F1), ShowsPageAtBox("Employment", "Employment", "box1.8"), Navigate("Tax return (SA100)"),
       ClickBox(ChoiceBox(SA100::kShape, SA100::kWereYouSelfEmployedOrAChoice)), Press(Qt::Key_F1),
       Check("the help window shows the tax return at question 3",
             [](Journey&) {
               help::TDlgVadaDoru* help = ShownHelp();
               ASSERT_NE(help, nullptr) << "no help window";
               QTextBrowser& page = help->Content();
               EXPECT_EQ(page.documentTitle().toStdString(), "Tax return - Tax Help");
               EXPECT_EQ(page.document()->firstBlock().text().toStdString(), "Tax return");
               // The anchor's paragraph is the box's own: question 3's caption.
               const QString anchor = page.source().fragment();
               ASSERT_FALSE(anchor.isEmpty()) << page.source().toString().toStdString();
               const QString html = page.toHtml();
               const qsizetype at = html.indexOf(QStringLiteral("\"") + anchor + QStringLiteral("\""));
               ASSERT_GE(at, 0) << anchor.toStdString();
               EXPECT_TRUE(html.mid(at, 400).contains(QStringLiteral("Were you self-employed")))
                   << html.mid(at, 400).toStdString();
               // Question 3 stands below the page's first screen: the page scrolled to it.
               EXPECT_GT(page.verticalScrollBar()->value(), 0);
               help->BackAction().trigger();
             }),
       ShowsPageAtBox("Employment", "Employment", "box1.8")});
}

// The help window shows the form's page from its top: no box's anchor, its
// heading in view.
TStep ShowsPageAtItsTop(const std::string& title) {
  return Check("the help window shows " + title + " at its top", [=](Journey&) {
    help::TDlgVadaDoru* help = ShownHelp();
    ASSERT_NE(help, nullptr) << "no help window";
    QTextBrowser& page = help->Content();
    EXPECT_EQ(page.documentTitle().toStdString(), title + " - Tax Help");
    EXPECT_EQ(page.document()->firstBlock().text().toStdString(), title);
    EXPECT_TRUE(page.source().fragment().isEmpty()) << page.source().toString().toStdString();
    EXPECT_EQ(page.verticalScrollBar()->value(), 0) << "the page is scrolled past its heading";
  });
}

// The help window closed, the keyboard back in the main window.
TStep HelpClosed() {
  return {"close the help window", [](Journey& journey) {
            if (help::TDlgVadaDoru* help = ShownHelp()) help->close();
            journey.ActivateLikeAWindowManager();
          }};
}

// A click on the page where it shows no box: the page's top left corner.
TStep ClickPageOutsideBoxes() {
  return {"click the page outside its boxes", [](Journey& journey) {
            THTMLBrowser& page = journey.FrontBrowser();
            QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
          }};
}

// A click on the navigator's first group, which opens no form: the
// keyboard is in the navigator.
TStep ClickNavigatorGroup() {
  return {"click the navigator's first group", [](Journey& journey) {
            QTreeWidget& tree = journey.Window().Navigator().Tree();
            QTreeWidgetItem* group = tree.topLevelItem(0);
            ASSERT_NE(group, nullptr);
            tree.scrollToItem(group);
            Journey::Settle();
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(group).center());
            Journey::Settle();
            ASSERT_EQ(QApplication::focusWidget(), &tree);
          }};
}

// F1 with no box focused, on a form just opened from the navigator, on a
// form clicked where it shows no box, and with the keyboard in the
// navigator beside the form: the form's page from its top.
TEST_F(Journey, F1OnAFormWithoutAFocusedBoxOpensItsPageAtItsTop) {
  StartWindow();
  Run({Menu({"File", "New"}),
       Navigate("Employment (SA101#)"),
       Press(Qt::Key_F1),
       ShowsPageAtItsTop("Employment"),
       HelpClosed(),
       Navigate("Tax return (SA100)"),
       ClickPageOutsideBoxes(),
       Press(Qt::Key_F1),
       ShowsPageAtItsTop("Tax return"),
       HelpClosed(),
       ClickBox(NumberBox(SA100::kShape, SA100::kBox10_1)),
       Press(Qt::Key_F1),
       HelpClosed(),
       ClickPageOutsideBoxes(),
       Press(Qt::Key_F1),
       ShowsPageAtItsTop("Tax return"),
       HelpClosed(),
       ClickNavigatorGroup(),
       Press(Qt::Key_F1),
       ShowsPageAtItsTop("Tax return")});
}

// Opens the menu bar's menu from the keyboard (Alt and its underlined
// letter) and moves down to the command, leaving it highlighted and the
// menu open.
TStep HighlightMenuCommand(const QString& menuCaption, const QString& command) {
  return {"highlight " + menuCaption.toStdString() + " > " + command.toStdString(), [=](Journey& journey) {
            QAction* top = MenuBarEntry(journey.Window(), menuCaption);
            ASSERT_TRUE(top != nullptr && top->menu() != nullptr) << "no menu " << menuCaption.toStdString();
            const QKeySequence letter = QKeySequence::mnemonic(top->text());
            ASSERT_FALSE(letter.isEmpty()) << menuCaption.toStdString() << " has no underlined letter";
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : &journey.Window(), letter[0].key(), Qt::AltModifier);
            QMenu* menu = top->menu();
            ASSERT_TRUE(qttesting::WaitUntil([menu] { return menu->isVisible(); }));
            for (int i = 0; i < menu->actions().size(); ++i) {
              QAction* active = menu->activeAction();
              if (active != nullptr && Plain(active->text()) == command) return;
              QTest::keyClick(menu, Qt::Key_Down);
            }
            FAIL() << "Down never reached " << command.toStdString();
          }};
}

TEST_F(Journey, F1OnAHighlightedMenuCommandOpensItsHelpPage) {
  StartWindow();
  Run({HighlightMenuCommand(QStringLiteral("File"), QStringLiteral("Open...")), Press(Qt::Key_F1),
       Check("the help window shows the page on opening a return, the menu closed", [](Journey&) {
         EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu stays open";
         help::TDlgVadaDoru* help = ShownHelp();
         ASSERT_NE(help, nullptr) << "no help window";
         EXPECT_EQ(help->Content().document()->firstBlock().text().toStdString(), "Opening a return");
       })});
}

}  // namespace
}  // namespace journeys
