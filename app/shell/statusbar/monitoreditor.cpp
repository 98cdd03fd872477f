/*
 * Holds the values being edited for one monitor and rechecks the formula whenever it is set.
 * Default and Clear both go through Load, which passes the formula and type on to their setters,
 * so the red flag and the selected entry stay in step with the values.
 */
#include "app/shell/statusbar/monitoreditor.h"

#include <exception>

#include "app/shell/statusbar/monitorpanels.h"

void TMonitorEditor::SetFormula(std::string formula) {
  formula_ = std::move(formula);
  // Reset before the early return, so an empty formula, or one without a module to check it, is
  // not red.
  formulaRed_ = false;
  if (formula_.empty() || module_ == nullptr) return;
  try {
    module_->CheckFormula(formula_);
  } catch (const std::exception&) {
    formulaRed_ = true;
  }
}

void TMonitorEditor::SetMonitorType(std::uint8_t type) {
  selected_ = 0;
  // Searches entries 3 down to 1; an identifier not found there leaves entry 0 selected.
  for (std::size_t i = kMonitorTypeEntries.size() - 1; i >= 1; --i) {
    if (kMonitorTypeEntries[i].first == type) {
      selected_ = i;
      break;
    }
  }
}

bool TMonitorEditor::FormulaEnabled() const {
  const std::uint8_t type = MonitorType();
  return type == kMonitorStandard || type == kMonitorSpouseField;
}

void TMonitorEditor::Default() {
  if (module_ == nullptr) return;
  const TMonitorList& defaults = module_->DefaultMonitors();
  // A position past the module's defaults loads null, which empties the fields.
  Load(position_ >= 0 && position_ < defaults.Count() ? defaults.Items(position_) : nullptr);
}

void TMonitorEditor::Clear() { Load(nullptr); }

void TMonitorEditor::Load(const TMonitorItem* monitor) {
  const TMonitorItem empty;
  const TMonitorItem& item = monitor != nullptr ? *monitor : empty;
  description_ = item.Description;
  SetFormula(item.Formula);
  SetMonitorType(item.MonitorType);
}

TMonitorItem TMonitorEditor::Result() const {
  TMonitorItem item;
  item.Description = description_;
  item.Formula = formula_;
  item.MonitorType = MonitorType();
  return item;
}
