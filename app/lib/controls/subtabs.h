// The tab control with sub-tabs without its window: records grouped into
// tabs by name, the sub-tab each tab shows, accelerator characters by list
// position ("&1.Caption"), the menu of a tab's sub-tabs and Alt+character
// selection. The widget draws the tabs and the drop-down arrows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kAccelChars = "123456789ABCDEFGHJKMNPQRST";

struct TSubTabRecord {
  std::string Name;
  std::string Caption;
  void* Data = nullptr;
  std::int32_t ImageIndex = -1;
  std::int32_t TabID = 0;
  std::int32_t Order = 0;
  bool Preferred = false;
};

class TSubTabList {
 public:
  // Joins the last record of the same name (case ignored) or starts a new tab.
  TSubTabRecord& Add(const std::string& name, const std::string& caption, void* data, std::int32_t imageIndex,
                     bool preferred);
  void SetPreferred(const TSubTabRecord& record);
  std::int32_t CountForTab(std::int32_t tabID) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(records_.size()); }
  TSubTabRecord* Items(std::int32_t index) const;
  std::int32_t IndexOf(const TSubTabRecord& record) const;
  std::int32_t NextTabID() const { return nextTabID_; }
  void Clear() { records_.clear(); }

 private:
  std::vector<std::unique_ptr<TSubTabRecord>> records_;
  std::int32_t nextTabID_ = 0;
};

// The caption shown for the record at list position Position: "&c.Caption"
// with its accelerator character; past the table's end the caption alone.
std::string SubTabCaption(std::int32_t position, const std::string& caption);
// The list position an Alt+character stands for: its place in the table,
// else its code less that of "1" for codes up to 64; nullopt-like -1000
// for any other character.
inline constexpr std::int32_t kNoAccelPosition = -1000;
std::int32_t AccelPosition(char ch);

class TKBSubTabs {
 public:
  struct TTab {
    std::string Caption;
    void* Data = nullptr;
    std::int32_t ImageIndex = -1;
  };

  TSubTabList SubTabs;
  std::function<bool()> CanChange;
  std::function<void()> OnChange;

  const std::vector<TTab>& Tabs() const { return tabs_; }
  int TabIndex() const { return tabIndex_; }
  // A press selects the tab (when the change is allowed).
  void PressTab(int tabIndex);
  bool HasArrow(int tabIndex) const { return SubTabs.CountForTab(tabIndex) > 1; }

  // Fills the tabs from the records; selects the tab of SelectName (else 0).
  void RebuildTabs(const std::string& selectName);
  // Shows the record at list position Index on its tab and selects the tab.
  void SelectSubTab(std::int32_t index);
  bool SelectNextTab(bool goForward);
  // The list positions of a tab's records (its menu; empty for one record).
  std::vector<std::int32_t> SubTabMenu(int tabIndex);
  int MenuTab() const { return menuTab_; }
  // A record chosen from the menu of MenuTab.
  void SubTabMenuClick(std::int32_t recordIndex);
  // Down opens the menu of the selected tab: its items, empty for none.
  std::vector<std::int32_t> DownKey() { return SubTabMenu(tabIndex_); }
  // Alt+character: true when the control handled it.
  bool DialogChar(char ch, bool alt);
  // Whether DialogChar would handle it (asked before other shortcuts act).
  bool TakesDialogChar(char ch, bool alt) const;

 private:
  void ShowRecord(int tab, const TSubTabRecord& record);
  bool Allowed() const { return !CanChange || CanChange(); }
  void Changed() {
    if (OnChange) OnChange();
  }

  std::vector<TTab> tabs_;
  int tabIndex_ = -1;
  int menuTab_ = -1;
};
