// The print feature's commands in the window's command table, by name: the
// feature adds them. Form > Print is mirrored on the window's tool bar and
// run by the window's print key and the schedule pages' print. The printing
// other features ask for is the feature's service (printing.h).
#pragma once

inline constexpr char kFilePrintCommand[] = "AFilePrint";
inline constexpr char kFilePrintSetupCommand[] = "AFilePrintSetup";
inline constexpr char kFormPrintCommand[] = "AFormPrint";
inline constexpr char kFormPrintFieldCodesCommand[] = "AFormPrintFieldCodes";
