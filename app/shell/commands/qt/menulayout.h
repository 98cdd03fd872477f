// The window's own commands by name, as the command table holds them, and
// how the command bar lays out the File, Edit, Form, Options and Help menus:
// each menu's items in order, its separators, its sub-menus, where the
// features' commands for it go and where the window's places (the
// interview's layouts) go. The recent files list goes before Exit.
#pragma once

#include <cstdint>
#include <span>

#include "app/host/editcommands.h"
#include "app/host/featurehost.h"
#include "app/host/helphost.h"
#include "app/host/menuhelp.h"

// The menus of the window's own, beside the features' kFileMenu, kEditMenu and kFormMenu.
inline constexpr char kOptionsMenu[] = "Options";
inline constexpr char kReviewMarksMenu[] = "Review marks";
inline constexpr char kReviewMarksCaption[] = "Re&view marks";

// File.
inline constexpr char kFileNewCommand[] = "FileNewItem";
inline constexpr char kFileOpenCommand[] = "AFileOpen";
inline constexpr char kFileSaveCommand[] = "AFileSave";
inline constexpr char kFileSaveAsCommand[] = "AFileSaveAs";
inline constexpr char kFileCloseCommand[] = "AFileClose";
inline constexpr char kFileBringForwardCommand[] = "AFileBringForward";
inline constexpr char kFileImportCommand[] = "AFileImport";
inline constexpr char kFileExitCommand[] = "AFileExit";
// Form.
inline constexpr char kFormNavigatorCommand[] = "AGotoFormExplorer";
inline constexpr char kFormCloseCommand[] = "AFormClose";
inline constexpr char kFormNewCommand[] = "AFormNew";
inline constexpr char kFormClearCommand[] = "AFormClear";
inline constexpr char kFormBackCommand[] = "AFormBack";
inline constexpr char kFormSpouseCommand[] = "AFormSpouse";
inline constexpr char kFormOpenLinkCommand[] = "AFormOpenLink";
inline constexpr char kFormOpenListCommand[] = "AFormOpenList";
inline constexpr char kFormProvincialCommand[] = "AFormProvincial";
inline constexpr char kFormDeleteCommand[] = "AFormDelete";
inline constexpr char kFormNextCopyCommand[] = "AFormNextCopy";
inline constexpr char kFormPreviousCopyCommand[] = "AFormPreviousCopy";
inline constexpr char kFormNextFormCommand[] = "AFormNextForm";
inline constexpr char kFormPreviousFormCommand[] = "AFormPreviousForm";
inline constexpr char kFormRsiViewCommand[] = "AFormRSIView";
// The module's shortcuts to its forms: this name and the shortcut's place
// in the module's list.
inline constexpr char kFormShortCutCommand[] = "AFormShortCut";
// Help: beside the features' help commands.
inline constexpr char kHelpAboutCommand[] = "AHelpAbout";
// Options: the tool bar's switch, the command bar's own.
inline constexpr char kOptionsToolbarCommand[] = "AOptionsToolbar";

// The window's place on the Options menu for the interview's layouts.
inline constexpr char kLayoutsPlace[] = "Layouts";

// One entry of a menu's layout: a command of the table by name, a
// separator, the features' commands for the menu (those the layout does not
// name, in the order added), a sub-menu (Name: the menu its commands name,
// Caption: its caption; its items are the table's commands for it in the
// order added), or the actions the window hands over for a named place.
enum class TMenuSlotKind : std::uint8_t { Command, Separator, Features, SubMenu, Place };
struct TMenuSlot {
  TMenuSlotKind Kind;
  const char* Name = "";
  const char* Caption = "";
};

struct TMenuLayout {
  const char* Caption;
  // The table's name of the menu, which its commands name.
  const char* Menu;
  // The menu's object name; empty for none.
  const char* ObjectName;
  // F1 on the menu with no item's own context.
  std::int32_t HelpContext;
  std::span<const TMenuSlot> Slots;
};

namespace menulayout {

using enum TMenuSlotKind;

inline constexpr TMenuSlot kFile[] = {
    {Command, kFileNewCommand},
    {Command, kFileOpenCommand},
    {Command, kFileSaveCommand},
    {Command, kFileSaveAsCommand},
    {Command, kFileCloseCommand},
    {Command, kFileBringForwardCommand},
    {Command, kFileImportCommand},
    {Features},
    {Separator},
    {Command, kFileExitCommand},
};
inline constexpr TMenuSlot kEdit[] = {
    {Command, kEditUndoCommand},
    {Command, kEditRedoCommand},
    {Command, kEditCutCommand},
    {Command, kEditCopyCommand},
    {Command, kEditPasteCommand},
    {Command, kEditOverrideCommand},
    {Command, kEditFormatOverrideCommand},
    {Separator},
    {Command, kEditMemoCommand},
    {Command, kEditAdditionCommand},
    {Command, kEditAdditionalInfoCommand},
    {Separator},
    {Command, kEditInsertRowCommand},
    {Command, kEditDeleteRowCommand},
    {Command, kEditInsertColumnCommand},
    {Command, kEditDeleteColumnCommand},
    {SubMenu, kReviewMarksMenu, kReviewMarksCaption},
};
inline constexpr TMenuSlot kForm[] = {
    {Command, kFormNavigatorCommand},
    {Command, kFormCloseCommand},
    {Command, kFormNewCommand},
    {Command, kFormClearCommand},
    {Command, kFormBackCommand},
    {Command, kFormSpouseCommand},
    {Command, kFormOpenLinkCommand},
    {Command, kFormOpenListCommand},
    {Command, kFormProvincialCommand},
    {Command, kFormDeleteCommand},
    {Command, kFormNextCopyCommand},
    {Command, kFormPreviousCopyCommand},
    {Command, kFormNextFormCommand},
    {Command, kFormPreviousFormCommand},
    {Separator},
    {Features},
    {Command, kFormRsiViewCommand},
};
inline constexpr TMenuSlot kOptions[] = {
    {Place, kLayoutsPlace},
    {Separator},
    {Command, kOptionsToolbarCommand},
};

inline constexpr TMenuSlot kHelp[] = {
    {Features},
    {Separator},
    {Command, kHelpAboutCommand},
};

}  // namespace menulayout

// The menus in the menu bar's order, before Help.
inline constexpr TMenuLayout kMenuLayouts[] = {
    {"&File", kFileMenu, "", kFileMenuHelp, menulayout::kFile},
    {"&Edit", kEditMenu, "", 0, menulayout::kEdit},
    {"Fo&rm", kFormMenu, "FormMenu", 0, menulayout::kForm},
    {"&Options", kOptionsMenu, "", 0, menulayout::kOptions},
};
// Help, built once the help feature's commands are in place.
inline constexpr TMenuLayout kHelpMenuLayout = {"&Help", kHelpMenu, "", 0, menulayout::kHelp};
