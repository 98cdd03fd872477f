// The main window's command states without their widgets: what the window
// adds to the viewer's command state, and from the completed state which
// command is enabled, checked and shown, the pop-up menu's items, the task
// list and the tool tips. The window applies the answer to its actions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/layouts/layouts.h"
#include "app/viewer/view/kbviewer.h"

// Review marks of a field.
inline constexpr std::int32_t kReviewNone = -1;  // no forms viewer in front
inline constexpr std::int32_t kReviewNoMarking = 0;
inline constexpr std::int32_t kReviewSignOff = 1;
inline constexpr std::int32_t kReviewCorrection = 3;
inline constexpr std::int32_t kReviewProvisional = 4;

enum class TMainCommand : std::uint8_t {
  Save,
  SaveAs,
  Import,
  Close,
  FormMenu,
  Navigator,
  NavigatorButton,
  NextForm,
  PreviousForm,
  OpenLink,
  OpenList,
  Provincial,
  Spouse,
  RsiView,
  NewForm,
  CloseForm,
  ClearForm,
  DeleteForm,
  Override,
  FormatOverride,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  Memo,
  Addition,
  InsertRow,
  DeleteRow,
  InsertColumn,
  DeleteColumn,
  ReviewMenu,
  NoFieldMarking,
  SignOff,
  Provisional,
  CorrectionRequired,
  EditButtons,  // the tool-bar's editing buttons and separators
  DrillDown,
  BackTrack,
  InterviewPages,
  Count
};
inline constexpr std::size_t kMainCommandCount = static_cast<std::size_t>(TMainCommand::Count);

struct TCommandUi {
  bool Enabled = false;
  bool Checked = false;
  bool Shown = true;
};

// What the window knows beside the command state.
struct TCommandContext {
  bool FileOpen = false;
  std::int32_t LayoutIndex = kLayoutInterview;
  std::int32_t LayoutMode = kLayoutInterview;
  bool InterviewPagesVisible = false;
  bool AuditorVisible = false;
  std::int32_t ReviewMark = kReviewNone;
  bool ViewerInFront = false;
  // The forms shown are the spouse's (the second client of a couple's return).
  bool SpouseShown = false;
  // The front viewer's form captions in styles 6 and 3 (used with a viewer).
  std::string NewFormCaption;
  std::string DeleteFormCaption;
  // The string-table word for a form, used without a viewer.
  std::string FormWord;
  // The style-4 caption of the form the focused field's link leads to, and
  // the back-track entry's caption.
  std::string DrillDownCaption;
  std::string BackCaption;
};

// What the window adds to the viewer's state (a viewer in front).
struct TWindowAdditions {
  bool NextCopy = false;
  bool PreviousCopy = false;
  bool RsiPage = false;
  bool BackTrack = false;
};
void AddWindowElements(TCommandState& state, const TWindowAdditions& additions, bool auditorVisible);

// One item of the "Tasks" list.
enum class TNavigatorTask : std::uint8_t {
  AddRow,
  InsertRow,
  DeleteRow,
  InsertColumn,
  DeleteColumn,
  NewForm,
  DeleteForm,
  Override,
  Memo,
  Addition,
  AdditionalInfo,
  MarkProvisional,
  RemoveMarking,
  CloseForm,
  Count
};
struct TTaskUi {
  TNavigatorTask Item;
  bool Shown = false;
  std::string Caption;  // for "New %s" and "Delete %s"; empty otherwise
};

struct TIdleCommands {
  std::array<TCommandUi, kMainCommandCount> Commands{};
  std::vector<TTaskUi> Tasks;
  std::string DrillDownHint;
  std::string BackHint;
  // The auditor panel is hidden while the interview pages are visible.
  bool HideAuditor = false;

  const TCommandUi& operator[](TMainCommand command) const { return Commands[static_cast<std::size_t>(command)]; }
  TCommandUi& operator[](TMainCommand command) { return Commands[static_cast<std::size_t>(command)]; }
  bool TaskShown(TNavigatorTask item) const;
  std::string TaskCaption(TNavigatorTask item) const;
};

// Whether the layout in use shows the forms (the forms and dual layouts);
// before any layout is applied (kLayoutNone) the window shows the
// interview control alone, as in the interview layout.
bool LayoutShowsForms(std::int32_t layoutIndex);

// The commands' states for one idle update.
TIdleCommands IdleCommands(const TCommandState& state, const TCommandContext& context);

// The viewer's pop-up menu as it opens.
enum class TPopupItem : std::uint8_t {
  TypingList,
  Cut,
  Copy,
  Paste,
  ReviewSeparator,
  ReviewMarks,  // the Edit menu's "Review marks" sub-menu
  Memo,
  Override,
  FormatOverride,
  Addition,
  InsertRow,
  DeleteRow,
  InsertColumn,
  DeleteColumn,
  RsiView,
  Print,
  CloseForm,
  Count
};
struct TPopupMenu {
  std::array<TCommandUi, static_cast<std::size_t>(TPopupItem::Count)> Items{};
  const TCommandUi& operator[](TPopupItem item) const { return Items[static_cast<std::size_t>(item)]; }
  TCommandUi& operator[](TPopupItem item) { return Items[static_cast<std::size_t>(item)]; }
};
TPopupMenu PopupMenuState(const TCommandState& state, bool interviewViewerFocused);
