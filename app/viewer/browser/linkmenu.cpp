#include "app/viewer/browser/linkmenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "platform/cp1252.h"

namespace {

QString Text(const std::string& text) { return QString::fromUtf8(platform::cp1252::ToUtf8(text)); }

QKeySequence ShortCut(TLinkShortCut shortCut) {
  switch (shortCut) {
    case scF1: return QKeySequence(Qt::Key_F1);
    case scF6: return QKeySequence(Qt::Key_F6);
    default: return {};
  }
}

QAction* MakeAction(QMenu& owner, const TLinkMenuItem& item, const TLinkItemClick& onClick) {
  auto* action = new QAction(Text(item.Caption), &owner);
  if (item.Action == liSeparator) {
    action->setSeparator(true);
    return action;
  }
  action->setStatusTip(Text(item.Hint));
  action->setShortcut(ShortCut(item.ShortCut));
  if (item.Checked) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  if (item.Action == liMoreLinks) {
    auto* submenu = new QMenu(&owner);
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
    const QList<QAction*> existing = menu.actions();
    QAction* before = insertIndex >= 0 && insertIndex < existing.size() ? existing[insertIndex] : nullptr;
    QAction* action = MakeAction(menu, item, onClick);
    menu.insertAction(before, action);
    ++insertIndex;
    if (itemList) itemList->append(action);
  }
}
