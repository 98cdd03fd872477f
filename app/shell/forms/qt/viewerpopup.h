// The forms viewers' pop-up menu (HTMLPopUp): the links of the field it
// opens on, then the commands on that field, shown, enabled and checked as
// the command state says. The window runs the commands. The items are made
// as the menu first opens.
#pragma once

#include <QList>
#include <functional>
#include <map>

#include "app/shell/commands/maincommands.h"

class QAction;
class QMenu;
class QWidget;

class TViewerPopup {
 public:
  // run: carries out an item's command on the viewer the menu opened on;
  // reviewMarks: the window's "Review marks" sub-menu, shown in this menu
  // too (null while the window has none).
  TViewerPopup(QWidget* owner, std::function<void(TPopupItem)> run, std::function<QMenu*()> reviewMarks);

  QMenu& Menu() const { return *menu_; }
  // The links listed last time go; the menu's own items take the states.
  void ClearLinks();
  QList<QAction*>& LinkItems() { return linkItems_; }
  // Applies the states; a line left at an end or beside another is hidden.
  void Apply(const TPopupMenu& states);
  // The item's action; null for an item this menu does not carry.
  QAction* Item(TPopupItem item);

 private:
  // The menu's own items, made when it first opens or is first asked for.
  void MakeItems();

  QMenu* menu_;
  std::function<void(TPopupItem)> run_;
  std::function<QMenu*()> reviewMarks_;
  std::map<TPopupItem, QAction*> items_;
  QList<QAction*> linkItems_;
};
