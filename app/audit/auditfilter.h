// The filter of an audit message list: which categories it shows, which
// review marks count as signed off, whether signed-off messages are hidden,
// which divisions are shown and which categories are drawn in red.
#pragma once

#include <cstdint>

#include "framework/auditref.h"

class IKBClient;

// A set of audit categories: bit n for category n.
constexpr std::int32_t AuditCategoryBit(std::uint8_t category) { return std::int32_t{1} << category; }

// A set of review marks: bit n for mark n.
constexpr std::int32_t ReviewMarkBit(std::uint8_t mark) { return std::int32_t{1} << mark; }

// The division mask that shows every division.
inline constexpr std::int16_t kAllAuditDivisions = -1;

struct TAuditFilter {
  std::int32_t SignOffSet = 0;
  std::int32_t Kinds = 0;
  std::int32_t RedKinds = 0;
  bool HideSignedOff = false;
  std::int16_t DivisionMask = kAllAuditDivisions;

  // Whether the entry is listed: its state under (Kinds, DivisionMask, the
  // sign-off set when signed-off messages are hidden) is "shown".
  bool IsShown(const TAuditRef& entry) const;
  // Whether a listed entry is drawn in red: its state under (RedKinds,
  // DivisionMask, SignOffSet) is "shown", so a signed-off warning is not.
  bool IsRed(const TAuditRef& entry) const;
};

// Review marks 1 (signed off) and 2 count as signed off in the main window.
inline constexpr std::int32_t kWindowSignOffSet = ReviewMarkBit(1) | ReviewMarkBit(2);
// Categories the main window lists: warnings, notices, corrections required,
// questions, overrides, memos, filing errors, EDI and MM messages.
inline constexpr std::int32_t kWindowAuditKinds =
    AuditCategoryBit(acWarning) | AuditCategoryBit(acNotice) | AuditCategoryBit(acCorrectionRequired) |
    AuditCategoryBit(acQuestion) | AuditCategoryBit(acOverride) | AuditCategoryBit(acMemo) |
    AuditCategoryBit(acEFILEError) | AuditCategoryBit(acSENDError) | AuditCategoryBit(acEDIError) |
    AuditCategoryBit(acEDIWarning) | AuditCategoryBit(acMMError) | AuditCategoryBit(acMMWarning);
// Categories the main window draws in red: warnings, corrections required,
// questions and EDI messages.
inline constexpr std::int32_t kWindowRedKinds = AuditCategoryBit(acWarning) | AuditCategoryBit(acCorrectionRequired) |
                                                AuditCategoryBit(acQuestion) | AuditCategoryBit(acEDIError) |
                                                AuditCategoryBit(acEDIWarning);
static_assert(kWindowSignOffSet == 6);
static_assert(kWindowAuditKinds == 246771);
static_assert(kWindowRedKinds == 49201);

// The audit panel's filter for a client's division mask.
TAuditFilter WindowAuditFilter(std::int16_t divisionMask);

// The filter of a client's outstanding messages: those of the categories
// that are not signed off under the sign-off set, for the client's own
// audit divisions (all without a client), none of them red.
TAuditFilter OutstandingAuditFilter(IKBClient* client, std::int32_t categories, std::int32_t signOff);
