/*
 * Prints a copy of a text document through the printer wrapper and puts a browser's page on the
 * clipboard in two formats. PrintTextDocument opens and closes the print job, while PrintPages
 * lays the copy out for the printer and draws it page by page.
 */
#include "app/filing/qt/dialog/responsepage.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "app/filing/pagetext.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"

namespace {

constexpr double kCmPerInch = 2.54;

// At 300 dots per inch 2.0 / 2.54 * 300 is 236.2, cut to 236.
int MarginPixels(int dotsPerInch) { return static_cast<int>(kResponsePrintMarginCm / kCmPerInch * dotsPerInch); }

void PrintPages(TKBPrinter& printer, QTextDocument& document, int first, int last) {
  QImage fallback;
  // Text has to be measured for the printer before the page size is set, or lines and pages would
  // break by screen measures.
  document.documentLayout()->setPaintDevice(&PrinterMeasureDevice(printer, fallback));
  const TDeviceMetrics metrics = printer.Metrics();
  const int marginX = MarginPixels(metrics.LogPixelsX);
  const int marginY = MarginPixels(metrics.LogPixelsY);
  // Both margins come off each side, and max keeps the size at one dot or more on a tiny page.
  const QSizeF page(std::max(1, metrics.HorzRes - 2 * marginX), std::max(1, metrics.VertRes - 2 * marginY));
  document.setPageSize(page);
  last = std::min(last, document.pageCount());
  for (int number = std::max(first, 1); number <= last; ++number) {
    printer.NewPage();
    QPainter* painter = PrinterCanvas(printer);
    if (painter == nullptr) throw EPrinter(kNotPrinting);
    const QRectF shown(0, (number - 1) * page.height(), page.width(), page.height());
    painter->save();
    // Moves the wanted strip of the long document to the top margin: with pages 3000 dots high,
    // page 2 starts at 3000 and is shifted up by that much.
    painter->translate(marginX, marginY - shown.top());
    document.drawContents(painter, shown);
    painter->restore();
    printer.EndPage();
  }
}

}  // namespace

void PrintTextDocument(TKBPrinter& printer, const QTextDocument& document, const QString& title, int first, int last) {
  // The display goes on showing the original, so the printer's layout is done on a copy.
  const std::unique_ptr<QTextDocument> laidOut(document.clone());
  printer.Title = Cp1252Text(title);
  printer.BeginDoc(true);
  try {
    PrintPages(printer, *laidOut, first, last);
    printer.EndDoc();
  } catch (...) {
    if (printer.Printing()) printer.Abort();
    throw;
  }
}

void CopyWholePage(const QTextBrowser& browser, const std::string& html) {
  // The clipboard takes ownership of the data in setMimeData.
  auto* data = new QMimeData;
  data->setHtml(browser.toHtml());
  data->setText(Utf8Text(AnswerPageText(html)));
  QGuiApplication::clipboard()->setMimeData(data);
}
