/*
 * Keeps the open form tabs and decides which is in front, leaving views, captions and form copies
 * to host_. The tabs are owned by tabs_ in the order shown; usage_ holds the same tabs with the
 * latest used first, and front_ points to one of them or is null. OpenForm is the common way in
 * for links, copies and going back: it reuses a matching tab or makes one. After a change the
 * captions are renumbered where needed and host_.TabsChanged tells the control. Places left by
 * following a link are kept in backTrack_, newest first.
 */
#include "app/shell/forms/formtabs.h"

#include <algorithm>

#include "base/pixelmath.h"
#include "base/strutil.h"
#include "framework/errors.h"
#include "framework/moduledef/formcaption.h"
#include "framework/pageformat/pagetypes.h"

namespace {

// A form link with this flag is not followed by the window.
constexpr std::int16_t kLinkNotFollowed = 0x40;

constexpr char kFirstAccelerator = '1';
constexpr char kLastAccelerator = '9';
constexpr char kCaptionIndent[] = "  ";
constexpr char kAcceleratorEnd[] = ". ";

// Wide pages are scaled as if 2000 units were 1024 pixels.
constexpr std::int32_t kWidePageUnits = 2000;
constexpr std::int32_t kWidePagePixels = 1024;
// Margins beside a page on small and on larger screens.
constexpr std::int32_t kSmallScreenWidth = 1024;
constexpr std::int32_t kSmallScreenMargin = 15;
constexpr std::int32_t kLargeScreenMargin = 215;

// Page and row are left out on purpose: another page of the same copy reuses its tab, while other
// view flags get a tab of their own.
bool ShowsSame(const TPagePosition& shown, const TPagePosition& ref) {
  return shown.FormNo == ref.FormNo && shown.Slip == ref.Slip && shown.ViewFlags == ref.ViewFlags;
}

// A set of pages names its lowest page; an empty set leaves the position alone.
void ResolvePageSet(TPagePosition& ref) {
  if (ref.Kind != kPositionPageSet) return;
  // Unsigned, so that bit 31 can be tested without shifting a negative number. A value of 20 has
  // bits 2 and 4 set and gives page 2.
  const auto pages = static_cast<std::uint32_t>(ref.Value);
  for (std::int32_t page = 0; page < 32; ++page) {
    if ((pages >> page & 1u) != 0) {
      ref.Kind = kPositionPage;
      ref.Value = page;
      return;
    }
  }
}

TPagePosition FormPosition(std::int16_t formNo) {
  TPagePosition position;
  position.FormNo = formNo;
  return position;
}

}  // namespace

// TabCaption('1', "SA100") gives "  &1. SA100", where the ampersand marks the digit as the
// shortcut; an accelerator of 0 gives the indent and text alone.
std::string TabCaption(char accelerator, const std::string& text) {
  if (accelerator == 0) return kCaptionIndent + text;
  return std::string(kCaptionIndent) + "&" + accelerator + kAcceleratorEnd + text;
}

std::int32_t PageScaleWidth(std::int32_t pageWidth, std::int32_t screenWidth, std::int32_t scrollBarWidth) {
  // A page 2500 units wide gives 1024 * 2500 / 2000 = 1280, whatever the screen. A page of exactly
  // 2000 units is not wide: on a 1280 pixel screen with a 16 pixel scroll bar it gets 1280 - 16 -
  // 215 = 1049.
  if (pageWidth > kWidePageUnits) return MulDiv(kWidePagePixels, pageWidth, kWidePageUnits);
  const std::int32_t margin = screenWidth < kSmallScreenWidth ? kSmallScreenMargin : kLargeScreenMargin;
  return screenWidth - scrollBarWidth - margin;
}

bool TFormTabs::OpenForm(TPagePosition ref, std::int32_t flags) {
  // The copy number and page are settled before Find compares positions and before a view is made
  // from them.
  ref.Slip = host_.EnsureFormCopy(ref.FormNo, ref.Slip);
  ResolvePageSet(ref);
  if (!host_.FormAllowed(ref.FormNo)) return false;

  if (TFormTab* tab = Find(ref)) {
    // Without kOpenToFront an open tab only counts as recently used; the front tab and the view's
    // place stay as they are.
    MoveToFrontOfOrder(tab);
    if ((flags & kOpenToFront) != 0) {
      front_ = tab;
      tab->View->Refresh();
      tab->View->MoveTo(ref, flags);
    }
  } else {
    // The least recently used tab makes room. Tabs opened at the end are exempt, so their number
    // can pass kMaxFormTabs.
    if ((flags & kOpenAtEnd) == 0 && usage_.size() >= kMaxFormTabs) RemoveTab(usage_.back());
    NewTab(ref, flags);
  }
  if ((flags & kOpenToFront) != 0) host_.TabBroughtToFront(ref.FormNo);
  host_.TabsChanged();
  if ((flags & kOpenInterviewFollows) != 0) host_.InterviewFollows();
  if ((flags & kOpenFocus) != 0 && FrontView() != nullptr) FrontView()->Focus();
  return true;
}

void TFormTabs::NewTab(const TPagePosition& ref, std::int32_t flags) {
  auto tab = std::make_unique<TFormTab>();
  tab->Text = TabText(ref);
  // A new tab goes just right of the front one, or first when none is in front.
  const std::size_t index = (flags & kOpenAtEnd) != 0 ? tabs_.size() : (front_ != nullptr ? IndexOf(front_) + 1 : 0);
  // The view is made before the tab enters either list, so a failure here leaves both without a
  // half-made tab.
  tab->View = host_.CreateView(ref, flags);
  TFormTab* added = tab.get();
  tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(index), std::move(tab));
  usage_.push_front(added);
  if ((flags & kOpenToFront) != 0) front_ = added;
  NumberCaptions();
}

std::string TFormTabs::TabText(const TPagePosition& position) {
  const std::string caption = host_.FormCaption(kCaptionShortName, position);
  const std::string client = host_.ClientShownName();
  return client.empty() ? caption : client + ": " + caption;
}

void TFormTabs::RefreshTexts() {
  bool changed = false;
  for (const auto& tab : tabs_) {
    if (tab->View == nullptr) continue;
    std::string text = TabText(tab->View->GetPage());
    if (text == tab->Text) continue;
    tab->Text = std::move(text);
    changed = true;
  }
  // Staying silent when no text differs spares the control an update.
  if (!changed) return;
  NumberCaptions();
  host_.TabsChanged();
}

// A tab without a view is not shown by the control, so it takes no place;
// tabs beyond the ninth place have no digit.
void TFormTabs::NumberCaptions() {
  char digit = kFirstAccelerator;
  for (const auto& tab : tabs_) {
    const bool numbered = tab->View != nullptr && digit <= kLastAccelerator;
    // After '9' the digit steps past kLastAccelerator, so later tabs get 0 and no shortcut.
    tab->Caption = TabCaption(numbered ? digit++ : 0, tab->Text);
  }
}

TFormTab* TFormTabs::Find(const TPagePosition& ref) const {
  for (const auto& tab : tabs_) {
    if (tab->View != nullptr && ShowsSame(tab->View->GetPage(), ref)) return tab.get();
  }
  return nullptr;
}

std::size_t TFormTabs::IndexOf(const TFormTab* tab) const {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i].get() == tab) return i;
  }
  // The count of tabs stands for "not found", also for null, so FrontIndex returns it when no tab
  // is in front. Check it before indexing.
  return tabs_.size();
}

std::size_t TFormTabs::FrontIndex() const { return IndexOf(front_); }

std::vector<std::size_t> TFormTabs::UsageOrder() const {
  std::vector<std::size_t> order;
  for (const TFormTab* tab : usage_) order.push_back(IndexOf(tab));
  return order;
}

void TFormTabs::MoveToFrontOfOrder(TFormTab* tab) {
  // Taken out before it is put in front, so each tab stands in usage_ once; a second entry would
  // dangle after RemoveTab.
  usage_.erase(std::remove(usage_.begin(), usage_.end(), tab), usage_.end());
  usage_.push_front(tab);
}

// The tab leaves the list before its view goes: a tab control that reports
// another tab current as the view's page goes finds the tabs whole, and
// its report changes nothing (the tabs show the control their front after).
void TFormTabs::RemoveTab(TFormTab* tab) {
  // Both plain pointers to the tab, in usage_ and front_, are cleared before it is destroyed. The
  // tab must be in tabs_, and the caller chooses a new front and calls TabsChanged.
  usage_.erase(std::remove(usage_.begin(), usage_.end(), tab), usage_.end());
  if (front_ == tab) front_ = nullptr;
  const auto at = tabs_.begin() + static_cast<std::ptrdiff_t>(IndexOf(tab));
  std::unique_ptr<TFormTab> removed = std::move(*at);
  tabs_.erase(at);
  NumberCaptions();
  removing_ = true;
  removed.reset();
  removing_ = false;
}

void TFormTabs::RemoveAllTabs() {
  front_ = nullptr;
  // The places left belong to the forms going: Back never leads to a
  // return (or client) no longer shown.
  backTrack_.clear();
  while (!tabs_.empty()) RemoveTab(tabs_.back().get());
  host_.TabsChanged();
}

void TFormTabs::ClearMarks() {
  for (const auto& tab : tabs_)
    if (tab->View != nullptr) tab->View->ClearMarks();
}

void TFormTabs::BringToFront(TFormTab* tab) {
  front_ = tab;
  MoveToFrontOfOrder(tab);
  host_.TabsChanged();
  if (tab->View != nullptr) {
    tab->View->Refresh();
    tab->View->Focus();
    host_.TabBroughtToFront(tab->View->GetPage().FormNo);
  }
}

void TFormTabs::CloseTab(std::size_t index) {
  if (index >= tabs_.size()) return;
  TFormTab* closing = tabs_[index].get();
  // The last tab is not simply closed: if it shows the default form it stays and gets the focus,
  // otherwise the default form is opened beside it first.
  if (tabs_.size() == 1) {
    const std::int16_t defaultForm = host_.DefaultForm();
    if (closing->View != nullptr && closing->View->GetPage().FormNo == defaultForm) {
      closing->View->Focus();
      closing->View->GoToFirstField();
      return;
    }
    OpenForm(FormPosition(defaultForm), kOpenFocus);
    // A default form the mask excludes leaves nothing to replace the tab with.
    if (tabs_.size() == 1) return;
  }
  // Looked up again, since opening the default form may have shifted the tab. The left neighbour
  // then comes forward, or the new first tab when the first was closed: closing C in A B C shows
  // B, closing A shows B.
  std::size_t place = IndexOf(closing);
  RemoveTab(closing);
  if (place > 0) --place;
  BringToFront(tabs_[place].get());
}

void TFormTabs::SelectTab(std::size_t index) {
  if (index >= tabs_.size() || tabs_[index].get() == front_) return;
  BringToFront(tabs_[index].get());
}

bool TFormTabs::ChangeTab(std::size_t index) {
  // A report that comes while a view is being destroyed is accepted but ignored, so the control
  // cannot choose the front.
  if (removing_) return true;
  // False keeps the user on the present tab while its field does not validate.
  if (FrontView() != nullptr && !FrontView()->ValidateField()) return false;
  SelectTabForUser(index);
  return true;
}

void TFormTabs::SelectTabForUser(std::size_t index) {
  const TFormTab* before = front_;
  SelectTab(index);
  // The interview follows only a real change; SelectTab ignores the front tab and an index out of
  // range.
  if (front_ != before) host_.InterviewFollows();
}

void TFormTabs::SelectNextTab(bool forward) {
  if (tabs_.empty()) return;
  const std::size_t count = tabs_.size();
  const std::size_t current = front_ != nullptr ? IndexOf(front_) : 0;
  // Adding count before subtracting keeps the unsigned sum from wrapping: back from tab 0 of 3 is
  // (0 + 3 - 1) % 3 = 2.
  SelectTabForUser(forward ? (current + 1) % count : (current + count - 1) % count);
}

void TFormTabs::MoveTab(std::size_t from, std::size_t to) {
  if (from >= tabs_.size() || to >= tabs_.size() || from == to) return;
  std::unique_ptr<TFormTab> moved = std::move(tabs_[from]);
  tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(from));
  // The target counts places after the removal: moving 0 to 2 in A B C D gives B C A D. front_ and
  // usage_ point to the tabs themselves, so they need no change.
  tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  NumberCaptions();
  host_.TabsChanged();
}

void TFormTabs::FormCopyDeleted(std::int16_t formNo, std::uint16_t slip) {
  // Searches again after each closing, because tabs with different view flags can show the same
  // copy and closing alters tabs_.
  for (;;) {
    auto shown = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& tab) {
      if (tab->View == nullptr) return false;
      const TPagePosition position = tab->View->GetPage();
      return position.FormNo == formNo && position.Slip == slip;
    });
    if (shown == tabs_.end()) break;
    TFormTab* tab = shown->get();
    tab->View->LeaveField();
    // A replacement is opened here so that CloseTab finds at least two tabs and does not take its
    // own last-tab path to the default form.
    if (tabs_.size() == 1) {
      OpenForm(FormPosition(host_.FirstForm()), 0);
      // The first form is the deleted copy itself: no tab can stay.
      if (tabs_.size() == 1) {
        RemoveTab(tab);
        host_.TabsChanged();
        break;
      }
    }
    CloseTab(IndexOf(tab));
  }
  for (const auto& tab : tabs_) {
    if (tab->View == nullptr) continue;
    TPagePosition position = tab->View->GetPage();
    // Copies after the deleted one move down by one: with slip 1 deleted, tabs on 2 and 3 become 1
    // and 2, and their texts follow.
    if (position.FormNo != formNo || position.Slip <= slip) continue;
    position.Slip = static_cast<std::uint16_t>(position.Slip - 1);
    tab->View->SetSlipNumber(position.Slip);
    tab->Text = TabText(position);
  }
  NumberCaptions();
  host_.TabsChanged();
}

bool TFormTabs::FollowFormLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) {
  if (link.Kind != kLinkForm || link.Target < 0 || (link.Flags & kLinkNotFollowed) != 0) return false;
  // Recorded before OpenForm changes the front, since the place to return to is read from the
  // front view.
  PushBackTrack();
  TPagePosition target = FormPosition(static_cast<std::int16_t>(link.Target));
  target.Slip = static_cast<std::uint16_t>(copy);
  target.Row = static_cast<std::uint16_t>(row);
  return OpenForm(target, kOpenToFront | kOpenFocus);
}

void TFormTabs::NewFormCopy() {
  if (FrontView() == nullptr) return;
  TPagePosition position = FormPosition(FrontView()->GetPosition().FormNo);
  // OpenForm passes this marker to EnsureFormCopy, which gives back the copy number to use.
  position.Slip = kNewFormCopy;
  OpenForm(position, kOpenToFront | kOpenFocus);
}

void TFormTabs::NextFormCopy(bool forward) {
  if (FrontView() == nullptr) return;
  const TPagePosition shown = FrontView()->GetPosition();
  // Worked out in 32 bits, so going back from copy 0 gives -1 and is refused instead of wrapping
  // to a large copy number. HasFormCopy keeps a step past the last copy from reaching
  // EnsureFormCopy.
  const std::int32_t copy = shown.Slip + (forward ? 1 : -1);
  if (copy < 0 || copy >= kNewFormCopy || !host_.HasFormCopy(shown.FormNo, copy)) return;
  TPagePosition target = FormPosition(shown.FormNo);
  target.Slip = static_cast<std::uint16_t>(copy);
  target.ViewFlags = shown.ViewFlags;
  OpenForm(target, kOpenToFront | kOpenFocus);
}

void TFormTabs::PushBackTrack() {
  if (FrontView() == nullptr) return;
  backTrack_.push_front(FrontView()->GetPosition());
  while (backTrack_.size() > kMaxBackTrack) backTrack_.pop_back();
}

void TFormTabs::GoBack(std::size_t index) {
  if (index >= backTrack_.size()) return;
  // The edit under way is posted before another form takes the front.
  if (FrontView() != nullptr) FrontView()->PostEdit();
  const TPagePosition target = backTrack_[index];
  // Drops the chosen entry and the newer ones before it: index 2 of five leaves two. The target
  // was copied first, as the erase destroys the entry.
  backTrack_.erase(backTrack_.begin(), backTrack_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  OpenForm(target, kOpenToFront | kOpenFocus);
}

// Changes the history as it reads: newest entries whose caption is empty or fails with one of the
// two errors caught are dropped until one can be named. An empty result means the history is now
// empty.
std::string TFormTabs::NewestBackTrackCaption() {
  while (!backTrack_.empty()) {
    std::string caption;
    try {
      caption = host_.FormCaption(kCaptionShortNameAndTitle, backTrack_.front());
    } catch (const EInvalidIndex&) {
    } catch (const EEvaluatorError&) {
    }
    if (!caption.empty()) return caption;
    backTrack_.pop_front();
  }
  return {};
}
