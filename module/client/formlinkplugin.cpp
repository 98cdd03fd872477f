/*
 * Shows and changes which candidate a field's own group is linked to. The choice is not stored
 * separately: it is found each time by comparing the group's links with the candidates that the
 * derived class supplies. An index is a place in that list, so GetCandidates must keep its order
 * between showing the list and setting a choice.
 */
#include "module/client/formlinkplugin.h"

#include <memory>

#include "framework/collection.h"
#include "framework/errors.h"
#include "framework/module/ikbclient.h"
#include "module/client/client.h"
#include "module/datamodel/primativegroup.h"

namespace {

// The group of the reference's form and copy; a missing one raises
// EInvalidFormNo.
TPrimativeGroup& FieldGroup(IKBClient* client, const TQReference& ref) {
  // A null client, a client without an object and a missing group all end in the same exception.
  TKBClient* object = client != nullptr ? client->GetClientObject() : nullptr;
  TPrimativeGroup* group = object != nullptr ? object->GetGroup(ref.Form, ref.Copy) : nullptr;
  if (group == nullptr) throw EInvalidFormNo();
  return *group;
}

std::int16_t PlaceOf(const std::vector<TPrimativeGroup*>& candidates, const TPrimativeGroup* group) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i] == group) return static_cast<std::int16_t>(i);
  }
  return -1;
}

}  // namespace

TPrimativeGroup* FindLinkedCandidate(const std::vector<TPrimativeGroup*>& candidates, TPrimativeGroup& group) {
  if (group.GetLinkCount() == 0) return nullptr;
  // Searches from the end: a group linked to candidates 0 and 2 yields 2.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    if (*it != nullptr && group.FindLinkTo(**it) == *it) return *it;
  }
  return nullptr;
}

void TFormLinkPlugIn::GetChoice(IKBClient* client, const TQReference& ref, std::string& text, std::int16_t& index) {
  // Set before the try, so a reference to a missing form or copy leaves empty text and -1.
  text.clear();
  index = -1;
  try {
    TPrimativeGroup& group = FieldGroup(client, ref);
    const std::vector<TPrimativeGroup*> candidates = GetCandidates(client);
    if (TPrimativeGroup* linked = FindLinkedCandidate(candidates, group)) {
      text = GetCandidateText(*linked);
      index = PlaceOf(candidates, linked);
    }
  } catch (const EInvalidFormNo&) {
    // A field of a form or copy that is gone shows no choice.
  }
}

TLineList* TFormLinkPlugIn::GetChoiceList(IKBClient* client, std::int32_t, std::int16_t key) {
  auto list = std::make_unique<TLineList>(key);
  const std::vector<TPrimativeGroup*> candidates = GetCandidates(client);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    list->AddObject(GetCandidateText(*candidates[i]), static_cast<std::intptr_t>(i));
  }
  // The cache owns the list; the returned pointer is good only until the cache is replaced, which
  // the next call does.
  CachedList() = std::move(list);
  return CachedList().get();
}

bool TFormLinkPlugIn::HasChoices(IKBClient* client) { return !GetCandidates(client).empty(); }

void TFormLinkPlugIn::SetChoice(IKBClient* client, const TQReference& ref, std::string& text, std::int16_t& index) {
  TPrimativeGroup& group = FieldGroup(client, ref);
  const std::vector<TPrimativeGroup*> candidates = GetCandidates(client);
  // Checked before the old link is removed: with 3 candidates, index 3 raises and the link stays.
  // The comparison is signed, so -1 gets past it and only unlinks.
  if (index >= static_cast<std::int32_t>(candidates.size())) TKBCollection::Error(index);
  if (TPrimativeGroup* linked = FindLinkedCandidate(candidates, group)) group.UnlinkGroup(*linked);
  text.clear();
  if (index >= 0) {
    TPrimativeGroup& chosen = *candidates[static_cast<std::size_t>(index)];
    group.LinkGroup(&chosen);
    text = GetCandidateText(chosen);
  }
}
