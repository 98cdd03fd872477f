/*
 * Fills a tool bar and keeps its editing buttons in step with the menu commands they stand for.
 * Each mirror, own button or separator joins hidden and is recorded in editing_; Apply walks that
 * list to copy state and set visibility, then retries the drop-downs still waiting for their
 * widgets.
 */
#include "app/shell/commands/qt/toolbuttons.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

void TToolButtons::AddFixed(QAction* command) { bar_.addAction(command); }

QAction* TToolButtons::AddMirror(QAction* command) {
  auto* button = new QAction(command->icon(), command->text(), &bar_);
  button->setObjectName(command->objectName() + QStringLiteral("Button"));
  button->setCheckable(command->isCheckable());
  // This link runs one way, from button to command; the command's state comes back only when Apply
  // runs.
  QObject::connect(button, &QAction::triggered, command, [command] { command->trigger(); });
  button->setVisible(false);
  bar_.addAction(button);
  editing_.push_back({button, command});
  return button;
}

void TToolButtons::AddOwn(QAction* button) {
  button->setVisible(false);
  bar_.addAction(button);
  editing_.push_back({button, nullptr});
}

void TToolButtons::AddSeparator() {
  auto* separator = new QAction(&bar_);
  separator->setSeparator(true);
  separator->setVisible(false);
  bar_.addAction(separator);
  editing_.push_back({separator, nullptr});
}

void TToolButtons::DropDown(QAction* button) {
  dropDowns_.emplace_back(button);
  SetDropDowns();
}

void TToolButtons::SetDropDowns() {
  // An entry leaves the list once its action is gone or its widget is set; one without a widget
  // yet stays for the next call.
  std::erase_if(dropDowns_, [this](const QPointer<QAction>& button) {
    if (button == nullptr) return true;
    auto* tool = qobject_cast<QToolButton*>(bar_.widgetForAction(button));
    if (tool != nullptr) tool->setPopupMode(QToolButton::MenuButtonPopup);
    return tool != nullptr;
  });
}

void TToolButtons::Apply(bool shown) {
  for (const TButton& entry : editing_) {
    QAction* command = entry.Command;
    if (command == nullptr) {
      entry.Button->setVisible(shown);
      continue;
    }
    // A button told of a new icon lays the whole tool bar out again (and
    // with it the window below): the icon is set only when it changed.
    if (entry.Button->icon().cacheKey() != command->icon().cacheKey()) entry.Button->setIcon(command->icon());
    entry.Button->setEnabled(command->isEnabled());
    // setChecked emits toggled but not triggered, so mirroring a check never runs the command.
    entry.Button->setChecked(command->isChecked());
    entry.Button->setVisible(shown && command->isVisible());
  }
  // Comes after the visibility changes, since a button's first showing is what gets it built.
  SetDropDowns();
}
