#include "app/lib/controls/exttabs.h"

#include <utility>

void TExtTabs::SetActivePage(int pageIndex) {
  if (Valid(pageIndex)) activePage_ = pageIndex;
}

bool TExtTabs::GetChecked(int pageIndex) const {
  return pageIndex >= 0 && pageIndex < kMaxCheckedTabs && ((checks_ >> pageIndex) & 1u) != 0;
}

void TExtTabs::SetChecked(int pageIndex, bool value) {
  if (pageIndex < 0 || pageIndex >= kMaxCheckedTabs) return;
  const std::uint32_t bit = 1u << pageIndex;
  checks_ = value ? (checks_ | bit) : (checks_ & ~bit);
}

int TExtTabs::TabImage(int pageIndex) const {
  if (!Valid(pageIndex)) return -1;
  if (CheckBoxes) return GetChecked(pageIndex) ? kCheckedImage : kUncheckedImage;
  return Pages[static_cast<std::size_t>(pageIndex)].ImageIndex;
}

int TExtTabs::TabCount() const {
  int count = 0;
  for (const TExtPage& page : Pages) count += page.TabVisible ? 1 : 0;
  return count;
}

int TExtTabs::PageToTabIndex(int pageIndex) const {
  if (!Valid(pageIndex) || !Pages[static_cast<std::size_t>(pageIndex)].TabVisible) return pageIndex;
  int tab = 0;
  for (int i = 0; i < pageIndex; ++i) tab += Pages[static_cast<std::size_t>(i)].TabVisible ? 1 : 0;
  return tab;
}

int TExtTabs::TabToPageIndex(int tabIndex) const {
  int tab = -1;
  for (int i = 0; i < static_cast<int>(Pages.size()); ++i) {
    if (Pages[static_cast<std::size_t>(i)].TabVisible && ++tab == tabIndex) return i;
  }
  return tabIndex;
}

bool TExtTabs::Change(int pageIndex) {
  if (!Valid(pageIndex) || pageIndex == activePage_) return false;
  if (CanChange && !CanChange()) return false;
  activePage_ = pageIndex;
  if (OnChange) OnChange();
  return true;
}

bool TExtTabs::GotoNextPage(bool goForward) {
  const int count = static_cast<int>(Pages.size());
  if (count == 0) return false;
  const int step = goForward ? 1 : count - 1;
  int page = activePage_ < 0 ? (goForward ? count - 1 : 0) : activePage_;
  for (int tried = 0; tried < count; ++tried) {
    page = (page + step) % count;
    if (Pages[static_cast<std::size_t>(page)].TabVisible) return Change(page);
  }
  return false;
}

void TExtTabs::Toggle(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= kMaxCheckedTabs || !Valid(pageIndex)) return;
  SetChecked(pageIndex, !GetChecked(pageIndex));
  if (OnCheckBoxClick) OnCheckBoxClick(pageIndex);
}

bool TExtTabs::PressTab(int tabIndex, bool onIcon) {
  const int page = TabToPageIndex(tabIndex);
  if (!Valid(page)) return false;
  if (CheckBoxes && onIcon) {
    Toggle(page);
    return false;
  }
  if (!Pages[static_cast<std::size_t>(page)].Enabled) return false;
  return Change(page);
}

bool TExtTabs::SpaceKey() {
  if (!CheckBoxes) return false;
  Toggle(activePage_);
  return true;
}

bool TExtTabs::CanDragTab(int tabIndex) const {
  const int page = TabToPageIndex(tabIndex);
  return DragTabs && Valid(page) && Pages[static_cast<std::size_t>(page)].Enabled;
}

bool TExtTabs::DropOnTab(int tabIndex) {
  const int target = TabToPageIndex(tabIndex);
  if (!Valid(target) || !Valid(activePage_) || target == activePage_) return false;
  TExtPage moved = std::move(Pages[static_cast<std::size_t>(activePage_)]);
  const bool checked = GetChecked(activePage_);
  // The checks travel with their pages.
  std::vector<bool> bits;
  for (int i = 0; i < static_cast<int>(Pages.size()); ++i) bits.push_back(GetChecked(i));
  Pages.erase(Pages.begin() + activePage_);
  Pages.insert(Pages.begin() + target, std::move(moved));
  bits.erase(bits.begin() + activePage_);
  bits.insert(bits.begin() + target, checked);
  checks_ = 0;
  for (int i = 0; i < static_cast<int>(bits.size()); ++i) SetChecked(i, bits[static_cast<std::size_t>(i)]);
  activePage_ = target;
  return true;
}

std::string TExtTabs::TabHint(int tabIndex) const {
  std::string hint;
  const int page = TabToPageIndex(tabIndex);
  if (Valid(page) && OnTabHint) OnTabHint(page, hint);
  return hint;
}
