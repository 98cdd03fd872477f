#include "app/lib/events/qt/afterpaint.h"

#include <QEvent>
#include <QTimer>

namespace {

// Watches its parent window for a paint, then hands Then to the event loop
// and goes.
class TPaintWatch : public QObject {
 public:
  TPaintWatch(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || done_) return false;
    done_ = true;
    watched->removeEventFilter(this);
    QTimer::singleShot(0, parent(), std::move(then_));
    deleteLater();
    return false;
  }

 private:
  std::function<void()> then_;
  bool done_ = false;
};

}  // namespace

void RunAfterNextPaint(QWidget& window, std::function<void()> then) {
  new TPaintWatch(window, std::move(then));
  window.update();
}
