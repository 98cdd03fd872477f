#include "app/audit/auditpopup.h"

#include "app/audit/audittarget.h"
#include "framework/auditfilter.h"
#include "framework/auditrecord.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/pageformat/pagetypes.h"

namespace {

// The caption style that names a form for a copy.
constexpr std::int32_t kGoToCaptionStyle = 1;

// Categories whose messages offer no go-to items.
bool OffersNoGoTo(std::uint8_t category) {
  return (category >= acPreparerSignOff && category <= acQuestion) || category >= acCategory20;
}

// Categories whose messages concern one value: one go-to item for it.
bool GoesToValue(std::uint8_t category) {
  switch (category) {
    case acOverride:
    case acMemo:
    case acCarryForward:
    case acImported:
    case acTape:
    case acVariance:
    case acMMError:
    case acMMWarning:
    case acTransferred:
    case acFilingDifference: return true;
    default: return false;
  }
}

// Categories whose field's review mark cannot be set from the menu.
bool OffersNoReviewMarks(std::uint8_t category) {
  return (category >= acPreparerSignOff && category <= acQuestion) || category == acEFILEError ||
         category == acSENDError || category == acMMError || category == acMMWarning || category >= acCategory20;
}

class TMenuBuilder {
 public:
  TMenuBuilder(IKBClient& client, const TAuditRef& entry) : client_(client), entry_(entry) {}

  // A go-to item for a form, when it applies to the entry's copy.
  void GoTo(std::int32_t formNo, std::int32_t tag) {
    const auto copy = static_cast<std::int16_t>(entry_.Ref.Copy);
    if (formNo <= 0 || !FormAppliesToCopy(client_, formNo, copy)) return;
    items_.push_back({TAuditMenuKind::GoTo, client_.GetFormCaption(kGoToCaptionStyle, formNo, 0, 0, copy), tag});
  }
  void Separator() { items_.push_back({}); }
  void LinkItems() {
    const std::vector<TAuditLink>& links = entry_.Definition->Links;
    for (const TAuditLink& link : links)
      if (link.Kind == kLinkHelpContext && link.Value > 0) items_.push_back({TAuditMenuKind::Help, kAuditMenuHelp, 0});
    for (std::size_t i = 0; i < links.size(); ++i)
      if (links[i].Kind != kLinkHelpContext) GoTo(links[i].Value, static_cast<std::int32_t>(i));
  }
  void ReviewMarks() {
    const std::uint8_t mark = client_.GetReviewMark(GetAuditFieldRef(&entry_, 0));
    for (const TReviewMarkChoice& choice : kReviewMarkChoices)
      items_.push_back({TAuditMenuKind::ReviewMark, choice.Caption, 0, choice.Mark, choice.Mark == mark});
  }
  std::vector<TAuditMenuItem> Take() { return std::move(items_); }

 private:
  IKBClient& client_;
  const TAuditRef& entry_;
  std::vector<TAuditMenuItem> items_;
};

void AddGoToItems(TMenuBuilder& menu, IKBClient& client, const TAuditRef& entry) {
  if (OffersNoGoTo(entry.Category)) return;
  const bool messageLevel = entry.Kind < kAuditFieldEntry;
  if (GoesToValue(entry.Category)) {
    menu.GoTo(AuditEntryForm(client, entry), 0);
  } else if (messageLevel && entry.Definition != nullptr && !entry.Definition->Links.empty()) {
    menu.LinkItems();
  } else if (const TAuditTarget target = AuditTarget(client, entry, kFirstApplyingLink); target.Link) {
    // The supplementary form of a filing error, or the form of the value.
    menu.GoTo(target.Link->Target, 0);
  }
  menu.Separator();
}

}  // namespace

std::vector<TAuditMenuItem> AuditPopupItems(IKBClient& client, const TAuditRef* selected) {
  std::vector<TAuditMenuItem> items;
  if (selected != nullptr) {
    TMenuBuilder menu(client, *selected);
    AddGoToItems(menu, client, *selected);
    // A message that names no field has no mark to set.
    if (!OffersNoReviewMarks(selected->Category) && GetAuditFieldRef(selected, 0).Form >= 0) {
      menu.ReviewMarks();
      menu.Separator();
    }
    items = menu.Take();
  }
  items.push_back({TAuditMenuKind::ShowAuditor, kAuditMenuShowAuditor, 0, 0, true});
  IKBFormSet* formSet = client.GetFormSet();
  if (formSet != nullptr && formSet->GetAuditFormNumber() >= 0)
    items.push_back({TAuditMenuKind::Print, kAuditMenuPrint});
  return items;
}
