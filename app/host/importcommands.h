// The import feature's command in the window's command table, by name: the
// feature adds it. The interview's page action runs the accounting import
// by name.
#pragma once

inline constexpr char kAccountingImportCommand[] = "AFileTallymanImport";
