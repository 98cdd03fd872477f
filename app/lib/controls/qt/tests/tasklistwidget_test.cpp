#include "app/lib/controls/qt/tasklistwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <initializer_list>
#include <string>
#include <vector>

#include "qtshared/testing/widgetapp.h"

namespace {

// Items with these captions; a click adds the caption to Clicked.
void AddTasks(TTaskListWidget& list, std::initializer_list<const char*> captions, std::vector<std::string>& clicked) {
  for (const char* caption : captions) {
    TTaskItem item;
    item.Caption = caption;
    list.Model().Tasks.push_back(item);
  }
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
  const int line = list->Model().Tasks[1].Bounds.Bottom - list->Model().Tasks[1].Bounds.Top;
  EXPECT_GT(line, 2 * list->Model().Margin) << "an empty caption still takes a line";

  list->Model().Tasks[1].Visible = false;
  list->Relayout();
  EXPECT_EQ(list->height(), full - line) << "the gap closes and the list shrinks";

  const auto centre = [&](int i) {
    const TPixelRect& b = list->Model().Tasks[static_cast<std::size_t>(i)].Bounds;
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  };
  QTest::mousePress(list, Qt::LeftButton, {}, centre(0));
  QTest::mouseRelease(list, Qt::LeftButton, {}, centre(2));
  EXPECT_TRUE(clicked.empty());
  QTest::mouseClick(list, Qt::LeftButton, {}, centre(2));
  EXPECT_EQ(clicked, std::vector<std::string>{"&Print"});

  list->Model().Tasks[0].Enabled = false;
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(list, Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(clicked.size(), 1u) << "a disabled item takes neither Enter nor its accelerator";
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
  QTest::keyClick(otherEdit, Qt::Key_P, Qt::AltModifier);
  QTest::keyClick(edit, Qt::Key_P);  // no Alt: typed into the edit
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_EQ(edit->text(), "p");
  list->hide();
  QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(clicked.size(), 1u) << "a hidden list takes no accelerators";
}

}  // namespace
