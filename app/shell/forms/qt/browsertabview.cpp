#include "app/shell/forms/qt/browsertabview.h"

#include <utility>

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

TBrowserTabView::TBrowserTabView(const TPagePosition& position, std::int32_t flags, IKBClient* client, TMakers makers)
    : client_(client), makers_(std::move(makers)), position_(position), flags_(flags) {
  // A forms viewer shows the form in the language its form set is in: it
  // keeps no view flags of its own.
  position_.ViewFlags = 0;
}

// The browser goes first: it shows the page until it is gone.
TBrowserTabView::~TBrowserTabView() { delete browser_; }

THTMLData& TBrowserTabView::Page() {
  if (!page_) page_ = makers_.Page();
  return *page_;
}

THTMLBrowser& TBrowserTabView::Browser() {
  if (browser_ != nullptr) return *browser_;
  browser_ = makers_.Browser(Page(), GetPage());
  makers_ = {};
  MoveBrowserTo(position_, flags_);
  if (marks_) std::exchange(marks_, nullptr)(browser_->KBViewer());
  return *browser_;
}

QWidget* TBrowserTabView::Widget() { return &Browser(); }

void TBrowserTabView::MarkWhenBuilt(std::function<void(IKBViewer&)> marks) {
  if (Built()) marks(browser_->KBViewer());
  else marks_ = std::move(marks);
}

std::optional<TFollowedForm> TBrowserTabView::FollowedBeforeBuilt() {
  if (Built() || position_.Kind != 0 || position_.Field > 0) return std::nullopt;
  TFollowedForm form;
  form.FormNo = position_.FormNo;
  form.Copy = static_cast<std::int16_t>(position_.Slip);
  makers_.FirstField(form.Field);
  return form;
}

TPagePosition TBrowserTabView::GetPosition() {
  if (!Built()) return position_;
  TPagePosition position;
  browser_->KBViewer().GetPosition(position);
  return position;
}

TPagePosition TBrowserTabView::GetPage() {
  if (Built()) return browser_->ShownPage();
  TPagePosition page;
  page.FormNo = position_.FormNo;
  page.Slip = position_.Slip;
  page.ViewFlags = position_.ViewFlags;
  return page;
}

void TBrowserTabView::SetSlipNumber(std::uint16_t slip) {
  if (Built()) browser_->KBViewer().SetSlipNumber(slip);
  else position_.Slip = slip;
}

// A view not built yet reads the return as it is when it is built: until
// then it holds no field, edit or frame to refresh or end.
void TBrowserTabView::Refresh() {
  if (Built()) browser_->KBViewer().Refresh();
}
void TBrowserTabView::GoToFirstField() { Browser().KBViewer().GoToFirstField(); }
void TBrowserTabView::LeaveField() {
  if (Built()) browser_->KBViewer().LeaveField();
}
void TBrowserTabView::PostEdit() {
  if (Built()) browser_->KBViewer().PostEdit();
}
bool TBrowserTabView::ValidateField() {
  return !Built() || browser_->KBViewer().ValidateField(kValidateShowError) != kValidateRefused;
}
void TBrowserTabView::Focus() { Browser().setFocus(); }

void TBrowserTabView::ClearMarks() {
  marks_ = nullptr;
  if (!Built()) return;
  IKBViewer& viewer = browser_->KBViewer();
  viewer.ClearHighlighter();
  viewer.SetTutorialStop(TPageLocation{});
}

void TBrowserTabView::InstantUpdate(const msg::TInstantUpdateMessage& update) {
  const msg::TMessageParams params = update.Params();
  if (Built()) browser_->Perform(update.kNumber, params.W, params.L);
}

// A view not built yet goes to the place last asked for when it is built.
void TBrowserTabView::MoveTo(const TPagePosition& position, std::int32_t flags) {
  if (Built()) return MoveBrowserTo(position, flags);
  const TPagePosition page = GetPage();
  position_ = position;
  position_.FormNo = page.FormNo;
  position_.Slip = page.Slip;
  position_.ViewFlags = page.ViewFlags;
  flags_ = flags;
}

void TBrowserTabView::MoveBrowserTo(const TPagePosition& position, std::int32_t flags) {
  IKBViewer& viewer = browser_->KBViewer();
  const bool focus = (flags & kOpenFocus) != 0;
  switch (position.Kind) {
    case kPositionPage: viewer.GoToPage(position.Value); return;
    case kPositionSection: viewer.GoToSection(position.Value); return;
    case kPositionVerticalScroll:
      viewer.SetScrollY(position.Value);
      if (position.Field > 0 && focus)
        viewer.SelectField(position.Field, static_cast<int16_t>(position.Row), true, kKeepScroll);
      return;
    default:
      if (position.Field <= 0) return;
      if (focus) viewer.SelectField(position.Field, static_cast<int16_t>(position.Row), true, kScrollIntoView);
      else viewer.ScrollFieldIntoView(position.Field, static_cast<int16_t>(position.Row));
  }
}
