/*
 * Finds what to open for an audit entry and which fields to highlight there. The sources are tried
 * in a fixed order: the entry's own form for a field entry, then the definition's links, then a
 * supplementary form, and last the form AuditEntryForm gives. A target without a link means there
 * is nothing to open.
 */
#include "app/audit/audittarget.h"

#include "framework/auditfilter.h"
#include "framework/auditrecord.h"
#include "framework/pageformat/pagetypes.h"

namespace {

std::int16_t EntryCopy(const TAuditRef& entry) { return static_cast<std::int16_t>(entry.Ref.Copy); }

TXRefAndFlags LinkOf(const TAuditLink& link) {
  TXRefAndFlags resolved;
  resolved.Kind = link.Kind;
  resolved.Target = link.Value;
  resolved.Form = -1;
  resolved.PlugInEntry = -1;
  return resolved;
}

TAuditTarget LinkTarget(const TAuditRef& entry, std::optional<TXRefAndFlags> link) {
  TAuditTarget target;
  // Copy and row are filled in even when there is no link, so callers must test Link first.
  target.Link = link;
  target.Copy = EntryCopy(entry);
  target.Row = entry.Ref.Row;
  return target;
}

}  // namespace

std::optional<TXRefAndFlags> FormLink(std::int32_t formNo) {
  if (formNo <= 0) return std::nullopt;
  TXRefAndFlags link;
  link.Kind = kLinkForm;
  link.Target = formNo;
  link.Form = -1;
  link.PlugInEntry = -1;
  return link;
}

TAuditTarget AuditTarget(IKBClient& client, const TAuditRef& entry, std::int32_t linkIndex) {
  if (entry.Kind >= kAuditFieldEntry) {
    TAuditTarget target = LinkTarget(entry, FormLink(entry.FormNo));
    target.Highlight.push_back(GetAuditFieldRef(&entry, 0));
    return target;
  }
  if (HasAuditLinks(entry)) {
    const std::vector<TAuditLink>& links = entry.Definition->Links;
    // A negative index asks for the first link that applies; otherwise the caller's index is used
    // as given.
    const std::int32_t chosen = linkIndex < 0 ? FirstApplyingLink(client, entry) : linkIndex;
    // An index past the last link gives no link; it does not fall through to the later sources.
    if (chosen >= static_cast<std::int32_t>(links.size())) return LinkTarget(entry, std::nullopt);
    TAuditTarget target = LinkTarget(entry, LinkOf(links[static_cast<std::size_t>(chosen)]));
    // The definition's fields belong to its first link's form.
    if (chosen == 0) target.Highlight = AuditListedFields(entry);
    return target;
  }
  if (const std::int32_t form = SupplementaryForm(client, entry); form >= 0) {
    TAuditTarget target = LinkTarget(entry, FormLink(form));
    // Replaces the entry's own copy, which LinkTarget has just set.
    target.Copy = 0;
    return target;
  }
  // A message whose definition lists fields but no links opens the form of
  // its first field, with the fields highlighted.
  TAuditTarget target = LinkTarget(entry, FormLink(AuditEntryForm(client, entry)));
  if (target.Link) target.Highlight = AuditListedFields(entry);
  return target;
}
