// Waiting for the main windows of a test's process to catch up with what
// the test did: the events posted so far handled and each window's idle
// update run, so the commands, panes, monitors and pages show it.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>
#include <string>

#include "app/shell/qt/program/mainwindow.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/postedevents.h"

namespace shelltesting {

// True while a main window of the process has an idle update still to run.
inline bool IdleUpdatesPending() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = dynamic_cast<TFrmFiscora2003Main*>(widget);
    if (window != nullptr && window->IdleUpdatePending()) return true;
  }
  return false;
}

// Turns the event loop until the windows have caught up: handling events
// may post more and the idle update posts its own, so the rounds go on
// until one ends with nothing posted waiting and no idle update pending.
// Returns what it still waited for when the time ran out; empty once
// caught up.
inline std::string CatchUp(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  const auto left = [&deadline] { return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)); };
  for (;;) {
    if (!HandlePostedEvents(left())) return "the events posted to be handled";
    if (!IdleUpdatesPending()) return {};
    if (!qttesting::WaitUntil([] { return !IdleUpdatesPending(); }, left())) return "the window's idle update to run";
  }
}

}  // namespace shelltesting
