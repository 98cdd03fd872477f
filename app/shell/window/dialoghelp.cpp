#include "app/shell/window/dialoghelp.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "app/help/engine/helpcommand.h"
#include "app/lib/qt/helpcontext.h"
#include "app/shell/window/shellhelp.h"

TDialogHelp::TDialogHelp(QWidget& window, TShellHelp& help) : window_(window), help_(help) {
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
  ShowHelp(context);
  return true;
}

void TDialogHelp::ShowHelp(int context) { help_.HandleHelpCommand(help::kHelpContext, context); }
