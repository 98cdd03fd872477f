// How the command bar lays out the "Short cuts" tool bar: the window's own
// buttons by name, each slot in order with the command or button it shows,
// and the image of each command the bar shows.
#pragma once

#include <cstdint>

#include "app/host/auditcommands.h"
#include "app/host/printcommands.h"
#include "app/shell/commands/qt/menulayout.h"

// The window's own buttons (TCommandBar::AddOwnButton): Open with its recent
// files, Back, Drill down and the navigator.
inline constexpr char kOpenButton[] = "AFileOpenButton";
inline constexpr char kBackTrackButton[] = "FormBackTrackButton";
inline constexpr char kJumpButton[] = "FormJumpButton";
inline constexpr char kNavigatorButton[] = "NavigatorButton";

// How a command takes its place on the tool bar: always shown (New, Open,
// Save), an editing button of the window's own, an editing button that
// mirrors a menu command (left out when nobody added the command), or a
// separator between the editing groups.
enum class TSlotKind : std::uint8_t { Fixed, Own, Mirror, Separator };
struct TToolSlot {
  TSlotKind Kind;
  const char* Name;
  // The button drops down its command's menu beside running it.
  bool DropDown;
};
inline constexpr TToolSlot kToolBarLayout[] = {
    {TSlotKind::Fixed, kFileNewCommand, false},
    {TSlotKind::Fixed, kOpenButton, true},
    {TSlotKind::Fixed, kFileSaveCommand, false},
    {TSlotKind::Separator, "", false},
    {TSlotKind::Own, kBackTrackButton, true},
    {TSlotKind::Own, kJumpButton, true},
    {TSlotKind::Separator, "", false},
    {TSlotKind::Mirror, kEditMemoCommand, false},
    {TSlotKind::Mirror, kEditAdditionCommand, false},
    {TSlotKind::Mirror, kEditOverrideCommand, false},
    {TSlotKind::Separator, "", false},
    {TSlotKind::Mirror, kFormNewCommand, false},
    {TSlotKind::Mirror, kFormPrintCommand, false},
    {TSlotKind::Separator, "", false},
    {TSlotKind::Own, kNavigatorButton, false},
    {TSlotKind::Mirror, kAuditShowCommand, false},
};

// The image of each tool-bar command, from the program's own resources
// (toolimages/): never looked up through the desktop's icon theme, which
// costs the start a search of the theme's folders.
struct TToolImage {
  const char* Action;
  const char* Image;
};
inline constexpr TToolImage kToolImages[] = {
    {kFileNewCommand, ":/toolimages/newfile.png"},
    {kFileOpenCommand, ":/toolimages/open.png"},
    {kOpenButton, ":/toolimages/open.png"},
    {kFileSaveCommand, ":/toolimages/save.png"},
    {kBackTrackButton, ":/toolimages/back.png"},
    {kJumpButton, ":/toolimages/jump.png"},
    {kEditOverrideCommand, ":/toolimages/override.png"},
    {kFormNewCommand, ":/toolimages/newform.png"},
    {kFormNavigatorCommand, ":/toolimages/explorer.png"},
    {kNavigatorButton, ":/toolimages/explorer.png"},
    {kEditMemoCommand, ":/toolimages/memo.png"},
    {kEditAdditionCommand, ":/toolimages/tape.png"},
    {kFormPrintCommand, ":/toolimages/print.png"},
    {kAuditShowCommand, ":/toolimages/audit.png"},
};
