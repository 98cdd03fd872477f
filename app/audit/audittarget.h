// Where choosing an audit message leads: the link followed (a form, or a
// help topic) with the copy and row, and the fields highlighted on the
// form in front once it is followed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/auditref.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"

class IKBClient;

// The highlight around a message's fields: an ellipse.
inline constexpr std::uint8_t kFieldHighlightStyle = 2;
// The link index that asks for the first link whose form applies.
inline constexpr std::int32_t kFirstApplyingLink = -1;
// Filing errors of category 8 from this number on stand for an entry of the
// client's supplementary-form list: number div 100000 - 1.
inline constexpr std::int32_t kSupplementaryFormBase = 100000;

struct TAuditTarget {
  // The link to follow; none clears the highlighter of the form in front.
  std::optional<TXRefAndFlags> Link;
  std::int16_t Copy = 0;
  std::int16_t Row = 0;
  // Highlighted when the link was followed; the highlighter is cleared
  // when the link was not followed.
  std::vector<TQReference> Highlight;
};

// A form link to formNo (none for a form number of 0 or less).
std::optional<TXRefAndFlags> FormLink(std::int32_t formNo);

// Whether the form applies to the copy.
bool FormAppliesToCopy(IKBClient& client, std::int32_t formNo, std::int16_t copy);

// The form an entry concerns, the one choosing it opens: its own form; for
// a message without one, its first form link that applies to its copy (or
// its first form link), the supplementary form a filing error stands for,
// or the form that shows the first field its definition lists; -1 for none.
std::int32_t AuditEntryForm(IKBClient& client, const TAuditRef& entry);

// The listed fields of a message (the definition's list with the entry's
// copy and row), empty places left out.
std::vector<TQReference> AuditListedFields(const TAuditRef& entry);

// What choosing the entry follows and highlights. linkIndex: the link of
// the message's definition, kFirstApplyingLink for the first form link
// that applies to the entry's copy.
TAuditTarget AuditTarget(IKBClient& client, const TAuditRef& entry, std::int32_t linkIndex);
