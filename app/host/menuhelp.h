// The help contexts of the main window's menus and their items. F1 on a
// highlighted item shows its context's page of the program's help, its
// menu's page when the item has none (the Form menu and its items have
// none: the help's first page). The program's help source serves each of
// them, and its compiler stops the build on one without a page.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::int32_t kFileMenuHelp = 50000;
inline constexpr std::int32_t kFileNewHelp = 50001;
inline constexpr std::int32_t kFileOpenHelp = 50003;
inline constexpr std::int32_t kFileSaveHelp = 50006;
inline constexpr std::int32_t kFileSaveAsHelp = 50007;
inline constexpr std::int32_t kFileCloseHelp = 50008;
inline constexpr std::int32_t kFilePrintHelp = 50010;
inline constexpr std::int32_t kFilePrintSetupHelp = 50011;
inline constexpr std::int32_t kFileByInternetHelp = 50012;
inline constexpr std::int32_t kFileExitHelp = 50014;

inline constexpr std::array<std::int32_t, 10> kMenuHelpContexts = {
    kFileMenuHelp,  kFileNewHelp,   kFileOpenHelp,       kFileSaveHelp,       kFileSaveAsHelp,
    kFileCloseHelp, kFilePrintHelp, kFilePrintSetupHelp, kFileByInternetHelp, kFileExitHelp};
