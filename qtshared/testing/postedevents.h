// Waiting for what a test's windows have queued: the events posted so far
// handled, and those their handling posted in turn, however many rounds
// that takes. A test waits on this, never on a time, before it looks at
// what a key, click or call did.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <algorithm>
#include <limits>

#include "qtshared/testing/guardedwait.h"

// A marker posted at the lowest priority comes back once the events posted
// before it have been handled (Qt hands posted events out by priority); an
// event handled meanwhile may have posted more behind the marker, so rounds
// go on until one in which nothing but the marker was handled. Timer events
// do not count: a timer that does something posts or sends events that do.
class TPostedEventsMarker : public QObject {
 public:
  // Turns the event loop until a round handles nothing but the marker;
  // false when none did within the time given.
  bool WaitUntilQuiet(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QCoreApplication::instance()->installEventFilter(this);
    bool quiet = false;
    while (!quiet && !deadline.hasExpired()) {
      handled_ = 0;
      const int before = returned_;
      QCoreApplication::postEvent(this, new QEvent(MarkerType()), std::numeric_limits<int>::min());
      const int left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
      if (!qttesting::WaitUntil([this, before] { return returned_ != before; }, left)) break;
      quiet = handled_ == 0;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    return quiet;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != MarkerType()) return QObject::event(event);
    ++returned_;
    return true;
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != MarkerType() && event->type() != QEvent::Timer) ++handled_;
    return false;
  }

 private:
  static QEvent::Type MarkerType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  int returned_ = 0;
  int handled_ = 0;
};

// Turns the event loop until the events posted so far, and those they post
// in turn, have been handled; false when they were not within the time given.
inline bool HandlePostedEvents(int timeoutMs = qttesting::kWaitGuardMs) {
  TPostedEventsMarker marker;
  return marker.WaitUntilQuiet(timeoutMs);
}
