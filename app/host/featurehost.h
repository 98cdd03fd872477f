// What a feature folder (audit, print, filing, interview, help, finish,
// fields) registers with the main window: it adds its commands to the
// host's command table, from which the window's command bar places them in
// its menus and tool bar and by which features run each other's commands
// by name, and its panes to the window's layouts through IFeatureHost,
// which hands out the return in front (IOpenReturn), the form in front
// (IFormInFront) and the program's services (IProgramServices). Everything else a feature takes of another,
// or of the window (its places for help, the audit and the interview, the
// focused field), is a service offered under its interface's type and
// found by Service<T>: the one way a feature reaches another. Each feature
// names the features whose services it takes (TFeatureRegistration); the
// host registers them in that order, owns them (Keep), starts them once
// the window is in place and tells them when it closes. The window is the
// frame; it names no feature's classes, and a feature names no window class
// nor another feature's.
#pragma once

#include <QKeySequence>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/host/featureneeds.h"
#include "app/host/featureservices.h"
#include "app/host/schedulepage.h"
#include "app/viewer/view/kbviewer.h"
#include "platform/exception.h"

class IFormInFront;
class IOpenReturn;
class IProgramServices;
class QAction;
class QWidget;

// What a command's enabled state is read from at each idle update.
struct TFeatureState {
  // The completed state of the viewer in front, with the window's additions.
  TCommandState Commands;
  bool FileOpen = false;
};

// The window's menus a feature adds commands to.
inline constexpr char kFileMenu[] = "File";
inline constexpr char kEditMenu[] = "Edit";
inline constexpr char kFormMenu[] = "Form";

// The commands features run by each other's name are named in the
// feature's own header here: finishcommands.h, printcommands.h,
// auditcommands.h, importcommands.h and helpcommands.h.

// A command run by a name no feature added.
class EUnknownCommand : public Exception {
 public:
  explicit EUnknownCommand(const std::string& name) : Exception("No command is named " + name) {}
};

// A command a feature adds to one of the window's menus.
struct TFeatureCommand {
  // The window's menu it goes in (kFileMenu, kFormMenu), in registration
  // order at the place the window keeps for features; empty for a command
  // reached by its key only (WindowKey), run by name only, or kept for its
  // state.
  std::string Menu;
  // The action's object name ("AFilePrint"), its caption and status hint.
  std::string Name;
  std::string Caption;
  std::string Hint;
  QKeySequence Shortcut;
  // Its key works whichever layout hides its menu.
  bool WindowKey = false;
  // Run through the window's command guard: a failure is shown once.
  std::function<void()> Run;
  // Read at each idle update; empty: enabled whenever the window is.
  std::function<bool(const TFeatureState&)> Enabled;
  // Its help context (app/host/menuhelp.h); 0: its menu's.
  std::int32_t HelpContext = 0;
  // Run by name; True when it took effect (the user may cancel). Empty:
  // Run runs, and the answer is whether it ran without a failure.
  std::function<bool()> Call;
  // It shows a check mark, set as Checked answers or by its owner.
  bool Checkable = false;
  // Read at each idle update for a Checkable command: whether it shows its
  // check mark (its tool button too). Empty: its owner sets it.
  std::function<bool(const TFeatureState&)> Checked{};
  // Read at each idle update: whether its menu item shows. Empty: it shows.
  std::function<bool(const TFeatureState&)> Shown{};
};

// A command on a menu that runs Run; the rest as a command starts.
inline TFeatureCommand MenuCommand(std::string menu, std::string name, std::string caption, std::function<void()> run) {
  TFeatureCommand command;
  command.Menu = std::move(menu);
  command.Name = std::move(name);
  command.Caption = std::move(caption);
  command.Run = std::move(run);
  return command;
}

// A pane a layout shows: built by its factory, under the parent the layout
// gives, the first time a layout shows it.
using TPaneFactory = std::function<QWidget*(QWidget& parent)>;

// The panes the window's layouts place: the interview's "Finish" page.
inline constexpr char kFinishPane[] = "Finish";

// What changed of the return in front, as the features hear it.
enum class TReturnChange {
  // A return was opened and shows; the return in front closed.
  Shown,
  Closed,
  // A couple's return shows its other client.
  ClientShown,
  // A return's file changed (an entry, a form copy), whichever file.
  FileChanged,
  // The values of the return in front changed (it recalculated).
  Recalculated,
};

// A feature's own state, kept by the host for the window's life, and what
// it hears of the window's: each kept feature, in the order it was kept.
class IFeature {
 public:
  virtual ~IFeature() = default;
  // Once, when the window and every feature are in place and the window
  // has run its start (the return named at start open).
  virtual void Started() {}
  // The return in front changed: every change reaches the features here.
  virtual void ReturnChanged(TReturnChange /*change*/) {}
  // The main window closes (its settings written): what the feature shows
  // beside it goes with it.
  virtual void Closing() {}
};

class IFeatureHost {
 public:
  virtual ~IFeatureHost() = default;

  // The window every dialog of a feature is owned by.
  virtual QWidget& Window() = 0;
  virtual QAction& AddCommand(TFeatureCommand command) = 0;
  // A command added by its name; null when no feature added it.
  virtual QAction* Command(const std::string& name) = 0;
  // Runs the command added under Name, as its menu item runs it, through
  // the window's command guard; True when it took effect. A name nobody
  // added is refused (EUnknownCommand, shown as a failure is): False.
  virtual bool RunCommand(const std::string& name) = 0;
  // Runs a step of a feature's own control (not a command): a failure is
  // shown once and leaves the window as it is.
  virtual void RunGuarded(const std::function<void()>& step) = 0;
  virtual void AddPane(const std::string& name, TPaneFactory factory) = 0;
  // Takes the feature: the host owns every feature (none is a child of
  // the window) and lets them go, in turn, before itself and while the
  // window's parts they use still live.
  virtual void Keep(std::unique_ptr<IFeature> feature) = 0;
  // The schedule page viewer the form tabs open a schedule page in.
  virtual void SetSchedulePages(TSchedulePageMaker maker) = 0;
  // The services features and the window offer (featureservices.h).
  virtual TFeatureServices& Offered() = 0;
  template <class T>
  void Offer(T* service) {
    Offered().Offer(service);
  }
  // The service offered under the type; null when none is. The window
  // offers the help host (IHelpHost), the audit's places (IAuditWindow),
  // the focused field (IFocusedField) and, once its pane is placed, the
  // interview's (IInterviewWindow); the print feature its printing
  // (IPrinting).
  template <class T>
  T* Service() {
    return Offered().Find<T>();
  }

  // The return open in the window, and the program's services.
  virtual IOpenReturn& Return() = 0;
  virtual IProgramServices& Program() = 0;
  // The form in front of the window's form tabs.
  virtual IFormInFront& FormInFront() = 0;
};

// A feature folder's registration: its name (featurenames.h) with the
// features whose services it takes, which start before it, and its
// registration, called once on the window's host.
struct TFeatureRegistration {
  TFeatureRegistration(TFeatureNeeds feature, std::function<void(IFeatureHost& host)> registration)
      : Feature(std::move(feature)), Registration(std::move(registration)) {}
  // An unnamed feature that needs none (a test's own composition).
  template <class Callable, class = std::enable_if_t<std::is_invocable_v<Callable&, IFeatureHost&> &&
                                                     !std::is_same_v<std::decay_t<Callable>, TFeatureRegistration>>>
  TFeatureRegistration(Callable registration)  // NOLINT(google-explicit-constructor)
      : Registration(std::move(registration)) {}

  TFeatureNeeds Feature;
  std::function<void(IFeatureHost& host)> Registration;
};
