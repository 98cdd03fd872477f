// The page and tab controls' extensions without their window: check boxes
// shown as tab images (image 0 empty, 1 ticked) for the first 32 pages,
// greyed tabs of disabled pages that neither select nor drag, page
// switching with wrap-around, and reordering pages by dropping a dragged
// tab on another tab of the same control. One model serves both controls:
// a tab control's tabs are pages that are always visible and enabled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kMaxCheckedTabs = 32;
inline constexpr int kUncheckedImage = 0;
inline constexpr int kCheckedImage = 1;

struct TExtPage {
  std::string Caption;
  int ImageIndex = -1;
  bool TabVisible = true;
  bool Enabled = true;
};

class TExtTabs {
 public:
  std::vector<TExtPage> Pages;
  bool CheckBoxes = false;
  bool DragTabs = false;

  // The change is asked first (false refuses it), then announced.
  std::function<bool()> CanChange;
  std::function<void()> OnChange;
  std::function<void(int pageIndex)> OnCheckBoxClick;
  std::function<void(int pageIndex, std::string& hint)> OnTabHint;

  int ActivePage() const { return activePage_; }
  // Selects a page without asking (the program's own choice).
  void SetActivePage(int pageIndex);

  // Only pages 0 to 31 carry a check; others read unchecked and ignore it.
  bool GetChecked(int pageIndex) const;
  void SetChecked(int pageIndex, bool value);
  // The tab's image: the check image with check boxes, else the page's.
  int TabImage(int pageIndex) const;
  // Between page indexes and indexes of visible tabs; unchanged when out of range.
  int PageToTabIndex(int pageIndex) const;
  int TabToPageIndex(int tabIndex) const;
  int TabCount() const;

  // The next (or previous) visible page, wrapping round; false when none or refused.
  bool GotoNextPage(bool goForward);

  // A left press on tab TabIndex, on its icon area or elsewhere: with check
  // boxes the icon toggles the check (no selection); a disabled page's tab
  // does nothing; any other press selects. True when the press selected.
  bool PressTab(int tabIndex, bool onIcon);
  // Space: with check boxes the current tab's check toggles (consumed).
  bool SpaceKey();

  // A drag may start from this tab (drag enabled, an enabled page's tab).
  bool CanDragTab(int tabIndex) const;
  // A drop of Source's tab is taken only from this control over a tab.
  bool AcceptsDrop(const TExtTabs* source, int tabIndex) const { return source == this && tabIndex >= 0; }
  // Moves the active page to the page of the tab dropped on; false when it stays.
  bool DropOnTab(int tabIndex);

  // The pages follow the control's own changes: a page inserted or removed
  // at an index, a page moved from one index to another. Checks travel with
  // their pages; the active page stays the same page.
  void InsertPage(int pageIndex, TExtPage page);
  void RemovePage(int pageIndex);
  void MovePage(int from, int to);

  // The tab's hint ('' without the event).
  std::string TabHint(int tabIndex) const;

 private:
  bool Valid(int pageIndex) const { return pageIndex >= 0 && pageIndex < static_cast<int>(Pages.size()); }
  bool Change(int pageIndex);
  void Toggle(int pageIndex);
  std::vector<bool> CheckList() const;
  void SetCheckList(const std::vector<bool>& checks);

  int activePage_ = -1;
  std::uint32_t checks_ = 0;
};
