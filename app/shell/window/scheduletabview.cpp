/*
 * Shows a schedule page on a form tab by passing the tab's calls on to a TKBRSIViewer.
 * CreateScheduleView makes the viewer, sets it up for a client, form and slip, gives it the pop-up
 * menu and wraps it in a TScheduleTabView, which owns it from then on. TabWidgetOf finds the
 * widget behind either kind of tab view.
 */
#include "app/shell/window/scheduletabview.h"

#include <QAction>
#include <QMenu>

#include "app/print/rsiviewer/rsipagesource.h"
#include "app/print/rsiviewer/rsiviewer.h"
#include "app/print/selection/qt/rsipopup.h"
#include "app/shell/window/browsertabview.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"

TScheduleTabView::TScheduleTabView(TKBRSIViewer* viewer) : viewer_(viewer) {}

// A parent widget deletes its children too, so the view must go before the widget that holds the
// viewer.
TScheduleTabView::~TScheduleTabView() { delete viewer_; }

QWidget* TScheduleTabView::Widget() const { return viewer_; }

TPagePosition TScheduleTabView::GetPosition() {
  TPagePosition position;
  viewer_->GetPosition(position);
  return position;
}

void TScheduleTabView::SetSlipNumber(std::uint16_t slip) { viewer_->SetSlipNumber(slip); }
void TScheduleTabView::Refresh() { viewer_->Refresh(); }
void TScheduleTabView::Focus() { viewer_->setFocus(); }

void TScheduleTabView::MoveTo(const TPagePosition& position, std::int32_t /*flags*/) {
  // A position of another kind, such as one that names no page, leaves the page as it is.
  if (position.Kind == kPositionPage) viewer_->GoToPage(position.Value);
}

// A null view fails both casts and so gives null, as does a view of another class.
QWidget* TabWidgetOf(IFormTabView* view) {
  if (auto* forms = dynamic_cast<TBrowserTabView*>(view)) return forms->Widget();
  if (auto* schedule = dynamic_cast<TScheduleTabView*>(view)) return schedule->Widget();
  return nullptr;
}

namespace {

// The schedule page's pop-up menu ("Print", "Close Form"), shown where the
// page is right-clicked.
void AddPopupMenu(TKBRSIViewer& viewer, const std::function<void()>& printForm) {
  auto* menu = new TRSIPopUpMenu(&viewer, printForm);
  menu->setObjectName(QStringLiteral("RSIPopUp"));
  menu->PrintItem().setStatusTip(QStringLiteral("Print this form"));
  // Without this policy Qt does not send the signal connected below. Its point is in the viewer's
  // coordinates, while popup wants the screen's, hence mapToGlobal.
  viewer.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&viewer, &QWidget::customContextMenuRequested, menu,
                   [menu, &viewer](const QPoint& point) { menu->popup(viewer.mapToGlobal(point)); });
}

}  // namespace

std::unique_ptr<IFormTabView> CreateScheduleView(IKBClient& client, TFormInformationAbstract& form,
                                                 const TPagePosition& position, std::uint32_t viewOptions,
                                                 std::int32_t colour, const std::function<void()>& printForm) {
  auto* viewer = new TKBRSIViewer;
  // Hidden until its data is set, so that a half prepared page is not painted.
  viewer->setVisible(false);
  viewer->SetColor(colour);
  viewer->SetClient(&client);
  viewer->SetViewFlags(position.ViewFlags);
  viewer->SetFormNumber(position.FormNo);
  viewer->SetSlipNumber(position.Slip);
  viewer->SetViewOptions(viewOptions);
  AddPopupMenu(*viewer, printForm);
  auto view = std::make_unique<TScheduleTabView>(viewer);
  // A client without a form set gets a viewer with no form data.
  if (IKBFormSet* formSet = client.GetFormSet()) viewer->SetFormData(LoadRSIFormData(*formSet, form.RSINumber));
  viewer->setVisible(true);
  // Comes last, since the page to go to belongs to the form data loaded above.
  view->MoveTo(position, 0);
  return view;
}

IKBViewer& TScheduleTabView::KBViewer() const { return *viewer_; }
