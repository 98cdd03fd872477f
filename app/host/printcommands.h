// The print feature's commands in the window's command table, by name: the
// feature adds them; finish wraps File > Print in its own checks.
#pragma once

inline constexpr char kFilePrintCommand[] = "AFilePrint";
inline constexpr char kFilePrintSetupCommand[] = "AFilePrintSetup";
