// The elements of the command state that the main window reads, by meaning.
// The page viewer sets them for its focused field; the window adds the ones
// marked "window".
#pragma once

#include <cstdint>

namespace command_element {
inline constexpr std::int32_t kSave = 0;
inline constexpr std::int32_t kSaveAs = 1;
inline constexpr std::int32_t kProperties = 2;
inline constexpr std::int32_t kPrint = 3;
inline constexpr std::int32_t kImport = 6;
inline constexpr std::int32_t kCut = 10;
inline constexpr std::int32_t kCopy = 11;
inline constexpr std::int32_t kPaste = 14;
inline constexpr std::int32_t kOverride = 15;
inline constexpr std::int32_t kOverridden = 16;
inline constexpr std::int32_t kFormatOverride = 17;
inline constexpr std::int32_t kFormatOverridden = 18;
inline constexpr std::int32_t kUndo = 19;
inline constexpr std::int32_t kRedo = 20;
inline constexpr std::int32_t kMemo = 21;
inline constexpr std::int32_t kMemoAttached = 22;
inline constexpr std::int32_t kTypingList = 23;
inline constexpr std::int32_t kTableRows = 24;
inline constexpr std::int32_t kTableColumns = 25;
inline constexpr std::int32_t kAddRow = 26;
inline constexpr std::int32_t kRowsEditable = 27;
inline constexpr std::int32_t kAuditor = 28;
inline constexpr std::int32_t kAuditorVisible = 29;  // window
inline constexpr std::int32_t kAddition = 30;
inline constexpr std::int32_t kAdditionAttached = 31;
inline constexpr std::int32_t kDrillDown = 32;
inline constexpr std::int32_t kBackTrack = 33;  // window
inline constexpr std::int32_t kReviewMarks = 39;
inline constexpr std::int32_t kSourceCode = 46;  // the page's source can be shown
inline constexpr std::int32_t kOpenLinks = 50;
inline constexpr std::int32_t kSpouse = 52;
inline constexpr std::int32_t kProvincial = 55;
inline constexpr std::int32_t kNewForm = 56;
inline constexpr std::int32_t kClearForm = 57;
inline constexpr std::int32_t kDeleteForm = 59;
inline constexpr std::int32_t kNextCopy = 60;      // window
inline constexpr std::int32_t kPreviousCopy = 61;  // window
inline constexpr std::int32_t kPrintFormRefused = 65;
inline constexpr std::int32_t kAdditionalInfo = 66;
inline constexpr std::int32_t kPaperFiling = 67;
inline constexpr std::int32_t kRsiShown = 68;
inline constexpr std::int32_t kRsiPage = 69;  // window
inline constexpr std::int32_t kFilingPanels = 73;
}  // namespace command_element
