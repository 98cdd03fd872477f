#include "app/shell/forms/qt/forminfront.h"

#include "app/shell/commands/maincommands.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/forms/qt/scheduletabview.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"

IFormTabView* TFormInFront::View() const { return tabs_.FrontView(); }

TBrowserTabView* TFormInFront::Forms() const { return dynamic_cast<TBrowserTabView*>(View()); }

std::optional<TPagePosition> TFormInFront::Position() {
  IFormTabView* view = View();
  if (view == nullptr) return std::nullopt;
  return view->GetPosition();
}

IKBViewer* TFormInFront::Viewer() {
  if (auto* schedule = dynamic_cast<TScheduleTabView*>(View())) return &schedule->KBViewer();
  TBrowserTabView* forms = Forms();
  return forms != nullptr ? &forms->Browser().KBViewer() : nullptr;
}

IKBViewer* TFormInFront::BuiltViewer() {
  TBrowserTabView* forms = Forms();
  return forms != nullptr && !forms->Built() ? nullptr : Viewer();
}

THTMLBrowser* TFormInFront::Browser() {
  TBrowserTabView* forms = Forms();
  return forms != nullptr ? &forms->Browser() : nullptr;
}

// The form's own help, as Shift+F1 on its page gives it, from the page's top.
std::optional<TXRefAndFlags> TFormInFront::ShownHelpLink() {
  THTMLBrowser* browser = Browser();
  if (browser == nullptr || !browser->isVisible()) return std::nullopt;
  return browser->HelpLink(true);
}

void TFormInFront::Focus() {
  if (IFormTabView* view = View()) view->Focus();
}

// A forms viewer not built yet takes the marks when it is built.
void TFormInFront::Mark(std::function<void(IKBViewer&)> marks) {
  TBrowserTabView* forms = Forms();
  if (forms != nullptr && !forms->Built()) return forms->MarkWhenBuilt(std::move(marks));
  if (IKBViewer* viewer = Viewer()) marks(*viewer);
}

std::optional<TFollowedForm> TFormInFront::FollowedBeforeBuilt() {
  TBrowserTabView* forms = Forms();
  return forms != nullptr ? forms->FollowedBeforeBuilt() : std::nullopt;
}

std::int32_t TFormInFront::ReviewMark() {
  TBrowserTabView* forms = Forms();
  if (forms == nullptr) return kReviewNone;
  // A page not yet built or laid out (a form behind the interview) has no
  // field focused.
  if (!forms->Built()) return kReviewNoMarking;
  auto* field = dynamic_cast<TBasicFieldFrame*>(forms->Browser().ViewerBeforeLayout().FocusedFrame);
  return field != nullptr ? field->ReviewMark() : kReviewNoMarking;
}
