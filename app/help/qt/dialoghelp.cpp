#include "app/help/qt/dialoghelp.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>

#include "app/lib/helpcontext/qt/helpcontext.h"

namespace help {

TDialogHelp::TDialogHelp(QWidget& window, std::function<void(int)> show) : window_(window), show_(std::move(show)) {
  qApp->installEventFilter(this);
}

TDialogHelp::~TDialogHelp() { qApp->removeEventFilter(this); }

namespace {

// The window a menu drops down from: up through the menus it opens from.
QWidget* MenuOwner(QMenu* menu) {
  QWidget* owner = menu->parentWidget();
  while (auto* parent = qobject_cast<QMenu*>(owner)) owner = parent->parentWidget();
  return owner != nullptr ? owner->window() : nullptr;
}

// The highlighted item's context, else its menu's (or the menu's that menu
// opens from); 0 for none.
std::int32_t HighlightedContext(QMenu* menu) {
  if (QAction* item = menu->activeAction(); item != nullptr && OwnHelpContext(*item) != 0) return OwnHelpContext(*item);
  for (; menu != nullptr; menu = qobject_cast<QMenu*>(menu->parentWidget())) {
    if (const std::int32_t context = OwnHelpContext(*menu->menuAction()); context != 0) return context;
  }
  return 0;
}

}  // namespace

// F1 in a dialog over the window shows the help context of the focused
// control (or of the nearest parent with one); a dialog without contexts
// keeps the key. F1 in a menu of the window closes the menus and shows the
// highlighted item's help.
bool TDialogHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    if (MenuOwner(menu) != &window_) return false;
    const std::int32_t context = HighlightedContext(menu);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    show_(context);
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* dialog = widget != nullptr ? qobject_cast<QDialog*>(widget->window()) : nullptr;
  if (dialog == nullptr || dialog->parentWidget() == nullptr || dialog->parentWidget()->window() != &window_)
    return false;
  const std::int32_t context = HelpContextOf(widget);
  if (context == 0) return false;
  show_(context);
  return true;
}

}  // namespace help
