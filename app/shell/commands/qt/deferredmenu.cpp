/*
 * Holds a menu's items back until aboutToShow, lending their shortcuts to the window meanwhile.
 * Each change of the menu's action runs ApplyKeys, which passes down to the held sub-menus; Fill
 * ends the loan for good.
 */
#include "app/shell/commands/qt/deferredmenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

TDeferredMenu::TDeferredMenu(QMenu& menu, QWidget& window, QList<QAction*> items, TDeferredMenu* holder)
    : QObject(&menu), menu_(menu), window_(window), items_(std::move(items)), holder_(holder) {
  const QList<QAction*> windowKeys = window_.actions();
  // A command the window already holds is left out, or Fill and ApplyKeys would take it off the
  // window.
  for (QAction* item : items_)
    if (item != nullptr && !item->shortcut().isEmpty() && !windowKeys.contains(item)) keyed_.push_back(item);
  if (holder_ != nullptr) holder_->held_.push_back(this);
  QObject::connect(&menu_, &QMenu::aboutToShow, this, [this] { Fill(); });
  // Showing, hiding, enabling or disabling the menu switches its keys.
  QObject::connect(menu_.menuAction(), &QAction::changed, this, [this] { ApplyKeys(); });
  ApplyKeys();
}

void TDeferredMenu::Fill() {
  if (filled_) return;
  // Set before the steps run, so that a step calling AfterFilling runs its own at once instead of
  // growing the list being walked.
  filled_ = true;
  for (QAction* item : items_) {
    if (item == nullptr) menu_.addSeparator();
    else menu_.addAction(item);
  }
  // The menu holds its commands now: their keys act through it.
  if (keysOnWindow_)
    for (QAction* command : keyed_) window_.removeAction(command);
  // With the list empty, later ApplyKeys calls have nothing to put back on the window.
  keyed_.clear();
  for (const std::function<void()>& step : afterFilling_) step();
  afterFilling_.clear();
}

void TDeferredMenu::AfterFilling(std::function<void()> step) {
  if (filled_) step();
  else afterFilling_.push_back(std::move(step));
}

bool TDeferredMenu::KeysAct() const {
  const QAction* action = menu_.menuAction();
  return action->isVisible() && action->isEnabled() && (holder_ == nullptr || holder_->KeysAct());
}

// The menus held by this one follow it.
void TDeferredMenu::ApplyKeys() {
  const bool act = KeysAct();
  if (act != keysOnWindow_) {
    keysOnWindow_ = act;
    if (act) window_.addActions(keyed_);
    else
      for (QAction* command : keyed_) window_.removeAction(command);
  }
  for (const QPointer<TDeferredMenu>& held : held_)
    if (held) held->ApplyKeys();
}
