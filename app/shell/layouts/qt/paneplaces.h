// The places the main window keeps for the panes features register, by the
// pane's name: a pane is built under its place's parent the first time it
// is asked for, then put in its place once.
#pragma once

#include <functional>
#include <map>
#include <string>

class QWidget;
class TFeatureRegistry;

class TPanePlaces {
 public:
  explicit TPanePlaces(TFeatureRegistry& features) : features_(features) {}

  // Where the pane Name goes: built under Parent, then Place puts it there.
  void AddPlace(const std::string& name, QWidget& parent, std::function<void(QWidget& pane)> place);
  // The pane in its place, built the first time it is asked for; null when
  // no feature registered it or the window has no place for it.
  QWidget* Pane(const std::string& name);
  // The pane once built; null before.
  QWidget* Built(const std::string& name) const;

 private:
  struct TPlace {
    QWidget* Parent = nullptr;
    std::function<void(QWidget& pane)> Place;
  };

  TFeatureRegistry& features_;
  std::map<std::string, TPlace> places_;
};
