// The items of the audit list's pop-up menu for the message chosen: the
// forms it links to, help, the review marks of its field, the auditor and,
// when the form set has an audit form, printing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/auditref.h"

class IKBClient;

enum class TAuditMenuKind : std::uint8_t { GoTo, Help, Separator, ReviewMark, ShowAuditor, Print };

struct TAuditMenuItem {
  TAuditMenuKind Kind = TAuditMenuKind::Separator;
  std::string Caption;
  std::int32_t Tag = 0;   // go-to and help: the link index to follow
  std::uint8_t Mark = 0;  // review mark items: the mark set
  bool Checked = false;

  bool operator==(const TAuditMenuItem&) const = default;
};

inline constexpr char kAuditMenuHelp[] = "Help";  // own fact: the pop-up's item
inline constexpr char kAuditMenuShowAuditor[] = "Show Auditor";
inline constexpr char kAuditMenuShowAuditorHint[] = "Show the auditor window";
inline constexpr char kAuditMenuPrint[] = "Print";
inline constexpr char kAuditMenuPrintHint[] = "Print the contents of the auditor window";

// The review marks the menu offers, with their captions.
struct TReviewMarkChoice {
  std::uint8_t Mark;
  const char* Caption;
};
inline constexpr TReviewMarkChoice kReviewMarkChoices[] = {
    {0, "No Mark"}, {1, "Sign-off"}, {3, "Correction required"}, {4, "Provisional"}};

// The menu for the selected entry (none: only "Show Auditor"), rebuilt each
// time the menu opens.
std::vector<TAuditMenuItem> AuditPopupItems(IKBClient& client, const TAuditRef* selected);
