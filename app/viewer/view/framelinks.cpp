/*
 * Gathers the links that field plug-ins offer for a frame and the frames around it, and picks the
 * link a single field gets. BuildLinkMenu walks from the frame outwards through Parent, so the
 * innermost field's links come first. Each item's Tag points into the targets list, which holds
 * frame index and row instead of a pointer.
 */
#include "app/viewer/view/framelinks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/viewer/frames/fieldframe.h"
#include "framework/datamodel.h"

namespace {

constexpr uint16_t kShortCutF6 = 117;  // the virtual key alone: no Shift, Ctrl or Alt bits

}  // namespace

TQReference PlugInLinkRef(const TBasicFrame* focused, int16_t pageCopy) {
  // A focused field's reference is returned whole, with its own copy; pageCopy counts only without
  // one.
  if (const auto* field = dynamic_cast<const TBasicFieldFrame*>(focused)) return field->FieldRef;
  TQReference ref;
  ref.Form = -1;
  ref.Row = -1;
  ref.Copy = static_cast<uint8_t>(pageCopy);
  return ref;
}

TFieldPlugIn* LinkPlugIn(TBasicFrame* frame) {
  auto* field = dynamic_cast<TBasicFieldFrame*>(frame);
  return field ? field->PlugIn : nullptr;
}

void BuildLinkMenu(TBasicFrame* frame, IKBClient* client, const TQReference& ref, std::vector<TLinkMenuItem>& items,
                   std::vector<TPlugInLinkTarget>& targets) {
  for (TBasicFrame* f = frame; f; f = f->Parent) {
    TFieldPlugIn* plugIn = LinkPlugIn(f);
    if (!plugIn || !f->CanFocus()) continue;
    const int32_t count = plugIn->GetLinkCount(client, ref);
    for (int32_t i = 0; i < count; ++i) {
      TLinkMenuItem item;
      item.Action = liPlugInLink;
      int32_t unused = 0;
      plugIn->GetLink(client, ref, i, item.Caption, unused, item.KeyShortCut, item.Hint);
      // Read before the push, so it is the slot the new target gets: with 3 targets present, Tag
      // is 3. Separators take no slot.
      item.Tag = static_cast<int32_t>(targets.size());
      targets.push_back({f->Index, f->GetRow(), i});
      items.push_back(std::move(item));
    }
    if (count > 0) {
      TLinkMenuItem separator;
      separator.Action = liSeparator;
      separator.Caption = "-";
      items.push_back(std::move(separator));
    }
  }
}

void PlugInFieldLink(TFieldPlugIn& plugIn, IKBClient* client, const TQReference& ref, TXRefAndFlags& link) {
  if (plugIn.GetLinkCount(client, ref) > 0) {
    plugIn.GetLinkRecord(client, ref, 0, link);
    return;
  }
  // At most 32768 entries are tried, so the largest index, 32767, still fits the int16_t
  // PlugInEntry.
  const int32_t count = std::min<int32_t>(plugIn.GetLinkEntryCount(client, ref), INT16_MAX + 1);
  for (int32_t i = 0; i < count; ++i) {
    std::string caption, hint;
    int32_t value = 0;
    uint16_t shortCut = 0;
    plugIn.GetLink(client, ref, i, caption, value, shortCut, hint);
    if (shortCut == kShortCutF6) {
      link.PlugInEntry = static_cast<int16_t>(i);
      return;
    }
  }
}
