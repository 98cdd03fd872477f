// The finish feature's commands in the window's command table, by name: the
// feature adds them. The interview's page action runs the accounting import
// by name.
#pragma once

inline constexpr char kFileByInternetCommand[] = "AFileFileByInternet";
inline constexpr char kFilePropertiesCommand[] = "AFileProperties";
inline constexpr char kFinishFilingPanelsCommand[] = "AFinishFilingPanels";
inline constexpr char kAccountingImportCommand[] = "AFileTallymanImport";
