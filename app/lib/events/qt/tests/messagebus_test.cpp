/*
 * Tests the message bus with real widgets. Each RecordingForm adds itself to the bus when built,
 * writes the messages it gets to a log shared through the fixture, and returns a fixed answer. The
 * tests read the order and length of that log to see which forms were asked, and when.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/lib/events/qt/messagebus.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// A form that records the messages it gets and answers a set value.
class RecordingForm : public QWidget, public TMessageForm {
 public:
  // The log is held by reference and must outlive the form; the fixture owns it, and the forms are
  // locals of the test body.
  RecordingForm(std::vector<std::pair<const RecordingForm*, std::uint32_t>>& log, std::int64_t answer)
      : log_(log), answer_(answer) {
    messagebus::AddForm(this);
  }
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override {
    log_.emplace_back(this, message);
    lastParams_ = {wParam, lParam};
    return answer_;
  }
  // A posted message comes in as a Qt event, so the bus looks at it first and QWidget handles
  // whatever the bus does not take.
  bool event(QEvent* event) override { return messagebus::DeliverPosted(event, *this) || QWidget::event(event); }

  std::pair<std::int64_t, std::int64_t> lastParams_;

 private:
  std::vector<std::pair<const RecordingForm*, std::uint32_t>>& log_;
  std::int64_t answer_;
};

class MessageBus : public ::testing::Test {
 protected:
  // Made before the test body runs, since Qt needs the application object before the first widget.
  QApplication& app_ = TestWidgetApplication();
  std::vector<std::pair<const RecordingForm*, std::uint32_t>> log_;
};

TEST_F(MessageBus, BroadcastReachesEveryFormInStackingOrder) {
  RecordingForm first(log_, 0);
  RecordingForm second(log_, 0);
  { RecordingForm closed(log_, 0); }
  // The form that closed in the inner block is no longer listed.
  EXPECT_EQ(messagebus::Forms(), QList<QWidget*>({&second, &first}));  // the newest in front
  EXPECT_EQ(messagebus::BroadcastToForms(0x2401, 7, 8), 2);
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0].first, &second);
  EXPECT_EQ(log_[1].first, &first);
  EXPECT_EQ(first.lastParams_, std::make_pair(std::int64_t{7}, std::int64_t{8}));

  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&first, &activate);
  EXPECT_EQ(messagebus::Forms().front(), &first);
}

TEST_F(MessageBus, SendUntilHandledStopsAtTheFirstAnswer) {
  RecordingForm silent(log_, 0);
  RecordingForm handler(log_, 42);
  RecordingForm front(log_, 0);
  // An answer of 0 passes the message on; the 42 ends the round.
  EXPECT_EQ(messagebus::SendToFormsUntilHandled(0x2410, 0, 0), 42);
  EXPECT_EQ(log_.size(), 2u);  // front, then handler; silent never asked
  log_.clear();
  QWidget plain;  // takes no messages
  EXPECT_EQ(messagebus::Send(&plain, 0x2410, 0, 0), 0);
  EXPECT_EQ(messagebus::Send(&handler, 0x2410, 0, 0), 42);
}

TEST_F(MessageBus, PostArrivesThroughTheEventLoop) {
  RecordingForm form(log_, 0);
  messagebus::Post(&form, 0x241B, 1, 2);
  // Posting only queues the message, so nothing is logged until the events are processed.
  EXPECT_TRUE(log_.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].second, 0x241Bu);
  EXPECT_EQ(form.lastParams_, std::make_pair(std::int64_t{1}, std::int64_t{2}));
}

TEST_F(MessageBus, FormAtPoint) {
  RecordingForm back(log_, 0);
  back.setGeometry(0, 0, 400, 400);
  back.show();
  RecordingForm front(log_, 0);
  front.setGeometry(100, 100, 100, 100);
  front.show();
  EXPECT_EQ(messagebus::FindFormAtPoint(front.frameGeometry().center()), &front);
  EXPECT_EQ(messagebus::FindFormAtPoint(QPoint(back.frameGeometry().left() + 1, back.frameGeometry().bottom() - 1)),
            &back);
  front.hide();
  // A hidden form is passed over, so the same point now finds the one behind it.
  EXPECT_EQ(messagebus::FindFormAtPoint(front.frameGeometry().center()), &back);
  EXPECT_EQ(messagebus::FindFormAtPoint(QPoint(5000, 5000)), nullptr);
}

}  // namespace
