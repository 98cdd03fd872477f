#include "app/shell/qt/toolbuttons.h"

#include <QAction>
#include <QToolBar>

void TToolButtons::AddFixed(QAction* command) { bar_.addAction(command); }

QAction* TToolButtons::AddMirror(QAction* command) {
  auto* button = new QAction(command->icon(), command->text(), &bar_);
  button->setObjectName(command->objectName() + QStringLiteral("Button"));
  button->setCheckable(command->isCheckable());
  QObject::connect(button, &QAction::triggered, command, [command] { command->trigger(); });
  bar_.addAction(button);
  editing_.push_back({button, command});
  return button;
}

void TToolButtons::AddOwn(QAction* button) {
  bar_.addAction(button);
  editing_.push_back({button, nullptr});
}

void TToolButtons::AddSeparator() { editing_.push_back({bar_.addSeparator(), nullptr}); }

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
    entry.Button->setChecked(command->isChecked());
    entry.Button->setVisible(shown && command->isVisible());
  }
}
