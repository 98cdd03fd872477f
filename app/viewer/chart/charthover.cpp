// The hover balloon of the charts.
#include <QCursor>

#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/chart/abstractgraph.h"
#include "app/viewer/chart/chartcanvas.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyoverwindow.h"

namespace {

// Reads the cursor position afresh when it is called, not the one MouseMove was given.
void ShowBalloonAtCursor(void* chart) {
  const QPoint cursor = QCursor::pos();
  static_cast<TAbstractGraph*>(chart)->ShowBalloon({cursor.x(), cursor.y()});
}

}  // namespace

void TAbstractGraph::MouseMove(TPoint screen) {
  // The callback casts its untyped pointer back to TAbstractGraph, so exactly that type must go in
  // here.
  ArmFlyOver({screen.X - 1, screen.Y - 1, screen.X + 1, screen.Y + 1}, kChartHoverDelay, {this, &ShowBalloonAtCursor});
}

void TAbstractGraph::ShowBalloon(TPoint screen) {
  const TPoint origin = GetClientOrigin();
  TPoint anchor;
  std::string hint;
  TGraphColor color = clBlack;
  HitTest({screen.X - origin.X, screen.Y - origin.Y}, anchor, hint, color);
  // HitTest's result is not looked at: an empty hint stands for a miss as well as for a hit
  // without text.
  if (hint.empty()) return;
  ShowBalloonFlyOver(ClientToScreenPoint(anchor, true), ScreenText(hint), ToQColor(color));
}
