/*
 * Turns a form page into field rectangles, a bitmap or PDF sheets. The two screen functions build
 * a fresh viewer for each call, lay it out through LayOutForScreen, then collect its field frames
 * or paint a band of it into an image. The PDF class keeps one print job open from constructor to
 * destructor and sets the page up anew on each call, so pages printed one after another land in
 * the same document.
 */
#include "app/viewer/shot/shotrender.h"

#include <stdexcept>
#include <string>

#include "app/lib/text/qt/screentext.h"
#include "app/viewer/frames/chartdata.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/printer/viewerprint.h"
#include "app/viewer/view/contentbuilders.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/pagepainter.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagetypes.h"

namespace {

constexpr int32_t kPrinterDpi = 600;  // the PDF's resolution

void Bind(THTMLViewer& viewer, const TShotPage& page) {
  viewer.SetFormNumber(page.Form);
  viewer.SetSlip(page.Copy);
  viewer.SetData(page.Page);
  viewer.ChartDataSource = page.ChartDataSource;
  // A null form set or client is not passed on, so the viewer keeps whatever it started with.
  if (page.FormSet) viewer.SetFormSet(page.FormSet);
  if (page.Client) viewer.SetClient(page.Client);
}

// The printed pages' top and bottom edges: between the page breaks.
std::vector<std::pair<int32_t, int32_t>> PrintedPages(const THTMLViewer& viewer) {
  std::vector<std::pair<int32_t, int32_t>> pages;
  int32_t top = viewer.Bounds.Top;
  for (int32_t brk : viewer.PageBreaks) {
    // Breaks at or above the current top, or at or past the bottom, would make empty or reversed
    // bands. Bounds 0 to 1000 with breaks 400, 400 and 1000 give (0, 400) and (400, 1000). With no
    // usable break the whole page is the one band.
    if (brk <= top || brk >= viewer.Bounds.Bottom) continue;
    pages.emplace_back(top, brk);
    top = brk;
  }
  pages.emplace_back(top, viewer.Bounds.Bottom);
  return pages;
}

std::pair<int32_t, int32_t> PrintedPage(const THTMLViewer& viewer, int32_t number) {
  const auto pages = PrintedPages(viewer);
  // Numbers count from 1, and the check comes before the subtraction below so that 0 never becomes
  // a huge index.
  if (number < 1 || number > static_cast<int32_t>(pages.size()))
    throw std::runtime_error("the page has " + std::to_string(pages.size()) + " printed pages, not " +
                             std::to_string(number));
  return pages[static_cast<std::size_t>(number - 1)];
}

// Paints the band [top, bottom) of the laid-out page at the painter's origin.
void PaintBand(THTMLViewer& viewer, QPainter& painter, int32_t top, int32_t bottom) {
  painter.save();
  painter.translate(0, -top);
  // The clip is set after the translation, so it is in page pixels. For the band 290 to 580, page
  // row 290 lands on image row 0, and a frame crossing row 580 is cut there.
  painter.setClipRect(QRect(viewer.Bounds.Left, top, viewer.Bounds.Right - viewer.Bounds.Left, bottom - top));
  PaintPage(viewer, painter, {viewer.Bounds.Left, top, viewer.Bounds.Right, bottom});
  painter.restore();
}

// Lays the page out on screen at the view's zoom and width, measuring on
// the image given (the viewer keeps using it while it lives).
void LayOutForScreen(THTMLViewer& viewer, QImage& measure, const TShotPage& page, const TShotView& view) {
  // All that decides sizes (builders, scale, data) goes in before LayoutForWidth, which works from
  // it.
  AddContentBuilders(viewer);
  viewer.Settings.Zoom = view.Zoom;
  viewer.SetScaleX(view.Zoom, kZoomUnits);
  viewer.SetScaleY(view.Zoom, kZoomUnits);
  Bind(viewer, page);
  viewer.LayoutForWidth(&measure, view.Width);
}

// The rectangles are copied out, so the result outlives the viewer. The downcast is unchecked and
// relies on CollectFieldFrames handing over field frames only.
std::vector<TShotFrame> FieldFramesOf(THTMLViewer& viewer) {
  std::vector<TBasicFrame*> fields;
  viewer.CollectFieldFrames(fields);
  std::vector<TShotFrame> frames;
  for (const TBasicFrame* field : fields) {
    // The box: a check box's page rectangle also holds its caption text.
    const TFrameRect r = static_cast<const TBasicFieldFrame*>(field)->BoxPageRect();
    frames.push_back({field->ObjectIndex, r.Left, r.Top, r.Right, r.Bottom});
  }
  return frames;
}

}  // namespace

std::vector<TShotFrame> PageFieldFrames(const TShotPage& page, const TShotView& view) {
  // Declared before the viewer so that it is destroyed after it, as the viewer goes on using it.
  QImage measure(1, 1, QImage::Format_RGB32);
  THTMLViewer viewer;
  LayOutForScreen(viewer, measure, page, view);
  return FieldFramesOf(viewer);
}

QImage RenderPageImage(const TShotPage& page, const TShotView& view) {
  QImage measure(1, 1, QImage::Format_RGB32);
  THTMLViewer viewer;
  LayOutForScreen(viewer, measure, page, view);

  int32_t top = viewer.Bounds.Top, bottom = viewer.Bounds.Bottom;
  if (view.PrintedPage > 0) std::tie(top, bottom) = PrintedPage(viewer, view.PrintedPage);
  // At least one pixel each way: a QImage of zero size is null and cannot be painted on.
  QImage image(std::max(viewer.Bounds.Right - viewer.Bounds.Left, 1), std::max(bottom - top, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintBand(viewer, painter, top, bottom);
  return image;
}

TPdfPagePrinter::TPdfPagePrinter(const QString& path) : printer_(CreateHTMLPrinter()) {
  // The file name and resolution are set before the printer is made on the driver. The driver is
  // also declared before the printer, so it is destroyed later.
  driver_.SetPdfFileName(path);
  driver_.SetPdfResolution(kPrinterDpi);
  device_ = std::make_unique<TKBPrinter>(driver_);
  // The PDF printer is listed last.
  device_->SetPrinterIndex(static_cast<int>(device_->Printers().size()) - 1);
  device_->Title = Cp1252Text(path);
  // The job stays open until the destructor ends it, so the PDF is finished only once this object
  // is gone.
  device_->BeginDoc(false);
}

TPdfPagePrinter::~TPdfPagePrinter() { device_->EndDoc(); }

std::vector<TShotFrame> TPdfPagePrinter::FieldFrames(const TShotPage& page) {
  // The same setup as in Print, so the frames stand where Print would put them.
  printer_->SetupPage(*device_, page.Page, page.Client, page.FormSet, 0, 0, 0, page.Copy, false, {});
  return FieldFramesOf(static_cast<TPrintingViewer&>(printer_->Viewer()).Viewer());
}

int32_t TPdfPagePrinter::Print(const TShotPage& page, int32_t printedPage) {
  printer_->SetupPage(*device_, page.Page, page.Client, page.FormSet, 0, 0, 0, page.Copy, false, {});
  const int32_t count = printer_->GetPageCount();
  if (printedPage > count)
    throw std::runtime_error("the page has " + std::to_string(count) + " printed pages, not " +
                             std::to_string(printedPage));
  // A half-open range from 0: printedPage 3 gives 2 to 3, one sheet; 0 with four pages gives 0 to
  // 4.
  const int32_t first = printedPage > 0 ? printedPage - 1 : 0;
  const int32_t last = printedPage > 0 ? printedPage : count;
  for (int32_t i = first; i < last; ++i) {
    // The first sheet is already there when the job begins, so only later ones need a page change.
    // The flag lasts across calls: two calls of two pages each make four sheets with three
    // changes.
    if (!blank_) {
      device_->EndPage();
      device_->NewPage();
    }
    blank_ = false;
    printer_->PrintPage(i, ppAlone, "");
  }
  return last - first;
}
