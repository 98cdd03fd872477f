/*
 * Checks the task list's layout, clicks, accelerators, focus and painting by sending simulated
 * input to real windows. AddTasks fills the model, hooks up the click handler and lays the list
 * out; the tests then aim the mouse through each item's Bounds, which are in the list's own
 * coordinates. Changes made to the model later are followed by Relayout where the sizes matter.
 * The last test builds its items itself, because they need images, and reads pixels from a grab of
 * the window.
 */
#include "app/lib/controls/qt/tasklistwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <initializer_list>
#include <string>
#include <vector>

#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Items with these captions; a click adds the caption to Clicked.
void AddTasks(TTaskListWidget& list, std::initializer_list<const char*> captions, std::vector<std::string>& clicked) {
  for (const char* caption : captions) {
    TTaskItem item;
    item.Caption = caption;
    list.Model().Tasks.push_back(item);
  }
  // The handler keeps a reference to the caller's vector, so that vector must outlive the last
  // click sent to the list.
  list.Model().OnTaskClick = [&clicked](TTaskItem& item) { clicked.push_back(item.Caption); };
  list.Relayout();
}

TEST(TaskListWidget, SizesToItsItemsAndClicksWherePressAndReleaseMeet) {
  QApplication& app = TestWidgetApplication();
  (void)app;
  QWidget window;
  window.resize(300, 300);
  auto* list = new TTaskListWidget(&window);
  std::vector<std::string> clicked;
  AddTasks(*list, {"&Open return", "", "&Print"}, clicked);
  window.show();
  QApplication::processEvents();
  const int full = list->height();
  // Measured before the item is hidden: the list must later shrink by exactly this height.
  const int line = list->Model().Tasks[1].Bounds.Bottom - list->Model().Tasks[1].Bounds.Top;
  EXPECT_GT(line, 2 * list->Model().Margin) << "an empty caption still takes a line";

  list->Model().Tasks[1].Visible = false;
  list->Relayout();
  EXPECT_EQ(list->height(), full - line) << "the gap closes and the list shrinks";

  // Reads Bounds at each call, so after the Relayout above it aims at the moved position of item
  // 2.
  const auto centre = [&](int i) {
    const TPixelRect& b = list->Model().Tasks[static_cast<std::size_t>(i)].Bounds;
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  };
  // Pressing on one item and releasing on another must count for neither of them.
  QTest::mousePress(list, Qt::LeftButton, {}, centre(0));
  QTest::mouseRelease(list, Qt::LeftButton, {}, centre(2));
  EXPECT_TRUE(clicked.empty());
  QTest::mouseClick(list, Qt::LeftButton, {}, centre(2));
  EXPECT_EQ(clicked, std::vector<std::string>{"&Print"});

  // The one entry still expected in clicked is the earlier click on "&Print"; neither key may add
  // a second.
  list->Model().Tasks[0].Enabled = false;
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(list, Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(clicked.size(), 1u) << "a disabled item takes neither Enter nor its accelerator";
}

// A click on a task leaves the keyboard where it was (the box being typed
// in keeps it, and the tasks that follow it stay); Tab still reaches the
// list.
TEST(TaskListWidget, AClickLeavesTheFocusWhereItWas) {
  QApplication& app = TestWidgetApplication();
  (void)app;
  QWidget window;
  auto* box = new QLineEdit(&window);
  auto* list = new TTaskListWidget(&window);
  // Without a layout both children start at the window's top left corner; the move keeps the list
  // from covering the box.
  list->move(0, 40);
  std::vector<std::string> clicked;
  AddTasks(*list, {"&Open return"}, clicked);
  window.show();
  window.activateWindow();
  box->setFocus();
  // A widget has the keyboard focus only while its window is active, so the hasFocus checks below
  // mean nothing until this wait succeeds.
  ASSERT_TRUE(qttesting::WaitForWindowActive(&window));
  const TPixelRect& b = list->Model().Tasks[0].Bounds;
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  EXPECT_EQ(clicked, std::vector<std::string>{"&Open return"});
  EXPECT_TRUE(box->hasFocus());
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_TRUE(list->hasFocus());
}

TEST(TaskListWidget, AcceleratorsWorkFromAnywhereInItsWindowOnly) {
  QApplication& app = TestWidgetApplication();
  (void)app;
  QWidget window, elsewhere;
  auto* list = new TTaskListWidget(&window);
  auto* edit = new QLineEdit(&window);
  auto* otherEdit = new QLineEdit(&elsewhere);
  edit->move(0, 200);
  std::vector<std::string> clicked;
  AddTasks(*list, {"&Open return", "&Print"}, clicked);
  window.show();
  elsewhere.show();
  QApplication::processEvents();
  QTest::keyClick(edit, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(clicked, std::vector<std::string>{"&Print"});
  // Neither this key nor the next may add a click; the single size check after them covers both.
  QTest::keyClick(otherEdit, Qt::Key_P, Qt::AltModifier);
  QTest::keyClick(edit, Qt::Key_P);  // no Alt: typed into the edit
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_EQ(edit->text(), "p");
  list->hide();
  QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(clicked.size(), 1u) << "a hidden list takes no accelerators";
}

// An icon of one flat colour, so that a single sampled pixel tells which image list it was drawn
// from.
QIcon Solid(Qt::GlobalColor colour, int side = 16) {
  QPixmap pixmap(side, side);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

// The hot item shows its image from HotImages, a disabled one from
// DisabledImages, any other from Images; a transparent list lets its
// parent's background show; an image taller than the text stands beside
// the text's middle.
TEST(TaskListWidget, HotAndDisabledItemsTakeTheirOwnImagesOverTheParentsBackground) {
  QApplication& app = TestWidgetApplication();
  (void)app;
  QWidget window;
  window.resize(300, 300);
  window.setAutoFillBackground(true);
  QPalette yellow = window.palette();
  yellow.setColor(QPalette::Window, Qt::yellow);
  window.setPalette(yellow);
  auto* list = new TTaskListWidget(&window);
  // Each list holds one image, and every item uses index 0, so only the item's state decides the
  // colour.
  list->Images = {Solid(Qt::red, 32)};
  list->HotImages = {Solid(Qt::green, 32)};
  list->DisabledImages = {Solid(Qt::blue, 32)};
  list->ImageSize = {32, 32};
  std::vector<std::string> clicked;
  for (const char* caption : {"Plain", "Hot", "Disabled"}) {
    TTaskItem item;
    item.Caption = caption;
    item.ImageIndex = 0;
    list->Model().Tasks.push_back(item);
  }
  list->Model().Tasks[2].Enabled = false;
  list->Model().Transparent = true;
  list->Relayout();
  window.show();
  QApplication::processEvents();
  // The middle of the item's image: past the margin, then 16, half of the 32 pixel side.
  const auto imageCentre = [&](int i) {
    const TPixelRect& b = list->Model().Tasks[static_cast<std::size_t>(i)].Bounds;
    return QPoint(b.Left + list->Model().Margin + 16, b.Top + list->Model().Margin + 16);
  };
  // The move has to come before the grab, since all the colours below are read from that one
  // picture.
  QTest::mouseMove(list, imageCentre(1));
  const QImage shown = window.grab().toImage();
  const auto at = [&](QPoint point) { return shown.pixelColor(list->mapTo(&window, point)); };
  EXPECT_EQ(at(imageCentre(0)), QColor(Qt::red));
  EXPECT_EQ(at(imageCentre(1)), QColor(Qt::green));
  EXPECT_EQ(at(imageCentre(2)), QColor(Qt::blue));
  // Right and Bottom lie just outside the item, so one less on each gives its last pixel, away
  // from the image at the left.
  const TPixelRect& last = list->Model().Tasks[2].Bounds;
  EXPECT_EQ(at(QPoint(last.Right - 1, last.Bottom - 1)), QColor(Qt::yellow)) << "nothing painted over the parent";
  const TTaskItem& plain = list->Model().Tasks[0];
  EXPECT_GT(plain.TextHeight, 0);
  // With text 16 high, for example, the offset is (32 - 16) / 2 = 8, which leaves equal space
  // above and below.
  EXPECT_EQ(list->Model().VerticalOffsets(plain).Text, (32 - plain.TextHeight) / 2);
}

}  // namespace
