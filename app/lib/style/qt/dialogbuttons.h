// The push buttons of the program's dialogs: their standard height and the
// gap between neighbours.
#pragma once

inline constexpr int kDialogButtonHeight = 25;
inline constexpr int kDialogButtonGap = 10;
