// The return keys of the main keyboard and of the number pad: with Ctrl,
// either one closes the memo and tape dialogs as their OK button does.
#pragma once

#include <Qt>

inline bool IsReturnKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
