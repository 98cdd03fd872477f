/*
 * Supplies the starting values of the layout table, moves the table and the chosen mode to and
 * from the settings, and picks the table entry for a mode and page. The functions keep no state of
 * their own: the caller owns the table and passes it in. Start from InitialLayoutTable, then call
 * ReadLayoutTable, because reading uses what the table already holds as its defaults.
 */
#include "app/shell/layouts/layouts.h"

#include <string>

#include "base/regini.h"

namespace {

// Indexed by the layout constants, so the order must match them. The names are also settings keys:
// changing one leaves the values stored under the old name unread.
constexpr const char* kLayoutNames[kLayoutCount] = {"Guidepost", "Forms", "Dual"};

// The index is not checked here; both callers loop from 0 to kLayoutCount - 1. Layout 2 gives
// "MainWindow\Dual".
std::string LayoutSection(std::int32_t layout) { return std::string(kMainWindowSection) + "\\" + kLayoutNames[layout]; }

}  // namespace

TLayoutTable InitialLayoutTable() {
  TLayoutTable table;
  table[kLayoutInterview] = {};
  // No navigator width stored: the window gives it the width of its longest entry.
  table[kLayoutForms] = {.NavigatorWidth = 0, .NavigatorVisible = true};
  // Fields not named keep the defaults of TLayoutEntry, so the navigator starts hidden here.
  table[kLayoutDual] = {
      .NavigatorWidth = 0, .NavigatorTasksMinimized = true, .GuidepostHeight = 350, .GuidepostHelpMinimized = true};
  return table;
}

const char* LayoutName(std::int32_t layout) { return layout >= 0 && layout < kLayoutCount ? kLayoutNames[layout] : ""; }

void ReadLayoutTable(TRegIniFile& settings, TLayoutTable& table) {
  for (std::int32_t i = 0; i < kLayoutCount; ++i) {
    const std::string section = LayoutSection(i);
    TLayoutEntry& entry = table[i];
    entry.NavigatorWidth = settings.ReadInteger(section, "NavigatorWidth", entry.NavigatorWidth);
    entry.NavigatorVisible = settings.ReadBool(section, "NavigatorVisible", entry.NavigatorVisible);
    entry.NavigatorTasksMinimized =
        settings.ReadBool(section, "NavigatorTasksMinimized", entry.NavigatorTasksMinimized);
    entry.AuditorVisible = settings.ReadBool(section, "AuditorVisible", entry.AuditorVisible);
    entry.GuidepostHeight = settings.ReadInteger(section, "GuidepostHeight", entry.GuidepostHeight);
    entry.GuidepostHelpMinimized = settings.ReadBool(section, "GuidepostHelpMinimized", entry.GuidepostHelpMinimized);
    entry.GuidepostTreeWidth = settings.ReadInteger(section, "GuidepostTreeWidth", entry.GuidepostTreeWidth);
  }
}

// Value names and types must match those in ReadLayoutTable, or a setting falls back to its
// default at the next read.
void WriteLayoutTable(TRegIniFile& settings, const TLayoutTable& table) {
  for (std::int32_t i = 0; i < kLayoutCount; ++i) {
    const std::string section = LayoutSection(i);
    const TLayoutEntry& entry = table[i];
    settings.WriteInteger(section, "NavigatorWidth", entry.NavigatorWidth);
    settings.WriteBool(section, "NavigatorVisible", entry.NavigatorVisible);
    settings.WriteBool(section, "NavigatorTasksMinimized", entry.NavigatorTasksMinimized);
    settings.WriteBool(section, "AuditorVisible", entry.AuditorVisible);
    settings.WriteInteger(section, "GuidepostHeight", entry.GuidepostHeight);
    settings.WriteBool(section, "GuidepostHelpMinimized", entry.GuidepostHelpMinimized);
    settings.WriteInteger(section, "GuidepostTreeWidth", entry.GuidepostTreeWidth);
  }
}

std::int32_t ReadLayoutMode(TRegIniFile& settings) {
  const std::int32_t mode = settings.ReadInteger(kMainWindowSection, kEditModeValue, kLayoutInterview);
  return mode >= 0 && mode < kLayoutCount ? mode : kLayoutInterview;
}

// Stores the mode unchecked; TInterviewHost::WriteSettings replaces a negative one first.
void WriteLayoutMode(TRegIniFile& settings, std::int32_t mode) {
  settings.WriteInteger(kMainWindowSection, kEditModeValue, mode);
}

std::int32_t LayoutIndexFor(std::int32_t mode, TInterviewPage page, bool fileOpen) {
  // Without a file, even the forms mode (1) gives 0 on "Start"; with one open it stays 1.
  if (page == TInterviewPage::Start && (mode == kLayoutInterview || !fileOpen)) return kLayoutInterview;
  if (page == TInterviewPage::Check && mode != kLayoutForms) return kLayoutDual;
  // A mode of kLayoutNone can come back as -1, so check the result before indexing the table.
  return mode;
}
