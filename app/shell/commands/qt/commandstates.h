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

#include "app/host/featurehost.h"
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

  // The action follows the state's command: the menus' and the tool bar's
  // own actions, which are no commands.
  void Track(TMainCommand command, QAction& action) { actions_.emplace_back(command, &action); }
  // The window's command, registered in the command table as the features'
  // are, is enabled, checked (when checkable) and shown at each idle update
  // as the state's command says; until the first update it stays enabled.
  void Follow(TMainCommand state, TFeatureCommand& command) const;
  // An update at the next empty event queue, as after the user's keys.
  void Request();
  // True while an update is asked for and has not run yet.
  bool Pending() const;
  // The update's states, which the commands that follow them read.
  void Keep(TIdleCommands states);
  // The tracked actions take the kept states, the tool bar's own buttons
  // keeping their visibility, which the bar sets; then the bar's buttons
  // that mirror commands take their commands' states. After the command
  // table has applied its commands' states.
  void Apply(TCommandBar& bar);
  // The states as the last update set them.
  const TIdleCommands& States() const { return states_; }

 private:
  std::unique_ptr<TIdleUpdate> idle_;
  // Goes first: it asks idle_ for updates while any event passes.
  std::unique_ptr<TIdleTrigger> trigger_;
  TIdleCommands states_;
  bool applied_ = false;
  std::vector<std::pair<TMainCommand, QAction*>> actions_;
};
