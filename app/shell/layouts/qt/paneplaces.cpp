/*
 * Joins the window's named places to the feature registry, which makes the panes; only parents and
 * placing callbacks are kept here.
 */
#include "app/shell/layouts/qt/paneplaces.h"

#include "app/shell/features/qt/featureregistry.h"

// A name added again replaces its earlier place.
void TPanePlaces::AddPlace(const std::string& name, QWidget& parent, std::function<void(QWidget& pane)> place) {
  places_[name] = {&parent, std::move(place)};
}

QWidget* TPanePlaces::Pane(const std::string& name) {
  const auto place = places_.find(name);
  if (place == places_.end() || !features_.HasPane(name)) return nullptr;
  // Asked before Pane() can build it; asked afterwards, a new pane would count as built and never
  // be placed.
  const bool built = features_.PaneBuilt(name);
  QWidget* pane = features_.Pane(name, *place->second.Parent);
  if (pane != nullptr && !built) place->second.Place(*pane);
  return pane;
}

QWidget* TPanePlaces::Built(const std::string& name) const { return features_.BuiltPane(name); }
