// What the feature folders registered with the main window: their commands
// by name with the menus they go in and the states that enable them, their
// panes built when first shown, their kept state and the output entries.
// The window's feature host fills it; the window places the commands in its
// menus as it builds them and applies the states at each idle update.
#pragma once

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
  // Appends the commands registered for the menu, in registration order.
  void PlaceIn(const std::string& menuName, QMenu& menu) const;
  // Each command with a state query is enabled as it answers.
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

  void Keep(std::unique_ptr<IFeature> feature) { kept_.push_back(std::move(feature)); }
  IOutputEntries* Output = nullptr;

 private:
  struct TEntry {
    std::string Menu;
    QAction* Action = nullptr;
    std::function<bool(const TFeatureState&)> Enabled;
  };
  struct TPane {
    TPaneFactory Factory;
    QWidget* Built = nullptr;
  };

  QWidget& window_;
  std::function<void(const std::function<void()>&)> guard_;
  std::vector<TEntry> commands_;
  std::map<std::string, TPane> panes_;
  std::vector<std::unique_ptr<IFeature>> kept_;
};
