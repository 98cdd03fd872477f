// Identifiers shared by the main program, the calculation module and the
// update program. Every program takes them from here so they cannot drift.
#pragma once

#include <cstdint>

namespace ids {

// WM_COPYDATA identifiers.
inline constexpr std::uint32_t kCopyDataOpenFile = 780330;  // second start hands its file to the first
inline constexpr std::uint32_t kCopyDataUpdater = 721231;   // main program to the update program

// The updater asks every main window whether it may install.
inline constexpr std::uint32_t kMsgMayInstall = 0x2445;
// Its wParam: ask the user to close for the update, or ask whether the
// window still runs.
inline constexpr std::int64_t kMayInstallAskToClose = 0;
inline constexpr std::int64_t kMayInstallStillRunning = 1;
// Its answers: the window closes for the update; its user refused (or, to
// the second question, it still runs). No answer counts as 0.
inline constexpr std::int64_t kMayInstallClosing = 1;
inline constexpr std::int64_t kMayInstallRefused = 2;

// Window classes: each names the family of local sockets of that program.
inline constexpr char kMainWindowClass[] = "TFrmFiscora2003Main";
inline constexpr char kUpdaterWindowClass[] = "TDlgUpdateProgress$FEED";

// Named semaphores that tell whether an instance runs.
inline constexpr char kMainSemaphore[] = "QFUK.00";
inline constexpr char kUpdaterSemaphore[] = "QFU1.00";

// Data-structure version a calculation module must report.
inline constexpr std::int32_t kModuleDataVersion = 179;

// Maker folder under the user's configuration folder and registry root.
inline constexpr char kMakerName[] = "Orvane";

// The product's name as its windows, messages and filing requests give it,
// and its version, "major.minor.release.build", from the project's one
// version number (CMakeLists.txt).
inline constexpr char kProductName[] = "Fiscora 2003";
extern const char kProductVersion[];

// File names of the deliverables in the program folder.
inline constexpr char kMainProgramName[] = "Fiscora2003";
inline constexpr char kModuleLibraryName[] = "libRet2003.so";
inline constexpr char kUpdaterProgramName[] = "QFUpdate";

// The update program's section of the program's registry key, which both
// programs read and write: the date of its last check (a day count as 8
// binary bytes, written by the update program) and whether it runs at
// start (written by the main program).
inline constexpr char kUpdateSection[] = "Freshline";
inline constexpr char kLastUpdateCheckValue[] = "LastUpdateCheck";
inline constexpr char kAutomaticUpdatesValue[] = "Automatic";

// The main program's launch record in the program's registry key: the path
// it was started from, which the update program reads to find the program
// folder.
inline constexpr char kLaunchHistorySection[] = "LaunchHistory";
inline constexpr char kLaunchPathValue[] = "Path";

// The value that names a PEM file of CA certificates a program's secure
// requests trust besides the system's, in the filing and the update
// sections alike.
inline constexpr char kExtraCaFileValue[] = "ExtraCAFile";

// The commands the main program gives the update program, on its command
// line or through its channel.
inline constexpr char kUpdaterRemoveCommand[] = "/remove";  // stop and stay off
inline constexpr char kUpdaterExitCommand[] = "/exit";      // the main program ends
inline constexpr char kUpdaterCheckCommand[] = "/check";    // check for updates now

}  // namespace ids
