/*
 * Paints the audit images in code when the list is constructed and keeps them in one vector,
 * categories first and overlays after them. Image then combines the two on a copy for each call.
 */
#include "app/audit/qt/auditimages.h"

#include <QPainter>

#include "framework/auditref.h"

namespace {

// A category's image: a round badge in the category's colour.
QColor CategoryColour(std::uint8_t category) {
  switch (category) {
    case acWarning:
    case acCorrectionRequired:
    case acEFILEError:
    case acSENDError:
    case acEDIError:
    case acMMError: return QColor(200, 30, 30);
    case acNotice:
    case acEDIWarning:
    case acMMWarning:
    case acQuestion: return QColor(230, 160, 0);
    case acMemo:
    case acTape: return QColor(30, 140, 60);
    default: return QColor(40, 90, 180);
  }
}

QPixmap CategoryImage(std::uint8_t category) {
  QPixmap image(kAuditImageSize, kAuditImageSize);
  // A new pixmap has undefined content, so it is cleared first; the row's background then shows
  // around the badge.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(CategoryColour(category));
  painter.drawEllipse(2, 2, 11, 11);
  painter.setPen(Qt::white);
  // The stroke from 4 to 9 and the point at 11 form a white exclamation mark.
  painter.drawLine(7, 4, 7, 9);
  painter.drawPoint(7, 11);
  return image;
}

// The review marks' overlays, in the corner: sign-off (a tick), mark 2 (a
// double tick), correction required (a cross), provisional (a dot).
QPixmap OverlayImage(int overlay) {
  QPixmap image(kAuditImageSize, kAuditImageSize);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QPen(QColor(0, 110, 0), 2));
  switch (overlay) {
    case 0: painter.drawPolyline(QPolygon({QPoint(9, 12), QPoint(11, 14), QPoint(15, 9)})); break;
    case 1:
      painter.drawPolyline(QPolygon({QPoint(7, 12), QPoint(9, 14), QPoint(12, 9)}));
      painter.drawPolyline(QPolygon({QPoint(10, 12), QPoint(12, 14), QPoint(15, 9)}));
      break;
    case 2:
      painter.setPen(QPen(QColor(160, 0, 0), 2));
      painter.drawLine(10, 9, 15, 14);
      painter.drawLine(15, 9, 10, 14);
      break;
    default: painter.fillRect(11, 10, 4, 4, QColor(120, 120, 0)); break;
  }
  return image;
}

}  // namespace

TAuditImageList::TAuditImageList() {
  // The order of the two loops fixes the indexes: Image finds overlay 2 at 20 + 2 = 22.
  for (int i = 0; i < kFirstOverlayImage; ++i) images_.push_back(CategoryImage(static_cast<std::uint8_t>(i)));
  for (int i = 0; i < kOverlayCount; ++i) images_.push_back(OverlayImage(i));
}

QPixmap TAuditImageList::Image(std::uint8_t category, int overlay) const {
  // A category of 20 or more, such as the 21 that stands for no message, gets a blank image
  // instead of an overlay's picture.
  QPixmap image = category < kFirstOverlayImage ? images_[category] : QPixmap(kAuditImageSize, kAuditImageSize);
  if (category >= kFirstOverlayImage) image.fill(Qt::transparent);
  if (overlay >= 0 && overlay < kOverlayCount) {
    // Painting detaches this pixmap from the stored one it shares data with, so images_ stays
    // unchanged.
    QPainter painter(&image);
    painter.drawPixmap(0, 0, images_[static_cast<std::size_t>(kFirstOverlayImage + overlay)]);
  }
  return image;
}
