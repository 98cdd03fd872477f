// The main window's menu bar and its "Short cuts" tool bar. The menus take
// the window's own items in the order the window adds them and, at the
// place the window names, the commands the features added to the command
// table for that menu; the Help menu is the features' help commands and
// the About box. The tool bar lays its buttons out by the commands' names,
// with their images from the program's resources, shows its editing
// buttons only in the layouts with forms, and keeps its caption mode and
// visibility in the window's settings.
#pragma once

#include <QKeySequence>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/window/toolbuttons.h"

class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QString;
class QToolBar;
class TFeatureRegistry;
class TRegIniFile;

// An item of the window's own on one of the bar's menus.
struct TBarItem {
  const char* Caption = "";
  // Its object name; empty for none.
  const char* Name = "";
  QKeySequence Shortcut;
  // Its key works whichever layout hides the menu bar.
  bool WindowKey = false;
  bool Checkable = false;
  // Run through the window's command guard; empty for an item that only
  // shows its state.
  std::function<void()> Run;
};

class TCommandBar {
 public:
  using TGuard = std::function<void(const std::function<void()>&)>;
  // Window: where the menus and the tool bar go, and whose actions the
  // tool bar finds by name; Table: the features' commands; Guard runs each
  // item, showing a failure.
  TCommandBar(QMainWindow& window, TFeatureRegistry& table, TGuard guard);
  ~TCommandBar();

  // ---- The menus ----
  // A menu of the menu bar, after those added before.
  QMenu& AddMenu(const QString& caption);
  QAction& AddItem(QMenu& menu, const TBarItem& item);
  // The commands the features added for the menu (kFileMenu, kFormMenu), in
  // the order they were added.
  void PlaceFeatures(const std::string& menuName, QMenu& menu);
  // The Help menu: the features' help commands, then About.
  void AddHelpMenu(const std::function<void()>& about);
  // Options > Toolbar: shows or hides the tool bar.
  void AddToolBarSwitch(QMenu& options);

  // ---- The tool bar ----
  // A button of the window's own (Open with its recent files, Back, Drill
  // down, Navigator); the window runs it and sets its state.
  QAction& AddOwnButton(const QString& caption, const char* name);
  // Lays the buttons out, once the menus' items exist: New, Open and Save,
  // then the editing buttons (a feature's command only when added).
  void FillToolBar();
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
  void SetToolImages();
  void CaptionModeMenu(const QPoint& point);

  QMainWindow& window_;
  TFeatureRegistry& table_;
  TGuard guard_;
  QToolBar* toolBar_ = nullptr;
  std::unique_ptr<TToolButtons> buttons_;
};
