// Enter, the keypad's Enter and Space run a tree's current entry as a click
// does; with another key held, other keys, or no current entry, nothing runs.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/lib/controls/qt/itemkeys.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(RunItemsFromKeys, EnterAndSpaceRunTheCurrentEntryAndNothingElseDoes) {
  TestWidgetApplication();
  QTreeWidget tree;
  auto* first = new QTreeWidgetItem(&tree, {QStringLiteral("first")});
  auto* second = new QTreeWidgetItem(&tree, {QStringLiteral("second")});
  std::vector<std::string> ran;
  RunItemsFromKeys(tree, [&ran](QTreeWidgetItem& item) {
    ran.push_back(item.text(0).toStdString());
    return true;
  });
  tree.setCurrentItem(second);
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers held;
    bool runs;
  } cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, true},
      {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Space", Qt::Key_Space, Qt::NoModifier, true},
      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
      {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, false},
      {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, false},
      {"a letter", Qt::Key_S, Qt::NoModifier, false},
      {"Right", Qt::Key_Right, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    ran.clear();
    tree.setCurrentItem(second);
    QTest::keyClick(&tree, c.key, c.held);
    EXPECT_EQ(ran, c.runs ? std::vector<std::string>{"second"} : std::vector<std::string>{}) << c.what;
  }
  tree.setCurrentItem(first);
  ran.clear();
  QTest::keyClick(&tree, Qt::Key_Space);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});

  tree.setCurrentItem(nullptr);
  ran.clear();
  QTest::keyClick(&tree, Qt::Key_Return);
  EXPECT_TRUE(ran.empty()) << "no current entry";
}

// An entry that runs nothing leaves the key to the tree: Space there
// selects it as a tree does.
TEST(RunItemsFromKeys, AKeyOnAnEntryThatRunsNothingGoesToTheTree) {
  TestWidgetApplication();
  QTreeWidget tree;
  auto* item = new QTreeWidgetItem(&tree, {QStringLiteral("group")});
  int asked = 0;
  RunItemsFromKeys(tree, [&asked](QTreeWidgetItem&) {
    ++asked;
    return false;
  });
  tree.setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  ASSERT_FALSE(item->isSelected());
  QTest::keyClick(&tree, Qt::Key_Space);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(item->isSelected());
}

}  // namespace
