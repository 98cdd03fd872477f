// The main window's menu bar and its "Short cuts" tool bar. The menus are
// laid out from the command table, where the window and the features add
// their commands by name, each menu as its layout orders it
// (menulayout.h). The tool bar lays its buttons out by the commands' names
// as its layout orders them (toollayout.h), with their images from the
// program's resources, shows its editing
// buttons only in the layouts with forms, and keeps its caption mode and
// visibility in the window's settings.
#pragma once

#include <QList>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/commands/qt/toolbuttons.h"
#include "app/shell/commands/qt/toollayout.h"

class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QString;
class QToolBar;
class TDeferredMenu;
class TFeatureRegistry;
class TRegIniFile;

class TCommandBar {
 public:
  using TGuard = std::function<void(const std::function<void()>&)>;
  // Window: where the menus and the tool bar go, and whose actions the
  // tool bar finds by name; Table: the features' commands; Guard runs each
  // item, showing a failure.
  TCommandBar(QMainWindow& window, TFeatureRegistry& table, TGuard guard);
  ~TCommandBar();

  // ---- The menus ----
  // The window's places on the menus (kLayoutsPlace): the actions the
  // window owns that a menu shows.
  using TPlaces = std::map<std::string, QList<QAction*>>;
  // The menus, by default File, Edit, Form and Options, each laid out from
  // the command table as its layout says (menulayout.h), once every command
  // is added. Each menu joins the menu bar at once and takes its items when
  // it first opens (deferredmenu.h). Adds Options > Toolbar, which shows or
  // hides the tool bar.
  void BuildMenus(const TPlaces& places, std::span<const TMenuLayout> layouts = kMenuLayouts);
  // A menu or sub-menu built, by its table name; null before. It holds its
  // items once it has opened.
  QMenu* Menu(const std::string& name) const;
  // Runs Step once the menu built by that name holds its items.
  void AfterFilling(const std::string& name, std::function<void()> step);
  // The Help menu: the features' help commands, then About.
  void BuildHelpMenu(const TMenuLayout& layout = kHelpMenuLayout);

  // ---- The tool bar ----
  // A button of the window's own (Open with its recent files, Back, Drill
  // down, Navigator); the window runs it and sets its state.
  QAction& AddOwnButton(const QString& caption, const char* name);
  // Whether the action is one of those buttons: the bar decides whether it
  // shows (ShowEditingButtons), the window only whether it is enabled.
  bool IsOwnButton(const QAction& action) const;
  // Lays the buttons out, once the menus' items exist: New, Open and Save,
  // then the editing buttons (a feature's command only when added).
  void FillToolBar(std::span<const TToolSlot> layout = kToolBarLayout);
  // The editing buttons show in the layouts with forms and follow their
  // commands' states.
  void ShowEditingButtons(bool shown);
  // Drops down the menu of a button with one.
  void DropDown(QAction& button);
  void ReadSettings(TRegIniFile& settings);
  void WriteSettings(TRegIniFile& settings);
  // What WriteSettings writes, as text.
  std::string Signature() const;

 private:
  QMenu& AddMenu(const QString& caption);
  void LayOut(const TMenuLayout& layout, const TPlaces& places);
  void AddToolBarSwitch();
  void SetToolImages();
  // A button of the window's own by its name, else the table's command.
  QAction* ToolCommand(const char* name) const;
  void CaptionModeMenu(const QPoint& point);

  QMainWindow& window_;
  TFeatureRegistry& table_;
  TGuard guard_;
  QToolBar* toolBar_ = nullptr;
  std::unique_ptr<TToolButtons> buttons_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, TDeferredMenu*> deferred_;
  std::map<std::string, QAction*> ownButtons_;
};
