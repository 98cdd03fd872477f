// The tool bar's Back and Drill down buttons with their menus: the back-track
// history, newest first, and the links of the focused field. They own the
// links the jump menu's items follow and the buttons' tips.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "app/viewer/view/links.h"

class IHostWindow;
class QAction;
class QMenu;
class QWidget;
class TCommandBar;
class TFormTabs;

class TFormLinkMenus {
 public:
  // The buttons go on bar; their commands run through window's guard on tabs.
  TFormLinkMenus(QWidget& parent, TCommandBar& bar, TFormTabs& tabs, IHostWindow& window);

  QAction& BackButton() { return *backButton_; }
  QAction& DrillDownButton() { return *drillDownButton_; }
  // The viewer in front follows the focused field's link of the kind.
  void OpenFieldLink(std::int32_t kind);
  // The Drill down button drops its menu down, as "Open list" does.
  void DropDownJumpMenu();
  // The buttons' tips as the idle update words them.
  void SetHints(const std::string& back, const std::string& drillDown);

 private:
  void FillJumpMenu();
  void FillBackTrackMenu();

  QWidget& parent_;
  TCommandBar& bar_;
  TFormTabs& tabs_;
  IHostWindow& window_;
  QMenu* backTrackMenu_ = nullptr;
  QMenu* jumpMenu_ = nullptr;
  QAction* backButton_ = nullptr;
  QAction* drillDownButton_ = nullptr;
  // The focused field's links behind the jump menu's items.
  std::vector<TJumpItem> jumpLinks_;
};
