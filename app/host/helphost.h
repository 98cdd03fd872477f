// What the help folder and the main window ask of each other beyond
// IFeatureHost: the window's feature host offers IHelpHost as a service
// (IFeatureHost::Service), and the help feature hands it the entries the
// frame's other parts reach (the pages' help links, the update reminder
// before output).
#pragma once

#include <string>

class IKBServices;
struct TXRefAndFlags;

// The window's Help menu, which help's commands go in; the window ends it
// with its own About box.
inline constexpr char kHelpMenu[] = "Help";

// The help feature's entries, reached by the window.
class IHelpEntries {
 public:
  virtual ~IHelpEntries() = default;
  // A help context, as F1 on a control with that context shows it.
  virtual void ShowHelp(int context) = 0;
  // The help contents.
  virtual void ShowContents() = 0;
  // A page's help link; True when help was shown.
  virtual bool FollowHelpLink(const TXRefAndFlags& link) = 0;
  // A page's hypertext: web addresses, sounds, the update check...
  virtual void FollowHyperText(const std::string& text) = 0;
  // Before printing the whole return or filing: False when they must not go on.
  virtual bool ConfirmUpdateBeforeOutput() = 0;
  // Whether the update program is there to remind of.
  virtual bool UpdateReminderDue() = 0;
};

// What the help feature needs of the window besides IFeatureHost.
class IHelpHost {
 public:
  virtual ~IHelpHost() = default;
  // The entries the window reaches; null when help goes.
  virtual void SetHelpEntries(IHelpEntries* entries) = 0;
  // The host services the modules see (the active module, the focused field).
  virtual IKBServices& Services() = 0;
  // The window's "Enter additional information" on the field in front.
  virtual void EnterAdditionalInformation() = 0;
};
