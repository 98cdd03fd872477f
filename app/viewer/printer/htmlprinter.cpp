/*
 * Prepares a form page for a printer and draws its printed pages on sheets. SetupPage comes first:
 * it binds page and options to the viewer, reads the device metrics, turns margins into edges,
 * fixes the zoom and has the viewer lay the page out. PrintPage then reads page height, width and
 * origin back from the viewer and paints one slice through the sheet painter. The edges, the
 * metrics and the colour mode stay in the object between the two, so a change of printer or
 * settings needs another SetupPage.
 */
#include "app/viewer/printer/htmlprinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/frames/frameviewer.h"
#include "base/measure.h"
#include "base/pixelmath.h"
#include "framework/module/ikbformset.h"
#include "framework/pageformat/pagedata.h"

namespace {

constexpr int32_t kFullDivisor = 10000;
constexpr int32_t kReducedDivisor = 20500;  // reduced pages: 1 / 2.05

// Takes a length in printer pixels to layout pixels. With 10000 it comes back unchanged; with
// 20500 a width of 4661 gives 4661 / 2.05 = 2273.7, so 2274.
int32_t Divide(int32_t value, int32_t divisor) {
  return RoundHalfEven(static_cast<double>(value) / divisor * kFullDivisor);
}

}  // namespace

// The query captures this and stays set for the viewer's whole life here; BindPage does not set it
// again. Copying the printer would leave it pointing at the wrong object, hence the deleted copy
// operations.
THTMLPrinter::THTMLPrinter(std::unique_ptr<IPrintViewer> viewer) : viewer_(std::move(viewer)) {
  viewer_->SetCancelQuery([this] { return QueryCancel(); });
}

// Both callbacks point back into this object, and the data belongs to the caller. They are taken
// off while all members still exist, before viewer_ itself is destroyed.
THTMLPrinter::~THTMLPrinter() {
  viewer_->SetCancelQuery(nullptr);
  viewer_->SetTextProvider(nullptr);
  viewer_->SetData(nullptr);
}

// Printer is null until the first SetupPage; until then Cancelled alone decides.
bool THTMLPrinter::QueryCancel() const { return Cancelled || (Printer && Printer->Aborted()); }

void THTMLPrinter::ProvideSystemText(int32_t pageNumber, int32_t kind, std::string& text, uint16_t languageId,
                                     int32_t param) {
  if (OnSystemText) OnSystemText(pageNumber, kind, text, languageId, param);
}

// The old client is removed before the new data is set, so the two are never bound together.
// formSet counts only when client is null, and both may be null. The text provider looks up
// OnSystemText at each call, so the event may be set or changed after the binding.
void THTMLPrinter::BindPage(TKBPrinter& printer, THTMLData* data, IKBClient* client, IKBFormSet* formSet,
                            int16_t slip) {
  viewer_->Clear();
  viewer_->SetSlip(slip);
  viewer_->SetPrinting(true);
  viewer_->SetTextProvider([this](int32_t page, int32_t kind, std::string& text, uint16_t language, int32_t param) {
    ProvideSystemText(page, kind, text, language, param);
  });
  viewer_->SetClient(nullptr);
  viewer_->SetData(data);
  if (client) viewer_->SetClient(client);
  else viewer_->SetFormSet(formSet);
  Printer = &printer;
}

// A print colour mode or chart fill type outside the known ones falls back
// to the first.
void THTMLPrinter::ApplyOptions(uint32_t options, uint8_t capitalizationMode, uint8_t fieldCodeOption,
                                const TPrintPageSettings& settings) {
  uint32_t v = options;
  if (settings.ShowStatusIndicators) v |= voShowStatusIndicators;
  v |= voShowLineDecimalSeparators | voShowPageBreaks | voPrinter;
  // The form set is asked of the viewer, so BindPage must have run. If there is one, its module
  // flag overrules the caller's cents bit in both directions; if not, the caller's bit stands.
  if (IKBFormSet* formSet = viewer_->FormSet()) {
    if (formSet->GetModuleFlag()) v |= voShowCents;
    else v &= ~static_cast<uint32_t>(voShowCents);
  }
  viewer_->SetViewOptions(v);
  viewer_->SetCapitalizationMode(capitalizationMode);
  viewer_->SetFieldCodeOption(fieldCodeOption);
  const uint8_t colorMode = settings.PrintColorMode <= 2 ? settings.PrintColorMode : 0;
  // Kept for PrintPage, which passes it to the sheet painter long after the settings are gone.
  colorMode_ = colorMode;
  viewer_->SetPrintColorMode(colorMode);
  // The range is tested on the full 32-bit value before narrowing: 257 cast first would turn into
  // 1 and pass as a known type.
  viewer_->SetChartFillType(
      settings.ChartFillType >= 0 && settings.ChartFillType <= 2 ? static_cast<uint8_t>(settings.ChartFillType) : 0);
  viewer_->SetCaptionFill(colorMode == 1);
}

int32_t THTMLPrinter::ApplyZoom(int32_t pageWidthUnits, bool reduced, const TPrintPageSettings& settings) {
  const int32_t x = metrics_.LogPixelsX, y = metrics_.LogPixelsY;
  // The vertical scale follows the horizontal one in the ratio of the two resolutions, which keeps
  // the page's proportions on a device with unequal ones. SetZoomX must come first, as the next
  // line reads its result back.
  auto zoom = [&](int32_t horizontal) {
    viewer_->SetZoomX(horizontal);
    viewer_->SetZoomY(MulDiv(y, viewer_->ScaleXPixels(), x));
    viewer_->SetFontResolution(viewer_->ScaleYPixels());
  };
  if (settings.FitToWidth && !settings.Booklet() && pageWidthUnits > 0)
    zoom(RoundHalfEven((RightEdge - LeftEdge) / (static_cast<double>(pageWidthUnits) / kTenthsOfMillimetrePerInch)));
  if (!reduced || settings.Booklet()) return kFullDivisor;
  // Starts from the scale in force, so fitting and reduction multiply: a page fitted to 229 pixels
  // per inch is reduced to 229 / 2.05, rounded to 112.
  zoom(RoundHalfEven(viewer_->ScaleXPixels() / 2.05));
  return kReducedDivisor;
}

// Needs the laid-out width, so it runs after LayoutForWidth. The left bound is applied last and
// therefore wins: a page wider than the printable area starts at its left edge and overruns on the
// right. RightEdge is not moved.
void THTMLPrinter::CentrePage() {
  const int32_t width = viewer_->LaidOutWidth();
  LeftEdge = (metrics_.PhysicalWidth - width) / 2;
  if (Printable.Right < LeftEdge + width) LeftEdge = Printable.Right - width;
  LeftEdge = std::max(Printable.Left, LeftEdge);
}

QPaintDevice& THTMLPrinter::MeasureDevice(TKBPrinter& printer) {
  if (QPainter* canvas = PrinterCanvas(printer); canvas && canvas->device()) return *canvas->device();
  constexpr double kInchesPerMetre = 1 / 0.0254;
  // One pixel is enough, since the image serves for its resolution and is not drawn on: 600 pixels
  // per inch become 23622 per metre. It is a member because the returned reference must outlive
  // this call.
  measure_ = QImage(1, 1, QImage::Format_RGB32);
  measure_.setDotsPerMeterX(qRound(metrics_.LogPixelsX * kInchesPerMetre));
  measure_.setDotsPerMeterY(qRound(metrics_.LogPixelsY * kInchesPerMetre));
  return measure_;
}

void THTMLPrinter::SetupPage(TKBPrinter& printer, THTMLData* data, IKBClient* client, IKBFormSet* formSet,
                             uint32_t options, uint8_t capitalizationMode, uint8_t fieldCodeOption, int16_t slip,
                             bool reduced, const TPrintPageSettings& settings) {
  BindPage(printer, data, client, formSet, slip);
  ApplyOptions(options, capitalizationMode, fieldCodeOption, settings);

  metrics_ = printer.Metrics();
  const TDeviceMetrics& m = metrics_;
  // Checked before the scales are used, because ApplyZoom divides by the horizontal resolution.
  if (m.LogPixelsX <= 0 || m.LogPixelsY <= 0) throw EPrinter(kPrinterNotValid);
  Printable = {m.PhysicalOffsetX, m.PhysicalOffsetY, m.PhysicalOffsetX + m.HorzRes, m.PhysicalOffsetY + m.VertRes};
  viewer_->SetFontResolution(m.LogPixelsY);
  viewer_->SetScaleX(m.LogPixelsX, kTenthsOfMillimetrePerInch);
  viewer_->SetScaleY(m.LogPixelsY, kTenthsOfMillimetrePerInch);

  // Both edges must be known before ApplyZoom, which fits the page to the distance between them. A
  // margin smaller than the unprintable border gives way to the border.
  LeftEdge = std::max(Printable.Left, viewer_->ScaleX(settings.LeftMargin));
  RightEdge = std::min(Printable.Right, m.PhysicalWidth - viewer_->ScaleX(settings.RightMargin));
  const int32_t divisor = ApplyZoom(data ? data->PageWidth : 0, reduced, settings);
  TopEdge = std::max(Printable.Top, viewer_->ScaleY(settings.TopMargin));
  BottomEdge = std::min(Printable.Bottom, m.PhysicalHeight - viewer_->ScaleY(settings.BottomMargin));

  // Set ahead of the layout, so that the page is cut at the new height and not at that of the
  // previous run.
  viewer_->SetPageHeight(Divide(BottomEdge - TopEdge, divisor));
  viewer_->LayoutForWidth(MeasureDevice(printer), Divide(m.HorzRes, divisor));
  if (settings.CentrePage && !settings.Booklet() && !reduced) CentrePage();
}

void THTMLPrinter::PrintPage(int32_t pageIndex, uint8_t position, const std::string& watermark) {
  QPainter* canvas = Printer ? PrinterCanvas(*Printer) : nullptr;
  if (!canvas) throw EPrinter(kNotPrinting);
  PrintPage(*canvas, pageIndex, position, watermark);
}

// A page alone runs from the left edge to the right one; a quarter is the
// page's width in its corner of the sheet.
TSheetPlacement THTMLPrinter::Place(uint8_t position, int32_t w, int32_t p) const {
  const TSheetBox box{.Left = LeftEdge,
                      .Right = RightEdge,
                      .Top = TopEdge,
                      .Bottom = BottomEdge,
                      .AreaLeft = Printable.Left,
                      .AreaTop = Printable.Top,
                      .AreaRight = Printable.Right,
                      .AreaBottom = Printable.Bottom,
                      .SheetWidth = metrics_.PhysicalWidth,
                      .SheetHeight = metrics_.PhysicalHeight};
  return PlaceOnSheet(box, position, {w, p});
}

void THTMLPrinter::PrintPage(QPainter& canvas, int32_t pageIndex, uint8_t position, const std::string& watermark) {
  const int64_t p = viewer_->PageHeight();
  // The origin is moved just when the shift changes, since a move shifts the frames. With pages
  // 7000 high and origin 0, page 3 is painted from 21000 without a move; page 5 moves the origin
  // to 35000 and is painted from 0.
  const int32_t shift = KeptOriginShift(viewer_->PageOrigin(), pageIndex, p);
  if (shift != viewer_->PageOrigin()) viewer_->SetPageOrigin(shift);
  const int32_t top = static_cast<int32_t>(pageIndex * p) - viewer_->PageOrigin();
  const int32_t height = static_cast<int32_t>(p), width = viewer_->LaidOutWidth();
  if (position > ppBottomRight) position = ppAlone;
  PaintSheetPage(
      canvas, Place(position, width, height), top, {width, height},
      [&](QPainter& page) {
        viewer_->Paint(page, {0, top, width, top + height});
      },
      [&] { return position == ppAlone && !viewer_->PaintAborted() ? ScreenText(watermark) : QString(); }, colorMode_);
}
