/*
 * Withholds a hidden action's events from QToolBar, which makes the buttons, and replays the
 * addition when the action first shows. Once built, an action's events pass straight through, and
 * hiding it keeps its button.
 */
#include "app/shell/commands/qt/lazytoolbar.h"

#include <QAction>
#include <QActionEvent>

TLazyToolBar::TLazyToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

void TLazyToolBar::actionEvent(QActionEvent* event) {
  QAction* action = event->action();
  switch (event->type()) {
    case QEvent::ActionAdded:
      if (!action->isVisible()) unbuilt_.insert(action);
      else Build(action);
      return;
    case QEvent::ActionChanged:
      if (unbuilt_.contains(action)) {
        if (action->isVisible()) Build(action);
        return;
      }
      break;
    case QEvent::ActionRemoved:
      // QToolBar was never told of this action, so it is not told of the removal.
      if (unbuilt_.remove(action)) return;
      break;
    default: break;
  }
  QToolBar::actionEvent(event);
}

void TLazyToolBar::Build(QAction* action) {
  unbuilt_.remove(action);
  // The bar can place a button only before one it has: with B and C unbuilt in A, B, C, D,
  // building B names D.
  QActionEvent added(QEvent::ActionAdded, action, BuiltAfter(action));
  QToolBar::actionEvent(&added);
}

QAction* TLazyToolBar::BuiltAfter(QAction* action) const {
  const QList<QAction*> all = actions();
  for (qsizetype i = all.indexOf(action) + 1; i < all.size(); ++i)
    if (!unbuilt_.contains(all[i])) return all[i];
  return nullptr;
}
