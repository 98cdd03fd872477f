// TAccountingLink: the data link's two sessions (tax and application) over
// one load of the data-link library per import, and the import of line
// items through them. All calls are made on the caller's (main) thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/import/datalinklibrary.h"

// What the data link needs of the windows.
class IDataLinkUi {
 public:
  virtual ~IDataLinkUi() = default;
  virtual void Warn(const std::string& text) = 0;
  // Runs Open (the application session, which may take long) while the
  // "Status" dialog shows, and answers its result.
  virtual bool WhileOpening(const std::function<bool()>& open) = 0;
  // The program's window, handed to the library.
  virtual std::uintptr_t ApplicationWindow() = 0;
};

class TAccountingLink {
 public:
  // Folder: the data-link folder, where the library is taken from.
  TAccountingLink(std::string folder, IDataLinkUi& ui) : folder_(std::move(folder)), ui_(ui) {}
  ~TAccountingLink() { CloseAccountingSessions(); }

  // Opens both sessions; True with the accounting file's name when the
  // import may go on. Each failure shows its warning.
  bool OpenAccountingSession(std::string& fileName);
  // Closes the sessions that the library reports open and unloads it.
  void CloseAccountingSessions();

  // The library of the current import; null outside one.
  const TDataLinkEntries* Entries() const { return library_ ? &library_->Entries() : nullptr; }
  IDataLinkUi& Ui() { return ui_; }
  const char* FileName() const { return fileName_; }

 private:
  bool LoadLibrary();
  // Opens the application session under the status dialog.
  void OpenApplicationSession();

  std::string folder_;
  IDataLinkUi& ui_;
  std::unique_ptr<TDataLinkLibrary> library_;
  // Whether this link opened the application session (it may outlive an
  // import whose closing was skipped; a running application is reused).
  bool applicationSessionOpen_ = false;
  char fileName_[XBRG_FILE_NAME_SIZE] = {};
};
