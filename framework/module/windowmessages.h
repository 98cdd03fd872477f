// The window messages the browser control and its page exchange with the
// forms of the program (numbers of the program's message table).
#pragma once

#include <cstdint>

namespace msg {
inline constexpr uint32_t kCaretMoved = 0x2402;       // to the browser: the editor's caret rectangle
inline constexpr uint32_t kFileChanged = 0x2405;      // to every form: wParam the file, lParam 1
inline constexpr uint32_t kFocusPlace = 0x240B;       // to the main form: the field focus or the stopping place
inline constexpr uint32_t kInstantUpdate = 0x240D;    // to the browser: another view's editor changed a field
inline constexpr uint32_t kReloadFocused = 0x2412;    // to the browser: wParam 1 reloads, then the editor is refreshed
inline constexpr uint32_t kMovementCommand = 0x2415;  // to the owner form: a command the form carries out
inline constexpr uint32_t kShowErrorBox = 0x2416;     // to the browser: the pending validation error in a box
inline constexpr uint32_t kToggleCheck = 0x2420;      // to the browser: the check frame (wParam index, lParam row) to focus and toggle
inline constexpr uint32_t kLockedWarning = 0x2431;    // to the browser: warn when the form is locked
inline constexpr uint32_t kFormInfoChanged = 0x243C;  // to the browser: read the form definition again
}  // namespace msg
