/*
 * Recolours the hint window and replaces the base class's closing rule with a short list of
 * events; the point and the hot rectangle play no part in it.
 */
#include "app/viewer/flyover/flyovererror.h"

#include <QPalette>

TFlyOverError::TFlyOverError() {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0xFF, 0, 0));
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
}

bool TFlyOverError::ClosesOn(TFlyOverEvent event, TPoint, const TRect&) const {
  switch (event) {
    case TFlyOverEvent::AppActivation:
    case TFlyOverEvent::HorizontalScroll:
    case TFlyOverEvent::VerticalScroll: return true;
    default: return false;
  }
}
