// Command codes of the entry controls, the page viewer and the worksheet.
// The key-binding tables produce most of them; the entry control makes the
// character, mouse and user codes itself. The number is what matters: the
// names say which role the program gives a code.
#pragma once

#include <cstdint>

namespace cmd {

inline constexpr std::uint16_t kDeleteBack = 1;
inline constexpr std::uint16_t kToday = 4;
inline constexpr std::uint16_t kNow = 5;
inline constexpr std::uint16_t kCopy = 6;
inline constexpr std::uint16_t kLiteralNext = 7;
inline constexpr std::uint16_t kCut = 8;
inline constexpr std::uint16_t kDecrease = 9;  // previous day
inline constexpr std::uint16_t kDelete = 10;
inline constexpr std::uint16_t kDeleteToStart = 11;
inline constexpr std::uint16_t kDeleteToEnd = 12;
inline constexpr std::uint16_t kDeleteLine = 13;
inline constexpr std::uint16_t kDeleteWord = 14;
inline constexpr std::uint16_t kDown = 15;
inline constexpr std::uint16_t kEnd = 16;
inline constexpr std::uint16_t kExtendToEnd = 18;
inline constexpr std::uint16_t kExtendToHome = 19;
inline constexpr std::uint16_t kExtendLeft = 20;
inline constexpr std::uint16_t kExtendRight = 23;
inline constexpr std::uint16_t kExtendWordLeft = 29;
inline constexpr std::uint16_t kExtendWordRight = 30;
inline constexpr std::uint16_t kTop = 31;
inline constexpr std::uint16_t kHome = 42;
inline constexpr std::uint16_t kIncrease = 43;  // next day
inline constexpr std::uint16_t kToggleInsert = 44;
inline constexpr std::uint16_t kBottom = 45;
inline constexpr std::uint16_t kLeft = 46;
inline constexpr std::uint16_t kNewLine = 47;
inline constexpr std::uint16_t kPageDown = 48;
inline constexpr std::uint16_t kPaste = 51;
inline constexpr std::uint16_t kPageUp = 52;
inline constexpr std::uint16_t kRestore = 54;
inline constexpr std::uint16_t kRight = 55;
inline constexpr std::uint16_t kTab = 68;
inline constexpr std::uint16_t kUndo = 72;  // the entry control treats it as kRestore
inline constexpr std::uint16_t kUp = 73;
inline constexpr std::uint16_t kWordLeft = 74;
inline constexpr std::uint16_t kWordRight = 75;
inline constexpr std::uint16_t kDropDown = 76;
inline constexpr std::uint16_t kCopyValue = 77;
inline constexpr std::uint16_t kPreviousField = 78;
inline constexpr std::uint16_t kNextField = 79;
inline constexpr std::uint16_t kMoveUp = 80;
inline constexpr std::uint16_t kEscape = 88;
inline constexpr std::uint16_t kNextTab = 89;
inline constexpr std::uint16_t kPreviousTab = 90;
inline constexpr std::uint16_t kDeleteListItem = 91;
// Past a form's last (first) page, and the copy keys: the main window
// opens the next (previous) copy of the form.
inline constexpr std::uint16_t kNextPageOrCopy = 95;
inline constexpr std::uint16_t kPreviousPageOrCopy = 96;
inline constexpr std::uint16_t kNextCopy = 97;
inline constexpr std::uint16_t kPreviousCopy = 98;
inline constexpr std::uint16_t kReviewMark0 = 100;  // to 104

// Codes the entry control makes itself; the translator never gives them.
inline constexpr std::uint16_t kChar = 249;
inline constexpr std::uint16_t kMousePress = 250;
inline constexpr std::uint16_t kMouseDrag = 251;
inline constexpr std::uint16_t kDoubleClick = 253;
inline constexpr std::uint16_t kFirstUser = 256;

// Answers of the translator that are no command.
inline constexpr std::uint16_t kNone = 252;              // ordinary input
inline constexpr std::uint16_t kSequenceMismatch = 254;  // second key bound to nothing
inline constexpr std::uint16_t kSequencePending = 255;   // wait for the second key

}  // namespace cmd
