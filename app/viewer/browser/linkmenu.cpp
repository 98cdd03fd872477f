/*
 * Turns link menu items into actions and inserts them into an existing menu in their own order. A
 * clickable action keeps its own copy of the item and the click handler, so the link menu passed
 * in need not outlive the call.
 */
#include "app/viewer/browser/linkmenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/lib/events/qt/shortcutword.h"
#include "app/lib/text/qt/screentext.h"

namespace {

QKeySequence ShortCut(const TLinkMenuItem& item) {
  switch (item.ShortCut) {
    case scF1: return QKeySequence(Qt::Key_F1);
    case scF6: return QKeySequence(Qt::Key_F6);
    default: return ShortCutWordKeys(item.KeyShortCut);
  }
}

QAction* MakeAction(QMenu& owner, const TLinkMenuItem& item, const TLinkItemClick& onClick) {
  // A separator carries no text: the menu's style would draw its "-" as a
  // section heading.
  if (item.Action == liSeparator) {
    auto* line = new QAction(&owner);
    line->setSeparator(true);
    return line;
  }
  auto* action = new QAction(ScreenText(item.Caption), &owner);
  action->setStatusTip(ScreenText(item.Hint));
  action->setShortcut(ShortCut(item));
  if (item.Checked) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  if (item.Action == liMoreLinks) {
    auto* submenu = new QMenu(&owner);
    // The submenu's entries are made the same way, so they may be separators or further submenus;
    // they belong to the submenu and do not enter the caller's list.
    for (const TLinkMenuItem& sub : item.SubItems) submenu->addAction(MakeAction(*submenu, sub, onClick));
    action->setMenu(submenu);
    return action;
  }
  QObject::connect(action, &QAction::triggered, action, [onClick, item] {
    if (onClick) onClick(item);
  });
  return action;
}

}  // namespace

void FillLinkList(QMenu& menu, int insertIndex, const TLinkMenu& links, const TLinkItemClick& onClick,
                  QList<QAction*>* itemList) {
  for (const TLinkMenuItem& item : links.Items) {
    // Read again for each item because the menu grows: with three actions and index 1, two items
    // land at 1 and 2, and the old second action ends at 3.
    const QList<QAction*> existing = menu.actions();
    QAction* before = insertIndex >= 0 && insertIndex < existing.size() ? existing[insertIndex] : nullptr;
    QAction* action = MakeAction(menu, item, onClick);
    menu.insertAction(before, action);
    ++insertIndex;
    if (itemList) itemList->append(action);
  }
}
