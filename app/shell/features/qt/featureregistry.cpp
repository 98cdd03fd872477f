/*
 * Holds the commands, panes and features that make up the window's optional parts. Add turns a
 * command into an action and an entry in commands_; the menus, Find, Run and Apply all work from
 * those entries. Features hear events through EachFeature, and both their handlers and the
 * commands run inside guard_. Panes are registered as factories and built when first asked for.
 */
#include "app/shell/features/qt/featureregistry.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "app/lib/helpcontext/qt/helpcontext.h"
#include "app/lib/text/qt/screentext.h"

TFeatureRegistry::TFeatureRegistry(QWidget& window, std::function<void(const std::function<void()>&)> guard)
    : window_(window), guard_(std::move(guard)) {}

// The features go first: the services they offered each other go after them.
TFeatureRegistry::~TFeatureRegistry() { kept_.clear(); }

QAction& TFeatureRegistry::Add(TFeatureCommand command) {
  auto* action = new QAction(ScreenText(command.Caption), &window_);
  action->setObjectName(ScreenText(command.Name));
  action->setStatusTip(ScreenText(command.Hint));
  action->setShortcut(command.Shortcut);
  action->setCheckable(command.Checkable);
  SetHelpContext(*action, command.HelpContext);
  // A shortcut works only through a widget that holds the action, so a command without a menu is
  // added to the window itself.
  if (command.WindowKey || command.Menu.empty()) window_.addAction(action);
  if (command.Run) QObject::connect(action, &QAction::triggered, &window_, [this, run = command.Run] { guard_(run); });
  // Until the first idle update a command with a state waits disabled.
  if (command.Enabled) action->setEnabled(command.Enabled(TFeatureState{}));
  // The moves come last because the lines above still read command; the action itself belongs to
  // window_.
  commands_.push_back({std::move(command.Name), std::move(command.Menu), action, std::move(command.Enabled),
                       std::move(command.Checked), std::move(command.Shown), std::move(command.Run),
                       std::move(command.Call)});
  return *action;
}

bool TFeatureRegistry::Run(const std::string& name) {
  bool tookEffect = false;
  guard_([&] {
    const auto entry =
        std::find_if(commands_.begin(), commands_.end(), [&name](const TEntry& known) { return known.Name == name; });
    // Thrown inside guard_, which decides whether the caller sees it; if guard_ keeps it, Run
    // answers false.
    if (entry == commands_.end() || (!entry->Call && !entry->Run)) throw EUnknownCommand(name);
    // The entry is copied: the command may add commands of its own.
    const TEntry command = *entry;
    // Call is preferred because it reports whether it took effect; a plain Run counts as effective
    // once it returns.
    if (command.Call) {
      tookEffect = command.Call();
    } else {
      command.Run();
      tookEffect = true;
    }
  });
  return tookEffect;
}

// Each feature gets its own guard_ call, and the size is read anew each turn, so one kept during
// the event hears it too.
void TFeatureRegistry::EachFeature(const std::function<void(IFeature&)>& event) {
  // By index: a feature may keep another as it hears.
  for (std::size_t i = 0; i < kept_.size(); ++i) guard_([&] { event(*kept_[i]); });
}

void TFeatureRegistry::Start() {
  if (started_) return;
  // Set before the features are told, so a Start called from within one returns at once.
  started_ = true;
  EachFeature([](IFeature& feature) { feature.Started(); });
}

void TFeatureRegistry::ReturnChanged(TReturnChange change) {
  EachFeature([change](IFeature& feature) { feature.ReturnChanged(change); });
}

void TFeatureRegistry::Close() {
  EachFeature([](IFeature& feature) { feature.Closing(); });
}

QAction* TFeatureRegistry::Find(const std::string& name) const {
  for (const TEntry& entry : commands_)
    if (entry.Name == name) return entry.Action;
  return nullptr;
}

QList<QAction*> TFeatureRegistry::InMenu(const std::string& menuName) const {
  QList<QAction*> actions;
  for (const TEntry& entry : commands_)
    if (entry.Menu == menuName) actions.push_back(entry.Action);
  return actions;
}

void TFeatureRegistry::PlaceIn(const std::string& menuName, QMenu& menu) const { menu.addActions(InMenu(menuName)); }

// A command without one of these functions keeps that part of its state as it was.
void TFeatureRegistry::Apply(const TFeatureState& state) const {
  for (const TEntry& entry : commands_) {
    if (entry.Enabled) entry.Action->setEnabled(entry.Enabled(state));
    if (entry.Checked) entry.Action->setChecked(entry.Checked(state));
    if (entry.Shown) entry.Action->setVisible(entry.Shown(state));
  }
}

void TFeatureRegistry::AddPane(const std::string& name, TPaneFactory factory) {
  panes_[name] = TPane{std::move(factory), nullptr};
}

QWidget* TFeatureRegistry::Pane(const std::string& name, QWidget& parent) {
  const auto found = panes_.find(name);
  if (found == panes_.end()) return nullptr;
  TPane& pane = found->second;
  // The parent counts only for the call that builds the pane; later calls return the same widget.
  // A factory that gave null is asked again.
  if (pane.Built == nullptr && pane.Factory) pane.Built = pane.Factory(parent);
  return pane.Built;
}

// Unlike Pane, this never builds: null means either an unknown name or a pane not built yet.
QWidget* TFeatureRegistry::BuiltPane(const std::string& name) const {
  const auto found = panes_.find(name);
  return found != panes_.end() ? found->second.Built : nullptr;
}
