// The navigator's tasks and the status bar's monitors in a small window:
// what they show is cut where it must be, and read whole where
// there is room.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "framework/moduledef/monitorlist.h"
#include "framework/object.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

const QString kLongCaption = QStringLiteral("Delete Self-employment: Mary's Catering and Events");

// Cut in its middle: the business's name at its end, which tells one copy
// from another, still shows.
TEST(SmallSizes, ATaskCaptionTooLongForTheNavigatorIsCutInItsMiddleAndTippedWhole) {
  TestWidgetApplication();
  TNavigatorTasks tasks([](TNavigatorTask) {});
  tasks.Apply({TTaskUi{TNavigatorTask::DeleteForm, true, kLongCaption.toStdString()}});
  tasks.resize(160, 400);
  tasks.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&tasks));
  const QRect link = tasks.TaskRect(TNavigatorTask::DeleteForm);
  ASSERT_GT(link.right(), tasks.List().width()) << "the navigator is not narrow enough to cut the caption";
  const QString shown = tasks.ShownCaption(TNavigatorTask::DeleteForm);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Delete S"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("Events"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_EQ(tasks.Caption(TNavigatorTask::DeleteForm), kLongCaption);
  QHelpEvent tip(QEvent::ToolTip, link.topLeft() + QPoint(4, 4), tasks.List().mapToGlobal(link.topLeft()));
  QCoreApplication::sendEvent(&tasks.List(), &tip);
  EXPECT_EQ(QToolTip::text(), kLongCaption);

  tasks.resize(800, 400);
  EXPECT_TRUE(qttesting::WaitUntil([&] { return tasks.ShownCaption(TNavigatorTask::DeleteForm) == kLongCaption; }))
      << "a wide navigator shows " << tasks.ShownCaption(TNavigatorTask::DeleteForm).toStdString() << " in "
      << tasks.List().width();
}

// The module's three monitors with a large figure, in a window 800 pixels
// wide: every description reads whole.
TEST(SmallSizes, TheMonitorsReadWholeInAWindowEightHundredWide) {
  TestWidgetApplication();
  QMainWindow window;
  window.resize(800, 600);
  TStatusMonitors monitors(
      *window.statusBar(), [] {}, [](std::int32_t) {});
  TMonitorList list;
  for (const char* description : {"Total income", "Taxable income", "Tax owing (overpaid)"})
    list.Add(NewRecord<TMonitorItem>(TMonitorItem{description, "x", 0}));
  struct Figures : IMonitorSource {
    std::optional<std::string> Evaluate(const std::string&) override { return "(123,456.78)"; }
    std::optional<std::string> EvaluateSpouse(const std::string&) override { return std::nullopt; }
    std::string FocusedFieldText(std::uint8_t) override { return {}; }
  } figures;
  TStatusPanels panels;
  panels.Refresh(&list, true, false, figures);
  window.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&window));
  monitors.Show(panels);
  QCoreApplication::processEvents();
  ASSERT_EQ(monitors.PanelCount(), 4u);
  for (QLabel* label : window.statusBar()->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString() << " is cut";
  }
}

// The module's three monitors in a narrow window: once a very large figure
// has been shown and gone, each figure reads whole again at every width
// the window is given.
TEST(SmallSizes, TheFiguresReadWholeInANarrowWindowAfterAVeryLargeOne) {
  TestWidgetApplication();
  QMainWindow window;
  TStatusMonitors monitors(
      *window.statusBar(), [] {}, [](std::int32_t) {});
  TMonitorList list;
  for (const char* description : {"Total income", "Taxable income", "Tax owing (overpaid)"})
    list.Add(NewRecord<TMonitorItem>(TMonitorItem{description, "x", 0}));
  struct Figures : IMonitorSource {
    std::string Figure;
    std::optional<std::string> Evaluate(const std::string&) override { return Figure; }
    std::optional<std::string> EvaluateSpouse(const std::string&) override { return std::nullopt; }
    std::string FocusedFieldText(std::uint8_t) override { return {}; }
  } figures;
  window.resize(480, 600);
  window.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&window));
  TStatusPanels panels;
  for (const char* figure : {"100", "(123,456,789,012.34)", "100"}) {
    figures.Figure = figure;
    panels.Refresh(&list, true, true, figures);  // a changed figure shows bold
    monitors.Show(panels);
    QCoreApplication::processEvents();
  }
  for (const int width : {600, 480, 400}) {
    SCOPED_TRACE("the window " + std::to_string(width) + " wide");
    window.resize(width, 600);
    ASSERT_TRUE(qttesting::WaitUntil([&] { return window.width() == std::max(width, window.minimumWidth()); }));
    QCoreApplication::processEvents();
    int shown = 0;
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>()) {
      const QString text = label->text();
      if (text.isEmpty()) continue;
      SCOPED_TRACE(text.toStdString());
      const int needed = label->fontMetrics().horizontalAdvance(text);
      // At 600 pixels the bar has the room for every text whole.
      if (text == QStringLiteral("100") || width == 600) {
        EXPECT_GE(label->contentsRect().width(), needed) << "cut";
      }
      if (text != QStringLiteral("100")) continue;
      ++shown;
      EXPECT_LE(label->mapTo(&window, QPoint(label->width(), 0)).x(), window.width()) << "a figure passes the edge";
    }
    EXPECT_EQ(shown, 3);
  }
}

}  // namespace
