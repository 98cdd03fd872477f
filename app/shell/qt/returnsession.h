// The main window's return session: the return opened at start (the copy
// the module saved automatically, else the command line's), the files a
// second start hands over, opened one at a time once the window is free,
// and the password question a user cancelled, which ends an opening
// without a message.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <string>

class QString;
class TRegIniFile;
class TReturnCommands;

// What the session reads of the window.
struct TSessionParts {
  std::function<TReturnCommands*()> Commands;
  // The window's command guard: a failure is shown once.
  std::function<void(const std::function<void()>&)> Guard;
  // Runs a step on the program's settings; a failure is shown.
  std::function<void(const std::function<void(TRegIniFile&)>&)> WithSettings;
  std::function<void(const QString&)> ShowError;
  // True while the window runs a command or closes: a handed-over file waits.
  std::function<bool()> Busy;
};

// Lives as a child of the window, whose event queue opens the files handed over.
class TReturnSession : public QObject {
 public:
  TReturnSession(QObject& window, TSessionParts parts) : QObject(&window), parts_(std::move(parts)) {}

  // The autosave name registered by the module, emptied as it is taken.
  std::string TakeAutoSaveName();
  // Opens File at start when it is there (False when it is not); a
  // recovery copy (File is Recovery) whose password the user did not give
  // is offered again at the next start.
  bool OpenAtStart(const std::string& file, const std::string& recovery);
  // Opens the return through the module that takes the file.
  void Open(const std::string& fileName);
  // The user cancelled a password question.
  void PasswordCancelled() { passwordCancelled_ = true; }

  // A file name a second start handed over: taken now, opened once the
  // window is free.
  void HandOver(const std::string& fileName);
  // The last file name handed over.
  const std::string& HandedOverFile() const { return handedOverFile_; }
  // The files handed over open at the next turn of the event queue.
  void OpenHandedOverLater();
  // The window closes: the files not opened yet are left to the start that sent them.
  void ForgetHandedOver() { queue_.clear(); }

 private:
  void OpenHandedOverFiles();

  TSessionParts parts_;
  std::string handedOverFile_;
  // Files handed over and not opened yet, oldest first.
  std::deque<std::string> queue_;
  // The user cancelled a password question since it was last cleared.
  bool passwordCancelled_ = false;
};
