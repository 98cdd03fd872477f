// The finish feature's commands in the window's command table, by name: the
// feature adds them.
#pragma once

inline constexpr char kFileByInternetCommand[] = "AFileFileByInternet";
inline constexpr char kFilePropertiesCommand[] = "AFileProperties";
inline constexpr char kFinishFilingPanelsCommand[] = "AFinishFilingPanels";
