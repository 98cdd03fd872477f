/*
 * Ties the hover model to Qt. Arming goes to the model, which drives a timer and an
 * application-wide event filter through the host interface; the timer's expiry and the filtered
 * events go back to the model, which holds the current window. The free functions are thin calls
 * on that one shared model. The placement functions turn Qt's screen rectangles into the program's
 * own and choose the area a pop-up must stay in.
 */
#include "app/viewer/flyover/flyover.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <optional>

#include "app/lib/screen/qt/workarea.h"
#include "app/viewer/flyover/flyoverwindow.h"
#include "app/viewer/flyover/popupplace.h"

namespace {

// Fractions are cut towards zero: 10.9 becomes 10.
TPoint ToPoint(QPointF p) { return {static_cast<std::int32_t>(p.x()), static_cast<std::int32_t>(p.y())}; }

// The events that concern the fly-overs, seen before they are dispatched.
std::optional<TFlyOverEvent> Translate(const QEvent& event, TPoint& point) {
  switch (event.type()) {
    case QEvent::MouseMove:
      // Global, because hot rectangles are in screen coordinates. The other events leave the point
      // as the caller made it.
      point = ToPoint(static_cast<const QMouseEvent&>(event).globalPosition());
      return TFlyOverEvent::MouseMove;
    case QEvent::NonClientAreaMouseMove: return TFlyOverEvent::NonClientMouseMove;
    case QEvent::ApplicationStateChange: return TFlyOverEvent::AppActivation;
    case QEvent::WindowActivate: return TFlyOverEvent::WindowActivation;
    case QEvent::WindowDeactivate: return TFlyOverEvent::WindowDeactivation;
    case QEvent::KeyPress: return TFlyOverEvent::KeyDown;
    case QEvent::Wheel: {
      const QPoint delta = static_cast<const QWheelEvent&>(event).angleDelta();
      // Only a purely sideways turn counts as horizontal; a diagonal one, or one with no movement,
      // is vertical.
      return delta.x() != 0 && delta.y() == 0 ? TFlyOverEvent::HorizontalScroll : TFlyOverEvent::VerticalScroll;
    }
    default: return std::nullopt;
  }
}

class TFlyOverFilter : public QObject {
 public:
  // Watches without consuming: the base class returns false, so the event still reaches its
  // receiver.
  bool eventFilter(QObject* watched, QEvent* event) override {
    TPoint point;
    if (const auto kind = Translate(*event, point)) FlyOverModel().Observe(*kind, point);
    return QObject::eventFilter(watched, event);
  }
};

class TQtHoverHost : public IHoverHost {
 public:
  TQtHoverHost() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      // The cursor and the application state are read when the timer runs out, not when it was
      // armed, since both may have changed during the delay.
      const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
      FlyOverModel().TimerExpired(ToPoint(QCursor::pos()), active);
    });
  }
  void StartTimer(std::int32_t delayMs) override { timer_.start(delayMs); }
  void StopTimer() override { timer_.stop(); }
  void InstallFilter() override {
    // qApp is null before the application is made and after it is gone, and then there is nothing
    // to filter.
    if (qApp) qApp->installEventFilter(&filter_);
  }
  void RemoveFilter() override {
    if (qApp) qApp->removeEventFilter(&filter_);
  }

 private:
  QTimer timer_;
  TFlyOverFilter filter_;
};

}  // namespace

THoverModel& FlyOverModel() {
  // Never deleted, so no QTimer or QObject is destroyed during static destruction, after the
  // QApplication. The model keeps using the host and is therefore made second.
  static TQtHoverHost* host = new TQtHoverHost;  // lives as long as the program
  static THoverModel model(*host);
  return model;
}

void ArmFlyOver(const TRect& rect, std::int32_t delayMs, TFlyOverCallback callback) {
  FlyOverModel().Arm(rect, delayMs, callback);
}

void DisarmFlyOver() { FlyOverModel().Disarm(); }

void CloseFlyOver() { FlyOverModel().Close(); }

// Leaves a hint or a tape pop-up open when that is the current window.
void CloseBalloonFlyOver() { CloseFlyOverOfClass<TFlyOverBalloon>(); }

TRect PlacePopupNearRect(const TRect& anchor, std::int32_t dx, std::int32_t dy, std::int32_t width, std::int32_t height,
                         bool preferBelow) {
  return PlacePopupInWindow(anchor, dx, dy, width, height, preferBelow, {});
}

TRect PlacePopupInWindow(const TRect& anchor, std::int32_t dx, std::int32_t dy, std::int32_t width, std::int32_t height,
                         bool preferBelow, const TRect& windowFrame) {
  const QRect area = RectWorkArea(QRect(anchor.Left, anchor.Top, anchor.Width(), anchor.Height()));
  // QRect::right() is left + width - 1, but a TRect ends one past its last pixel: a width of 1920
  // from 0 must give 1920, not 1919.
  const TRect screenArea{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  return PlacePopupNearRect(anchor, dx, dy, width, height, preferBelow,
                            PopupArea(windowFrame, screenArea, width, height));
}

void ShutdownFlyOvers() { FlyOverModel().Shutdown(); }
