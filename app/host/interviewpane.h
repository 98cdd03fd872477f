// The guided interview on the main window's "Prepare" page. The interview
// folder registers a pane under kInterviewPane that is an IInterviewPane;
// the window places it, offers IInterviewWindow as a service of its feature
// host (IFeatureHost::Service) and joins the pane, and from then on asks
// it through IInterviewPane what its layouts and messages need. Neither side
// names the other's classes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/host/openflags.h"
#include "framework/fieldref.h"

class IKBClient;
class IKBFile;
class IKBFormSet;
class IKBModule;
class IKBViewer;
class QMenu;
class QWidget;
class TKBController;
class THTMLBrowser;
struct TOpenFormInfo;
struct TPageLocation;
struct TPagePosition;
struct TXRefAndFlags;

// The form in front as the interview follows it: its form and copy, its
// focused field (Form -1 for none) and the first table row it shows.
struct TFollowedForm {
  std::int16_t FormNo = -1;
  std::int16_t Copy = 0;
  TQReference Field{-1, 0, 0, 0, 0};
  std::int16_t FirstRow = 0;
};

// The pane the window's "Prepare" page shows, registered with AddPane.
inline constexpr char kInterviewPane[] = "Interview";

// The window's commands on the open return an interview page's action runs
// (its printing and accounting import are the features' commands, run by name).
enum class TReturnCommand : std::uint8_t {
  New,
  Open,
  BringForward,
  Import,
  Save,
  // A couple's return: the other client's pages and forms.
  OtherClient,
};

// What the interview asks of the window beyond IFeatureHost.
class IInterviewWindow {
 public:
  virtual ~IInterviewWindow() = default;

  // The window's entry controller, which the pane's boxes share.
  virtual TKBController& EntryController() = 0;
  // Opens the form at Position in a tab; Flags: kOpenToFront and the rest.
  virtual bool OpenForm(const TPagePosition& position, std::int32_t flags) = 0;
  // A link of the pane's pages that leads out of the interview: a form's
  // tab, or a help text.
  virtual void FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) = 0;
  virtual void FollowHelpText(const std::string& text) = 0;
  virtual void ShowHelpContents() = 0;
  // The status bar's monitors follow the pane's focused field.
  virtual void RefreshMonitors() = 0;
  // The "Check" page comes forward (the interview's last Next).
  virtual void ShowCheckPage() = 0;
  // Runs a command on the return for a page's action; True when it did.
  virtual bool RunReturnCommand(TReturnCommand command, IKBModule* module) = 0;
  // The pop-up menu of the "Prepare" tab, which the interview fills.
  virtual QMenu& PrepareTabMenu() = 0;
  // The user folded or unfolded the pane's help group: the layout keeps it.
  virtual void HelpGroupFolded(bool minimized) = 0;
  // The user dragged the pane's section tree to this width: the layout keeps it.
  virtual void GuidepostsResized(std::int32_t width) = 0;
};

// What the window asks of the interview pane.
class IInterviewPane {
 public:
  virtual ~IInterviewPane() = default;

  // Called once, when the window has placed the pane and its feature host
  // offers the interview window.
  virtual void Join() = 0;
  // The pane as the window places it, and its page browser.
  virtual QWidget& Widget() = 0;
  virtual THTMLBrowser& Browser() = 0;

  // Binds the pane to a form set and the open return (null: none).
  virtual void Bind(IKBFormSet* formSet, IKBFile* file) = 0;
  // The return is about to close: the pane lets it go.
  virtual void Unbind() = 0;
  // Shows the return's current topic, or the first section without one;
  // Focus: the page takes the keyboard focus.
  virtual void ShowStep(IKBClient& client, bool focus) = 0;
  virtual void ShowFirstSection(bool focus) = 0;
  // Follows the form in front: the page that asks for the viewer's focused
  // field (or the section its form names); a pane left on a form page goes
  // back to the first section, taking the focus when FocusFirstSection.
  virtual void FollowForm(IKBFile& file, const TFollowedForm& form, bool focusFirstSection) = 0;
  // While held, the pages the pane is shown are laid out once, as the
  // last, when the hold ends (the window arranging itself for a return).
  virtual void HoldDisplay(bool hold) = 0;
  // The dual layout: the pane's focused field's form follows in the tabs.
  virtual void SetFollowFocusedField(bool follow) = 0;
  virtual void SetHelpGroupMinimized(bool minimized) = 0;
  // The section tree's width as a layout keeps it (0: the pane's own).
  virtual void SetGuidepostsWidth(std::int32_t width) = 0;
  // The forms layout takes over: the pane's focused field's form opens.
  virtual void ShowFocusedFieldForm() = 0;

  // The window's messages and idle update.
  virtual void Refresh() = 0;
  // The viewer's stopping place reached: 2 when the pane moved on.
  virtual std::int64_t PlaceReached(const TPageLocation& place) = 0;
  virtual void CopyDeleted(const TOpenFormInfo& info) = 0;
  virtual void UpdateTasks() = 0;
};
