#include "app/help/window/dialoghelp.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "app/lib/qt/helpcontext.h"

namespace help {

TDialogHelp::TDialogHelp(QWidget& window, std::function<void(int)> show) : window_(window), show_(std::move(show)) {
  qApp->installEventFilter(this);
}

TDialogHelp::~TDialogHelp() { qApp->removeEventFilter(this); }

// F1 in a dialog over the window shows the help context of the focused
// control (or of the nearest parent with one); a dialog without contexts
// keeps the key.
bool TDialogHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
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
