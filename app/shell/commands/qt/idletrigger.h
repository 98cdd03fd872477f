// Watches the application's events for what the user or another program
// did (keys, clicks, focus, posted messages) and asks for the idle update
// after each; the repaints and timers the update itself causes do not ask
// again, so the update never feeds itself.
#pragma once

#include <QObject>
#include <functional>

class TIdleTrigger : public QObject {
 public:
  explicit TIdleTrigger(std::function<void()> request, QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> request_;
};
