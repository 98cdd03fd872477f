// The window's commands following the program's state: an update runs once
// the event queue has emptied after any activity (a key, a click, a message,
// a tab brought to the front), and sets each command's action enabled, shown
// and checked as the states it works out say. The open return's autosave
// check ends each update and also runs on a timer, so that a changed return
// left alone is saved when its interval has passed.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/shell/commands/maincommands.h"

class QAction;
class TCommandBar;
class TIdleTrigger;
class TIdleUpdate;

class TCommandStates {
 public:
  // update: works the states out and applies them (Apply); checkAutoSave:
  // writes the open return's autosave copy when it is due. Both run on
  // window's event loop.
  TCommandStates(QObject& window, std::function<void()> update, std::function<void()> checkAutoSave);
  ~TCommandStates();

  // The action follows the state's command.
  void Track(TMainCommand command, QAction& action) { actions_.emplace_back(command, &action); }
  // An update at the next empty event queue, as after the user's keys.
  void Request();
  // True while an update is asked for and has not run yet.
  bool Pending() const;
  // The tracked actions take the states; the tool bar's own buttons keep
  // their visibility, which the bar sets.
  void Apply(TIdleCommands states, TCommandBar& bar);
  // The states as the last update set them.
  const TIdleCommands& States() const { return states_; }

 private:
  std::unique_ptr<TIdleUpdate> idle_;
  // Goes first: it asks idle_ for updates while any event passes.
  std::unique_ptr<TIdleTrigger> trigger_;
  TIdleCommands states_;
  std::vector<std::pair<TMainCommand, QAction*>> actions_;
};
