// What an audit entry concerns: the form it is about and the fields its
// definition lists. The audit's lists, walk and pop-up follow entries by
// them; the print run's audit report places each message with them
// (audittexts.h).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/auditref.h"
#include "framework/fieldref.h"

class IKBClient;

// Filing errors of category 8 from this number on stand for an entry of the
// client's supplementary-form list: number div 100000 - 1.
inline constexpr std::int32_t kSupplementaryFormBase = 100000;

// Whether the form applies to the copy.
bool FormAppliesToCopy(IKBClient& client, std::int32_t formNo, std::int16_t copy);

// Whether the entry's definition has links.
bool HasAuditLinks(const TAuditRef& entry);

// The first link of the entry's definition that is a form link whose form
// applies to the entry's copy; 0 when none does. The definition has links.
std::int32_t FirstApplyingLink(IKBClient& client, const TAuditRef& entry);

// The supplementary form a category-8 filing error stands for; -1 for none.
std::int32_t SupplementaryForm(IKBClient& client, const TAuditRef& entry);

// The form an entry concerns, the one choosing it opens: its own form; for
// a message without one, its first form link that applies to its copy (or
// its first form link), the supplementary form a filing error stands for,
// or the form that shows the first field its definition lists; -1 for none.
std::int32_t AuditEntryForm(IKBClient& client, const TAuditRef& entry);

// The listed fields of a message (the definition's list with the entry's
// copy and row), empty places left out.
std::vector<TQReference> AuditListedFields(const TAuditRef& entry);
