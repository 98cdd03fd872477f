/*
 * Follows the application's focus changes after the menu bar takes the keys; the one live
 * connection is both the watch and the sign that the bar still holds them.
 */
#include "app/viewer/browser/menubarkeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>

// The connection's handler uses this object, so it must not outlive it.
TMenuBarKeys::~TMenuBarKeys() { Stop(); }

void TMenuBarKeys::Stop() {
  if (watching_) QObject::disconnect(watching_);
  watching_ = {};
}

bool TMenuBarKeys::Watch(const QFocusEvent& event, QWidget& owner, std::function<void(QWidget* next)> left) {
  if (event.reason() != Qt::MenuBarFocusReason) return false;
  Stop();
  watching_ = QObject::connect(qApp, &QApplication::focusChanged, &owner,
                               [this, &owner, left = std::move(left)](QWidget*, QWidget* now) {
                                 // The bar and its menus pass the keys between them.
                                 if (now == nullptr || qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now))
                                   return;
                                 // Ended before the callback, which may move the focus again or
                                 // ask who holds the keys.
                                 Stop();
                                 if (now != &owner && !owner.isAncestorOf(now)) left(now);
                               });
  return true;
}
