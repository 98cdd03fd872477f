// Drives a modal dialog from a test: once a dialog of type Dialog is shown
// (by exec()) and active, Act runs on it. The dialog is waited for a
// while, as the command that opens it may come after some events; a
// dialog that never shows, or that Act leaves open, is a failure (and is
// cancelled), so a test never hangs in exec().
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "qtshared/testing/guardedwait.h"

namespace whenshown {

inline constexpr int kAttempts = 200;
inline constexpr int kPauseMs = 10;

template <class Dialog>
void Try(std::shared_ptr<std::function<void(Dialog&)>> act, int attemptsLeft) {
  QTimer::singleShot(kPauseMs, [act, attemptsLeft] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (attemptsLeft > 0) return Try(act, attemptsLeft - 1);
      ADD_FAILURE() << "no such dialog is shown";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    dialog->activateWindow();
    EXPECT_TRUE(qttesting::WaitForWindowActive(dialog));
    (*act)(*dialog);
    QTimer::singleShot(0, [open = QPointer<QDialog>(dialog)] {
      if (open != nullptr && open->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        open->reject();
      }
    });
  });
}

}  // namespace whenshown

template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  whenshown::Try(std::make_shared<std::function<void(Dialog&)>>(std::move(act)), whenshown::kAttempts);
}
