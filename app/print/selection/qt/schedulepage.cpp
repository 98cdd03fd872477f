/*
 * Assembles a schedule page from its setup. The viewer is configured while hidden, gets its pop-up
 * menu and form data, and is then shown and handed over as an owning widget pointer plus a typed
 * pointer to the same object.
 */
#include "app/print/selection/qt/schedulepage.h"

#include <QAction>
#include <QWidget>

#include "app/print/schedule/qt/viewer/rsipagesource.h"
#include "app/print/schedule/qt/viewer/rsiviewer.h"
#include "app/print/selection/qt/rsipopup.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"

namespace {

// The schedule page's pop-up menu ("Print", "Close Form"), shown where the
// page is right-clicked.
void AddPopupMenu(TKBRSIViewer& viewer, const std::function<void()>& printForm) {
  // The viewer is the menu's parent and deletes it, which also ends the connection below.
  auto* menu = new TRSIPopUpMenu(&viewer, printForm);
  menu->setObjectName(QStringLiteral("RSIPopUp"));
  menu->PrintItem().setStatusTip(QStringLiteral("Print this form"));
  viewer.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&viewer, &QWidget::customContextMenuRequested, menu,
                   [menu, &viewer](const QPoint& point) { menu->popup(viewer.mapToGlobal(point)); });
}

}  // namespace

TSchedulePage MakeSchedulePage(const TSchedulePageSetup& setup) {
  auto viewer = std::make_unique<TKBRSIViewer>();
  viewer->setVisible(false);
  viewer->SetColor(setup.Colour);
  viewer->SetClient(&setup.Client);
  viewer->SetViewFlags(setup.Position.ViewFlags);
  viewer->SetFormNumber(setup.Position.FormNo);
  viewer->SetSlipNumber(setup.Position.Slip);
  viewer->SetViewOptions(setup.ViewOptions);
  AddPopupMenu(*viewer, setup.PrintForm);
  // Without a form set the page is still returned, just with no form data loaded.
  if (IKBFormSet* formSet = setup.Client.GetFormSet())
    viewer->SetFormData(LoadRSIFormData(*formSet, setup.Form.RSINumber));
  viewer->setVisible(true);
  TSchedulePage page;
  // Taken before the move, which leaves viewer empty.
  page.Viewer = viewer.get();
  page.Widget = std::move(viewer);
  return page;
}
