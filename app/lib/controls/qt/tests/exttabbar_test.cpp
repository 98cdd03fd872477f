#include "app/lib/controls/qt/exttabbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QPainter>
#include <QTest>

#include "app/lib/entry/qt/tests/qtapp.h"

namespace {

QIcon Square(const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  return QIcon(pixmap);
}

class ExtTabBarTest : public ::testing::Test {
 protected:
  ExtTabBarTest() {
    bar.Images = {Square(Qt::white), Square(Qt::black)};
    for (const char* caption : {"Return", "Schedule", "Notes", "Claims"}) bar.AddTab(caption);
    bar.SetCheckBoxes(true);
    bar.Model().DragTabs = true;
    bar.Model().OnCheckBoxClick = [this](int page) { toggled.push_back(page); };
    bar.resize(500, 40);
    bar.show();
    QApplication::processEvents();
  }
  QPoint LabelOf(int tab) { return bar.tabRect(tab).center() + QPoint(bar.tabRect(tab).width() / 4, 0); }
  void Drop(int tab, const QByteArray& source) {
    QMimeData data;
    data.setData("application/x-fiscora-tab", source);
    QDropEvent drop(QPointF(bar.tabRect(tab).center()), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the bar: the application passes drops only during a drag.
    static_cast<QObject&>(bar).event(&drop);
  }

  QApplication& app = TestWidgetApp();
  TExtTabBar bar;
  std::vector<int> toggled;
};

TEST_F(ExtTabBarTest, TheIconAreaTogglesTheCheckWithoutSelecting) {
  const QRect icon = bar.IconArea(2);
  ASSERT_FALSE(icon.isEmpty());
  QTest::mouseClick(&bar, Qt::LeftButton, {}, icon.center());
  EXPECT_EQ(toggled, std::vector<int>{2});
  EXPECT_TRUE(bar.Model().GetChecked(2));
  EXPECT_EQ(bar.currentIndex(), 0);
  EXPECT_EQ(bar.tabIcon(2).cacheKey(), bar.Images[1].cacheKey()) << "the ticked image";
  QTest::mouseClick(&bar, Qt::LeftButton, {}, LabelOf(1));
  EXPECT_EQ(bar.currentIndex(), 1);
}

TEST_F(ExtTabBarTest, DisabledPageTabsAndForeignDropsChangeNothing) {
  bar.SetPageEnabled(3, false);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, LabelOf(3));
  EXPECT_EQ(bar.currentIndex(), 0);
  EXPECT_FALSE(bar.Model().CanDragTab(3));

  Drop(2, QByteArray("12345"));  // from another control
  EXPECT_EQ(bar.tabText(0), "Return");
  Drop(0, QByteArray::number(reinterpret_cast<quintptr>(&bar)));  // onto its own place
  EXPECT_EQ(bar.tabText(0), "Return");
  Drop(2, QByteArray::number(reinterpret_cast<quintptr>(&bar)));
  EXPECT_EQ(bar.tabText(2), "Return");
  EXPECT_EQ(bar.currentIndex(), 2);
}

}  // namespace
