/*
 * Adapts a schedule page's viewer to the form tabs' view interface by forwarding calls to it, and
 * finds the widget behind either kind of tab view.
 */
#include "app/shell/forms/qt/scheduletabview.h"

#include <QWidget>

#include "app/shell/forms/qt/browsertabview.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"

TScheduleTabView::TScheduleTabView(TSchedulePage page) : page_(std::move(page)) {}

TScheduleTabView::~TScheduleTabView() = default;

TPagePosition TScheduleTabView::GetPosition() {
  TPagePosition position;
  page_.Viewer->GetPosition(position);
  return position;
}

void TScheduleTabView::SetSlipNumber(std::uint16_t slip) { page_.Viewer->SetSlipNumber(slip); }
void TScheduleTabView::Refresh() { page_.Viewer->Refresh(); }
void TScheduleTabView::Focus() { page_.Widget->setFocus(); }

void TScheduleTabView::MoveTo(const TPagePosition& position, std::int32_t /*flags*/) {
  // Any other kind of position leaves the viewer where it stands.
  if (position.Kind == kPositionPage) page_.Viewer->GoToPage(position.Value);
}

QWidget* TabWidgetOf(IFormTabView* view) {
  if (auto* forms = dynamic_cast<TBrowserTabView*>(view)) return forms->Widget();
  if (auto* schedule = dynamic_cast<TScheduleTabView*>(view)) return schedule->Widget();
  return nullptr;
}

QWidget* BuiltTabWidgetOf(IFormTabView* view) {
  auto* forms = dynamic_cast<TBrowserTabView*>(view);
  // Built() is asked first because TabWidgetOf would build the viewer; a schedule view or a null
  // fails the cast and passes straight on.
  return forms == nullptr || forms->Built() ? TabWidgetOf(view) : nullptr;
}

std::unique_ptr<IFormTabView> CreateScheduleView(const TSchedulePageMaker& maker, const TSchedulePageSetup& setup) {
  auto view = std::make_unique<TScheduleTabView>(maker(setup));
  // The page made must already hold its viewer, which a page position reaches at once.
  view->MoveTo(setup.Position, 0);
  return view;
}
