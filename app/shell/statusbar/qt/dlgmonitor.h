// The "Monitor" dialog: one monitor's type, description and formula, the
// formula checked as it is typed, with "&Default" and "&Clear".
#pragma once

#include <QDialog>

#include "app/shell/statusbar/monitoreditor.h"

class QComboBox;
class QLineEdit;
class QWidget;

class TDlgCustomMonitor : public QDialog {
 public:
  TDlgCustomMonitor(IMonitorModule* module, std::int32_t position, QWidget* parent = nullptr);

  void Load(const TMonitorItem* monitor);
  TMonitorItem Result() const { return editor_.Result(); }

  QComboBox& TypeList() { return *type_; }
  QLineEdit& DescriptionEdit() { return *description_; }
  QLineEdit& FormulaEdit() { return *formula_; }
  // The buttons "&Default" and "&Clear".
  void Default();
  void Clear();

 private:
  // Shows the editor's state in the controls.
  void ShowState();

  TMonitorEditor editor_;
  QComboBox* type_;
  QLineEdit* description_;
  QLineEdit* formula_;
  QWidget* descriptionGroup_;
  QWidget* formulaGroup_;
  bool showing_ = false;
};

// The form set's evaluator and its own monitors, for the dialog.
class IKBFormSet;
class TFormSetMonitorModule : public IMonitorModule {
 public:
  explicit TFormSetMonitorModule(IKBFormSet& formSet) : formSet_(formSet) {}
  void CheckFormula(const std::string& formula) override;
  const TMonitorList& DefaultMonitors() override;

 private:
  IKBFormSet& formSet_;
};
