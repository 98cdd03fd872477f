// The format versions of a return file: the oldest one read, the one
// written, and every version at which the layout of a part changed, named
// by what came with it. The header, the client information, the history,
// the client section, the group records and the return file all read by
// these names, so a version that changed several parts is named once.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kOldestFileVersion = 258;
// Return file: the window lists.
inline constexpr std::int32_t kVersionWindowLists = 259;
// Client section: the print-jobs flag. Client information: the edit time.
// Form records: the flags.
inline constexpr std::int32_t kVersionPrintJobs = 260;
// Client information: the discount, filing and sending states.
inline constexpr std::int32_t kVersionFilingStates = 261;
// Header: the partner's and preparer's names (until kVersionFileLinks).
inline constexpr std::int32_t kVersionHeaderPreparer = 262;
// Client section: an obsolete byte.
inline constexpr std::int32_t kVersionObsoleteByte = 263;
// Group records: the links.
inline constexpr std::int32_t kVersionGroupLinks = 264;
// Form records: the document byte.
inline constexpr std::int32_t kVersionFormDocument = 265;
// Header and return file: the offset of the header's trailer.
inline constexpr std::int32_t kVersionTrailerOffset = 266;
// Client information: values K and M.
inline constexpr std::int32_t kVersionInfoValues = 267;
// Window lists: the whole window data (older files hold a shorter block).
inline constexpr std::int32_t kVersionWindowFullData = 268;
// Header: the encryption and the password check.
inline constexpr std::int32_t kVersionEncryption = 269;
// History: the tags (the histories of older files are dropped).
inline constexpr std::int32_t kVersionHistoryTags = 270;
// Client information: today's numbering of the statuses. Client section: an obsolete pair.
inline constexpr std::int32_t kVersionStatusNumbering = 271;
// Client section: the snapshots in their first layout.
inline constexpr std::int32_t kVersionOldSnapShots = 272;
// Client information: flag A, the cheque received and amount G. Header:
// every trailer in its own version's layout.
inline constexpr std::int32_t kVersionChequeReceived = 273;
// Client information: the cheque issued; the trailer layout some older files hold.
inline constexpr std::int32_t kVersionChequeIssued = 274;
// Client section: an obsolete number.
inline constexpr std::int32_t kVersionObsoleteInt = 275;
// Window lists: each form window's kind.
inline constexpr std::int32_t kVersionWindowKind = 276;
// Client section: the last layout with the obsolete items. Snapshots: the
// old layout's items carry their text and choice.
inline constexpr std::int32_t kVersionLastObsoleteItems = 277;
// Form records: stored without padding.
inline constexpr std::int32_t kVersionFormNoPadding = 278;
// History: stored unsorted, so it is sorted when read. Print jobs: the name.
inline constexpr std::int32_t kVersionUnsortedHistory = 279;
// Client information: item 26, value E and item 29 (this version itself
// holds 32 unused bytes where later ones hold array F).
inline constexpr std::int32_t kVersionInfoArray = 280;
// Group records: 32-bit flag words. Client section: the snapshots' newer
// layout, with runs of values.
inline constexpr std::int32_t kVersionWideFlags = 282;
// History: the comment and the elapsed time.
inline constexpr std::int32_t kVersionHistoryComments = 283;
// Form records: the review mark.
inline constexpr std::int32_t kVersionFormReviewMark = 284;
// Client information: integers A to D.
inline constexpr std::int32_t kVersionInfoIntegers = 285;
// Client section: the user data. Header: the third name texts.
inline constexpr std::int32_t kVersionUserData = 286;
// Client section: the client flags. Snapshots: the comment.
inline constexpr std::int32_t kVersionClientFlags = 287;
// Print jobs: every setting (older files hold fewer).
inline constexpr std::int32_t kVersionPrintJobSettings = 288;
// Client information: the TP1 document control number.
inline constexpr std::int32_t kVersionTP1ControlNumber = 290;
// Print jobs: the entries' flags.
inline constexpr std::int32_t kVersionPrintJobEntryFlags = 291;
// Client information: the data-locked flag.
inline constexpr std::int32_t kVersionDataLocked = 292;
// Header: the file links. Client information: the partner and preparer
// (each client its own). Group records: the attachments and the links'
// client numbers, so the client section keeps no attachments of its own.
inline constexpr std::int32_t kVersionFileLinks = 293;
// Window lists: the current window's number (older files mark it on the window).
inline constexpr std::int32_t kVersionWindowCurrent = 294;
// Header: the extra text and bytes. Window lists: the window's text.
inline constexpr std::int32_t kVersionExtraText = 295;
// Client information: the item values (the names leave the header).
inline constexpr std::int32_t kVersionItemValues = 296;
// Client information: the items stored whole.
inline constexpr std::int32_t kVersionItems = 297;
// Group records: a table's marker.
inline constexpr std::int32_t kVersionTableMarker = 299;
// Client section: the topic stack.
inline constexpr std::int32_t kVersionTopics = 300;
// Form records: the sub-number.
inline constexpr std::int32_t kVersionFormSubNo = 301;
// The whole file: a check over all its bytes, and a sealed file's header
// bound to its body (kVersionFileCheck, filecheck.h).
inline constexpr std::int32_t kVersionCheckedFile = 302;
// The version written.
inline constexpr std::int32_t kFileFormatVersion = kVersionCheckedFile;
