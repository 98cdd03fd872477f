// The help feature's commands in the window's command table, by name: the
// feature adds them to the Help menu.
#pragma once

#include "app/host/commandtext.h"

inline constexpr char kHelpContentsCommand[] = "AHelpContents";
inline constexpr char kHelpWebSiteCommand[] = "AHelpFiscoraWebsite";
inline constexpr char kHelpTipOfTheDayCommand[] = "AHelpTipOfTheDay";
inline constexpr char kHelpCheckForUpdatesCommand[] = "AHelpCheckForUpdates";
inline constexpr char kHelpFreshlineCommand[] = "AHelpFreshline";

// Help > Contents, as the Help menu and the interview's pop-up show it.
inline constexpr TCommandText kHelpContentsText{kHelpContentsCommand, "&Contents", "Display the help contents screen"};

// The Help menu's update check as the menu reads it; other texts that send
// the user there name it by this caption.
inline constexpr char kCheckForUpdatesCaption[] = "Check for &updates now";
