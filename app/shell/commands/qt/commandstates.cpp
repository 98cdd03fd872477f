#include "app/shell/commands/qt/commandstates.h"

#include <QAction>
#include <QTimer>
#include <chrono>

#include "app/shell/commands/idleupdate.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/commands/qt/idletrigger.h"

namespace {

// How often a return left alone is asked whether its autosave copy is due:
// the copy comes at most this much after its interval.
constexpr std::chrono::seconds kAutoSaveCheckPeriod{5};

}  // namespace

// The update runs from a zero timer, which fires once the events queued
// before it have been handled; activity anywhere in the program asks for it.
// None is asked for as the window is made: the start message runs the first
// update over the window with its return, and one asked for now would run
// before it, over a window with neither menus nor return.
TCommandStates::TCommandStates(QObject& window, std::function<void()> update, std::function<void()> checkAutoSave)
    : idle_(std::make_unique<TIdleUpdate>(
          [&window](std::function<void()> call) { QTimer::singleShot(0, &window, [call] { call(); }); },
          std::move(update), checkAutoSave)),
      trigger_(std::make_unique<TIdleTrigger>([this] { idle_->Request(); })) {
  auto* autoSave = new QTimer(&window);
  autoSave->setInterval(kAutoSaveCheckPeriod);
  QObject::connect(autoSave, &QTimer::timeout, &window, std::move(checkAutoSave));
  autoSave->start();
}

// The trigger goes before the update it asks for.
TCommandStates::~TCommandStates() { trigger_.reset(); }

void TCommandStates::Request() { idle_->Request(); }

bool TCommandStates::Pending() const { return idle_->Pending(); }

void TCommandStates::Follow(TMainCommand state, TFeatureCommand& command) const {
  command.Enabled = [this, state](const TFeatureState&) { return !applied_ || states_[state].Enabled; };
  command.Shown = [this, state](const TFeatureState&) { return states_[state].Shown; };
  if (command.Checkable) command.Checked = [this, state](const TFeatureState&) { return states_[state].Checked; };
}

void TCommandStates::Keep(TIdleCommands states) {
  states_ = std::move(states);
  applied_ = true;
}

void TCommandStates::Apply(TCommandBar& bar) {
  for (const auto& [command, action] : actions_) {
    const TCommandUi& ui = states_[command];
    action->setEnabled(ui.Enabled);
    // A button shown and hidden twice over would lay the tool bar and the
    // window out again at each idle update.
    if (!bar.IsOwnButton(*action)) action->setVisible(ui.Shown);
    if (action->isCheckable()) action->setChecked(ui.Checked);
  }
  bar.ShowEditingButtons(states_[TMainCommand::EditButtons].Shown);
}
