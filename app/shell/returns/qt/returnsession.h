// The main window's return session, owned by its feature host: the return
// opened at start (the copy the module saved automatically, else the
// command line's), the files a second start hands over on the window's
// channel, opened one at a time once the window is free, and the password
// question a user cancelled, which ends an opening without a message.
#pragma once

#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class QString;
class TRegIniFile;
class TReturnCommands;

// What the session asks of the window it opens returns in: whether it is
// free to open a file handed over, and to come to the front for one; the
// return's commands, the command guard and the program's settings its
// steps run with.
class ISessionWindow {
 public:
  virtual ~ISessionWindow() = default;
  // The return's commands; null once the window has let them go.
  virtual TReturnCommands* ReturnCommands() = 0;
  // The window's command guard: a failure is shown once.
  virtual void RunGuarded(const std::function<void()>& step) = 0;
  // Runs a step on the program's settings; a failure is shown.
  virtual void WithProgramSettings(const std::function<void(TRegIniFile&)>& step) = 0;
  // True while the window runs a command (one inside another's question
  // counts too): a handed-over file waits for its end.
  virtual bool RunningCommand() const = 0;
  // True from the first question of a close until it is refused.
  virtual bool Closing() const = 0;
  virtual void BringToFront() = 0;
  virtual void ShowError(const QString& text) = 0;
};

// Opens the files handed over on the event queue of the thread it lives on.
class TReturnSession : public QObject {
 public:
  explicit TReturnSession(ISessionWindow& window) : window_(window) {}

  // The autosave name registered by the module, emptied as it is taken.
  std::string TakeAutoSaveName();
  // Opens File at start when it is there (False when it is not); a
  // recovery copy (File is Recovery) stays offered for the next start
  // while the recovered return is open, and when the user did not give its
  // password.
  bool OpenAtStart(const std::string& file, const std::string& recovery);
  // Opens the return through the module that takes the file.
  void Open(const std::string& fileName);
  // The user cancelled a password question.
  void PasswordCancelled() { passwordCancelled_ = true; }

  // The answer to a second start's frame on the window's channel, whose
  // bytes name a file: 1 when taken (opened once the window is free; a
  // switch is taken and ignored), 0 when refused (an empty name, or a
  // closing window: the start that sent it opens the file itself).
  std::int64_t TakeHandedOver(const std::string& bytes);
  // The last file name handed over.
  const std::string& HandedOverFile() const { return handedOverFile_; }
  // The files handed over open at the next turn of the event queue.
  void OpenHandedOverLater();
  // The window closes: the files not opened yet are left to the start that sent them.
  void ForgetHandedOver() { queue_.clear(); }

 private:
  void HandOver(const std::string& fileName);
  void OpenHandedOverFiles();

  ISessionWindow& window_;
  std::string handedOverFile_;
  // Files handed over and not opened yet, oldest first.
  std::deque<std::string> queue_;
  // The user cancelled a password question since it was last cleared.
  bool passwordCancelled_ = false;
};
