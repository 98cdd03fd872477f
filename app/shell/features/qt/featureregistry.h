// What the feature folders registered with the main window: the command
// table (their commands by name with the menus they go in and the states
// that enable them), their panes built when first shown, and their kept
// state with its life cycle. The window's feature host fills it; the
// window's command bar places the commands in the menus it builds, the
// window applies the states at each idle update, and a feature runs
// another's command by its name.
#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/featurehost.h"

class QMenu;

class TFeatureRegistry {
 public:
  // Window: the commands' owner. Guard runs each command, showing a failure.
  TFeatureRegistry(QWidget& window, std::function<void(const std::function<void()>&)> guard);
  ~TFeatureRegistry();

  QAction& Add(TFeatureCommand command);
  QAction* Find(const std::string& name) const;
  // Runs the named command through the guard; False when it did not take
  // effect, and for a name nobody added, whose refusal the guard shows.
  bool Run(const std::string& name);
  // The commands registered for the menu, in registration order.
  QList<QAction*> InMenu(const std::string& menuName) const;
  // Appends them to the menu.
  void PlaceIn(const std::string& menuName, QMenu& menu) const;
  // Each command with a state query is enabled, checked and shown as it
  // answers (a tool button mirrors its command's states).
  void Apply(const TFeatureState& state) const;

  void AddPane(const std::string& name, TPaneFactory factory);
  bool HasPane(const std::string& name) const { return panes_.count(name) != 0; }
  // The pane, built under Parent the first time it is asked for; null for
  // a name nobody registered.
  QWidget* Pane(const std::string& name, QWidget& parent);
  // Whether the pane has been built.
  bool PaneBuilt(const std::string& name) const { return BuiltPane(name) != nullptr; }
  // The pane once built; null before.
  QWidget* BuiltPane(const std::string& name) const;

  // The registry owns the features: they go with it, before the host.
  void Keep(std::unique_ptr<IFeature> feature) { kept_.push_back(std::move(feature)); }
  // The kept feature of the type; null when none is kept.
  template <class Feature>
  Feature* Kept() const {
    for (const std::unique_ptr<IFeature>& feature : kept_)
      if (auto* found = dynamic_cast<Feature*>(feature.get())) return found;
    return nullptr;
  }
  // The services the features offer each other.
  TFeatureServices& Services() { return services_; }
  // Each kept feature hears, in the order kept and each through the guard
  // (one failing leaves the others to hear): Start only the first time.
  void Start();
  void ReturnChanged(TReturnChange change);
  void Close();

 private:
  struct TEntry {
    // The command's name, as its action's object name; compared as it is,
    // with no conversion for each look-up.
    std::string Name;
    std::string Menu;
    QAction* Action = nullptr;
    std::function<bool(const TFeatureState&)> Enabled;
    std::function<bool(const TFeatureState&)> Checked;
    std::function<bool(const TFeatureState&)> Shown;
    std::function<void()> Run;
    std::function<bool()> Call;
  };
  void EachFeature(const std::function<void(IFeature&)>& event);
  struct TPane {
    TPaneFactory Factory;
    QWidget* Built = nullptr;
  };

  QWidget& window_;
  std::function<void(const std::function<void()>&)> guard_;
  std::vector<TEntry> commands_;
  std::map<std::string, TPane> panes_;
  // Kept features go before the services they may have offered.
  TFeatureServices services_;
  std::vector<std::unique_ptr<IFeature>> kept_;
  bool started_ = false;
};
