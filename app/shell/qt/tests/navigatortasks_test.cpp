// The navigator's Tasks group as the user meets it: the link under the
// mouse is underlined, the links stand on the pane's background, and a
// click or Enter on the focused link runs its task, the arrow keys passing
// over the tasks that do not show.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <vector>

#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Pixels of the rectangle darker than mid grey.
int DarkPixels(const QImage& image, const QRect& rect) {
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

// A pane that paints its own background, its palette (which the links
// inherit) left as it is.
class TYellowPane : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::yellow); }
};

TEST(NavigatorTasks, TheHotLinkIsUnderlinedOverThePanesBackgroundAndClicksAndEnterRunTheirTasks) {
  TestWidgetApplication();
  TYellowPane pane;
  std::vector<TNavigatorTask> ran;
  auto* tasks = new TNavigatorTasks([&ran](TNavigatorTask task) { ran.push_back(task); }, &pane);
  std::vector<TTaskUi> shown;
  for (int task = 0; task < static_cast<int>(TNavigatorTask::Count); ++task)
    shown.push_back({static_cast<TNavigatorTask>(task), false, {}});
  for (TNavigatorTask task : {TNavigatorTask::AddRow, TNavigatorTask::DeleteRow, TNavigatorTask::NewForm})
    shown[static_cast<std::size_t>(task)].Shown = true;
  shown[static_cast<std::size_t>(TNavigatorTask::NewForm)].Caption = "New Employment";
  tasks->Apply(shown);
  tasks->resize(300, 400);
  pane.resize(300, 400);
  pane.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&pane));
  TTaskListWidget& list = tasks->List();

  const QRect deleteRow = tasks->TaskRect(TNavigatorTask::DeleteRow);
  ASSERT_FALSE(deleteRow.isEmpty());
  const auto onPane = [&](const QRect& rect) { return QRect(list.mapTo(&pane, rect.topLeft()), rect.size()); };
  const QImage plain = pane.grab().toImage();
  QTest::mouseMove(&list, deleteRow.center());
  const QImage hot = pane.grab().toImage();
  EXPECT_GT(DarkPixels(hot, onPane(deleteRow)), DarkPixels(plain, onPane(deleteRow)) + deleteRow.width() / 4)
      << "the hot link is underlined";
  const QRect addRow = tasks->TaskRect(TNavigatorTask::AddRow);
  EXPECT_EQ(DarkPixels(hot, onPane(addRow)), DarkPixels(plain, onPane(addRow))) << "only the hot link changes";
  const QPoint besideTheLink = list.mapTo(&pane, QPoint(list.width() - 2, addRow.center().y()));
  EXPECT_EQ(hot.pixelColor(besideTheLink), QColor(Qt::yellow)) << "the links stand on the pane's background";

  QTest::mouseClick(&list, Qt::LeftButton, {}, tasks->TaskRect(TNavigatorTask::NewForm).center());
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down);  // past the hidden "Insert row"
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(ran, (std::vector<TNavigatorTask>{TNavigatorTask::NewForm, TNavigatorTask::DeleteRow}));
}

}  // namespace
