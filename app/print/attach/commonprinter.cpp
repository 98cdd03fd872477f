/*
 * Lays out and draws the frame of an attachment printout: a black bar with reference, name and
 * date on top, and a page count under a line at the foot. Layout must run before PrintPage, since
 * it stores the metrics and margins that the drawing and the row measurements read. LayoutContents
 * and PaintContents fill the space between. For four pages to a sheet, PrintPage draws through a
 * shrunken transform, which stays on the canvas until RestoreMapping.
 */
#include "app/print/attach/commonprinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/clientname.h"
#include "app/lib/text/qt/screentext.h"
#include "base/measure.h"
#include "base/pixelmath.h"
#include "framework/module/ikbclient.h"

namespace {

constexpr int kFontPoints = 10;
constexpr char kFontName[] = "Arial";
constexpr char kDateFormat[] = "dd/MM/yyyy";

QFont HeaderFont() {
  QFont font(kFontName, kFontPoints);
  font.setBold(true);
  return font;
}

// Two margins scaled down together so that Room is left between them on a
// page of Extent; margins that are both 0 stay 0.
void ShrinkPair(std::int32_t& first, std::int32_t& second, std::int32_t extent, std::int32_t room) {
  if (extent - first - second >= room || first + second == 0) return;
  // Extent 1000, room 800 and margins 300 and 100 give 200 / 400 = 0.5, so 150 and 50 remain. A
  // page smaller than the room gives factor 0, not negative margins.
  const double factor = std::max(0.0, static_cast<double>(extent - room) / (first + second));
  first = RoundHalfEven(first * factor);
  second = RoundHalfEven(second * factor);
}

}  // namespace

QFont TCommonPrinter::RowFont() { return QFont(kFontName, kFontPoints); }

TAttachmentMargins TCommonPrinter::GetMargins(QPaintDevice& device, const TDeviceMetrics& metrics,
                                              const TPrintPageSettings& settings, bool fourPerPage) const {
  const std::int32_t lpx = metrics.LogPixelsX, lpy = metrics.LogPixelsY;
  TAttachmentMargins m;
  // Settings are in tenths of a millimetre: 127 of them at 600 pixels per inch make 300 pixels.
  m.Left = MulDiv(settings.LeftMargin, lpx, kTenthsOfMillimetrePerInch);
  m.Right = MulDiv(settings.RightMargin, lpx, kTenthsOfMillimetrePerInch);
  m.Top = MulDiv(settings.TopMargin, lpy, kTenthsOfMillimetrePerInch);
  m.Bottom = MulDiv(settings.BottomMargin, lpy, kTenthsOfMillimetrePerInch);
  // Drawing starts at the printable area's corner, so the strip the printer cannot reach already
  // counts towards the margin. With four pages to a sheet SetQuarterOrigin allows for that strip
  // instead.
  if (!fourPerPage) {
    m.Left = std::max(0, m.Left - metrics.PhysicalOffsetX);
    m.Right = std::max(0, m.Right - metrics.PhysicalOffsetX);
    m.Top = std::max(0, m.Top - metrics.PhysicalOffsetY);
    m.Bottom = std::max(0, m.Bottom - metrics.PhysicalOffsetY);
  }
  m.HeaderHeight = QFontMetrics(HeaderFont(), &device).height() + lpy / 8;
  // Keeps room for the header bar, a footer of the same height and two inches of rows, however
  // large the margins set.
  ShrinkPair(m.Top, m.Bottom, metrics.VertRes, 2 * m.HeaderHeight + 2 * lpy);
  ShrinkPair(m.Left, m.Right, metrics.HorzRes, 2 * lpx);
  return m;
}

void TCommonPrinter::Layout(TKBPrinter& printer, const TPrintPageSettings& settings, bool fourPerPage) {
  Layout(PrinterMeasureDevice(printer, measure_), printer.Metrics(), settings, fourPerPage);
}

void TCommonPrinter::Layout(QPaintDevice& device, const TDeviceMetrics& metrics, const TPrintPageSettings& settings,
                            bool fourPerPage) {
  // Metrics and margins must be in place before LayoutContents, as RowsTop, RowSpace and the
  // content edges are worked out from them. The page count starts again at 1 for each layout.
  metrics_ = metrics;
  margins_ = GetMargins(device, metrics, settings, fourPerPage);
  pageCount_ = 1;
  LayoutContents(device);
}

std::int32_t TCommonPrinter::RowsTop() const { return margins_.Top + margins_.HeaderHeight + metrics_.LogPixelsY / 8; }

std::int32_t TCommonPrinter::RowSpace() const {
  // Leaves an eighth of an inch free below the header bar and another above the footer line, so
  // RowsTop plus RowSpace ends just short of the footer.
  return metrics_.VertRes - margins_.Top - margins_.Bottom - 2 * margins_.HeaderHeight - metrics_.LogPixelsY / 4;
}

std::int32_t TCommonPrinter::ContentLeft() const { return margins_.Left + metrics_.LogPixelsX / 4; }

std::int32_t TCommonPrinter::ContentRight() const {
  return metrics_.HorzRes - margins_.Right - metrics_.LogPixelsX / 4;
}

void TCommonPrinter::PrintPage(TKBPrinter& printer, std::int32_t pageIndex, std::uint8_t quarter) {
  QPainter* canvas = PrinterCanvas(printer);
  if (!canvas) throw EPrinter(kNotPrinting);
  PrintPage(*canvas, pageIndex, quarter);
}

void TCommonPrinter::PrintPage(QPainter& canvas, std::int32_t pageIndex, std::uint8_t quarter) {
  // Any other quarter value draws the page at full size in the canvas's present mapping.
  if (quarter >= 1 && quarter <= 4) SetQuarterOrigin(canvas, quarter);
  DrawHeaderFooter(canvas, pageIndex);
  // The header and footer change font, pen and brush, so the contents get a known state here.
  canvas.setFont(RowFont());
  canvas.setPen(Qt::black);
  canvas.setBrush(Qt::white);
  PaintContents(canvas, pageIndex);
}

// The whole page drawn into one quarter of the sheet: the quarter's corner
// at its place, the page shrunk to half the sheet less the physical offset.
void TCommonPrinter::SetQuarterOrigin(QPainter& canvas, std::uint8_t quarter) {
  // Saved only before the first quarter; each later one starts again from this mapping, otherwise
  // the shrinking would add up.
  if (!savedMapping_) savedMapping_ = canvas.transform();
  const std::int32_t pw = metrics_.HorzRes, ph = metrics_.VertRes;
  const std::int32_t ox = metrics_.PhysicalOffsetX, oy = metrics_.PhysicalOffsetY;
  const bool right = quarter == 2 || quarter == 4, bottom = quarter == 3 || quarter == 4;
  canvas.setTransform(*savedMapping_);
  // Shifting before scaling keeps the shift in sheet pixels. On a sheet 4800 wide with offset 100,
  // the right quarter starts at 2400 and is scaled by 2300 / 4800, so it ends at 4700.
  canvas.translate(right ? pw / 2 : ox, bottom ? ph / 2 : oy);
  canvas.scale(static_cast<double>(pw / 2 - ox) / pw, static_cast<double>(ph / 2 - oy) / ph);
}

void TCommonPrinter::RestoreMapping(QPainter& canvas) {
  if (!savedMapping_) return;
  canvas.setTransform(*savedMapping_);
  // Emptied so that the next quarter drawn saves the canvas's mapping afresh.
  savedMapping_.reset();
}

void TCommonPrinter::DrawHeaderFooter(QPainter& canvas, std::int32_t pageIndex) {
  const TAttachmentMargins& m = margins_;
  const std::int32_t lpy = metrics_.LogPixelsY;
  const std::int32_t right = metrics_.HorzRes - m.Right, middle = m.Left + (metrics_.HorzRes - m.Left - m.Right) / 2;
  canvas.fillRect(QRect(m.Left, m.Top, right - m.Left, m.HeaderHeight), Qt::black);

  const QFont bold = HeaderFont();
  canvas.setFont(bold);
  canvas.setPen(Qt::white);
  const QFontMetrics boldMetrics(bold, canvas.device());
  // drawText takes the baseline, so the ascent is added to the top of the centred line.
  const std::int32_t barText = m.Top + (m.HeaderHeight - boldMetrics.height()) / 2 + boldMetrics.ascent();
  const QString reference =
      ScreenText(kAttachmentTaxReference + (client_ ? client_->GetTaxReference() : std::string()));
  const QString name = ScreenText(kAttachmentName + (client_ ? ClientNameForUser(*client_) : std::string()));
  const QString date = ScreenText(kAttachmentDate) + Today.toString(kDateFormat);
  canvas.drawText(QPoint(m.Left + lpy / 16, barText), reference);
  canvas.drawText(QPoint(middle - boldMetrics.horizontalAdvance(name) / 2, barText), name);
  canvas.drawText(QPoint(right - lpy / 16 - boldMetrics.horizontalAdvance(date), barText), date);

  const std::int32_t footer = metrics_.VertRes - m.Bottom - m.HeaderHeight;
  // At least one pixel, because the division gives 0 below 128 pixels per inch.
  canvas.setPen(QPen(Qt::black, std::max(1, lpy / 128)));
  canvas.setBrush(Qt::white);
  canvas.drawLine(m.Left, footer, right, footer);
  const QFont regular = RowFont();
  canvas.setFont(regular);
  const QFontMetrics regularMetrics(regular, canvas.device());
  char pageText[64];
  // Page indexes count from 0, the printed numbers from 1.
  std::snprintf(pageText, sizeof pageText, kAttachmentPageOf, static_cast<int>(pageIndex + 1),
                static_cast<int>(pageCount_));
  const QString page = ScreenText(pageText);
  canvas.drawText(QPoint(middle - regularMetrics.horizontalAdvance(page) / 2,
                         footer + (m.HeaderHeight - regularMetrics.height()) / 2 + regularMetrics.ascent()),
                  page);
}
