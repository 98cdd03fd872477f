/*
 * Turns a field's screen rectangle into a position for its dialog and moves the dialog there.
 */
#include "app/fields/qt/popupnearfield.h"

#include <QStyle>
#include <QWidget>

#include "app/lib/screen/qt/workarea.h"
#include "app/viewer/flyover/popupplace.h"

void PlaceBesideField(QWidget& dialog, const TFrameRect& field) {
  if (field.IsEmpty()) return;
  const QStyle* style = dialog.style();
  const int raise = style->pixelMetric(QStyle::PM_TitleBarHeight) + style->pixelMetric(QStyle::PM_DefaultFrameWidth);
  // A QRect built from two points includes the last one, so a Right of 180 goes in as 179; the
  // work area's edges get that 1 back below.
  const QRect work = RectWorkArea(QRect(QPoint(field.Left, field.Top), QPoint(field.Right - 1, field.Bottom - 1)));
  const TRect anchor{field.Left, field.Top, field.Right, field.Bottom};
  const TRect workArea{work.left(), work.top(), work.right() + 1, work.bottom() + 1};
  const TRect placed = PlacePopupNearRect(anchor, 0, -raise, dialog.width(), dialog.height(), false, workArea);
  dialog.move(placed.Left, placed.Top);
}
