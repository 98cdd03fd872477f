/*
 * Draws the viewers' shared items and keeps them in a single instance behind Unit().
 * StartViewerUnit fills a local object and stores it when complete; ViewerUnit calls it on demand,
 * and ViewerCursor goes through ViewerUnit. ShutdownViewerUnit destroys the instance, which ends
 * every reference ViewerUnit has given out.
 */
#include "app/viewer/printer/viewerunit.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <memory>

#include "app/lib/text/qt/screentext.h"

namespace {

constexpr int kCursorSize = 32;
constexpr int kShadowSize = 8;

// Returns the pointer itself by reference, so that start can fill it and shutdown can empty it.
std::unique_ptr<TViewerUnit>& Unit() {
  static std::unique_ptr<TViewerUnit> unit;
  return unit;
}

QPixmap BlankCursorPixmap() {
  QPixmap pixmap(kCursorSize, kCursorSize);
  // A new pixmap has undefined contents, so it must be cleared before drawing.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A marker pen held at an angle, its broad yellow tip at the hot spot.
QCursor HighlighterCursor() {
  QPixmap pixmap = BlankCursorPixmap();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // After the shift and the turn, x runs up and to the right from (4, 27). The pen's far end at x
  // = 28 lands near (24, 7), inside the 32-pixel square.
  painter.translate(4, 27);
  painter.rotate(-45);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(255, 230, 0));
  painter.drawRect(QRectF(0, -3, 6, 6));
  painter.setBrush(QColor(90, 90, 90));
  painter.drawRect(QRectF(6, -4, 22, 8));
  painter.end();
  return QCursor(pixmap, 1, 30);
}

// An arrow with a box holding the mark's number.
QCursor ReviewMarkCursor(int mark) {
  QPixmap pixmap = BlankCursorPixmap();
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  // The first point is the arrow's tip and must match the hot spot 0, 0.
  const QPoint arrow[] = {{0, 0}, {0, 14}, {4, 10}, {7, 16}, {9, 15}, {6, 9}, {11, 9}};
  painter.drawPolygon(arrow, 7);
  painter.setBrush(QColor(255, 255, 204));
  painter.drawRect(14, 14, 16, 16);
  QFont font("Liberation Sans");
  font.setPixelSize(13);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(192, 0, 0));
  // One pixel larger than the box above, because a one-pixel outline of width 16 covers 17 pixels.
  painter.drawText(QRect(14, 14, 17, 17), Qt::AlignCenter, QString::number(mark));
  painter.end();
  return QCursor(pixmap, 0, 0);
}

QImage CheckerboardPattern() {
  QImage pattern(kShadowSize, kShadowSize, QImage::Format_Mono);
  pattern.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  // Pixels hold colour table indexes, not colours: (0, 0) has an even sum and gets index 1, black.
  for (int y = 0; y < kShadowSize; ++y)
    for (int x = 0; x < kShadowSize; ++x) pattern.setPixel(x, y, (x + y) % 2 == 0 ? 1 : 0);
  return pattern;
}

}  // namespace

const std::array<TColor, kViewerPaletteSize>& ViewerPaletteColors() {
  static constexpr std::array<TColor, kViewerPaletteSize> colors = {
      0xFFFFCC, 0xFF9900, 0xCCCCFF, 0xCCFFCC, 0xE6E6E6, 0xCCFFFF, 0x336666, 0x336699, 0x99CCFF, 0x000099,
      0xFFCCFF, 0x990099, 0x999966, 0xCCCC99, 0x800000, 0x99CCFF, 0xCCCCCC, 0xFFFFCC, 0xCCFFFF};
  return colors;
}

void StartViewerUnit() {
  if (Unit()) return;
  auto unit = std::make_unique<TViewerUnit>();
  unit->Cursors[0] = HighlighterCursor();
  for (int mark = 1; mark < kViewerCursorCount; ++mark) unit->Cursors[mark] = ReviewMarkCursor(mark);
  unit->ShadowPattern = CheckerboardPattern();
  unit->ViewerPalette = CreatePaletteFromColors(ViewerPaletteColors(), ScreenSystemPalette());
  unit->FormClipboardFormat = ScreenText(kFormClipboardFormat);
  // Stored last, so a failure while building leaves no half-made unit behind.
  Unit() = std::move(unit);
}

void ShutdownViewerUnit() { Unit().reset(); }

const TViewerUnit& ViewerUnit() {
  StartViewerUnit();
  return *Unit();
}

QCursor ViewerCursor(int number) {
  if (number < crHighlighter || number >= crHighlighter + kViewerCursorCount) return QCursor(Qt::ArrowCursor);
  // Maps 6 to slot 0 and 10 to slot 4. The cursor is returned by value, so it outlives a shutdown.
  return ViewerUnit().Cursors[number - crHighlighter];
}
