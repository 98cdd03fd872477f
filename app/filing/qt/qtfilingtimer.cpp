/*
 * Puts a single-shot QTimer behind IFilingTimer, so one Start gives at most one tick, run from the
 * event loop.
 */
#include "app/filing/qt/qtfilingtimer.h"

#include <QTimer>

namespace {

class TQtFilingTimer : public IFilingTimer {
 public:
  explicit TQtFilingTimer(std::function<void()> onTick) {
    timer_.setSingleShot(true);
    // The connection ends with timer_, so no tick arrives once this object is destroyed.
    QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
  }
  void Start(int milliseconds) override { timer_.start(milliseconds); }
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

FilingTimerFactory QtFilingTimers() {
  return [](std::function<void()> onTick) -> std::unique_ptr<IFilingTimer> {
    return std::make_unique<TQtFilingTimer>(std::move(onTick));
  };
}
