/*
 * Turns the printer's metrics and the page settings into a page box and scales, then paints pages
 * of the schedule on the sheet. Prepare comes first: it hands the renderer its data, fixes box_,
 * the scales and heightDivisor_, and has the renderer build the pages. PrintPage works from that
 * state, placing the page by its quarter and moving the renderer's origin when a page lies too far
 * down the document. The TKBPrinter is held by pointer, so it must outlive the printing.
 */
#include "app/print/schedule/qt/printer/rsiprinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/schedule/qt/rsirender.h"
#include "base/measure.h"
#include "base/pixelmath.h"

namespace {

constexpr double kFourPerPageDivisor = 2.05;  // a quarter page and a little room around it

}  // namespace

TKBRSIPrinter::TKBRSIPrinter() {
  // Looks at the abort state when called, so an abort after Prepare still counts; printer_ is null
  // until Prepare.
  render_.SetWatermarkCallback([this] { return Aborted || (printer_ && printer_->Aborted()); });
}

void TKBRSIPrinter::SetMaskCharMap(const char* table) {
  if (table) std::copy(table, table + maskCharMap_.size(), maskCharMap_.begin());
  // The renderer gets the address of the member copy, so it stays valid as long as this object;
  // null takes the table away.
  render_.SetMaskCharMap(table ? &maskCharMap_ : nullptr);
}

void TKBRSIPrinter::Prepare(TKBPrinter& printer, std::unique_ptr<TRSIFormData> data, const TPrintPageSettings& settings,
                            bool fourPerPage, std::int16_t slip, IKBClient* client,
                            TFormInformationAbstract* formInfo) {
  render_.SetSlip(slip);
  render_.SetPrinting(true);
  render_.SetFormData(std::move(data));
  render_.SetFormInfo(formInfo);
  render_.SetClient(client);
  printer_ = &printer;

  const TDeviceMetrics metrics = printer.Metrics();
  box_.AreaLeft = metrics.PhysicalOffsetX;
  box_.AreaTop = metrics.PhysicalOffsetY;
  box_.AreaRight = box_.AreaLeft + metrics.HorzRes;
  box_.AreaBottom = box_.AreaTop + metrics.VertRes;
  box_.SheetWidth = metrics.PhysicalWidth;
  box_.SheetHeight = metrics.PhysicalHeight;
  LayOutScales(metrics, settings, fourPerPage);
  colorMode_ = settings.PrintColorMode;

  // Needs LayOutScales first, for Top, Bottom and the divisor: 6716 pixels / 2.05 gives a quarter
  // 3276.
  render_.SetPageHeight(RoundHalfEven((box_.Bottom - box_.Top) / heightDivisor_));
  render_.Build(&PrinterMeasureDevice(printer, measure_));
  if (settings.CentrePage && !fourPerPage) CentreHorizontally();
}

// Scales of the page: the printer's resolution, fitted to the box's width,
// then reduced for four pages a sheet; the box's edges between the margins.
void TKBRSIPrinter::LayOutScales(const TDeviceMetrics& metrics, const TPrintPageSettings& settings, bool fourPerPage) {
  const std::int32_t dpiX = metrics.LogPixelsX, dpiY = metrics.LogPixelsY;
  render_.SetFontResolution(dpiY);
  render_.SetScaleX(dpiX, kTenthsOfMillimetrePerInch);
  render_.SetScaleY(dpiY, kTenthsOfMillimetrePerInch);
  box_.Left = std::max(box_.AreaLeft, render_.ScaleX(settings.LeftMargin));
  box_.Right = std::min(box_.AreaRight, box_.SheetWidth - render_.ScaleX(settings.RightMargin));

  std::int32_t numerator = dpiX;
  const auto setNumerator = [&](std::int32_t n) {
    numerator = n;
    // Keeps the ratio of the two resolutions, so the page is not stretched: 600 by 300 dpi with n
    // = 508 gives 254.
    const std::int32_t vertical = MulDiv(dpiY, n, dpiX);
    render_.SetScaleXNum(n);
    render_.SetScaleYNum(vertical);
    render_.SetFontResolution(vertical);
  };
  if (settings.FitToWidth)
    setNumerator(
        RoundHalfEven((box_.Right - box_.Left) / (static_cast<double>(kPageWidthUnits) / kTenthsOfMillimetrePerInch)));
  heightDivisor_ = 1;
  if (fourPerPage) {
    // Reduces the fitted numerator if there is one, else the printer's own: 600 / 2.05 gives 293.
    setNumerator(RoundHalfEven(numerator / kFourPerPageDivisor));
    heightDivisor_ = kFourPerPageDivisor;
  }
  box_.Top = std::max(box_.AreaTop, render_.ScaleY(settings.TopMargin));
  box_.Bottom = std::min(box_.AreaBottom, box_.SheetHeight - render_.ScaleY(settings.BottomMargin));
}

// The page in the middle of the sheet, kept inside the box's right edge and
// the printable area's left edge.
void TKBRSIPrinter::CentreHorizontally() {
  const std::int32_t W = render_.PageWidth();
  box_.Left = (box_.SheetWidth - W) / 2;
  // The left clamp comes last and wins: with W 4724 on a 4961 sheet, Left is 118, the right edge
  // 4811 pulls it to 87, and a printable area from 150 pushes it to 150.
  if (box_.Right < box_.Left + W) box_.Left = box_.Right - W;
  box_.Left = std::max(box_.AreaLeft, box_.Left);
}

TKBRSIPrinter::TPlacement TKBRSIPrinter::Place(std::uint8_t quarter) const {
  return PlaceOnSheet(box_, quarter, {render_.PageWidth(), render_.PageHeight()});
}

void TKBRSIPrinter::PrintPage(std::int32_t pageIndex, std::uint8_t quarter, const std::string& watermark) {
  QPainter* canvas = printer_ ? PrinterCanvas(*printer_) : nullptr;
  if (!canvas) throw EPrinter(kNotPrinting);
  PrintPage(*canvas, pageIndex, quarter, watermark);
}

void TKBRSIPrinter::PrintPage(QPainter& canvas, std::int32_t pageIndex, std::uint8_t quarter,
                              const std::string& watermark) {
  // 64 bits, so that pageIndex * H cannot overflow before the shift is taken off.
  const std::int64_t H = render_.PageHeight();
  const std::int32_t shift = KeptOriginShift(render_.OriginShift(), pageIndex, H);
  if (shift != render_.OriginShift()) render_.ShiftOrigin(shift);
  const auto top = static_cast<std::int32_t>(pageIndex * H - render_.OriginShift());
  const std::int32_t W = render_.PageWidth(), height = static_cast<std::int32_t>(H);
  // An unknown quarter prints as a whole sheet, watermark included.
  if (quarter > rqBottomRight) quarter = rqWholeSheet;
  // The watermark is a callable, so the abort state is read when PaintSheetPage asks for the text.
  PaintSheetPage(
      canvas, Place(quarter), top, {W, height}, [&](QPainter& page) { render_.Paint(page, QRect(0, top, W, height)); },
      [&] { return quarter == rqWholeSheet && !render_.SkipWatermark() ? ScreenText(watermark) : QString(); },
      colorMode_);
}
