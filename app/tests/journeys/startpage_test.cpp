// Two returns saved, then the start page: it lists both without being
// asked; a search of the home folder finds a return kept in a subfolder,
// and the list opens it. Its entries run from the keyboard as from the mouse.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/startpage/qt/startpageview.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "module/calc/fields/sainfo.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

// The list's returns as "name in folder".
QStringList Listed(Journey& journey) {
  QTreeWidget& list = journey.Window().StartPage().FileList();
  QStringList shown;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    shown << list.topLevelItem(i)->text(0) + QStringLiteral(" in ") + list.topLevelItem(i)->text(1);
  return shown;
}

TStep StartPageLists(std::vector<std::string> names) {
  return Check("the start page lists the returns saved", [names](Journey& journey) {
    TStartPageView& page = journey.Window().StartPage();
    ASSERT_TRUE(page.isVisible()) << "the start page is not showing";
    ASSERT_TRUE(page.FileList().isVisible()) << "the start page shows no list of returns";
    const QStringList shown = Listed(journey);
    const QString home = QString::fromStdString(journey.HomeFile("").string());
    for (const std::string& name : names) {
      const fs::path file = journey.HomeFile(name);
      const QString entry = QString::fromStdString(file.filename().string()) + QStringLiteral(" in ") +
                            QString::fromStdString(file.parent_path().string()) + QLatin1Char('/');
      EXPECT_EQ(shown.count(entry), 1) << "looked for " << entry.toStdString()
                                       << " in: " << shown.join(QStringLiteral(" | ")).toStdString();
    }
  });
}

TStep SearchTheHomeFolder() {
  return {"search the home folder", [](Journey& journey) {
            TStartPageView& page = journey.Window().StartPage();
            ASSERT_TRUE(page.SearchButton().isVisible());
            QTest::mouseClick(&page.SearchButton(), Qt::LeftButton);
            EXPECT_EQ(page.SearchButton().text(), QStringLiteral("Stop searching"));
            ASSERT_TRUE(qttesting::WaitUntil([&page] { return !page.Searching(); })) << "the search did not end";
            EXPECT_TRUE(page.SearchButton().text().startsWith(QStringLiteral("Search for")));
          }};
}

TStep OpenFromTheList(const QString& name) {
  return {"open " + name.toStdString() + " from the start page", [name](Journey& journey) {
            QTreeWidget& list = journey.Window().StartPage().FileList();
            QTreeWidgetItem* item = list.findItems(name, Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr) << Listed(journey).join(QStringLiteral(" | ")).toStdString();
            list.scrollToItem(item);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
          }};
}

TEST_F(Journey, TheStartPageListsTheReturnsSavedAndFindsOnesInSubfolders) {
  StartWindow();
  Run({Menu({"File", "New"}), SaveAs("First.S03"), AnswerDialog("OK"), Menu({"File", "Close"}),
       StartPageLists({"First.S03"}), Menu({"File", "New"}), SaveAs("Second.S03"), AnswerDialog("OK"),
       Menu({"File", "Close"}), StartPageLists({"First.S03", "Second.S03"}),
       Check("a return is put in a subfolder",
             [](Journey& journey) {
               fs::create_directories(journey.HomeFile("kept/2003"));
               fs::copy_file(journey.HomeFile("First.S03"), journey.HomeFile("kept/2003/Third.S03"));
             }),
       SearchTheHomeFolder(), StartPageLists({"First.S03", "Second.S03", "kept/2003/Third.S03"}),
       OpenFromTheList(QStringLiteral("Third.S03")), Check("the return found is open", [](Journey& journey) {
         EXPECT_TRUE(journey.Window().File());
         EXPECT_TRUE(journey.ShownTitle().startsWith(QStringLiteral("Third.S03")))
             << journey.ShownTitle().toStdString();
       })});
}

// A return with a password picked from the list: Cancel at its password
// question leaves the start page as it was, without a word.
TEST_F(Journey, CancelAtThePasswordOfAReturnPickedFromTheListOpensNothing) {
  MakeReturn("Locked.S03", "couple.txt", "secret");
  StartWindow();
  Run({SearchTheHomeFolder(), StartPageLists({"Locked.S03"}), CancelPassword(),
       OpenFromTheList(QStringLiteral("Locked.S03")), NothingOpenAndNothingSaid(), StartPageLists({"Locked.S03"})});
}

// Clicks the module tree's action whose caption starts so.
TStep ClickStartAction(const QString& caption) {
  return {"click the start page's \"" + caption.toStdString() + "...\"", [caption](Journey& journey) {
            TStartPageView& page = journey.Window().StartPage();
            ASSERT_TRUE(page.isVisible()) << "the start page is not showing";
            QTreeWidget& tree = page.ModuleTree();
            ASSERT_GT(tree.topLevelItemCount(), 0) << "the start page lists no module";
            QTreeWidgetItem* module = tree.topLevelItem(0);
            module->setExpanded(true);
            for (int i = 0; i < module->childCount(); ++i) {
              QTreeWidgetItem* action = module->child(i);
              if (!action->text(0).startsWith(caption)) continue;
              tree.scrollToItem(action);
              QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(action).center());
              return;
            }
            FAIL() << "no action " << caption.toStdString();
          }};
}

TStep ReturnOpen(const QString& title) {
  return Check("the return shows: " + title.toStdString(), [title](Journey& journey) {
    EXPECT_TRUE(journey.Window().File());
    EXPECT_FALSE(journey.Window().StartPage().isVisible());
    EXPECT_TRUE(journey.ShownTitle().startsWith(title)) << journey.ShownTitle().toStdString();
  });
}

// Behind a return named at start in the Guidepost layout, the start page
// shows when the return closes, and its actions work: it lists the return
// closed and opens it, and makes a new return.
TEST_F(Journey, TheStartPageShownWhenAReturnClosesOpensAndMakesReturns) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({HomeFile("Couple.S03").string()}, {.Layout = kLayoutInterview});
  Run({ReturnOpen(QStringLiteral("Couple.S03")), AnswerDialog("OK"), Menu({"File", "Close"}),
       StartPageLists({"Couple.S03"}), OpenFromTheList(QStringLiteral("Couple.S03")),
       ReturnOpen(QStringLiteral("Couple.S03")), AnswerDialog("OK"), Menu({"File", "Close"}),
       ClickStartAction(QStringLiteral("Create a new")), Check("a new return shows", [](Journey& journey) {
         EXPECT_TRUE(journey.Window().File());
         EXPECT_FALSE(journey.Window().StartPage().isVisible());
         EXPECT_FALSE(journey.ShownTitle().startsWith(QStringLiteral("Couple.S03")))
             << journey.ShownTitle().toStdString();
       })});
}

// The keyboard in one of the start page's lists: a click on its empty
// space gives it the keyboard (running nothing), Home, then Down until the
// entry whose caption starts so is highlighted, then the key.
TStep KeyOnEntry(std::function<QTreeWidget&(TStartPageView&)> list, const QString& caption, Qt::Key key) {
  return {"arrow to the start page's \"" + caption.toStdString() + "\", then a key", [=](Journey& journey) {
            TStartPageView& page = journey.Window().StartPage();
            ASSERT_TRUE(page.isVisible()) << "the start page is not showing";
            QTreeWidget& tree = list(page);
            QWidget* empty = tree.viewport();
            QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(2, empty->height() - 2));
            Journey::Settle();
            ASSERT_TRUE(tree.hasFocus()) << "the click gave the list no keyboard";
            QTest::keyClick(&tree, Qt::Key_Home);
            for (int presses = 0; presses < 20; ++presses) {
              QTreeWidgetItem* current = tree.currentItem();
              if (current != nullptr && current->text(0).startsWith(caption)) break;
              QTest::keyClick(&tree, Qt::Key_Down);
            }
            QTreeWidgetItem* current = tree.currentItem();
            ASSERT_TRUE(current != nullptr && current->text(0).startsWith(caption)) << "Down never reached it";
            ASSERT_FALSE(journey.Window().File()) << "arrowing opened a return";
            QTest::keyClick(&tree, key);
          }};
}

TEST_F(Journey, TheStartPagesEntriesRunFromTheKeyboard) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  const auto actions = [](TStartPageView& page) -> QTreeWidget& { return page.ModuleTree(); };
  const auto returns = [](TStartPageView& page) -> QTreeWidget& { return page.FileList(); };
  Run({OpenFile("Couple.S03"), AnswerDialog("OK"), Menu({"File", "Close"}), StartPageLists({"Couple.S03"}),
       KeyOnEntry(actions, QStringLiteral("Create a new"), Qt::Key_Return),
       Check("a new return shows",
             [](Journey& journey) {
               ASSERT_TRUE(journey.Window().File());
               EXPECT_FALSE(journey.Window().StartPage().isVisible());
             }),
       AnswerDialog("OK"), Menu({"File", "Close"}), StartPageLists({"Couple.S03"}),
       KeyOnEntry(returns, QStringLiteral("Couple.S03"), Qt::Key_Space), ReturnOpen(QStringLiteral("Couple.S03"))});
}

// The keyboard waits in a box of the guide's page, as after Ctrl+N over an
// open return (which box: the stored value read back says).
TStep KeyboardInTheGuidesBox() {
  return {"the keyboard in the guide's box", [](Journey& journey) {
            ASSERT_TRUE(journey.WaitFor("the guide's editor to take the keyboard", [&journey] {
              THTMLEdit* editor = journey.Guide().Browser().Editor();
              return editor != nullptr && editor->isVisible() && editor->hasFocus();
            })) << journey.Describe();
          }};
}

// What is typed without a click, then Tab and the return saved as Name.
Steps TypeReferenceAndSave(const char* reference, const std::string& name) {
  return {KeyboardInTheGuidesBox(), Type(QString::fromLatin1(reference)), Press(Qt::Key_Tab), SaveAs(name)};
}

// In the Guidepost layout a return the start page makes or opens from the
// keyboard, and one Ctrl+N makes with none open, takes keys at once.
TEST_F(Journey, AReturnStartedByTheKeyboardTakesKeysInTheGuidesFirstBox) {
  const TBox reference = TextBox(fields::SAInfo::kShape, fields::SAInfo::kYourUniqueTaxpayerReferenceText);
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({}, {.Layout = kLayoutInterview});
  const auto actions = [](TStartPageView& page) -> QTreeWidget& { return page.ModuleTree(); };
  const auto returns = [](TStartPageView& page) -> QTreeWidget& { return page.FileList(); };
  Run(Steps{KeyOnEntry(actions, QStringLiteral("Create a new"), Qt::Key_Return)} +
      TypeReferenceAndSave("1111111111", "ByEnter.S03") +
      Steps{AnswerDialog("OK"), Menu({"File", "Close"}),
            KeyOnEntry(actions, QStringLiteral("Create a new"), Qt::Key_Space)} +
      TypeReferenceAndSave("2222222222", "BySpace.S03") +
      Steps{AnswerDialog("OK"), Menu({"File", "Close"}),
            KeyOnEntry(returns, QStringLiteral("Couple.S03"), Qt::Key_Return)} +
      TypeReferenceAndSave("3333333333", "Listed.S03") +
      Steps{AnswerDialog("OK"), Menu({"File", "Close"}), Press(Qt::Key_N, Qt::ControlModifier)} +
      TypeReferenceAndSave("4444444444", "ByCtrlN.S03"));
  ExpectStored("ByEnter.S03", {{reference, "1111111111"}});
  ExpectStored("BySpace.S03", {{reference, "2222222222"}});
  ExpectStored("Listed.S03", {{reference, "3333333333"}});
  ExpectStored("ByCtrlN.S03", {{reference, "4444444444"}});
}

// The action's whole caption fits the module tree's width.
bool ShownWhole(QTreeWidget& tree, QTreeWidgetItem* item) {
  const QRect row = tree.visualItemRect(item);
  return row.left() + tree.fontMetrics().horizontalAdvance(item->text(0)) < tree.viewport()->width();
}

// On a window narrower than the screen the start page's actions, beside the
// list of returns, still read whole: in their tool tips, and once the user
// widens the tree by dragging its edge.
TEST_F(Journey, TheStartPagesActionsReadWholeOnANarrowWindow) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({}, {.Width = 1000, .Height = 700});
  Run({Check("the actions read whole", [](Journey& journey) {
    TStartPageView& page = journey.Window().StartPage();
    ASSERT_TRUE(page.FileList().isVisible()) << "the start page lists no returns";
    QTreeWidget& tree = page.ModuleTree();
    ASSERT_GT(tree.topLevelItemCount(), 0);
    QTreeWidgetItem* module = tree.topLevelItem(0);
    module->setExpanded(true);
    ASSERT_GT(module->childCount(), 0);
    QTreeWidgetItem* create = module->child(0);
    ASSERT_TRUE(create->text(0).startsWith(QStringLiteral("Create a new")));
    EXPECT_EQ(create->toolTip(0), create->text(0));
    ASSERT_FALSE(ShownWhole(tree, create)) << "the window is wide enough to show it whole";
    auto* splitter = qobject_cast<QSplitter*>(tree.parentWidget());
    ASSERT_NE(splitter, nullptr) << "the tree's edge cannot be dragged";
    QWidget* edge = splitter->handle(1);
    const QPoint from = edge->rect().center();
    QTest::mousePress(edge, Qt::LeftButton, {}, from);
    QTest::mouseMove(edge, from + QPoint(300, 0));
    QTest::mouseRelease(edge, Qt::LeftButton, {}, from + QPoint(300, 0));
    Journey::Settle();
    EXPECT_TRUE(ShownWhole(tree, create)) << "the tree is " << tree.width() << " pixels wide";
  })});
}

}  // namespace
}  // namespace journeys
