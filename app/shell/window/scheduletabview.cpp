#include "app/shell/window/scheduletabview.h"

#include <QAction>
#include <QMenu>

#include "app/lib/entry/commands.h"
#include "app/lib/qt/messagebus.h"
#include "app/print/rsiviewer/rsipagesource.h"
#include "app/print/rsiviewer/rsiviewer.h"
#include "app/shell/window/browsertabview.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/windowmessages.h"

TScheduleTabView::TScheduleTabView(TKBRSIViewer* viewer) : viewer_(viewer) {}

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
  if (position.Kind == kPositionPage) viewer_->GoToPage(position.Value);
}

QWidget* TabWidgetOf(IFormTabView* view) {
  if (auto* forms = dynamic_cast<TBrowserTabView*>(view)) return forms->Widget();
  if (auto* schedule = dynamic_cast<TScheduleTabView*>(view)) return schedule->Widget();
  return nullptr;
}

namespace {

// "Print" prints the form; "Close Form" closes the tab as Esc does.
void AddPopupMenu(TKBRSIViewer& viewer, const std::function<void()>& printForm) {
  auto* menu = new QMenu(&viewer);
  menu->setObjectName(QStringLiteral("RSIPopUp"));
  QAction* print = menu->addAction(QStringLiteral("Print"));
  print->setStatusTip(QStringLiteral("Print this form"));
  QObject::connect(print, &QAction::triggered, &viewer, [printForm] {
    if (printForm) printForm();
  });
  QAction* close = menu->addAction(QStringLiteral("Close Form"));
  QObject::connect(close, &QAction::triggered, &viewer, [&viewer] {
    messagebus::Post(viewer.window(), msg::kMovementCommand, cmd::kEscape, reinterpret_cast<std::int64_t>(&viewer));
  });
  viewer.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&viewer, &QWidget::customContextMenuRequested, menu,
                   [menu, &viewer](const QPoint& point) { menu->popup(viewer.mapToGlobal(point)); });
}

}  // namespace

std::unique_ptr<IFormTabView> CreateScheduleView(IKBClient& client, TFormInformationAbstract& form,
                                                 const TPagePosition& position, std::uint32_t viewOptions,
                                                 std::int32_t colour, const std::function<void()>& printForm) {
  auto* viewer = new TKBRSIViewer;
  viewer->setVisible(false);
  viewer->SetColor(colour);
  viewer->SetClient(&client);
  viewer->SetViewFlags(position.ViewFlags);
  viewer->SetFormNumber(position.FormNo);
  viewer->SetSlipNumber(position.Slip);
  viewer->SetViewOptions(viewOptions);
  AddPopupMenu(*viewer, printForm);
  auto view = std::make_unique<TScheduleTabView>(viewer);
  if (IKBFormSet* formSet = client.GetFormSet()) viewer->SetFormData(LoadRSIFormData(*formSet, form.RSINumber));
  viewer->setVisible(true);
  view->MoveTo(position, 0);
  return view;
}
