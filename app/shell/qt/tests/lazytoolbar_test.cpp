// The lazy tool bar builds a hidden action's button when it first shows, in
// its place among the built ones.
#include "app/shell/commands/qt/lazytoolbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLayout>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class LazyToolBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  QAction* Add(const char* name, bool visible) {
    auto* action = new QAction(QString::fromLatin1(name), &bar);
    action->setVisible(visible);
    bar.addAction(action);
    return action;
  }
  // The left edges of the actions' buttons; -1 for one without a button.
  std::vector<int> Lefts(std::initializer_list<QAction*> actions) {
    std::vector<int> lefts;
    for (QAction* action : actions) {
      QWidget* button = bar.widgetForAction(action);
      lefts.push_back(button != nullptr ? button->geometry().left() : -1);
    }
    return lefts;
  }

  TLazyToolBar bar{QStringLiteral("Bar")};
};

// A hidden action has no button until it first shows; then its button takes
// its place among the others, whatever order they showed in, and stays when
// the action is hidden again.
TEST_F(LazyToolBarTest, AHiddenActionsButtonIsBuiltInItsPlaceWhenItFirstShows) {
  QAction* first = Add("first", true);
  QAction* second = Add("second", false);
  QAction* third = Add("third", false);
  QAction* last = Add("last", true);
  bar.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&bar));
  EXPECT_EQ(bar.findChildren<QToolButton*>().size(), 2 + 1) << "beside the extension button";
  EXPECT_EQ(bar.widgetForAction(second), nullptr);

  third->setVisible(true);
  second->setVisible(true);
  bar.resize(800, bar.height());  // room for every button
  bar.layout()->activate();
  const std::vector<int> lefts = Lefts({first, second, third, last});
  for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_GT(lefts[i], lefts[i - 1]) << "button " << i;

  second->setVisible(false);
  bar.layout()->activate();
  EXPECT_NE(bar.widgetForAction(second), nullptr);
  EXPECT_FALSE(bar.widgetForAction(second)->isVisible());
}

// An action added before one whose button is not built yet, or taken off
// the bar before it showed, leaves the others in order.
TEST_F(LazyToolBarTest, ActionsAddedOrRemovedAroundAnUnbuiltOneKeepTheirOrder) {
  QAction* first = Add("first", true);
  QAction* hidden = Add("hidden", false);
  auto* inserted = new QAction(QStringLiteral("inserted"), &bar);
  bar.insertAction(hidden, inserted);
  QAction* gone = Add("gone", false);
  bar.removeAction(gone);
  QAction* last = Add("last", true);
  hidden->setVisible(true);
  bar.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&bar));
  bar.layout()->activate();
  EXPECT_EQ(bar.actions(), (QList<QAction*>{first, inserted, hidden, last}));
  const std::vector<int> lefts = Lefts({first, inserted, hidden, last});
  for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_GT(lefts[i], lefts[i - 1]) << "button " << i;
  gone->setVisible(true);
  EXPECT_EQ(bar.widgetForAction(gone), nullptr) << "an action off the bar gets no button";
}

}  // namespace
