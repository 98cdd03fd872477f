// A menu of the window's menu bar that takes its items when it first
// opens, so the window's start puts no item in a menu nobody opened. Until
// then its commands with keys act through the window instead, and only
// while the menu could show them, as Qt lets a menu's keys act: not while
// the menu, or a menu holding it, is hidden or disabled (the Form menu the
// guide's layout hides takes its keys with it).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class TDeferredMenu : public QObject {
 public:
  // Items: the menu's items in order, a sub-menu by its menu action and a
  // separator as null. Window: where the keys act until the menu holds its
  // commands; a command the window already holds keeps its own key there.
  // Holder: the menu that shows this one as a sub-menu; null for one of the
  // menu bar's.
  TDeferredMenu(QMenu& menu, QWidget& window, QList<QAction*> items, TDeferredMenu* holder);

  bool Filled() const { return filled_; }
  // Puts the items in, the first time only; the menu's opening calls it.
  void Fill();
  // Runs once the items are in: at once when they are.
  void AfterFilling(std::function<void()> step);

 private:
  // Whether the menu's commands' keys act: its menu action and those of
  // the menus holding it shown and enabled.
  bool KeysAct() const;
  void ApplyKeys();

  QMenu& menu_;
  QWidget& window_;
  QList<QAction*> items_;
  QPointer<TDeferredMenu> holder_;
  std::vector<QPointer<TDeferredMenu>> held_;
  // The commands whose keys act through the window while KeysAct.
  QList<QAction*> keyed_;
  bool keysOnWindow_ = false;
  bool filled_ = false;
  std::vector<std::function<void()>> afterFilling_;
};
