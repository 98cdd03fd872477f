// The form tabs of the main window without their widgets: one tab per form
// copy and view, the most recently used order that decides which tab goes
// when too many are open, the digit accelerators of the captions (each tab's
// digit is its place in the control, so Alt+digit picks that place), closing
// (the last tab is never closed, it is replaced by the default form) and
// the back-track history of view positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/host/openflags.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/module/messagerecords.h"

// Opening a form beyond this many tabs evicts the least recently used one.
inline constexpr std::size_t kMaxFormTabs = 15;
// Positions kept for going back.
inline constexpr std::size_t kMaxBackTrack = 20;
// The copy number that asks for a new copy.
inline constexpr std::uint16_t kNewFormCopy = 0xFFFF;
// Position kinds the tabs read.
inline constexpr std::uint8_t kPositionPageSet = 1;
inline constexpr std::uint8_t kPositionPage = 2;

// The page view on one tab, as the tabs drive it.
class IFormTabView {
 public:
  virtual ~IFormTabView() = default;
  // The form, copy and view flags shown, with the place on the page.
  virtual TPagePosition GetPosition() = 0;
  // The form, copy and view flags shown (GetPosition's first three): a view
  // answers them without working out where on its page it is.
  virtual TPagePosition GetPage() { return GetPosition(); }
  virtual void SetSlipNumber(std::uint16_t slip) = 0;
  virtual void Refresh() = 0;
  virtual void GoToFirstField() = 0;
  // Ends the field edit in progress.
  virtual void LeaveField() = 0;
  // Stores the in-place editor's text in the field.
  virtual void PostEdit() = 0;
  // Whether the focused field accepts its value (a refusal shows why).
  virtual bool ValidateField() = 0;
  virtual void Focus() = 0;
  // Goes to the page, section, scroll position or field the position names.
  virtual void MoveTo(const TPagePosition& position, std::int32_t flags) = 0;
  // Clears the highlighter's marks and the interview's stopping place.
  virtual void ClearMarks() = 0;
  // Another view's editor changed a field marked for instant update: the
  // frames of the page showing that field follow (the update is the record
  // the editor broadcast, valid for the call).
  virtual void InstantUpdate(const msg::TInstantUpdateMessage& update) = 0;
};

// What the tabs ask of the open return and of the window around them.
class IFormTabHost {
 public:
  virtual ~IFormTabHost() = default;
  // The copy to show: the copy when it exists, else a new one (0 for a
  // form without copies).
  virtual std::uint16_t EnsureFormCopy(std::int16_t formNo, std::uint16_t slip) = 0;
  // False when the client's form mask excludes the form.
  virtual bool FormAllowed(std::int16_t formNo) = 0;
  // The form's caption in a style, for the copy and language the position names.
  virtual std::string FormCaption(std::int32_t style, const TPagePosition& position) = 0;
  // The name of the client whose forms the tabs show, in a return of two
  // clients (the tabs then say whose form each is); empty otherwise.
  virtual std::string ClientShownName() { return {}; }
  // Whether the form has that copy.
  virtual bool HasFormCopy(std::int16_t formNo, std::int32_t copy) = 0;
  // The form shown when the last tab is closed.
  virtual std::int16_t DefaultForm() = 0;
  // The first form of the form order.
  virtual std::int16_t FirstForm() = 0;
  // A filled and positioned view for a new tab; null for a form kind that
  // has no view (its tab stays empty).
  virtual std::unique_ptr<IFormTabView> CreateView(const TPagePosition& position, std::int32_t flags) = 0;
  // A tab came to the front (tells the interview pane and the caption).
  virtual void TabBroughtToFront(std::int16_t formNo) = 0;
  // Tabs were added, removed, renamed, reordered or brought forward: the
  // tab control shows the tabs again.
  virtual void TabsChanged() = 0;
  // The user changed the tab in front, or a form was opened with
  // kOpenInterviewFollows: the interview may follow the form in front.
  virtual void InterviewFollows() {}
};

// One tab: its caption (with the "&n. " accelerator prefix), the form
// caption it was made from, and its view.
struct TFormTab {
  std::string Caption;
  std::string Text;
  std::unique_ptr<IFormTabView> View;
};

class TFormTabs {
 public:
  explicit TFormTabs(IFormTabHost& host) : host_(host) {}

  // Opens a form: brings its tab forward or makes a new one. False when the
  // client's form mask excludes the form.
  bool OpenForm(TPagePosition ref, std::int32_t flags);
  // Closes a tab; the only tab is replaced by the default form, or kept
  // and focused when it shows that form.
  void CloseTab(std::size_t index);
  // Closes the tab in front, if any (Form > Close, the pop-up, Escape).
  void CloseFrontTab() {
    if (Count() > 0) CloseTab(FrontIndex());
  }
  void RemoveAllTabs();
  // Every tab's view clears its marks.
  void ClearMarks();
  // Makes a tab the one in front.
  void SelectTab(std::size_t index);
  // A click on a tab: refused (false) while the field being edited in front
  // does not accept its value; ignored while a tab's view is being removed.
  bool ChangeTab(std::size_t index);
  // Selects the next or previous tab, wrapping round.
  void SelectNextTab(bool forward);
  // The user dragged the tab at From to the place of the tab at To: the
  // tabs between move one place and the digits follow the new places.
  void MoveTab(std::size_t from, std::size_t to);
  // A copy of a form was deleted: its tabs close, the tabs of the later
  // copies move one copy down and are renamed.
  void FormCopyDeleted(std::int16_t formNo, std::uint16_t slip);

  // A link to a form followed from a page: the place left goes to the
  // back-track history and the form's copy opens in front with the focus.
  // False for another kind of link, or a form that did not open.
  bool FollowFormLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row);
  // Opens the form in front as a new copy.
  void NewFormCopy();
  // Opens the next (or previous) copy of the form in front, when it has one.
  void NextFormCopy(bool forward);

  // The position of the view in front goes to the back-track history.
  void PushBackTrack();
  // Goes back to the entry at index and drops it with every newer one.
  void GoBack(std::size_t index);
  const std::deque<TPagePosition>& BackTrack() const { return backTrack_; }
  // The caption the back button's tip names: the newest entry's, entries
  // whose caption comes out empty or whose form is no longer known being
  // dropped first; empty without entries.
  std::string NewestBackTrackCaption();

  // The tabs' texts again (a couple's client renamed); the control is told
  // only when one changed.
  void RefreshTexts();

  std::size_t Count() const { return tabs_.size(); }
  const TFormTab& Tab(std::size_t index) const { return *tabs_[index]; }
  // The index of the tab in front; Count() when none.
  std::size_t FrontIndex() const;
  IFormTabView* FrontView() const { return front_ ? front_->View.get() : nullptr; }
  // The tabs' indexes, the most recently used first.
  std::vector<std::size_t> UsageOrder() const;

 private:
  TFormTab* Find(const TPagePosition& ref) const;
  std::size_t IndexOf(const TFormTab* tab) const;
  void NewTab(const TPagePosition& ref, std::int32_t flags);
  void RemoveTab(TFormTab* tab);
  void BringToFront(TFormTab* tab);
  // The user's choice of tab: the interview follows a new tab in front.
  void SelectTabForUser(std::size_t index);
  void MoveToFrontOfOrder(TFormTab* tab);
  // Every shown tab's caption takes the digit of its place ("1" to "9").
  void NumberCaptions();
  // The text of a form's tab: its short caption, after the client's name
  // in a return of two clients.
  std::string TabText(const TPagePosition& position);

  IFormTabHost& host_;
  std::vector<std::unique_ptr<TFormTab>> tabs_;  // in the tab control's order
  std::deque<TFormTab*> usage_;                  // most recently used first
  TFormTab* front_ = nullptr;
  std::deque<TPagePosition> backTrack_;  // newest first
  bool removing_ = false;                // a removed tab's view is going
};

// A tab caption: two spaces, "&n. " when there is an accelerator, the text.
std::string TabCaption(char accelerator, const std::string& text);

// The width a forms viewer scales its page to: wide pages (above 2000
// units) to 1024 * width / 2000, others to the screen less the scroll bar
// and a margin.
std::int32_t PageScaleWidth(std::int32_t pageWidth, std::int32_t screenWidth, std::int32_t scrollBarWidth);
