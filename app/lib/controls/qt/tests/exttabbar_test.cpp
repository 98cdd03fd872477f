/*
 * Sends mouse events to a tab bar and checks that what it shows stays in step with the pages in
 * its model: order, captions, current tab and check marks. The fixture shows a bar of four tabs
 * with check boxes and dragging switched on and collects the reported toggles in a vector. Its
 * tests press, move and release at points worked out from the laid-out tabs, so the bar is shown
 * and its events are processed first. The last two tests build controls of their own and read
 * pixels: the small picture of a dragged tab, and the place and colour of captions in a page
 * control.
 */
#include "app/lib/controls/qt/exttabbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "qtshared/testing/widgetapp.h"

namespace {

// One flat colour lets a test tell from a single pixel, or from the icon's cache key, which image
// was used.
QIcon Square(const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  return QIcon(pixmap);
}

class ExtTabBarTest : public ::testing::Test {
 protected:
  // With check boxes on, Images[1] (black) is the ticked image: the tests compare a ticked tab's
  // icon with it.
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
  // A quarter of the width right of the centre, to land on the caption and clear of the icon area,
  // where a click toggles the check instead of selecting. A tab 100 wide at x = 0 gives 49 + 25 =
  // 74.
  QPoint LabelOf(int tab) { return bar.tabRect(tab).center() + QPoint(bar.tabRect(tab).width() / 4, 0); }
  // Presses on one tab's label, moves the mouse over another's and lets go.
  void DragTab(int from, int onto) {
    // With from equal to onto this is a click with a move on the spot, which still selects the
    // tab.
    QTest::mousePress(&bar, Qt::LeftButton, {}, LabelOf(from));
    QTest::mouseMove(&bar, LabelOf(onto));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, LabelOf(onto));
  }
  QStringList Captions() {
    QStringList captions;
    for (int i = 0; i < bar.count(); ++i) captions << bar.tabText(i);
    return captions;
  }

  // Must stay above the bar: members are initialised in the order of their declaration, and Qt
  // needs its application object before a widget is constructed.
  QApplication& app = TestWidgetApplication();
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
  // Copies of an icon share its cache key, so equal keys show that it is the same image without
  // comparing pixels.
  EXPECT_EQ(bar.tabIcon(2).cacheKey(), bar.Images[1].cacheKey()) << "the ticked image";
  QTest::mouseClick(&bar, Qt::LeftButton, {}, LabelOf(1));
  EXPECT_EQ(bar.currentIndex(), 1);
}

TEST_F(ExtTabBarTest, DisabledPagesNeitherSelectNorDragAndADraggedTabTakesItsPageAndCheck) {
  const QStringList start = Captions();
  bar.SetPageEnabled(3, false);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, LabelOf(3));
  EXPECT_EQ(bar.currentIndex(), 0);
  DragTab(3, 1);
  EXPECT_EQ(Captions(), start) << "a disabled page's tab does not drag";
  DragTab(1, 1);
  EXPECT_EQ(Captions(), start) << "dropped on its own place";
  EXPECT_EQ(bar.currentIndex(), 1);

  bar.SetChecked(0, true);
  // Tab 0 is taken out and put in at index 2, so the two tabs it passes move one place left; index
  // 0 then holds Schedule, which was not ticked.
  DragTab(0, 2);
  EXPECT_EQ(Captions(), (QStringList{"Schedule", "Notes", "Return", "Claims"}));
  EXPECT_EQ(bar.currentIndex(), 2);
  EXPECT_EQ(bar.Model().ActivePage(), 2);
  EXPECT_EQ(bar.Model().Pages[2].Caption, "Return");
  EXPECT_TRUE(bar.Model().GetChecked(2)) << "the check travels with its page";
  EXPECT_FALSE(bar.Model().GetChecked(0));
  EXPECT_EQ(bar.tabIcon(2).cacheKey(), bar.Images[1].cacheKey());
  EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor) << "the drag picture goes with the drop";

  // Tabs the bar's owner inserts and removes keep the pages in step.
  bar.insertTab(0, "Front");
  // The order is now Front, Schedule, Notes, Return, Claims, so this removes the ticked Return.
  // Claims moves into index 3 and must not inherit the tick.
  bar.removeTab(3);
  EXPECT_EQ(bar.Model().Pages.size(), 4u);
  EXPECT_EQ(bar.Model().Pages[0].Caption, "Front");
  EXPECT_FALSE(bar.Model().GetChecked(3));
  DragTab(0, 3);
  EXPECT_EQ(Captions(), (QStringList{"Schedule", "Notes", "Claims", "Front"}));
  EXPECT_EQ(bar.Model().Pages[3].Caption, "Front");
}

// The dragged tab's picture shows at the pointer, in a window of its own
// (a desktop may refuse a cursor made from a picture), follows it and goes
// with the drop.
TEST_F(ExtTabBarTest, ADraggedTabsPictureFollowsThePointerUntilTheDrop) {
  QTest::mousePress(&bar, Qt::LeftButton, {}, LabelOf(0));
  QTest::mouseMove(&bar, LabelOf(2));
  // The picture is a window on screen but still a child object of the bar, so it can be found by
  // its object name.
  auto* picture = bar.findChild<QLabel*>(QStringLiteral("TabDragPicture"));
  ASSERT_NE(picture, nullptr) << "no picture of the dragged tab";
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->pixmap().toImage(), bar.DragPicture(0).toImage());
  // The pointer holds the picture at most 23 pixels in, 22 down.
  const auto held = [&](int tab) {
    // A QRect of width 23 covers offsets 0 to 22, so a pointer 23 pixels in would fall just
    // outside; the rectangle is made one pixel larger to the right and below.
    return picture->geometry().adjusted(0, 0, 1, 1).contains(bar.mapToGlobal(LabelOf(tab)));
  };
  EXPECT_TRUE(held(2));
  QTest::mouseMove(&bar, LabelOf(3));
  EXPECT_TRUE(held(3));
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, LabelOf(3));
  EXPECT_FALSE(picture->isVisible());
  EXPECT_EQ(bar.tabText(3), QStringLiteral("Return"));
}

TEST_F(ExtTabBarTest, DragPictureFramesThePagesImage) {
  TExtTabBar plain;
  // This bar has no check boxes, so the index given to AddTab picks the page's own image: 2 is the
  // red one.
  plain.Images = {Square(Qt::white), Square(Qt::black), Square(Qt::red)};
  plain.AddTab("Return", 2);
  plain.AddTab("Notes");
  const QImage picture = plain.DragPicture(0).toImage();
  ASSERT_EQ(picture.size(), QSize(23, 22));
  // Light at the top left corner and dark at the bottom right: the frame looks raised.
  EXPECT_EQ(picture.pixel(0, 0), plain.palette().color(QPalette::Light).rgb());
  EXPECT_EQ(picture.pixel(22, 21), plain.palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(picture.pixelColor(11, 11), QColor(Qt::red));
  EXPECT_EQ(plain.DragPicture(1).toImage().pixelColor(11, 11).alpha(), 0) << "no image: the middle is see-through";
}

TEST(ExtPageControl, CaptionsAreShiftedAndGreyForDisabledPages) {
  QApplication& app = TestWidgetApplication();
  (void)app;
  TExtPageControl pages;
  for (const char* caption : {"Return", "Notes", "Claims"}) pages.AddPage(new QWidget, caption);
  pages.Tabs().SetPageEnabled(2, false);
  QPalette palette = pages.Tabs().palette();
  // Changes the disabled group alone, so red in the picture can come from the disabled caption and
  // not from the enabled ones.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::red);
  pages.Tabs().setPalette(palette);
  pages.resize(400, 200);
  pages.show();
  QApplication::processEvents();
  const TExtTabBar& bar = pages.Tabs();
  EXPECT_EQ(bar.CaptionRect(0), bar.tabRect(0).translated(0, 4));
  EXPECT_EQ(bar.CaptionRect(1), bar.tabRect(1).translated(7, 4));
  EXPECT_EQ(bar.CaptionColor(1), bar.palette().color(QPalette::Active, QPalette::ButtonText));
  EXPECT_EQ(bar.CaptionColor(2), bar.palette().color(QPalette::Disabled, QPalette::ButtonText));
  EXPECT_EQ(bar.CaptionColor(2), QColor(Qt::red));
  // The drawn caption of the disabled page shows in its colour (red here).
  const QImage shot = pages.Tabs().grab().toImage();
  bool disabledInk = false;
  // The caption's rectangle is the tab's one shifted, so it may reach past the bar; clipping keeps
  // the pixels read inside the picture.
  const QRect area = bar.CaptionRect(2).intersected(bar.rect());
  for (int y = area.top(); y <= area.bottom() && !disabledInk; ++y) {
    for (int x = area.left(); x <= area.right() && !disabledInk; ++x) {
      const QColor c = shot.pixelColor(x, y);
      // Letters have blended edges, so red has to lead by a margin instead of matching exactly. A
      // grey pixel has three equal parts and does not count; a half blend such as (247, 120, 120)
      // does.
      disabledInk = c.red() > c.green() + 100 && c.red() > c.blue() + 100;
    }
  }
  EXPECT_TRUE(disabledInk);
}

}  // namespace
