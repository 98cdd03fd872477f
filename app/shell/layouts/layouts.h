// The main window's three layouts (the interview fills the window, the
// forms show with the navigator, or both) and what each remembers between
// starts: the navigator's width and visibility, the Tasks group's state, the
// auditor's visibility, the interview panel's height, its help group's
// state and the width of its section tree. Each layout keeps its own entry under "MainWindow\<name>".
#pragma once

#include <array>
#include <cstdint>

class TRegIniFile;

// The layout the user chooses (LayoutMode) and the entries of the table.
inline constexpr std::int32_t kLayoutNone = -1;
inline constexpr std::int32_t kLayoutInterview = 0;  // the interview fills the window
inline constexpr std::int32_t kLayoutForms = 1;      // the navigator and the form tabs
inline constexpr std::int32_t kLayoutDual = 2;       // the interview above the forms
inline constexpr std::int32_t kLayoutCount = 3;

// The pages of the interview control, in tab order.
enum class TInterviewPage : std::int32_t { Start = 0, Prepare = 1, Check = 2, Finish = 3 };

struct TLayoutEntry {
  std::int32_t NavigatorWidth = 0;  // 0: none stored
  bool NavigatorVisible = false;
  bool NavigatorTasksMinimized = false;
  bool AuditorVisible = false;
  std::int32_t GuidepostHeight = 0;  // the interview panel's height
  bool GuidepostHelpMinimized = false;
  // The width of the guide's section tree and tasks beside its page; 0:
  // none stored.
  std::int32_t GuidepostTreeWidth = 0;
  bool operator==(const TLayoutEntry&) const = default;
};

using TLayoutTable = std::array<TLayoutEntry, kLayoutCount>;

// The values a layout has before it was ever used.
TLayoutTable InitialLayoutTable();
// "Guidepost", "Forms", "Dual".
const char* LayoutName(std::int32_t layout);

// The section of the main window's settings, and the value of its mode.
inline constexpr char kMainWindowSection[] = "MainWindow";
inline constexpr char kEditModeValue[] = "EditMode";

// Reads each layout's seven values from its sub-key of "MainWindow", the
// table's entries giving the defaults.
void ReadLayoutTable(TRegIniFile& settings, TLayoutTable& table);
void WriteLayoutTable(TRegIniFile& settings, const TLayoutTable& table);
// The stored mode ("EditMode", default the interview layout); a value
// outside the three layouts reads as the default.
std::int32_t ReadLayoutMode(TRegIniFile& settings);
void WriteLayoutMode(TRegIniFile& settings, std::int32_t mode);

// The table entry a mode uses with a page of the interview control in
// front: the "Start" page with the interview layout or without a file uses
// the interview entry, the "Check" page outside the forms layout the dual
// entry; otherwise the mode's own.
std::int32_t LayoutIndexFor(std::int32_t mode, TInterviewPage page, bool fileOpen);
