/*
 * Decides whether an audit entry is listed and whether it is red, both by asking GetAuditRefState
 * with different sets. The two builders below prepare the filter for the main window and for
 * outstanding messages.
 */
#include "app/audit/auditfilter.h"

#include "framework/auditfilter.h"
#include "framework/module/ikbclient.h"

namespace {

// GetAuditRefState takes the division mask as its 16 bits; -1 is all ones.
std::uint16_t DivisionBits(std::int16_t mask) { return static_cast<std::uint16_t>(mask); }

}  // namespace

bool TAuditFilter::IsShown(const TAuditRef& entry) const {
  // An empty sign-off set makes no mark count as signed off, so such entries stay listed.
  return GetAuditRefState(&entry, Kinds, DivisionBits(DivisionMask), HideSignedOff ? SignOffSet : 0) == kAuditShown;
}

bool TAuditFilter::IsRed(const TAuditRef& entry) const {
  // The sign-off set applies here even when HideSignedOff is false: a signed-off warning can be
  // listed, but not in red.
  return GetAuditRefState(&entry, RedKinds, DivisionBits(DivisionMask), SignOffSet) == kAuditShown;
}

TAuditFilter WindowAuditFilter(std::int16_t divisionMask) {
  TAuditFilter filter;
  filter.SignOffSet = kWindowSignOffSet;
  filter.Kinds = kWindowAuditKinds;
  filter.RedKinds = kWindowRedKinds;
  filter.HideSignedOff = false;
  filter.DivisionMask = divisionMask;
  return filter;
}

TAuditFilter OutstandingAuditFilter(IKBClient* client, std::int32_t categories, std::int32_t signOff) {
  TAuditFilter filter;
  filter.SignOffSet = signOff;
  filter.Kinds = categories;
  filter.HideSignedOff = true;
  filter.DivisionMask = client != nullptr ? client->GetAuditCategories() : kAllAuditDivisions;
  return filter;
}
