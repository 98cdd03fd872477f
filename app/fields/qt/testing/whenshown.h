// Drives a modal dialog from a test: once the dialog of type Dialog is
// shown (by exec()) and active, Act runs on it; a dialog that Act leaves open is a
// failure and is cancelled, so a test never hangs in exec().
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no such dialog is shown";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    act(*dialog);
    QTimer::singleShot(0, [open = QPointer<QDialog>(dialog)] {
      if (open != nullptr && open->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        open->reject();
      }
    });
  });
}
