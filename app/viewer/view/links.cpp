/*
 * Turns stored page links into places a user can go, and lists them in two menus. ResolveLink
 * picks the first link of a list that leads somewhere and gives it a copy and row; FollowLink
 * passes such a record to the control's events. TLinkMenu.Fill counts the links before it makes
 * any item, because the count decides whether late items move to a submenu, and keeps Items and
 * LinkItems in step through each item's Tag. BuildJumpMenu makes a flat list in which each item
 * carries its own record. In both menus a form is listed only when its condition holds for the
 * copy in question.
 */
#include "app/viewer/view/links.h"

#include <algorithm>
#include <optional>

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/sparsestrings.h"

namespace {

// Leaves Copy and Row as they are, so callers set them afterwards. The cast of Flags keeps the bit
// pattern, and LinkOf casts it back, so a flag in the top bit survives the round trip although the
// number may turn negative.
void CopyLink(const TPageLink& link, TXRefAndFlags& out) {
  out.Kind = link.Kind;
  out.Target = link.Target;
  out.Flags = static_cast<int16_t>(link.Flags);
  out.Form = link.Form;
}

// Drops the record's Copy and Row, which a page link has no room for; callers hand them on
// separately.
TPageLink LinkOf(const TXRefAndFlags& r) { return {r.Kind, r.Target, static_cast<uint16_t>(r.Flags), r.Form}; }

TLinkMenuItem MakeItem(TLinkItemAction action, std::string caption, std::string hint = {}, int32_t tag = 0) {
  TLinkMenuItem item;
  item.Action = action;
  item.Caption = std::move(caption);
  item.Hint = std::move(hint);
  item.Tag = tag;
  return item;
}

bool IsFormLink(uint8_t kind) { return kind == kLinkForm || kind == kLinkInterviewPage; }

// A null client or definition counts as not applying, so code that runs after a true answer may
// use both without testing them. Copy -1 stands for a new copy in the calls below.
bool Applies(IKBClient* client, TFormInformationAbstract* def, int16_t copy) {
  return client && def && client->CheckFormCondition(def, copy) == kFormApplies;
}

// Tries the candidates of a form link's flags in their order; true with
// the result's Target, Copy and Row set when one succeeds.
bool ResolveFormLink(IKBClient* c, TFormInformationAbstract* d, const TPageLink& link, const TQReference& fieldRef,
                     int16_t formNo, int16_t copy, int16_t row, TXRefAndFlags& out) {
  // A link without flags means copy 0. Only this local value is changed; the record returned keeps
  // its flags of 0.
  const uint16_t flags = link.Flags == 0 ? uint16_t{kLinkCopyZero} : link.Flags;
  // Answers true so that each candidate can be taken and returned in one statement. A row of -1, a
  // new row, is stored as 65535 and turns back into -1 when a reader casts it to int16_t.
  auto take = [&](int16_t newCopy, int16_t newRow) {
    out.Copy = newCopy;
    out.Row = static_cast<uint16_t>(newRow);
    return true;
  };
  // The search works on local copies of reference, copy and row, so the candidates below still
  // start from the caller's values when it finds nothing.
  if (flags & kLinkLinkedGroup) {
    TQReference r = fieldRef;
    if (link.Form >= 0) r.Form = link.Form;
    int16_t foundCopy = copy, foundRow = row;
    const int32_t found = c->FindLinkedGroup(-1, link.Target, foundRow, foundCopy, formNo, r);
    if (found >= 0) {
      // Found, the copy and row are the link's own: following it goes there
      // without searching again from the target's side.
      out.Target = found;
      out.Flags = static_cast<int16_t>(out.Flags & ~kLinkLinkedGroup);
      return take(foundCopy, foundRow);
    }
  }
  if ((flags & kLinkCopyZero) && Applies(c, d, 0)) return take(0, 0);
  // Without kLinkPageCopyRow the row serves as a second copy number: with copy 2 and row 5, copy 2
  // is tried first, then copy 5, each with row 0.
  if (flags & kLinkPageCopy) {
    if (Applies(c, d, copy)) return take(copy, 0);
    if (!(flags & kLinkPageCopyRow) && Applies(c, d, row)) return take(row, 0);
  }
  if ((flags & kLinkPageCopyRow) && Applies(c, d, copy)) return take(copy, row);
  // A new copy is considered only when kLinkNextCopy is not set; a next copy that does not apply
  // goes on to the row flags instead.
  if (flags & kLinkNextCopy) {
    if (Applies(c, d, static_cast<int16_t>(copy + 1))) return take(static_cast<int16_t>(copy + 1), 0);
  } else if ((flags & kLinkNewCopy) && Applies(c, d, -1)) {
    return take(-1, 0);
  }
  // The two row flags succeed without a condition check, so kLinkFirstApplying is reached only
  // when neither is set.
  if (flags & kLinkNextRow) return take(copy, static_cast<int16_t>(row + 1));
  if (flags & kLinkNewRow) return take(copy, -1);
  // Existing copies are tried in ascending order, and a new copy (-1) only when none of them
  // applies.
  if (flags & kLinkFirstApplying) {
    const int16_t n = c->GetCopyCount(d->GetGroupId());
    for (int16_t i = 0; i < n; ++i)
      if (Applies(c, d, i)) return take(i, 0);
    if (Applies(c, d, -1)) return take(-1, 0);
  }
  return false;
}

// The form, copy and row of the group linked to the field's (a form link
// with kLinkLinkedGroup), the link made to lead there without searching
// again; none when the field has no such group.
struct TLinkedTarget {
  TFormInformationAbstract* Form = nullptr;
  TPageLink Link;
  int16_t Copy = 0;
  int16_t Row = 0;
};

std::optional<TLinkedTarget> LinkedTarget(IKBClient* client, IKBFormSet* formSet, const TPageLink& link,
                                          const TQReference& fieldRef, int16_t formNo, int16_t copy, int16_t row) {
  if (!(link.Flags & kLinkLinkedGroup) || !client || !formSet) return std::nullopt;
  // The search may change copy and row, which are this function's own parameters. The target must
  // therefore be built after the call, or it would carry the field's position instead of the
  // linked group's.
  const int32_t found = client->FindLinkedGroup(-1, link.Target, row, copy, formNo, fieldRef);
  TFormInformationAbstract* form = found >= 0 ? formSet->GetFormInfo(found, -1) : nullptr;
  if (!form) return std::nullopt;
  TLinkedTarget target{form, link, copy, row};
  target.Link.Target = found;
  target.Link.Flags = static_cast<uint16_t>(link.Flags & ~kLinkLinkedGroup);
  return target;
}

}  // namespace

// Form links with a client are judged by ResolveFormLink alone; acceptedKinds is tested for the
// others and for form links without a client. A spouse link is resolved against the spouse's data,
// and is skipped when there is no spouse.
TXRefAndFlags ResolveLink(IKBClient* client, uint16_t acceptedKinds, const TPageLinks& links,
                          const TQReference& fieldRef, int16_t formNo, int16_t copy, int16_t row) {
  for (const TPageLink& link : links) {
    TXRefAndFlags result;
    CopyLink(link, result);
    if (IsFormLink(link.Kind) && client) {
      IKBClient* c = (link.Flags & kLinkSpouse) ? client->GetSpouse() : client;
      TFormInformationAbstract* d = c ? c->GetFormDef(link.Target) : nullptr;
      if (d && ResolveFormLink(c, d, link, fieldRef, formNo, copy, row, result)) return result;
      continue;  // a form link that resolves to nothing is skipped
    }
    // The kind must stay within 15 because the set has 16 bits; a larger kind has no bit in it and
    // is passed over.
    if (link.Kind <= 15 && (acceptedKinds & LinkKindBit(link.Kind))) return result;
  }
  return {};
}

// The record's own Copy and Row are not read here: the place to go is in the copy and row
// parameters, which a caller takes from the record or from the field.
bool FollowLink(const TLinkPage& page, const TXRefAndFlags& link, int16_t copy, int16_t row,
                const TLinkEvents& events) {
  if ((link.Flags & kLinkLinkedGroup) && page.Client) {
    TQReference r{link.Form, static_cast<uint8_t>(copy), 0, 0, 0};
    // A negative row is replaced by the page's row offset for the search, and an offset of -1 by
    // 0.
    if (row < 0) r.Row = std::max<int16_t>(page.RowOffset, 0);
    if (page.Client->FindLinkedGroup(-1, link.Target, row, copy, page.FormNumber, r) < 0) return false;
  }
  bool handled = false;
  // Dropped before the handler runs, but after the linked-group search, so a search that fails
  // leaves the stroke alone.
  if (events.DropHighlighterStroke) events.DropHighlighterStroke();
  if (link.Kind == kLinkHyperText) {
    if (!events.OnHyperText) return false;
    // Without a text table the event is still raised, with an empty text.
    const std::string text =
        page.HyperTexts ? const_cast<TSparseStrings*>(page.HyperTexts)->GetString(link.Target) : std::string();
    events.OnHyperText(text, static_cast<uint8_t>(link.Flags & 0xFF), handled);
    return true;
  }
  if (!events.OnHyperLink) return false;
  events.OnHyperLink(link, copy, row, handled);
  return true;
}

// ---- the link menu ----

bool TLinkMenu::Applies(TFormInformationAbstract* def, int16_t copy) const {
  // The leading :: is needed to reach the function with three parameters, which the member of the
  // same name hides.
  return ::Applies(page_.Client, def, copy);
}

int32_t TLinkMenu::PlugInLinkCount() const {
  // A negative count is taken as 0, so that it can't lower the total it is added to.
  return key_.Field && key_.PlugIn ? std::max(0, key_.PlugIn->GetLinkCount(page_.Client, key_.Ref)) : 0;
}

// Tells how many items a link is expected to add. Fill needs the sum beforehand, since AddItem
// decides from it where an item goes.
int32_t TLinkMenu::MenuCount(const TPageLink& link) {
  // Hidden links are never offered, so they do not keep the sections out.
  if (link.Target < 1 || (link.Flags & kLinkHidden)) return 0;
  if (link.Kind == kLinkHelpContext || link.Kind == kLinkHyperText) return 1;
  if (link.Kind != kLinkForm || !formSet_) return 0;
  TFormInformationAbstract* d = formSet_->GetFormInfo(link.Target, -1);
  if (!d) return 0;
  // One is counted for a new copy and one for each existing copy that applies: with three copies
  // of which two apply, the answer is 3.
  if ((link.Flags & 0x1F) == kLinkFirstApplying && d->IsMultiCopy()) {
    int32_t count = 1;
    const int16_t n = page_.Client ? page_.Client->GetCopyCount(d->GetGroupId()) : 0;
    for (int16_t i = 0; i < n; ++i) count += Applies(d, i) ? 1 : 0;
    return count;
  }
  return Applies(d, page_.Copy) ? 1 : 0;
}

void TLinkMenu::Fill(const TLinkPage& page, const TPageLinks* links, const TLinkKey& key) {
  page_ = page;
  key_ = key;
  if (!key_.Field) key_.Ref.Form = -1;
  // The client's form set comes first; the page's own serves when there is no client or the client
  // has none.
  formSet_ = page.Client && page.Client->GetFormSet() ? page.Client->GetFormSet() : page.FormSet;
  Items.clear();
  LinkItems.clear();
  moreIndex_ = -1;
  firstFormLink_ = true;
  total_ = 0;
  if (links) {
    for (const TPageLink& link : *links) total_ += MenuCount(link);
    const int32_t plugInLinks = PlugInLinkCount();
    total_ += plugInLinks;
    bool help = false;
    // Help links go first whatever their place in the list. The page's own help is added only when
    // the list has no help link, with the form's context before the tutorial's.
    for (const TPageLink& link : *links)
      if (link.Kind == kLinkHelpContext) help = true, AddLink(link);
    if (!help) {
      const int32_t context = page.FormHelpContext > 0 ? page.FormHelpContext : page.TutorialHelpContext;
      if (context > 0) AddLink({kLinkHelpContext, context, 0, -1});
    }
    for (const TPageLink& link : *links)
      if (link.Kind != kLinkHelpContext) AddLink(link);
    for (int32_t i = 0; i < plugInLinks; ++i) {
      TXRefAndFlags record;
      key_.PlugIn->GetLinkRecord(page_.Client, key_.Ref, i, record);
      // The form set is tested here because AddFormItem uses it without a check.
      TFormInformationAbstract* d = formSet_ ? formSet_->GetFormInfo(record.Target, -1) : nullptr;
      if (d && Applies(d, record.Copy)) AddFormItem(d, LinkOf(record), record.Copy, static_cast<int16_t>(record.Row));
    }
    Items.push_back(MakeItem(liSeparator, "-"));
  }
  // The page's own help item is not part of total_, so a page with only that item still lists its
  // sections. Their Tag is the section index, not an index into LinkItems.
  if (total_ == 0 && !key_.Field) {
    for (std::size_t i = 0; i < page.Sections.size(); ++i)
      Items.push_back(MakeItem(liJumpToSection, page.Sections[i], {}, static_cast<int32_t>(i)));
    Items.push_back(MakeItem(liSeparator, "-"));
  }
}

void TLinkMenu::AddLink(const TPageLink& link) {
  if (link.Target <= 0 || (link.Flags & kLinkHidden)) return;
  if (link.Kind == kLinkHelpContext) return AddItem(kLinkHelpCaption, {}, link, false, 0, 0);
  if (link.Kind == kLinkHyperText) return AddItem(kLinkHyperTextCaption, {}, link, false, 0, 0);
  if (link.Kind != kLinkForm || !formSet_) return;
  TFormInformationAbstract* d = formSet_->GetFormInfo(link.Target, -1);
  if (!d) return;
  // A linked group that is found replaces the link's own form, copy and row. When none is found,
  // the flags below decide.
  if (const auto linked =
          LinkedTarget(page_.Client, formSet_, link, key_.Ref, page_.FormNumber, page_.Copy, key_.Row)) {
    return AddFormItem(linked->Form, linked->Link, linked->Copy, linked->Row);
  }
  const uint8_t f = (link.Flags & 0xFF) == 0 ? uint8_t{kLinkCopyZero} : static_cast<uint8_t>(link.Flags & 0xFF);
  // Only the first matching flag makes items, unlike ResolveFormLink, which goes on to the next
  // candidate when one fails.
  if (f & kLinkCopyZero) {
    AddFormItem(d, link, 0, 0);
  } else if (f & kLinkFirstApplying) {
    const int16_t n = page_.Client ? page_.Client->GetCopyCount(d->GetGroupId()) : 0;
    for (int16_t i = 0; i < n; ++i) AddFormItem(d, link, i, 0);
    if (d->IsMultiCopy()) AddFormItem(d, link, -1, 0);
  } else if (f & kLinkPageCopy) {
    AddFormItem(d, link, page_.Copy, 0);
  } else if (f & kLinkPageCopyRow) {
    AddFormItem(d, link, page_.Copy, key_.Row);
  }
}

void TLinkMenu::AddFormItem(TFormInformationAbstract* d, const TPageLink& link, int16_t copy, int16_t row) {
  // This check also rules out a null client, which the rest of the method relies on.
  if (!Applies(d, copy)) return;
  IKBClient* client = page_.Client;
  std::string caption = formSet_->GetFormCaption(1, d, static_cast<uint16_t>(copy), 0, client);
  const std::string hint = formSet_->GetFormCaption(3, d, static_cast<uint16_t>(copy), 0, client);
  if (caption.empty()) caption = kLinkOpenCaption;
  // A spouse link is offered only when the client's file has a spouse.
  if (link.Flags & kLinkSpouse) {
    IKBFile* file = client->GetFile();
    if (!file || !file->GetSpouse()) return;
    caption += std::string(" ") + kLinkSpouseCaption;
  }
  AddItem(caption, hint, link, client->IsFormIncludedByNo(d, d->Number, 64, page_.Copy), copy, row);
}

void TLinkMenu::AddItem(const std::string& caption, const std::string& hint, const TPageLink& link, bool checked,
                        int16_t copy, int16_t row) {
  // The index the record will get at the end of this method. Every call must add exactly one
  // record, or the Tags that follow would point at the wrong links.
  const auto n = static_cast<int32_t>(LinkItems.size());
  TLinkMenuItem item = MakeItem(liFollowLink, caption, hint, n);
  if (link.Kind == kLinkForm) {
    if (firstFormLink_) item.ShortCut = scF6, firstFormLink_ = false;
    item.Checked = checked;
  } else if (link.Kind == kLinkHelpContext) {
    item.ShortCut = scF1;
  }
  // The first eight items stay in the menu itself. With a total of 10 the ninth and tenth go under
  // "More links"; with a total of 9 the ninth stays, as a submenu for a single item would save no
  // room.
  if (n > 7 && total_ > 9) {
    if (moreIndex_ < 0) {
      // An index rather than a pointer, as Items may move in memory when the closing separator is
      // added.
      moreIndex_ = static_cast<int32_t>(Items.size());
      Items.push_back(MakeItem(liMoreLinks, kMoreLinksCaption, kMoreLinksHint));
    }
    Items[static_cast<std::size_t>(moreIndex_)].SubItems.push_back(std::move(item));
  } else {
    Items.push_back(std::move(item));
  }
  TXRefAndFlags record;
  CopyLink(link, record);
  record.Copy = copy;
  record.Row = static_cast<uint16_t>(row);
  LinkItems.push_back(record);
}

// ---- the jump menu ----

namespace {

// The jump menu's counterpart of AddFormItem: the same tests, but the item holds its record
// itself, so no index has to be kept in step.
void AddJumpItem(const TLinkPage& page, IKBFormSet* formSet, TFormInformationAbstract* d, const TPageLink& link,
                 int16_t copy, int16_t row, std::vector<TJumpItem>& items) {
  if (!Applies(page.Client, d, copy)) return;
  std::string t1 = formSet->GetFormCaption(1, d, static_cast<uint16_t>(copy), 0, page.Client);
  const std::string t3 = formSet->GetFormCaption(3, d, static_cast<uint16_t>(copy), 0, page.Client);
  if (link.Flags & kLinkSpouse) {
    IKBFile* file = page.Client->GetFile();
    if (!file || !file->GetSpouse()) return;
    t1 += std::string(" ") + kLinkSpouseCaption;
  }
  TJumpItem item{t1 + ": " + t3, t3, page.Client->IsFormIncludedByNo(d, d->Number, 64, copy), {}};
  CopyLink(link, item.Record);
  item.Record.Copy = copy;
  item.Record.Row = static_cast<uint16_t>(row);
  items.push_back(std::move(item));
}

}  // namespace

std::vector<TJumpItem> BuildJumpMenu(const TLinkPage& page, const TPageLinks& links, const TLinkKey& key) {
  std::vector<TJumpItem> items;
  // Only the client's form set is used here; without one the menu is empty, even if the page has
  // its own.
  IKBFormSet* formSet = page.Client ? page.Client->GetFormSet() : nullptr;
  if (!formSet) return items;
  for (const TPageLink& link : links) {
    if (link.Kind != kLinkForm || link.Target < 1 || (link.Flags & kLinkHidden)) continue;
    TFormInformationAbstract* d = formSet->GetFormInfo(link.Target, -1);
    if (!d) continue;
    if (const auto linked = LinkedTarget(page.Client, formSet, link, key.Ref, page.FormNumber, page.Copy, key.Row)) {
      AddJumpItem(page, formSet, linked->Form, linked->Link, linked->Copy, linked->Row, items);
      continue;
    }
    // The low five bits must match a case exactly; any other combination is offered as copy 0.
    switch (link.Flags & 0x1F) {
      case kLinkFirstApplying: {
        const int16_t n = page.Client->GetCopyCount(d->GetGroupId());
        for (int16_t i = 0; i < n; ++i) AddJumpItem(page, formSet, d, link, i, 0, items);
        if (d->IsMultiCopy()) AddJumpItem(page, formSet, d, link, -1, 0, items);
        break;
      }
      case kLinkPageCopy: AddJumpItem(page, formSet, d, link, page.Copy, 0, items); break;
      // With both flags the field's row is taken as the copy number: row 3 leads to copy 3, row 0.
      case kLinkPageCopy | kLinkPageCopyRow: AddJumpItem(page, formSet, d, link, key.Row, 0, items); break;
      default: AddJumpItem(page, formSet, d, link, 0, 0, items); break;
    }
  }
  if (key.Field && key.PlugIn) {
    const int32_t n = key.PlugIn->GetLinkCount(page.Client, key.Ref);
    for (int32_t i = 0; i < n; ++i) {
      TXRefAndFlags record;
      key.PlugIn->GetLinkRecord(page.Client, key.Ref, i, record);
      if (TFormInformationAbstract* d = formSet->GetFormInfo(record.Target, -1))
        AddJumpItem(page, formSet, d, LinkOf(record), record.Copy, static_cast<int16_t>(record.Row), items);
    }
  }
  return items;
}

// With form context 10 and object context 20, source 1 gives 10 and any other source gives 20; if
// the object has none, each gives 10.
int32_t PageHelpContext(uint8_t source, TFormInformationAbstract* formDef, const THTMLObject* focusedObject) {
  const int32_t formContext = formDef ? formDef->HelpContext : 0;
  if (source == 1 && formContext != 0) return formContext;
  const int32_t objectContext = focusedObject ? GetLinkHelpContext(*focusedObject) : 0;
  return objectContext != 0 ? objectContext : formContext;
}
