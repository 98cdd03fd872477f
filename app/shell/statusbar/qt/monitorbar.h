// The status bar's monitors as the window shows them: the panels of the
// open return's monitors following the focused field, the bar's pop-up
// menu (edit, jump to, delete a monitor, the module's defaults), the plus
// button that adds the focused field, a double click that jumps to a
// monitor's form and a field dropped on the bar.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/statusbar/monitorpanels.h"

class IHostWindow;
class IKBFormSet;
class QPoint;
class QStatusBar;
class QWidget;
class TFormTabs;
class TStatusMonitors;

class TMonitorBar {
 public:
  // formsShown: whether the layout shows the forms, where a double click
  // may jump to.
  TMonitorBar(QStatusBar& bar, TFormTabs& tabs, IHostWindow& window, std::function<bool()> formsShown);
  ~TMonitorBar();

  TStatusMonitors& Monitors() { return *monitors_; }
  // The panels follow the return and its focused field; highlight marks
  // the values that changed.
  void Refresh(bool highlight);
  // The "Modified" panel follows the open return.
  void ShowModified(bool modified);

 private:
  // The open return's form set; null without a return.
  IKBFormSet* FormSet();
  void ShowMenu(const QPoint& point);
  void EditMonitor(std::int32_t position);
  void JumpToMonitorField(std::int32_t index);
  void AddFocusedFieldMonitor();
  void DropField(const TMonitorDropTarget& target, const std::string& referenceText);

  QStatusBar& bar_;
  TFormTabs& tabs_;
  IHostWindow& window_;
  std::function<bool()> formsShown_;
  TStatusPanels panels_;
  std::unique_ptr<TStatusMonitors> monitors_;
};
