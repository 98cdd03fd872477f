/*
 * Filters a menu's mouse events and sends the status tip of the disabled command under the
 * pointer, then an empty tip once the pointer is elsewhere. The filter is a child of the menu and
 * goes with it.
 */
#include "app/shell/commands/qt/disabledhints.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusTipEvent>

namespace {

class TDisabledHints : public QObject {
 public:
  explicit TDisabledHints(QMenu& menu) : QObject(&menu), menu_(menu) { menu.installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      QAction* action = menu_.actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      // The filter runs before the menu handles the move, so the empty tip goes out ahead of the
      // tip of an enabled command just reached and does not wipe it.
      Show(action != nullptr && !action->isEnabled() && !action->statusTip().isEmpty() ? action : nullptr);
    } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
      Show(nullptr);
    }
    return false;
  }

 private:
  // The menu's own status tips go to the widget that opened it (the menu
  // bar), which passes them on to its window's status bar; so do these.
  void Show(QAction* action) {
    // Moves within one command send nothing again.
    if (action == shown_) return;
    const bool clearing = action == nullptr;
    shown_ = action;
    if (clearing && !cleared_) {
      Send(QString());
      cleared_ = true;
    } else if (!clearing) {
      Send(action->statusTip());
      cleared_ = false;
    }
  }
  void Send(const QString& text) {
    QWidget* target = menu_.parentWidget() != nullptr ? menu_.parentWidget() : &menu_;
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(target, &tip);
  }

  QMenu& menu_;
  QPointer<QAction> shown_;
  bool cleared_ = true;
};

}  // namespace

void ShowDisabledStatusTips(QMenu& menu) { new TDisabledHints(menu); }
