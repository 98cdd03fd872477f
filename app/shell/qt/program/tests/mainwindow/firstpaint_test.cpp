// The window's first paint with its return is the screen the user keeps:
// started as the main block starts it, the window lays out the guide's help
// and applies its layout's commands to the tool bar before it first paints,
// so that nothing on it changes once it has settled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QStringList>
#include <QToolBar>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>

#include "app/shell/layouts.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/qt/program/tests/mainwindow/windowfixture.h"

namespace {

using shellwindowtest::InterviewPane;
using shellwindowtest::ReturnWindow;

// What the window shows that the start sets: the guide's help text, whether
// its wrapped lines have their room, and the tool bar's buttons as shown.
struct TScreen {
  QString Help;
  bool HelpWhole = false;
  QStringList ToolBar;  // each shown button's name and whether it is enabled
  bool operator==(const TScreen&) const = default;
};

TScreen ScreenOf(TFrmFiscora2003Main& window) {
  TScreen screen;
  QLabel& help = InterviewPane(window).HelpLabel();
  if (help.isVisibleTo(&window)) {
    screen.Help = help.text();
    screen.HelpWhole = help.height() >= help.heightForWidth(help.width());
  }
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    if (!bar->isVisibleTo(&window)) continue;
    for (QAction* action : bar->actions()) {
      QWidget* button = bar->widgetForAction(action);
      if (action->isSeparator() || button == nullptr || !button->isVisibleTo(&window)) continue;
      screen.ToolBar << action->objectName() + (action->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
  }
  return screen;
}

std::ostream& operator<<(std::ostream& out, const TScreen& screen) {
  return out << "help \"" << screen.Help.left(60).toStdString() << "\"" << (screen.HelpWhole ? " whole" : " cut")
             << ", tool bar: " << screen.ToolBar.join(QStringLiteral(", ")).toStdString();
}

// Takes the screen as the window's first paint with its return open shows it.
class TFirstPaint : public QObject {
 public:
  explicit TFirstPaint(std::function<TFrmFiscora2003Main*()> window) : window_(std::move(window)) {
    qApp->installEventFilter(this);
  }
  ~TFirstPaint() override { qApp->removeEventFilter(this); }
  std::optional<TScreen> Seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    TFrmFiscora2003Main* window = window_();
    if (!Seen && event->type() == QEvent::Paint && widget != nullptr && window != nullptr &&
        widget->window() == window && window->File() != nullptr)
      Seen = ScreenOf(*window);
    return false;
  }

 private:
  std::function<TFrmFiscora2003Main*()> window_;
};

TEST_F(ReturnWindow, TheFirstPaintWithTheReturnShowsTheLayoutsScreenAsItStays) {
  for (const std::int32_t layout : {kLayoutInterview, kLayoutForms}) {
    SCOPED_TRACE(layout == kLayoutInterview ? "the guide" : "the forms");
    layoutMode_ = layout;  // the window that saves the return leaves it for the next start
    const std::string saved = SaveNewReturn("FirstPaint.S03").string();
    TFirstPaint firstPaint([this] { return window_.get(); });
    TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
    ASSERT_NE(window.File(), nullptr);
    const TScreen settled = ScreenOf(window);
    ASSERT_TRUE(firstPaint.Seen.has_value()) << "no paint with the return open";
    if (layout == kLayoutInterview) {
      EXPECT_FALSE(settled.Help.isEmpty()) << "the guide's first step shows no help";
      EXPECT_TRUE(settled.HelpWhole);
    } else {
      EXPECT_TRUE(settled.Help.isEmpty()) << "the forms layout shows the guide";
    }
    EXPECT_FALSE(settled.ToolBar.isEmpty());
    EXPECT_EQ(*firstPaint.Seen, settled);
    Close();
  }
}

// Counts the layout requests the window's widgets take while it lives.
class TLayoutRequests : public QObject {
 public:
  explicit TLayoutRequests(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~TLayoutRequests() override { qApp->removeEventFilter(this); }
  QStringList Taken;  // each widget's class and name

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::LayoutRequest && widget != nullptr && widget->window() == &window_)
      Taken << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    return false;
  }

 private:
  QWidget& window_;
};

// Each key, click or change of focus runs the idle update: on a window whose
// commands' states stay as they are it lays nothing out again (a tool bar
// button hidden and shown again, a tab enabled again, the guide's tasks
// placed again each lay the window out and paint it once more).
TEST_F(ReturnWindow, AnIdleUpdateThatChangesNoStateLaysNothingOut) {
  for (const std::int32_t layout : {kLayoutInterview, kLayoutForms}) {
    SCOPED_TRACE(layout == kLayoutInterview ? "the guide" : "the forms");
    layoutMode_ = layout;
    const std::string saved = SaveNewReturn("Idle.S03").string();
    TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
    ASSERT_NE(window.File(), nullptr);
    shellwindowtest::Settle();
    const TScreen before = ScreenOf(window);
    TLayoutRequests requests(window);
    QObject elsewhere;  // the focus moving anywhere asks for the update
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(&elsewhere, &focusIn);
    ASSERT_TRUE(window.IdleUpdatePending());
    shellwindowtest::Settle();
    EXPECT_TRUE(requests.Taken.isEmpty()) << "laid out: " << requests.Taken.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(ScreenOf(window), before);
    Close();
  }
}

}  // namespace
