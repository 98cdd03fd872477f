/*
 * Keeps a list of pages, the active page's index and check bits for the first 32 pages, and turns
 * tab presses, keys and drops into changes of these. User switches run through Change, which asks
 * first and announces afterwards, while SetActivePage writes the index directly. Presses and drops
 * arrive as indexes of visible tabs and pass through TabToPageIndex first. Check bits belong to
 * positions, so inserting, removing or moving a page copies them to a list, edits it in step with
 * Pages and writes it back.
 */
#include "app/lib/controls/exttabs.h"

#include <algorithm>
#include <utility>

void TExtTabs::SetActivePage(int pageIndex) {
  if (Valid(pageIndex)) activePage_ = pageIndex;
}

bool TExtTabs::GetChecked(int pageIndex) const {
  // The range test has to come first: shifting a 32-bit value by a negative amount or by 32 or
  // more is undefined.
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

// Counts the visible pages before this one: with page 1 of three hidden, page 2 is tab 1, and
// TabToPageIndex(1) gives 2 again.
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
  // Adding count - 1 steps one page back without a negative remainder: from page 0 of 4, (0 + 3) %
  // 4 is 3.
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
  MovePage(activePage_, target);
  return true;
}

std::vector<bool> TExtTabs::CheckList() const {
  std::vector<bool> checks;
  for (int i = 0; i < static_cast<int>(Pages.size()); ++i) checks.push_back(GetChecked(i));
  return checks;
}

void TExtTabs::SetCheckList(const std::vector<bool>& checks) {
  checks_ = 0;
  for (int i = 0; i < static_cast<int>(checks.size()); ++i) SetChecked(i, checks[static_cast<std::size_t>(i)]);
}

void TExtTabs::InsertPage(int pageIndex, TExtPage page) {
  pageIndex = std::clamp(pageIndex, 0, static_cast<int>(Pages.size()));
  // Read before the page goes in, so the list matches the old pages. A check that slides from
  // index 31 to 32 is dropped by SetCheckList.
  std::vector<bool> checks = CheckList();
  Pages.insert(Pages.begin() + pageIndex, std::move(page));
  checks.insert(checks.begin() + pageIndex, false);
  SetCheckList(checks);
  if (activePage_ >= pageIndex) ++activePage_;
}

void TExtTabs::RemovePage(int pageIndex) {
  if (!Valid(pageIndex)) return;
  std::vector<bool> checks = CheckList();
  Pages.erase(Pages.begin() + pageIndex);
  checks.erase(checks.begin() + pageIndex);
  SetCheckList(checks);
  // Removing the active page leaves the index on its follower, or steps back if it was the last:
  // of 3 pages, removing active page 2 gives 1, and removing the only page gives -1.
  if (activePage_ > pageIndex || activePage_ >= static_cast<int>(Pages.size())) --activePage_;
}

void TExtTabs::MovePage(int from, int to) {
  if (!Valid(from) || !Valid(to) || from == to) return;
  std::vector<bool> checks = CheckList();
  TExtPage moved = std::move(Pages[static_cast<std::size_t>(from)]);
  const bool checked = checks[static_cast<std::size_t>(from)];
  Pages.erase(Pages.begin() + from);
  // The page ends at index to in both directions. Moving 0 to 2 turns A B C D into B C A D, and an
  // active page 1 becomes 0 below.
  Pages.insert(Pages.begin() + to, std::move(moved));
  checks.erase(checks.begin() + from);
  checks.insert(checks.begin() + to, checked);
  SetCheckList(checks);
  if (activePage_ == from) activePage_ = to;
  else if (from < activePage_ && activePage_ <= to) --activePage_;
  else if (to <= activePage_ && activePage_ < from) ++activePage_;
}

std::string TExtTabs::TabHint(int tabIndex) const {
  std::string hint;
  const int page = TabToPageIndex(tabIndex);
  if (Valid(page) && OnTabHint) OnTabHint(page, hint);
  return hint;
}
