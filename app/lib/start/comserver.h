// TComServer: how this program was started (normally, for automation, or
// only to write or remove its class registration), the registration of its
// classes in the classes-root hive, and the end of an automation start when
// its last object is released. The live-object and lock counts themselves
// are com::ComServer's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/classregistry.h"
#include "platform/com/guid.h"

enum class TStartMode { smStandalone, smAutomation, smRegServer, smUnregServer };

// From the switches, in this order: "AUTOMATION" or "EMBEDDING", then
// "REGSERVER", then "UNREGSERVER" (see FindCmdLineSwitch for the forms).
TStartMode StartModeOf(const std::vector<std::string>& arguments);

// A class the server serves; its programmatic identifier is
// "<server name>.<class name>".
struct TServerClass {
  GUID classId;
  std::string className;
  std::string description;
};

inline constexpr char kComServerWarningCaption[] = "COM Server Warning";
inline constexpr char kComServerWarningText[] =
    "There are still active COM objects in this application.  One or more clients may have references to these "
    "objects, so manually closing this application may cause those client application(s) to fail.\r\n\r\n"
    "Are you sure you want to close this application?";

class TComServer {
 public:
  // serverFileName: the absolute path of the program or library.
  TComServer(const std::vector<std::string>& arguments, std::string serverFileName, bool isInprocServer);
  ~TComServer();
  TComServer(const TComServer&) = delete;
  TComServer& operator=(const TComServer&) = delete;

  // The program's one server; null when none exists.
  static TComServer* Instance();

  TStartMode StartMode() const { return startMode_; }
  bool IsInprocServer() const { return isInprocServer_; }
  // ServerName when set, else the server file's name without folder and
  // extension.
  std::string GetServerName() const;
  // "InprocServer32" for a library, "LocalServer32" for a program.
  std::string GetServerKey() const;
  const std::string& GetServerFileName() const { return serverFileName_; }

  std::string ServerName;
  std::string HelpFileName;
  bool UIInteractive = true;
  // Told after the last release whether to end (the value proposed is
  // whether the start was for automation); may change it.
  std::function<void(bool& shutdown)> OnLastRelease;
  // Ends the program (posts the quit to the main thread).
  std::function<void()> OnQuit;

  void AddClass(TServerClass serverClass) { classes_.push_back(std::move(serverClass)); }
  // The flag of the last successful registry update.
  bool Registered() const { return registered_; }

  // Writes (true) or removes (false) the entries of every class. False, with
  // the entries untouched, when the hive cannot be written (a probe key is
  // created and removed first), or when a write fails.
  bool UpdateRegistry(bool doRegister);
  // The registry update at start: registers, or unregisters for
  // UnregServer. For RegServer and UnregServer the program ends here, and
  // the answer is its exit code (1 when the update failed); otherwise
  // nullopt, and a start that cannot register goes on unregistered.
  std::optional<int> Initialize();

  // Counts a created or released object; the new count.
  long CountObject(bool created);
  // Counts a lock or unlock of a class factory; the new count.
  long CountFactory(bool created);
  // Whether closing must first ask the user (a program, objects alive,
  // interactive).
  bool NeedsClosingQuestion() const;

 private:
  static void LastReleased();
  com::ServerClass RegistryEntry(const TServerClass& serverClass) const;
  bool AlreadyRegistered() const;

  std::string serverFileName_;
  bool isInprocServer_;
  TStartMode startMode_;
  bool registered_ = false;
  std::vector<TServerClass> classes_;
};
