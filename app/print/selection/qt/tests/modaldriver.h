// Drives the modal dialogs an entry opens, one after another: each step
// waits for a modal window of its kind, acts on it and should close it.
// The print status is left to run by itself. Any other modal window that no
// step expects is rejected and counted, so that an unexpected dialog fails
// the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>

#include "app/print/run/qt/dlgprintstatus.h"

class ModalDriver {
 public:
  template <class Dialog>
  void Then(std::function<void(Dialog&)> act) {
    steps_.push_back({typeid(Dialog).name(), [act](QDialog& dialog) {
                        if (auto* typed = dynamic_cast<Dialog*>(&dialog)) act(*typed);
                      }, [](QWidget* widget) { return dynamic_cast<Dialog*>(widget) != nullptr; }});
  }
  // Starts watching; it stops when the driver goes.
  void Start() { QTimer::singleShot(0, &guard_, [this] { Poll(); }); }

  std::vector<std::string> shown;  // the kinds acted on, in order
  int unexpected = 0;
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::string name;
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
        shown.push_back(step.name);
        step.act(*modal);
      } else if (dynamic_cast<TDlgPrintStatus*>(modal) == nullptr) {
        ++unexpected;
        modal->reject();
      }
    }
    QTimer::singleShot(5, &guard_, [this] { Poll(); });
  }

  std::deque<Step> steps_;
  QPointer<QDialog> last_;
  QObject guard_;
};
