/*
 * Keeps named records in one list, groups those of the same name under one TabID and shows one
 * record of each group as a tab. Records go in through Add; RebuildTabs then fills tabs_ so that a
 * TabID is also the index of its tab. A record's list position gives its accelerator, stands for
 * it in the menu and comes back through SubTabMenuClick. Selections ask CanChange before they
 * touch anything and call OnChange afterwards, while RebuildTabs calls OnChange without asking.
 */
#include "app/lib/controls/subtabs.h"

#include <algorithm>

#include "platform/cp1252.h"

namespace {

bool SameName(const std::string& a, const std::string& b) { return platform::cp1252::SameText(a, b); }

}  // namespace

TSubTabRecord& TSubTabList::Add(const std::string& name, const std::string& caption, void* data,
                                std::int32_t imageIndex, bool preferred) {
  auto record = std::make_unique<TSubTabRecord>();
  record->Name = name;
  record->Caption = caption;
  record->Data = data;
  record->ImageIndex = imageIndex;
  record->Preferred = preferred;
  record->Order = Count();
  // The search runs from the back so that same.base() is the place just after the last record of
  // that name. Adding A, B, A gives the list A, A, B with TabIDs 0, 0, 1 and Order 0, 2, 1.
  auto same = std::find_if(records_.rbegin(), records_.rend(), [&](const auto& r) { return SameName(r->Name, name); });
  if (same != records_.rend()) {
    record->TabID = (*same)->TabID;
    return **records_.insert(same.base(), std::move(record));
  }
  if (!records_.empty()) ++nextTabID_;
  record->TabID = nextTabID_;
  records_.push_back(std::move(record));
  return *records_.back();
}

// Records are compared by address, so the argument must be the list's own record: a copy would
// clear the flag on its whole tab.
void TSubTabList::SetPreferred(const TSubTabRecord& record) {
  for (auto& r : records_) {
    if (r->TabID == record.TabID) r->Preferred = r.get() == &record;
  }
}

std::int32_t TSubTabList::CountForTab(std::int32_t tabID) const {
  return static_cast<std::int32_t>(
      std::count_if(records_.begin(), records_.end(), [tabID](const auto& r) { return r->TabID == tabID; }));
}

TSubTabRecord* TSubTabList::Items(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return records_[static_cast<std::size_t>(index)].get();
}

std::int32_t TSubTabList::IndexOf(const TSubTabRecord& record) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (records_[static_cast<std::size_t>(i)].get() == &record) return i;
  }
  return -1;
}

std::string SubTabCaption(std::int32_t position, const std::string& caption) {
  if (position < 0 || position >= static_cast<std::int32_t>(kAccelChars.size())) return caption;
  return std::string("&") + kAccelChars[static_cast<std::size_t>(position)] + "." + caption;
}

std::int32_t AccelPosition(char ch) {
  const char upper = platform::cp1252::ToUpper(ch);
  const auto found = kAccelChars.find(upper);
  if (found != std::string_view::npos) return static_cast<std::int32_t>(found);
  // '0' gives -1, which is negative yet not kNoAccelPosition; 'I', left out of the table, has code
  // 73 and falls through.
  if (static_cast<unsigned char>(ch) <= 64) return static_cast<unsigned char>(ch) - '1';
  return kNoAccelPosition;
}

// ---- TKBSubTabs ----

void TKBSubTabs::PressTab(int tabIndex) {
  if (tabIndex < 0 || tabIndex >= static_cast<int>(tabs_.size()) || tabIndex == tabIndex_ || !Allowed()) return;
  tabIndex_ = tabIndex;
  Changed();
}

void TKBSubTabs::RebuildTabs(const std::string& selectName) {
  tabs_.clear();
  int select = 0;
  for (std::int32_t i = 0; i < SubTabs.Count(); ++i) {
    const TSubTabRecord& record = *SubTabs.Items(i);
    // A tab's first record comes up just when its TabID equals the number of tabs built so far;
    // its later records have a lower TabID and are passed over.
    if (record.TabID != static_cast<std::int32_t>(tabs_.size())) continue;
    // The first Preferred record of the tab is shown, or its first record when none is marked.
    const TSubTabRecord* chosen = &record;
    for (std::int32_t j = i; j < SubTabs.Count(); ++j) {
      const TSubTabRecord& candidate = *SubTabs.Items(j);
      if (candidate.TabID == record.TabID && candidate.Preferred) {
        chosen = &candidate;
        break;
      }
    }
    if (SameName(chosen->Name, selectName)) select = static_cast<int>(tabs_.size());
    tabs_.push_back({SubTabCaption(SubTabs.IndexOf(*chosen), chosen->Caption), chosen->Data, chosen->ImageIndex});
    SubTabs.SetPreferred(*chosen);
  }
  tabIndex_ = tabs_.empty() ? -1 : select;
  Changed();
}

void TKBSubTabs::ShowRecord(int tab, const TSubTabRecord& record) {
  if (tab < 0 || tab >= static_cast<int>(tabs_.size())) return;
  tabs_[static_cast<std::size_t>(tab)] = {SubTabCaption(SubTabs.IndexOf(record), record.Caption), record.Data,
                                          record.ImageIndex};
  SubTabs.SetPreferred(record);
}

void TKBSubTabs::SelectSubTab(std::int32_t index) {
  const TSubTabRecord* record = SubTabs.Items(index);
  // CanChange is asked last, so it is not troubled with a position that could not be selected
  // anyway.
  if (!record || record->TabID < 0 || record->TabID >= static_cast<int>(tabs_.size()) || !Allowed()) return;
  ShowRecord(record->TabID, *record);
  tabIndex_ = record->TabID;
  Changed();
}

bool TKBSubTabs::SelectNextTab(bool goForward) {
  const int count = static_cast<int>(tabs_.size());
  if (count == 0 || !Allowed()) return false;
  // Wraps at both ends: of three tabs, 2 goes forward to 0 and 0 goes back to 2.
  tabIndex_ = goForward ? (tabIndex_ + 1) % count : (tabIndex_ <= 0 ? count - 1 : tabIndex_ - 1);
  Changed();
  return true;
}

std::vector<std::int32_t> TKBSubTabs::SubTabMenu(int tabIndex) {
  std::vector<std::int32_t> items;
  if (!HasArrow(tabIndex)) return items;
  // Remembered for SubTabMenuClick, which accepts records of this tab alone.
  menuTab_ = tabIndex;
  for (std::int32_t i = 0; i < SubTabs.Count(); ++i) {
    if (SubTabs.Items(i)->TabID == tabIndex) items.push_back(i);
  }
  return items;
}

void TKBSubTabs::SubTabMenuClick(std::int32_t recordIndex) {
  const TSubTabRecord* record = SubTabs.Items(recordIndex);
  if (menuTab_ < 0 || menuTab_ >= static_cast<int>(tabs_.size()) || !record || record->TabID != menuTab_) return;
  if (!Allowed()) return;
  // Changes what the menu's tab shows but leaves tabIndex_ as it was.
  ShowRecord(menuTab_, *record);
  Changed();
}

bool TKBSubTabs::TakesDialogChar(char ch, bool alt) const {
  if (!alt) return false;
  const std::int32_t position = AccelPosition(ch);
  return position != kNoAccelPosition && position < SubTabs.Count();
}

bool TKBSubTabs::DialogChar(char ch, bool alt) {
  if (!TakesDialogChar(ch, alt)) return false;
  const std::int32_t position = AccelPosition(ch);
  // A negative position, such as -1 for '0', is reported as handled but selects nothing.
  if (position >= 0) SelectSubTab(position);
  return true;
}
