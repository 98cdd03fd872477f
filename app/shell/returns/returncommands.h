// The commands that change which return is open in the main window: new,
// open, bring forward, save, save as, close and import, with the questions
// they ask. At most one return is open; every command that opens one closes
// the open one first, and a refused close changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/shell/forms/formtabs.h"
#include "app/shell/layouts/layouts.h"
#include "app/shell/returns/returnwindow.h"
#include "framework/module/carryforwardwarning.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"

// Answers of OpenReturn.
inline constexpr std::int32_t kOpenNotClosed = 0;
inline constexpr std::int32_t kOpenNoModule = 1;
inline constexpr std::int32_t kOpenShown = 2;

// The client's name when its return holds two clients; empty for a return
// of one client, whose forms need no name.
std::string NameInCouple(IKBClient* client);

class TReturnCommands {
 public:
  TReturnCommands(IKBServices& services, TFormTabs& tabs, IReturnWindow& window)
      : services_(services), tabs_(tabs), window_(window) {}

  // True when no return is open afterwards.
  bool CloseOpenFile();
  // kOpenNotClosed, kOpenNoModule or kOpenShown.
  std::int32_t OpenReturn(const std::u16string& fileName, bool readOnly);
  bool NewReturn(IKBModule* module);
  // The result of OpenReturn; kOpenNotClosed when nothing was chosen.
  std::int32_t OpenReturnDialog(IKBModule* module);
  bool BringForwardDialog(IKBModule* module);
  // Last year's file carried into a new return, shown; the lines of the
  // file that did not read as its layout gives them are then listed in one
  // message.
  bool BringForward(const std::u16string& fileName, IKBModule* module);
  bool ImportIntoReturn();
  bool SaveReturn(bool saveAs);
  // Shows the other client of a couple's return (the spouse, or from the
  // spouse the first client again): the tabs close and the form order opens
  // for that client. False without a spouse, or when the field being
  // edited refuses its value.
  bool ShowSpouse();
  // The name of the client shown in a return of two clients (NameInCouple).
  std::string ClientShownName() const;
  // The client shown is the spouse (the return's second client).
  bool SpouseShown() const;

  // The open return was recovered from the autosave copy Copy: until it
  // is saved, the question on closing it says No discards that copy.
  void MarkRecovered(std::u16string copy) { recoveredFrom_ = std::move(copy); }

  const com::ComPtr<IKBFile>& OpenFile() const { return file_; }
  IKBClient* CurrentClient() const { return client_; }
  void SetLayoutMode(std::int32_t mode) { layoutMode_ = mode; }

 private:
  bool AskToClose();
  void ShowOpenFile();
  void TellOpeningWarnings();
  // Opens the forms of the form order for the current client.
  void OpenFormOrder();
  void RecordInDirectory(IKBFile* file);
  void TellCarriedWarnings(const std::u16string& fileName, const TCarryForwardWarnings& warnings);
  // The module's folder for its dialogs, else the documents folder.
  std::u16string DialogFolder(IKBManifest* module);

  IKBServices& services_;
  TFormTabs& tabs_;
  IReturnWindow& window_;
  com::ComPtr<IKBFile> file_;
  IKBClient* client_ = nullptr;
  std::int32_t layoutMode_ = -1;
  // The autosave copy the open return was recovered from; empty once saved.
  std::u16string recoveredFrom_;
};

// The file name part of a path, either separator.
std::u16string FileNamePart(const std::u16string& path);
// The folder part of a path; empty for a bare name.
std::u16string FolderPart(const std::u16string& path);
// A filter's patterns in both letter cases: "*.S03" also takes "*.s03".
std::u16string BothCasesPatterns(const std::u16string& patterns);
// A "description|patterns" filter as a file chooser shows it: the
// description followed by its patterns, blank-separated, in parentheses
// ("Returns (*.S03 *.s03)"). A description that already ends with a list
// in parentheses ("GIFI File (*.GFI)") has it replaced, so the list shows
// once and is the one the chooser matches.
std::u16string ShownFilter(const std::u16string& filter);
