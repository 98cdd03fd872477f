/*
 * Passes the form tabs' calls on to one page browser, most of them straight to the viewer inside
 * it. It owns both the browser and the page, and deletes the browser first. Only MoveTo decides
 * anything itself: the position's kind picks the viewer call, and the flags say whether a field is
 * selected.
 */
#include "app/shell/qt/browsertabview.h"

#include "app/viewer/browser/htmlbrowser.h"
#include "framework/module/windowmessages.h"
#include "framework/pageformat/pagedata.h"

namespace {

constexpr std::uint8_t kPositionSection = 3;
// How SelectField scrolls: keeping the scroll position set just before, or
// bringing the field into view.
constexpr std::int32_t kKeepScroll = 0;
constexpr std::int32_t kScrollIntoView = 2;

}  // namespace

TBrowserTabView::TBrowserTabView(THTMLBrowser* browser, std::unique_ptr<THTMLData> page)
    : browser_(browser), page_(std::move(page)) {}

// The browser goes first: it shows the page until it is gone.
TBrowserTabView::~TBrowserTabView() { delete browser_; }

QWidget* TBrowserTabView::Widget() const { return browser_; }

TPagePosition TBrowserTabView::GetPosition() {
  TPagePosition position;
  browser_->KBViewer().GetPosition(position);
  return position;
}

TPagePosition TBrowserTabView::GetPage() { return browser_->ShownPage(); }

void TBrowserTabView::SetSlipNumber(std::uint16_t slip) { browser_->KBViewer().SetSlipNumber(slip); }
void TBrowserTabView::Refresh() { browser_->KBViewer().Refresh(); }
void TBrowserTabView::GoToFirstField() { browser_->KBViewer().GoToFirstField(); }
void TBrowserTabView::LeaveField() { browser_->KBViewer().LeaveField(); }
void TBrowserTabView::PostEdit() { browser_->KBViewer().PostEdit(); }
// Every result but a refusal counts as valid.
bool TBrowserTabView::ValidateField() {
  return browser_->KBViewer().ValidateField(kValidateShowError) != kValidateRefused;
}
void TBrowserTabView::Focus() { browser_->setFocus(); }

void TBrowserTabView::ClearMarks() {
  IKBViewer& viewer = browser_->KBViewer();
  viewer.ClearHighlighter();
  viewer.SetTutorialStop(TPageLocation{});
}

void TBrowserTabView::InstantUpdate(std::intptr_t client, std::intptr_t update) {
  browser_->Perform(msg::kInstantUpdate, client, update);
}

// Of the flags only kOpenFocus is read. A Field of 0 or less means no field, and the position then
// selects none.
void TBrowserTabView::MoveTo(const TPagePosition& position, std::int32_t flags) {
  IKBViewer& viewer = browser_->KBViewer();
  const bool focus = (flags & kOpenFocus) != 0;
  switch (position.Kind) {
    case kPositionPage: viewer.GoToPage(position.Value); return;
    case kPositionSection: viewer.GoToSection(position.Value); return;
    case kPositionVerticalScroll:
      // The scroll is set before the field is selected, and kKeepScroll stops the selection from
      // moving it. With Value 300, Field 12 and focus, the page scrolls to 300 and field 12 is
      // selected there; without focus it only scrolls.
      viewer.SetScrollY(position.Value);
      if (position.Field > 0 && focus)
        viewer.SelectField(position.Field, static_cast<int16_t>(position.Row), true, kKeepScroll);
      return;
    default:
      if (position.Field <= 0) return;
      // Without focus the field is brought into view but not selected.
      if (focus) viewer.SelectField(position.Field, static_cast<int16_t>(position.Row), true, kScrollIntoView);
      else viewer.ScrollFieldIntoView(position.Field, static_cast<int16_t>(position.Row));
  }
}
