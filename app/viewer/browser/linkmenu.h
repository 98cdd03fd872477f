// The link menu's items as menu actions: the control's pop-up menu gets
// the items of a filled TLinkMenu from an insertion index on, with their
// short cuts, check marks, the "More links" submenu and separators.
#pragma once

#include <QList>
#include <functional>

#include "app/viewer/view/links.h"

class QAction;
class QMenu;

// Clicking an item hands it over (its Tag indexes the menu's LinkItems, or
// the page's sections for a section item).
using TLinkItemClick = std::function<void(const TLinkMenuItem&)>;

// Inserts the items before the action at insertIndex (appended when the
// index lies beyond the menu); each created action is added to itemList
// when one is given, so its owner can remove them again.
void FillLinkList(QMenu& menu, int insertIndex, const TLinkMenu& links, const TLinkItemClick& onClick,
                  QList<QAction*>* itemList);
