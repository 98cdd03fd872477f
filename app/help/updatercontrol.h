// The main program's side of the update program: it finds the update
// program beside itself, puts a waiting replacement of it in place (only
// when its signature holds), starts it when automatic updates are on, asks
// it to check now, tells it to stop, and reminds the user to check before
// a return is printed or filed when the last check is more than two days old.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/signing/ed25519.h"

namespace help {

inline constexpr char kUpdateReminder[] =
    "We recommend that you check for an update to Fiscora prior to filing your return.\r\r"
    "Would you like to check for an update now?";
// A last check older than this (in days) earns the reminder.
inline constexpr double kUpdateReminderAfterDays = 2.0;

// Puts the waiting replacement Pending (with its detached signature beside
// it) in place of Target. A Pending whose signature does not hold against
// Verifier is removed and Target stays; a good one replaces Target in one
// rename. True when Target is there afterwards and Pending is not.
bool PutInPlace(const std::string& pending, const std::string& target, const signing::Ed25519Verifier& verifier);

// What the control needs of the system; tests put in a recording fake.
class IUpdaterHost {
 public:
  virtual ~IUpdaterHost() = default;
  // Starts the program at the absolute Path with Arguments, no shell;
  // a failure is not reported.
  virtual void StartProgram(const std::string& path, const std::vector<std::string>& arguments) = 0;
  // Hands Text to the running update program; nothing when none runs.
  virtual void SendToRunningUpdater(const std::string& text) = 0;
  // The local date and time as a day count.
  virtual double Now() = 0;
};

enum class TUpdateAnswer { Yes, No, Cancel };

class TUpdaterControl {
 public:
  // programFolder: where the update program lies; registryKey: the
  // program's key, whose "Freshline" section holds the update values.
  TUpdaterControl(IUpdaterHost& host, const signing::Ed25519Verifier& verifier, std::string programFolder,
                  std::string registryKey);

  // With Locate the update program is looked for (and a waiting
  // replacement put in place). True when it is there and its last check is
  // more than two days old.
  bool LocateUpdater(bool locate);
  // Automatic updates on starts the update program; off tells a running
  // one to remove itself.
  void SetAutomaticUpdates(bool on);
  // "/remove" or "/exit" to a running update program.
  void TellUpdater(bool remove);
  void CheckForUpdatesNow();
  // Before printing the whole return or filing: false when the user chose
  // to check now (the check is started) or cancelled.
  bool ConfirmUpdateBeforeFiling(const std::function<TUpdateAnswer(const std::string&)>& ask);

  // At the window's creation: the update program is located and the stored
  // "Automatic" read (the commands show it); nothing is started yet.
  void Start();
  // Once the window has shown: the update program is started (or told to
  // stop) as "Automatic" says, so its start does not slow the window's.
  void ApplyAutomaticUpdates() { SetAutomaticUpdates(automatic_); }
  // At closing: "Automatic" is stored and a running update program told to exit.
  void Close();

  // Whether "Check for updates now" and "Freshline" are enabled.
  bool CommandsEnabled() const { return !updaterPath_.empty(); }
  // Whether "Freshline" is checked.
  bool Automatic() const { return automatic_; }
  // Another host from now on (a test's recorder).
  void SetHost(IUpdaterHost& host) { host_ = &host; }
  // Empty when there is no usable update program.
  const std::string& UpdaterPath() const { return updaterPath_; }

 private:
  std::string ProgramPath() const;
  double LastCheck() const;

  IUpdaterHost* host_;
  const signing::Ed25519Verifier& verifier_;
  std::string programFolder_;
  std::string registryKey_;
  std::string updaterPath_;
  bool automatic_ = true;
};

}  // namespace help
