/*
 * Drives the sub-tab bar with simulated keys and mouse moves in a shown window and checks which
 * sub-tab each tab then holds. The fixture fills the model, rebuilds the tabs from it and gives
 * the focus to a sibling field, so the first test sends its Alt characters from outside the bar.
 * The second test sends keys and mouse moves to the bar itself, to check its menu and its arrows.
 */
#include "app/lib/controls/qt/subtabbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include "qtshared/testing/widgetapp.h"

namespace {

// Twenty records, two a tab, in a window with a field holding the focus
// and a button whose own mnemonic is Alt+J.
class SubTabBarTest : public ::testing::Test {
 protected:
  SubTabBarTest() {
    auto* layout = new QVBoxLayout(&window);
    tabs = new TKBTabControl(&window);
    field = new QLineEdit(&window);
    auto* button = new QPushButton("&Jump", &window);
    QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
    layout->addWidget(tabs);
    layout->addWidget(field);
    layout->addWidget(button);
    // Integer division pairs the records: 16 and 17 both go to "T8", the tab at index 8. "Single"
    // then becomes tab 10.
    for (int i = 0; i < 20; ++i) {
      tabs->Model().SubTabs.Add("T" + std::to_string(i / 2), "set" + std::to_string(i), nullptr, -1, false);
    }
    tabs->Model().SubTabs.Add("Single", "only", nullptr, -1, false);
    tabs->RebuildTabs("");
    window.show();
    field->setFocus();
    QApplication::processEvents();
  }

  // Must stay declared before window: members are built in this order, and a QWidget needs the
  // QApplication to exist first.
  QApplication& app = TestWidgetApplication();
  QWidget window;
  TKBTabControl* tabs = nullptr;
  QLineEdit* field = nullptr;
  int buttonClicks = 0;
};

TEST_F(SubTabBarTest, AltCharactersSelectSubTabsOnceForTheWindow) {
  QTest::keyClick(field, Qt::Key_J, Qt::AltModifier);
  EXPECT_EQ(tabs->currentIndex(), 8);
  EXPECT_EQ(tabs->Model().Tabs()[8].Caption, "&J.set17");
  EXPECT_EQ(tabs->tabText(8), "J.set17") << "no mnemonic of the bar's own";
  EXPECT_EQ(buttonClicks, 0) << "the window's Alt+J did not act as well";
  QTest::keyClick(field, Qt::Key_0, Qt::AltModifier);
  EXPECT_EQ(tabs->currentIndex(), 8);
  QTest::keyClick(field, Qt::Key_J);  // no Alt: typed
  EXPECT_EQ(field->text(), "j");
}

TEST_F(SubTabBarTest, ArrowsAndMenusOnlyForSeveralSubTabs) {
  tabs->setCurrentIndex(10);
  tabs->Model().PressTab(10);
  tabs->setFocus();
  QTest::keyClick(tabs, Qt::Key_Down);
  EXPECT_EQ(tabs->Menu(), nullptr) << "one sub-tab: no menu";
  tabs->Model().PressTab(1);
  QTest::keyClick(tabs, Qt::Key_Down);
  ASSERT_NE(tabs->Menu(), nullptr);
  const auto actions = tabs->Menu()->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[1]->text(), "&4.set3");
  // The same action is triggered twice, so only CanChange differs between the refused change and
  // the accepted one.
  tabs->Model().CanChange = [] { return false; };
  actions[1]->trigger();
  EXPECT_EQ(tabs->Model().Tabs()[1].Caption, "&3.set2") << "refused: unchanged";
  tabs->Model().CanChange = nullptr;
  actions[1]->trigger();
  EXPECT_EQ(tabs->Model().Tabs()[1].Caption, "&4.set3");
  tabs->Menu()->hide();

  const QRect box = tabs->ArrowBox(1);
  QTest::mouseMove(tabs, box.center());
  EXPECT_EQ(tabs->HotArrowTab(), 1);
  QTest::mouseMove(tabs, tabs->ArrowBox(10).center());
  EXPECT_EQ(tabs->HotArrowTab(), -1) << "no arrow on a single sub-tab";
}

}  // namespace
