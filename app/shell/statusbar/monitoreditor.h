// The "Monitor" dialog's state without its widgets: the monitor type list,
// which groups the type enables, the formula check as the user types and
// the "&Default" and "&Clear" buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/moduledef/monitorlist.h"

// The form set whose monitors are edited.
class IMonitorModule {
 public:
  virtual ~IMonitorModule() = default;
  // Evaluates a formula to text; throws when it cannot be evaluated.
  virtual void CheckFormula(const std::string& formula) = 0;
  // The module's own monitors of the current language.
  virtual const TMonitorList& DefaultMonitors() = 0;
};

// The type list in its order: identifier and text.
inline constexpr std::array<std::pair<std::uint8_t, const char*>, 4> kMonitorTypeEntries{
    {{0, "Standard"}, {1, "Spouse field"}, {2, "Field code"}, {3, "Field alias"}}};

class TMonitorEditor {
 public:
  void SetModule(IMonitorModule* module) { module_ = module; }
  void SetPosition(std::int32_t position) { position_ = position; }

  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  const std::string& Formula() const { return formula_; }
  // A change of the formula's text: checked at once.
  void SetFormula(std::string formula);
  std::uint8_t MonitorType() const { return kMonitorTypeEntries[selected_].first; }
  // Selects the entry of an identifier, "Standard" for an unknown one.
  void SetMonitorType(std::uint8_t type);
  std::size_t SelectedEntry() const { return selected_; }

  // The description and formula groups are enabled for the types that
  // evaluate a formula.
  bool FormulaEnabled() const;
  // The formula is red while the module cannot evaluate it.
  bool FormulaRed() const { return formulaRed_; }

  // Puts the module's own monitor of the position in; clears when it has none.
  void Default();
  void Clear();
  // Fills the dialog from a monitor (empty and "Standard" for none).
  void Load(const TMonitorItem* monitor);
  TMonitorItem Result() const;

 private:
  IMonitorModule* module_ = nullptr;
  std::int32_t position_ = 0;
  std::string description_;
  std::string formula_;
  std::size_t selected_ = 0;
  bool formulaRed_ = false;
};
