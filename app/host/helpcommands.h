// The help feature's commands in the window's command table, by name: the
// feature adds them to the Help menu.
#pragma once

inline constexpr char kHelpContentsCommand[] = "AHelpContents";
inline constexpr char kHelpWebSiteCommand[] = "AHelpFiscoraWebsite";
inline constexpr char kHelpTipOfTheDayCommand[] = "AHelpTipOfTheDay";
inline constexpr char kHelpCheckForUpdatesCommand[] = "AHelpCheckForUpdates";
inline constexpr char kHelpFreshlineCommand[] = "AHelpFreshline";

// The Help menu's update check as the menu reads it; other texts that send
// the user there name it by this caption.
inline constexpr char kCheckForUpdatesCaption[] = "Check for &updates now";
