// What the open return's commands (returncommands.h) ask of the window:
// its questions, its file choosers and the panes that follow the open
// return. The window implements it without the commands' own header.
#pragma once

#include <optional>
#include <string>

class IKBFile;

// The answers to the question whether to save a modified return.
enum class TSaveAnswer { Yes, No, Cancel };

// What a file chooser is opened with.
struct TFileDialogSetup {
  std::string Title;
  std::u16string Filter;            // "description|patterns"
  std::u16string DefaultExtension;  // without its dot; empty for none
  std::u16string Folder;            // where the dialog starts
  std::u16string ProposedName;
};

// A file chosen to open.
struct TOpenChoice {
  std::u16string FileName;
  bool ReadOnly = false;
};

// What the commands ask of the window: its questions, its file choosers and
// the panes that follow the open return.
class IReturnWindow {
 public:
  virtual ~IReturnWindow() = default;
  // Stores the active viewer's edit; false when the focused field refuses
  // its value (the viewer has shown why). True without a viewer.
  virtual bool CommitEdit() = 0;
  virtual TSaveAnswer AskSave(const std::string& question) = 0;
  // An OK/Cancel question; true for OK.
  virtual bool AskClose(const std::string& question) = 0;
  virtual std::optional<TOpenChoice> ChooseFileToOpen(const TFileDialogSetup& setup) = 0;
  virtual std::optional<std::u16string> ChooseFileToSave(const TFileDialogSetup& setup) = 0;
  // The user's documents folder: where dialogs start without a module folder.
  virtual std::u16string DocumentsFolder() = 0;
  // The panes let go of the closed return and the start page shows.
  virtual void ReturnClosed() = 0;
  // The panes take up the return just shown.
  virtual void ReturnShown(IKBFile& file) = 0;
  // The panes take up the other client of the open return, now current.
  virtual void ClientShown() = 0;
};
