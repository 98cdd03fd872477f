// Drives the modal dialogs an entry opens, one after another: each step
// waits for a modal window of its kind, acts on it and should close it.
// A window the test lets run (a progress dialog that closes itself) is left
// alone; any other modal window that no step expects is rejected and
// counted, so that an unexpected dialog fails the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class ModalDriver {
 public:
  template <class Dialog>
  void Then(std::function<void(Dialog&)> act) {
    steps_.push_back({[act](QDialog& dialog) {
                        if (auto* typed = dynamic_cast<Dialog*>(&dialog)) act(*typed);
                      },
                      [](QWidget* widget) { return dynamic_cast<Dialog*>(widget) != nullptr; }});
  }
  // Windows of that kind are left to close themselves.
  template <class Dialog>
  void LetRun() {
    running_.push_back([](QWidget* widget) { return dynamic_cast<Dialog*>(widget) != nullptr; });
  }
  // Starts watching; it stops when the driver goes.
  void Start() {
    QTimer::singleShot(0, &guard_, [this] { Poll(); });
  }

  int unexpected = 0;
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<void(QDialog&)> act;
    std::function<bool(QWidget*)> matches;
  };
  void Poll() {
    auto* modal = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal != nullptr && modal != last_) {
      if (!steps_.empty() && steps_.front().matches(modal)) {
        Step step = steps_.front();
        steps_.pop_front();
        last_ = modal;
        step.act(*modal);
      } else if (!LeftRunning(modal)) {
        ++unexpected;
        modal->reject();
      }
    }
    QTimer::singleShot(5, &guard_, [this] { Poll(); });
  }

  bool LeftRunning(QWidget* modal) const {
    for (const auto& runs : running_)
      if (runs(modal)) return true;
    return false;
  }

  std::deque<Step> steps_;
  std::vector<std::function<bool(QWidget*)>> running_;
  QPointer<QDialog> last_;
  QObject guard_;
};
