// The one driver of the modal windows a test's step opens (a dialog's
// exec(), a message box): each step, in turn, waits for a modal window of
// its kind and acts on it, which should close it. A window the test lets
// run (a progress dialog that closes itself) is left alone; any other modal
// window no step expects is rejected and counted, so that an unexpected
// window fails the test instead of hanging it. The driver watches from its
// making until it goes, and no longer than the guarded wait's guard: a step
// whose window has not come by then is a failure, and the modal window then
// in the way is closed, so a test never hangs in exec(). A driver told to
// watch until it goes (a journey's, which steps are added to as the user's
// steps need them) has no such end: the steps left are its owner's to check.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "qtshared/testing/guardedwait.h"

namespace qttesting {

class TModalDriver {
 public:
  // How a modal window that no step expects is met: rejected and counted
  // (Unexpected), or waited past (a step expects a later one).
  enum class TOthers { Reject, WaitPast };

  explicit TModalDriver(TOthers others = TOthers::Reject) : others_(others), deadline_(kWaitGuardMs) {
    QTimer::singleShot(0, &guard_, [this] { Poll(); });
  }
  TModalDriver(const TModalDriver&) = delete;
  TModalDriver& operator=(const TModalDriver&) = delete;

  // The next step: a modal window of the type, handed to Act.
  template <class Window>
  TModalDriver& Then(std::function<void(Window&)> act) {
    steps_.push_back({[](QWidget& modal) { return dynamic_cast<Window*>(&modal) != nullptr; },
                      [act = std::move(act)](QWidget& modal) { act(dynamic_cast<Window&>(modal)); }});
    return *this;
  }
  // The next step: whatever modal window comes next.
  TModalDriver& ThenAny(std::function<void(QWidget&)> act) {
    steps_.push_back({[](QWidget&) { return true; }, std::move(act)});
    return *this;
  }
  // Windows of the type are left to close themselves.
  template <class Window>
  TModalDriver& LetRun() {
    running_.push_back([](QWidget& modal) { return dynamic_cast<Window*>(&modal) != nullptr; });
    return *this;
  }
  // This one window is left to run (a question the test answers itself).
  TModalDriver& LetRun(const QWidget& window) {
    running_.push_back([&window](QWidget& modal) { return &modal == &window; });
    return *this;
  }
  // Run once the last step has acted (a driver that owns itself goes then).
  void WhenDone(std::function<void()> done) { whenDone_ = std::move(done); }
  // Watch until the driver goes, past the guard; a window a step left open
  // is then met again, by the next step or as one no step expects.
  TModalDriver& WatchUntilGone() {
    untilGone_ = true;
    return *this;
  }
  // How a window no step expects is closed, when not rejected.
  TModalDriver& CloseOthersWith(std::function<void(QWidget&)> close) {
    closeOthers_ = std::move(close);
    return *this;
  }
  // Drops the steps whose windows have not come.
  void Forget() { steps_.clear(); }

  // Accepts a dialog or a message box (OK, Continue, Yes).
  static void Accept(QWidget& window) { static_cast<QDialog&>(window).accept(); }

  // The steps that have acted, and whether every step has.
  std::size_t Answered() const { return answered_; }
  bool Done() const { return steps_.empty(); }
  // What each window a step acted on showed: a message box's text, another
  // window's title.
  std::vector<QString> Seen;
  // The modal windows no step expected, rejected, and what each showed.
  int Unexpected = 0;
  std::vector<QString> Rejected;

 private:
  struct Step {
    std::function<bool(QWidget&)> matches;
    std::function<void(QWidget&)> act;
  };

  void Poll() {
    if (stopped_) return;
    // The next poll is due before a step acts: a window the act opens in
    // turn, in its own event loop, is watched too.
    QTimer::singleShot(kPollMs, &guard_, [this] { Poll(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != last_ && !LeftRunning(*modal)) {
      if (!steps_.empty() && steps_.front().matches(*modal)) {
        Act(*modal);
        if (steps_.empty() && whenDone_ && acting_ == 0) return Finish();  // may delete the driver
      } else if (others_ == TOthers::Reject) {
        ++Unexpected;
        Rejected.push_back(Shown(*modal));
        last_ = modal;
        closeOthers_ ? closeOthers_(*modal) : CloseModal(*modal);
      }
    }
    if (!untilGone_ && deadline_.hasExpired()) GiveUp();
  }

  void Act(QWidget& modal) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    const QPointer<QWidget> outer = last_;
    last_ = &modal;
    Seen.push_back(Shown(modal));
    ++answered_;
    ++acting_;
    step.act(modal);
    --acting_;
    if (untilGone_) last_ = outer;
  }

  // What a window showed: a message box's text, another window's title.
  static QString Shown(QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    return box != nullptr ? box->text() : modal.windowTitle();
  }

  // The driver stops watching: it is done, or the guard has passed.
  void Finish() {
    stopped_ = true;
    if (whenDone_) whenDone_();  // may delete the driver
  }

  // At the guard: the steps left never saw their window.
  void GiveUp() {
    if (!steps_.empty()) {
      ADD_FAILURE() << steps_.size() << " modal window(s) the test waited for never came";
      if (QWidget* other = QApplication::activeModalWidget()) CloseModal(*other);
      steps_.clear();
    }
    Finish();  // may delete the driver
  }

  static void CloseModal(QWidget& modal) {
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
      dialog->reject();
    } else {
      modal.close();
    }
  }

  bool LeftRunning(QWidget& modal) const {
    for (const auto& runs : running_)
      if (runs(modal)) return true;
    return false;
  }

  static constexpr int kPollMs = 5;

  TOthers others_;
  QDeadlineTimer deadline_;
  std::deque<Step> steps_;
  std::vector<std::function<bool(QWidget&)>> running_;
  std::function<void()> whenDone_;
  std::function<void(QWidget&)> closeOthers_;
  bool untilGone_ = false;
  bool stopped_ = false;
  int acting_ = 0;
  std::size_t answered_ = 0;
  QPointer<QWidget> last_;
  // The polls are posted to it: none outlives the driver.
  QObject guard_;
};

// Drives one dialog that a command about to run opens: once a dialog of
// type Dialog is shown (by exec()) and active, Act runs on it; a dialog
// that never shows, or that Act leaves open, is a failure (and is closed).
// The driver owns itself and goes once the dialog has been acted on.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  auto* driver = new TModalDriver(TModalDriver::TOthers::WaitPast);
  driver->Then<Dialog>([act = std::move(act)](Dialog& dialog) {
    dialog.activateWindow();
    EXPECT_TRUE(WaitForWindowActive(&dialog));
    act(dialog);
    QTimer::singleShot(0, [open = QPointer<QDialog>(&dialog)] {
      if (open != nullptr && open->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        open->reject();
      }
    });
  });
  driver->WhenDone([driver] { QTimer::singleShot(0, [driver] { delete driver; }); });
}

}  // namespace qttesting
