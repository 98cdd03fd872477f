// The start page with the real module, driven as a user would: the open
// entry lists the known returns and opens the dialog when clicked again,
// and a search of the home folder adds the returns it finds there once
// each, following no link and leaving out files no module reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/shell/startpage/qt/startpageview.h"

namespace {

using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
using shellwindowtest::WaitUntil;
namespace fs = std::filesystem;

void Click(QTreeWidget& tree, QTreeWidgetItem* item) {
  tree.scrollToItem(item);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
  Settle();
}

QStringList Listed(QTreeWidget& list) {
  QStringList names;
  for (int i = 0; i < list.topLevelItemCount(); ++i) names << list.topLevelItem(i)->text(0);
  names.sort();
  return names;
}

TEST_F(ReturnWindow, TheStartPageListsKnownReturnsAndSearchesTheHomeFolder) {
  const fs::path known = SaveNewReturn("Known.S03");
  const fs::path home = home_.Home();
  fs::create_directories(home / "returns");
  fs::copy_file(known, home / "returns" / "Found.S03");
  std::ofstream(home / "returns" / "Damaged.S03") << "not a return";
  std::ofstream(home / "returns" / "notes.txt") << "text";
  fs::copy_file(known, home_.Root() / "Outside.S03");
  fs::create_symlink(home_.Root() / "Outside.S03", home / "Linked.S03");
  fs::create_directory_symlink(home, home / "returns" / "loop");

  TFrmFiscora2003Main& window = Start({});
  TStartPageView& page = window.StartPage();
  ASSERT_TRUE(page.isVisible());
  QTreeWidget& tree = page.ModuleTree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* open = tree.topLevelItem(0)->child(1);
  ASSERT_TRUE(open->text(0).startsWith(QStringLiteral("Open an existing")));

  Click(tree, open);
  EXPECT_EQ(dialogs_->openDialogs, 0) << "the first click lists the files";
  EXPECT_EQ(Listed(page.FileList()), QStringList{QStringLiteral("Known.S03")});
  Click(tree, open);
  EXPECT_EQ(dialogs_->openDialogs, 1) << "the second click opens the dialog";

  page.SearchButton().click();
  EXPECT_EQ(page.SearchButton().text(), QStringLiteral("Stop searching"));
  ASSERT_TRUE(WaitUntil([&page] { return !page.Searching(); }));
  EXPECT_TRUE(page.SearchButton().text().startsWith(QStringLiteral("Search for")));
  // Known.S03 lies in the home folder too: it stays listed once.
  EXPECT_EQ(Listed(page.FileList()), (QStringList{QStringLiteral("Found.S03"), QStringLiteral("Known.S03")}));

  // A file of the list opens the return, and the forms take the window's place.
  QTreeWidgetItem* found = page.FileList().findItems(QStringLiteral("Found.S03"), Qt::MatchExactly).value(0);
  ASSERT_NE(found, nullptr);
  Click(page.FileList(), found);
  ASSERT_TRUE(window.File());
  EXPECT_FALSE(page.isVisible());
  EXPECT_TRUE(window.Navigator().isVisible());
}

// The list of returns is made when first listed; Tab still runs from the
// module tree through the list to its two tasks, as on a page made whole.
TEST_F(ReturnWindow, TabRunsFromTheModuleTreeThroughTheListAndItsTasks) {
  SaveNewReturn("Known.S03");
  TFrmFiscora2003Main& window = Start({});
  TStartPageView& page = window.StartPage();
  ASSERT_TRUE(page.isVisible());
  QTreeWidget& tree = page.ModuleTree();
  Click(tree, tree.topLevelItem(0)->child(1));
  ASSERT_TRUE(page.FileList().isVisible());

  auto* findYourself = page.FileList().parentWidget()->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(findYourself, nullptr);
  ASSERT_EQ(findYourself->text(), QStringLiteral("Find file yourself..."));
  tree.setFocus();
  ASSERT_TRUE(WaitUntil([&tree] { return tree.hasFocus(); }));
  for (QWidget* next : std::initializer_list<QWidget*>{&page.FileList(), findYourself, &page.SearchButton()}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next)
        << next->metaObject()->className() << " " << next->objectName().toStdString();
  }
}

// The keyboard on the start page, as the mouse: Enter on "Create a new"
// makes a return; a key on the open entry lists the returns, and again
// opens the dialog; Space, Enter or the keypad's Enter on a listed return
// opens it.
TEST_F(ReturnWindow, TheStartPagesEntriesRunFromTheKeyboard) {
  SaveNewReturn("Known.S03");
  TFrmFiscora2003Main& window = Start({});
  TStartPageView& page = window.StartPage();
  ASSERT_TRUE(page.isVisible());
  QTreeWidget& tree = page.ModuleTree();
  QTreeWidgetItem* create = tree.topLevelItem(0)->child(0);
  ASSERT_TRUE(create->text(0).startsWith(QStringLiteral("Create a new")));
  tree.setFocus();
  tree.setCurrentItem(create);
  QTest::keyClick(&tree, Qt::Key_Return);
  Settle();
  ASSERT_TRUE(window.File()) << "Enter made no return";
  EXPECT_TRUE(window.File()->GetFileName().empty()) << "a new return";
  ASSERT_TRUE(window.Commands().CloseOpenFile());
  Settle();

  QTreeWidgetItem* open = tree.topLevelItem(0)->child(1);
  ASSERT_TRUE(open->text(0).startsWith(QStringLiteral("Open an existing")));
  tree.setFocus();
  tree.setCurrentItem(open);
  QTest::keyClick(&tree, Qt::Key_Space);
  Settle();
  EXPECT_EQ(dialogs_->openDialogs, 0) << "the first key lists the files";
  ASSERT_TRUE(page.FileList().isVisible());
  QTest::keyClick(&tree, Qt::Key_Return);
  Settle();
  EXPECT_EQ(dialogs_->openDialogs, 1) << "the second key opens the dialog";

  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers held;
  } keys[] = {{"Space", Qt::Key_Space, {}},
              {"Enter", Qt::Key_Return, {}},
              {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.what);
    QTreeWidget& list = page.FileList();
    ASSERT_TRUE(list.isVisible());
    QTreeWidgetItem* known = list.findItems(QStringLiteral("Known.S03"), Qt::MatchExactly).value(0);
    ASSERT_NE(known, nullptr);
    list.setFocus();
    list.setCurrentItem(known);
    ASSERT_FALSE(window.File());
    QTest::keyClick(&list, key.key, key.held);
    Settle();
    ASSERT_TRUE(window.File()) << "the key opened nothing";
    EXPECT_TRUE(WideToUtf8(window.File()->GetFileName()).ends_with("Known.S03"));
    ASSERT_TRUE(window.Commands().CloseOpenFile());
    Settle();
  }
}

// Long return names show whole in their column, and the folder's tool tip
// gives the whole folder however narrow its column is.
TEST_F(ReturnWindow, TheListShowsLongReturnNamesWhole) {
  const std::vector<std::string> names{"employee-with-two-employments-and-benefits.S03", "Short.S03"};
  for (const std::string& name : names) SaveNewReturn(name);
  TFrmFiscora2003Main& window = Start({});
  TStartPageView& page = window.StartPage();
  Click(page.ModuleTree(), page.ModuleTree().topLevelItem(0)->child(1));
  QTreeWidget& list = page.FileList();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  const QFontMetrics metrics(list.font());
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list.topLevelItem(i);
    const int textWidth = metrics.horizontalAdvance(item->text(0));
    EXPECT_GT(list.columnWidth(0), textWidth + list.indentation() / 2) << item->text(0).toStdString();
    EXPECT_EQ(item->toolTip(0), item->text(0));
    EXPECT_EQ(item->toolTip(1), item->text(1));
    EXPECT_FALSE(item->text(1).isEmpty());
  }
}

// Started as the main block starts it, on a return named on the command
// line, the window never builds the start page behind that return; closing
// the return shows the page built, with its module and the return closed.
TEST_F(ReturnWindow, TheStartPageBehindAReturnOpenedAtStartIsBuiltWhenItFirstShows) {
  const fs::path saved = SaveNewReturn("Behind.S03");
  TFrmFiscora2003Main& window = StartAsTheMainBlock({saved.string()});
  ASSERT_TRUE(window.File());
  // The page is known by its name: it has no meta-object of its own.
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("StartPage")), nullptr) << "built behind the return";

  ASSERT_TRUE(window.Commands().CloseOpenFile());
  Settle();
  QWidget* built = window.findChild<QWidget*>(QStringLiteral("StartPage"));
  ASSERT_NE(built, nullptr) << "not built as it showed";
  TStartPageView& page = window.StartPage();
  EXPECT_EQ(&page, built);
  EXPECT_TRUE(page.isVisible());
  EXPECT_EQ(page.ModuleTree().topLevelItemCount(), 1);
  EXPECT_EQ(Listed(page.FileList()), QStringList{QStringLiteral("Behind.S03")});
}

}  // namespace
