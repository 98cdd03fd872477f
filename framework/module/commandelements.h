// The elements of the 80-element command state (TCommandState, and the
// client's capability set it starts from), by meaning: the client sets
// some, the page viewer adds its page's and its focused field's, and the
// main window adds the ones marked "window", then reads them to enable,
// check and show its commands.
#pragma once

#include <cstdint>

namespace command_element {
inline constexpr std::int32_t kSave = 0;
inline constexpr std::int32_t kSaveAs = 1;
inline constexpr std::int32_t kProperties = 2;
inline constexpr std::int32_t kPrint = 3;
inline constexpr std::int32_t kImport = 6;
inline constexpr std::int32_t kCut = 10;  // the editor has a selection
inline constexpr std::int32_t kCopy = 11;
inline constexpr std::int32_t kCopyFieldText = 12;  // the focused field has a reference text
inline constexpr std::int32_t kChart = 13;          // a chart frame has the focus
inline constexpr std::int32_t kPaste = 14;          // the clipboard holds text
inline constexpr std::int32_t kOverride = 15;
inline constexpr std::int32_t kOverridden = 16;
inline constexpr std::int32_t kFormatOverride = 17;
inline constexpr std::int32_t kFormatOverridden = 18;
inline constexpr std::int32_t kUndo = 19;
inline constexpr std::int32_t kRedo = 20;
inline constexpr std::int32_t kMemo = 21;          // the field commands apply to the focused field
inline constexpr std::int32_t kMemoAttached = 22;  // the field has a note
inline constexpr std::int32_t kTypingList = 23;
inline constexpr std::int32_t kTableRows = 24;     // the field is in a table with rows
inline constexpr std::int32_t kTableColumns = 25;  // the table has columns
inline constexpr std::int32_t kAddRow = 26;
inline constexpr std::int32_t kRowsEditable = 27;  // the field's row exists: rows can be inserted and deleted
inline constexpr std::int32_t kAuditor = 28;
inline constexpr std::int32_t kAuditorVisible = 29;    // window
inline constexpr std::int32_t kAddition = 30;          // a number field: an addition tape may be attached
inline constexpr std::int32_t kAdditionAttached = 31;  // the field has an addition tape
inline constexpr std::int32_t kDrillDown = 32;         // the field links to a form
inline constexpr std::int32_t kBackTrack = 33;         // window
inline constexpr std::int32_t kAlways = 34;            // set by every page viewer
inline constexpr std::int32_t kPasteForm = 35;         // the clipboard holds a copied form
inline constexpr std::int32_t kReviewMarks = 39;
inline constexpr std::int32_t kLinkRecord = 46;  // the viewer keeps a followed link's record ("Goto source code")
inline constexpr std::int32_t kHelpLink = 47;    // the field's page object has a help link
inline constexpr std::int32_t kReviewMarksAllowed = 48;  // the client allows review marks
inline constexpr std::int32_t kLineInformation = 49;     // the form set has line information
inline constexpr std::int32_t kOpenLinks = 50;           // the field has a link or a plug-in's links
inline constexpr std::int32_t kSpouse = 52;
inline constexpr std::int32_t kFamilyFiles = 53;  // the return's family has more than one file
inline constexpr std::int32_t kProvincial = 55;   // the field's cross-reference link
inline constexpr std::int32_t kNewForm = 56;      // the form takes further copies
inline constexpr std::int32_t kClearForm = 57;    // the form commands apply to the page
inline constexpr std::int32_t kHighlighter = 58;  // the viewer has highlighter strokes
inline constexpr std::int32_t kDeleteForm = 59;
inline constexpr std::int32_t kNextCopy = 60;          // window
inline constexpr std::int32_t kPreviousCopy = 61;      // window
inline constexpr std::int32_t kReturnFile = 63;        // the client was read from a return file of its module (".S03")
inline constexpr std::int32_t kPrintFormRefused = 65;  // an interview page, which is not printed
inline constexpr std::int32_t kAdditionalInfo = 66;    // the form has questions
inline constexpr std::int32_t kPaperFiling = 67;
inline constexpr std::int32_t kRsiShown = 68;
inline constexpr std::int32_t kRsiPage = 69;  // window
inline constexpr std::int32_t kFilingPanels = 73;
}  // namespace command_element
