// The schedule page's menu in a form tab: "Close Form" asks the tab's
// window to close the tab and prints nothing; "Print" prints.
#include "app/print/selection/qt/rsipopup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <vector>

#include "app/lib/entry/commands.h"
#include "app/lib/events/qt/messagebus.h"
#include "framework/module/windowmessages.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// A window of form tabs that records the messages it is asked to perform.
class RecordingTabHost : public QWidget, public TMessageForm {
 public:
  struct Message {
    std::uint32_t number;
    std::int64_t wParam, lParam;
  };
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override {
    messages.push_back({message, wParam, lParam});
    return 1;
  }
  bool event(QEvent* event) override { return messagebus::DeliverPosted(event, *this) || QWidget::event(event); }
  std::vector<Message> messages;
};

TEST(RSIPopUpMenu, CloseFormAsksTheTabHostToCloseTheTabAndPrintsNothing) {
  TestWidgetApplication();
  RecordingTabHost host;
  auto* page = new QWidget(&host);
  int printed = 0;
  TRSIPopUpMenu menu(page, [&] { ++printed; });
  EXPECT_EQ(menu.CloseItem().text(), "&Close Form");
  EXPECT_EQ(menu.CloseItem().shortcut(), QKeySequence(Qt::Key_Escape));

  menu.CloseItem().trigger();
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].number, msg::kMovementCommand);
  EXPECT_EQ(host.messages[0].wParam, cmd::kEscape);
  EXPECT_EQ(host.messages[0].lParam, 0) << "a posted command names no sender that may be gone";
  EXPECT_EQ(printed, 0);

  menu.PrintItem().trigger();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(host.messages.size(), 1u) << "printing leaves the tab open";
}

}  // namespace
