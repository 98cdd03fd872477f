// The program's window messages, by number: the module sends some through
// the host services, the program's windows post or send the others among
// themselves. WParam and LParam as the sender passes them. The update
// program's install question (0x2445) is with the identifiers the update
// program shares (platform/identifiers.h).
#pragma once

#include <cstdint>

class IKBClient;

namespace msg {
inline constexpr std::uint32_t kDisplayNameChanged = 0x2401;  // from the module, to every form: lParam the client
inline constexpr std::uint32_t kCaretMoved = 0x2402;          // entry control to its viewer: the caret rectangle
inline constexpr std::uint32_t kFileChanged = 0x2405;  // to every form: wParam the file, lParam 1 when values changed
inline constexpr std::uint32_t kCopyAdded =
    0x2407;                                         // from the module, to every form: a linked entry of a client change
inline constexpr std::uint32_t kOpenForm = 0x2408;  // interview pane, to every form: open a step's form
inline constexpr std::uint32_t kFocusPlace = 0x240B;      // to the main form: the field focus or the stopping place
inline constexpr std::uint32_t kClearMarks = 0x240C;      // to every form: wParam the client whose marks are cleared
inline constexpr std::uint32_t kInstantUpdate = 0x240D;   // to every form: another view's editor changed a field
inline constexpr std::uint32_t kShowPageSource = 0x240F;  // interview wizard to the main form: a position of its page
inline constexpr std::uint32_t kPrintForm = 0x2410;       // to the main form: print one form
inline constexpr std::uint32_t kReloadFocused =
    0x2412;  // to the browser: wParam 1 reloads, then the editor is refreshed
inline constexpr std::uint32_t kMovementCommand = 0x2415;  // to the owner form: a key command the form carries out
inline constexpr std::uint32_t kShowErrorBox = 0x2416;     // to the browser: the pending validation error in a box
inline constexpr std::uint32_t kFileState = 0x241A;        // to every form: wParam the file, lParam the event
inline constexpr std::uint32_t kStart = 0x241B;            // to the main window, once: the start message
inline constexpr std::uint32_t kCopyDeleting = 0x241E;     // from the module, to every form: a form copy is deleted
inline constexpr std::uint32_t kToggleCheck =
    0x2420;  // to the browser: the check frame (wParam index, lParam row) to focus and toggle
inline constexpr std::uint32_t kRecalculateFile = 0x2427;    // to the main form: lParam the file to recalculate
inline constexpr std::uint32_t kAboutToWrite = 0x242A;       // from the module, to every form: wParam the file written
inline constexpr std::uint32_t kCloseFile = 0x242D;          // from the module, to every form: wParam the file to close
inline constexpr std::uint32_t kFreeBlock = 0x242E;          // unanswered: the window frees no block it is handed
inline constexpr std::uint32_t kCloseClientWindow = 0x242F;  // from the module, to every form: wParam the client
inline constexpr std::uint32_t kTaxpayerTakenOver =
    0x2430;  // from the module, to every form: wParam the file that gave the client
inline constexpr std::uint32_t kLockedWarning = 0x2431;    // to the browser: warn when the form is locked
inline constexpr std::uint32_t kAskPassword = 0x2432;      // from the module to the main window: a file's password
inline constexpr std::uint32_t kShowFormNotice = 0x2433;   // from the module to the main window: a form notice
inline constexpr std::uint32_t kFormInfoChanged = 0x243C;  // to the browser: read the form definition again
}  // namespace msg

// The events of msg::kFileState.
inline constexpr std::int32_t kFileStateDestroying = 1;
inline constexpr std::int32_t kFileStateSecondClient = 2;
inline constexpr std::int32_t kFileStateSaved = 3;
inline constexpr std::int32_t kFileStateSpouseRemoved = 4;

// A form copy the form messages name: the form to open (0x2408), a copy
// added or deleted (0x2407, 0x241E), the form to print (0x2410). Passed by
// pointer with a sent or broadcast message, valid while the call lasts.
struct TOpenFormInfo {
  IKBClient* Client = nullptr;  // the client whose form is meant
  std::int32_t Group = -1;      // the form's combination; -1 when not given
  std::uint8_t ViewFlags = 0;   // the form viewer's view flags
  std::int32_t FormNo = 0;      // -1 in a copy notice: the combination as a whole
  std::int16_t Slip = 0;        // the copy
  std::int16_t Row = 0;         // the table row
};
// The FormNo of a copy notice for the combination as a whole.
inline constexpr std::int32_t kWholeCombination = -1;
