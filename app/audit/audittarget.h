// Where choosing an audit message leads: the link followed (a form, or a
// help topic) with the copy and row, and the fields highlighted on the
// form in front once it is followed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/lib/audit/auditentry.h"
#include "framework/auditref.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"

class IKBClient;

// The highlight around a message's fields: an ellipse.
inline constexpr std::uint8_t kFieldHighlightStyle = 2;
// The link index that asks for the first link whose form applies.
inline constexpr std::int32_t kFirstApplyingLink = -1;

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

// What choosing the entry follows and highlights. linkIndex: the link of
// the message's definition, kFirstApplyingLink for the first form link
// that applies to the entry's copy.
TAuditTarget AuditTarget(IKBClient& client, const TAuditRef& entry, std::int32_t linkIndex);
