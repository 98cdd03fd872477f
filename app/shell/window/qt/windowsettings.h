// The main window's own settings under the program's key: the start's
// launch history, the window's placement and the tool bar, read as the
// window is made. They, the module manager's, the recent files, the known
// returns and the layouts are written as they change (compared as the user
// works, so a crash loses none) and again as the window closes, then with
// the form sets' own.
#pragma once

#include <memory>
#include <string>

#include "framework/module/ikbformset.h"

class IHostWindow;
class QMainWindow;
class TCommandBar;
class TInterviewHost;
class TMRUList;
class TModuleManagerWithIcons;
class TRegIniFile;
class TSettingsKeeper;

class TWindowSettings {
 public:
  // writePrinter: how the modules' printer classes are written at close.
  TWindowSettings(QMainWindow& window, TCommandBar& bar, TModuleManagerWithIcons& manager, IHostWindow& host,
                  TWritePrinterCallback writePrinter);
  ~TWindowSettings();

  // The launch history is written; the window is placed, not shown, and
  // the tool bar set as stored.
  void Read();
  // Shows the window, in its stored placement or maximised on a first
  // start; the showing is no change of the user's.
  void ShowAsPlaced();
  // The stored layouts and mode, once the panels they arrange exist.
  void ReadLayouts(TInterviewHost& interview);
  // From now on a change is written as it happens: the window's start
  // (read before) counts as none.
  void Keep();
  // The recent files, once their list exists.
  void SetRecentFiles(TMRUList& list) { recent_ = &list; }
  // An activity may have changed the settings: a change is written soon.
  void Check();
  // The settings as they are now count as written.
  void Written();
  // The close: everything, the form sets' own too, in one write.
  void WriteAtClose();

 private:
  void WriteWindow(TRegIniFile& settings);
  void WriteLayouts();
  // Everything WriteChanged writes, as one text.
  std::string Signature();
  // The form sets' own settings (printers and the like) wait for the close.
  void WriteChanged();

  QMainWindow& window_;
  TCommandBar& bar_;
  TModuleManagerWithIcons& manager_;
  IHostWindow& host_;
  TWritePrinterCallback writePrinter_;
  TInterviewHost* interview_ = nullptr;
  TMRUList* recent_ = nullptr;
  std::unique_ptr<TSettingsKeeper> keeper_;
  // Whether the settings held the window's placement.
  bool placementStored_ = false;
};
