/*
 * Places a page on its sheet, picks the shift of the document's origin, and paints the page with
 * its watermark. PaintSheetPage takes the placement from PlaceOnSheet and a document position as
 * top, which it maps to the page's corner. The page is painted first and the watermark over it,
 * both under the same clip.
 */
#include "app/lib/draw/qt/sheetpainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/draw/qt/rotatedfont.h"
#include "framework/pageformat/pagedata.h"

namespace {

constexpr std::int64_t kDeviceLimit = 32767;  // device coordinates stay within 16 bits
constexpr int kWatermarkPoints = 55;
constexpr int kWatermarkAngle = 450;  // tenths of a degree

constexpr std::int32_t kWatermarkRed = 0x0000FF;  // a colour value: blue, green, red

QColor PrintedQColor(std::int32_t value, int printColorMode) {
  const std::int32_t printed = PrintedColor(value, printColorMode);
  return QColor(printed & 0xFF, (printed >> 8) & 0xFF, (printed >> 16) & 0xFF);
}

void DrawWatermark(QPainter& canvas, const QString& text, QSize page, int printColorMode) {
  QFont font("Times New Roman");
  font.setBold(true);
  font.setPointSize(kWatermarkPoints);
  canvas.setFont(font);
  // Measured for the canvas's own device, since the pixel size of a font given in points depends
  // on its DPI.
  const QFontMetrics metrics(font, canvas.device());
  const int cx = metrics.horizontalAdvance(text), cy = metrics.height();
  const QPointF origin(page.width() / 2 - cx / 2, page.height() / 2 + cy / 2);
  canvas.setBackgroundMode(Qt::TransparentMode);
  canvas.setBrush(Qt::NoBrush);
  canvas.setPen(PrintedQColor(kWatermarkRed, printColorMode));
  SetRotatedFont(canvas, origin, kWatermarkAngle);
  // drawText() takes the baseline, so the ascent moves the text down until its top-left corner is
  // at the origin.
  canvas.drawText(QPointF(0, metrics.ascent()), text);
}

}  // namespace

TSheetPlacement PlaceOnSheet(const TSheetBox& box, std::uint8_t position, QSize size) {
  const std::int32_t W = size.width(), H = size.height();
  const bool right = position == spTopRight || position == spBottomRight;
  const bool bottom = position == spBottomLeft || position == spBottomRight;
  TSheetPlacement place;
  place.Corner = {right ? box.Right + box.AreaRight - box.SheetWidth - W : box.Left - box.AreaLeft,
                  bottom ? box.Bottom + box.AreaBottom - box.SheetHeight - H : box.Top - box.AreaTop};
  place.Clip = position == spWholeSheet ? QRect(box.Left - box.AreaLeft, place.Corner.y(), box.Right - box.Left, H)
                                        : QRect(place.Corner, size);
  return place;
}

std::int32_t KeptOriginShift(std::int32_t current, std::int32_t pageIndex, std::int64_t pageHeight) {
  const std::int64_t top = pageIndex * pageHeight;
  // With pages 7000 high and a current shift of 0, page 3 ends at 28000 and keeps 0; page 4 would
  // end at 35000, so its own top, 28000, is returned.
  if (top + pageHeight - current > kDeviceLimit || top - current < -kDeviceLimit) return static_cast<std::int32_t>(top);
  return current;
}

void PaintSheetPage(QPainter& canvas, const TSheetPlacement& place, std::int32_t top, QSize size,
                    const std::function<void(QPainter&)>& paint, const std::function<QString()>& watermark,
                    int printColorMode) {
  TPainterStateGuard guard(canvas);
  // Kept for the watermark, which is placed from the page's corner without the document shift,
  // whatever transform paint leaves behind.
  const QTransform device = canvas.transform();
  canvas.setClipRect(place.Clip, Qt::IntersectClip);
  // The document's row top lands on the corner: with top 28000 and a corner at y 100, document y
  // 28000 is drawn at 100.
  canvas.translate(place.Corner.x(), place.Corner.y() - top);
  paint(canvas);
  const QString text = watermark();
  if (text.isEmpty()) return;
  canvas.setTransform(device);
  canvas.translate(place.Corner);
  DrawWatermark(canvas, text, size, printColorMode);
}
