// The questions and file choosers of the main window, behind one interface
// so that a test answers them; the program's own are the Qt dialogs.
#pragma once

#include <optional>
#include <string>

#include "app/shell/returns/returncommands.h"

class QWidget;

class IShellDialogs {
 public:
  virtual ~IShellDialogs() = default;
  virtual TSaveAnswer AskSave(const std::string& question) = 0;
  virtual bool AskOkCancel(const std::string& question) = 0;
  // A confirmation with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& question) = 0;
  virtual std::optional<TOpenChoice> ChooseFileToOpen(const TFileDialogSetup& setup) = 0;
  virtual std::optional<std::u16string> ChooseFileToSave(const TFileDialogSetup& setup) = 0;
  // The "File Password" dialog: nothing when cancelled.
  virtual std::optional<std::string> AskPassword(const std::u16string& fileName, const std::string& clients) = 0;
};

// The program's dialogs, owned by the window given.
class TQtShellDialogs : public IShellDialogs {
 public:
  explicit TQtShellDialogs(QWidget* owner) : owner_(owner) {}
  TSaveAnswer AskSave(const std::string& question) override;
  bool AskOkCancel(const std::string& question) override;
  bool AskYesNo(const std::string& question) override;
  std::optional<TOpenChoice> ChooseFileToOpen(const TFileDialogSetup& setup) override;
  std::optional<std::u16string> ChooseFileToSave(const TFileDialogSetup& setup) override;
  std::optional<std::string> AskPassword(const std::u16string& fileName, const std::string& clients) override;

 private:
  QWidget* owner_;
};
