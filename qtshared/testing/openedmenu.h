// A menu's items as its opening leaves them: a menu may take its items only
// as it opens (the main window's do), so a test that reads a menu without
// showing it first tells it that it is about to show, as opening it does,
// and each sub-menu it then holds the same.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qttesting {

inline QMenu& AsOpened(QMenu& menu) {
  emit menu.aboutToShow();
  for (QAction* item : menu.actions())
    if (QMenu* sub = item->menu()) AsOpened(*sub);
  return menu;
}

// Every menu of the bar.
inline QMenuBar& AsOpened(QMenuBar& bar) {
  for (QAction* top : bar.actions())
    if (QMenu* menu = top->menu()) AsOpened(*menu);
  return bar;
}

}  // namespace qttesting
