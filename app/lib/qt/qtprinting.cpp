/*
 * Prints through Qt: the driver lists printers and makes devices, and a device draws a document
 * with one QPainter on a QPrinter or a QPdfWriter. StartDoc only sets the title; the first
 * StartPage begins the painter, and an active painter is from then on the mark of an open
 * document. For output to a queue the QPrinter writes a temporary PDF, which EndDoc submits and
 * AbortDoc discards. The functions at the end keep the program's one driver and its current
 * printer.
 */
#include "app/lib/qt/qtprinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QFontDatabase>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Paper codes of the device mode and their page sizes.
struct PaperCode {
  std::int16_t code;
  QPageSize::PageSizeId id;
};
constexpr PaperCode kPaperCodes[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {7, QPageSize::Executive}, {8, QPageSize::A3},
    {9, QPageSize::A4},     {11, QPageSize::A5},   {13, QPageSize::B5},
};
constexpr std::int16_t kA4 = 9;

QPageSize PageSizeFor(const TDeviceMode& mode) {
  for (const PaperCode& paper : kPaperCodes)
    if (paper.code == mode.PaperSize) return QPageSize(paper.id);
  // Code 0 stands for a size given in tenths of a millimetre: 1050 by 1480 is a page of 105 x 148
  // mm. If either length is missing, the page falls back to A4.
  if (mode.PaperSize == 0 && mode.PaperWidth > 0 && mode.PaperLength > 0)
    return QPageSize(QSizeF(mode.PaperWidth / 10.0, mode.PaperLength / 10.0), QPageSize::Millimeter);
  return QPageSize(QPageSize::A4);
}

// The device mode's paper fields for a page size.
void SetPaper(TDeviceMode& mode, const QPageSize& size) {
  for (const PaperCode& paper : kPaperCodes) {
    if (paper.id != size.id()) continue;
    mode.PaperSize = paper.code;
    mode.Fields |= dmPaperSize;
    return;
  }
  const QSizeF mm = size.size(QPageSize::Millimeter);
  // The code is cleared because PageSizeFor reads width and length only when it is 0. A width of
  // 105 mm is stored as 1050.
  mode.PaperSize = 0;
  mode.PaperWidth = static_cast<std::int16_t>(qRound(mm.width() * 10));
  mode.PaperLength = static_cast<std::int16_t>(qRound(mm.height() * 10));
  mode.Fields |= dmPaperWidth | dmPaperLength;
}

QPrinter::DuplexMode DuplexFor(int duplex) {
  switch (duplex) {
    case kDuplexVertical: return QPrinter::DuplexLongSide;
    case kDuplexHorizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
  }
}

// Told by the driver and not by the name, so a CUPS queue that happens to share the PDF printer's
// name is still treated as a queue.
bool IsPdfPrinter(const TPrinterDevice& printer) { return printer.Driver == kPdfDriverName; }

}  // namespace

QPageLayout PageLayoutFor(const TDeviceMode& mode) {
  // Any orientation other than kLandscape comes out as portrait.
  return QPageLayout(PageSizeFor(mode), mode.Orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF());
}

std::vector<TPrinterDevice> TQtPrinterDriver::EnumPrinters() {
  std::vector<TPrinterDevice> printers;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) printers.push_back({"CUPS", name.toStdString(), ""});
  if (withPdfPrinter_) printers.push_back({kPdfDriverName, kPdfPrinterName, ""});
  return printers;
}

std::vector<std::string> TQtPrinterDriver::PrinterFonts(const TPrinterDevice&) {
  std::vector<std::string> fonts;
  for (const QString& family : QFontDatabase::families()) fonts.push_back(family.toStdString());
  return fonts;
}

std::string TQtPrinterDriver::DefaultPrinter() { return QPrinterInfo::defaultPrinterName().toStdString(); }

std::optional<TDeviceMode> TQtPrinterDriver::PrinterDeviceMode(const TPrinterDevice& printer) {
  TDeviceMode mode;
  // Fields marks the settings this printer offers; paper and duplex are added below where they
  // apply.
  mode.Fields = dmOrientation | dmCopies | dmCollate;
  if (IsPdfPrinter(printer)) {
    mode.PaperSize = kA4;
    mode.Fields |= dmPaperSize;
    return mode;
  }
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.Device));
  if (info.isNull()) return std::nullopt;
  SetPaper(mode, info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4));
  // One supported mode leaves nothing to choose, so duplex is offered only from two modes up. A
  // default that is neither long nor short side, such as automatic, is reported as simplex.
  if (info.supportedDuplexModes().size() > 1) {
    mode.Fields |= dmDuplex;
    const QPrinter::DuplexMode duplex = info.defaultDuplexMode();
    mode.Duplex = static_cast<std::int16_t>(duplex == QPrinter::DuplexLongSide    ? kDuplexVertical
                                            : duplex == QPrinter::DuplexShortSide ? kDuplexHorizontal
                                                                                  : kSimplex);
  }
  return mode;
}

std::unique_ptr<TPrintDevice> TQtPrinterDriver::CreateDevice(const TPrinterDevice& printer, const TDeviceMode* mode,
                                                             bool forOutput) {
  const TDeviceMode settings = mode ? *mode : TDeviceMode{};
  if (IsPdfPrinter(printer)) {
    // Measures need no file; output needs one.
    if (forOutput && pdfFileName_.isEmpty()) return nullptr;
    // A writer made for measuring gets an empty name, which also keeps AbortDoc from removing the
    // file of an earlier document.
    const QString fileName = forOutput ? pdfFileName_ : QString();
    auto writer = std::make_unique<QPdfWriter>(fileName);
    writer->setResolution(pdfResolution_);
    return std::make_unique<TQtPrintDevice>(std::move(writer), nullptr, fileName, settings);
  }
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.Device));
  if (info.isNull()) return nullptr;
  auto qprinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!qprinter->isValid()) return nullptr;
  // Taken before the move: the device owns the printer as a plain paged device and needs this
  // pointer for the calls only a QPrinter has. A null pointer there means a PDF writer.
  QPrinter* raw = qprinter.get();
  auto device = std::make_unique<TQtPrintDevice>(std::move(qprinter), raw, QString(), settings);
  if (forOutput) device->SpoolTo(printer.Device, SubmitToPrintQueue);
  return device;
}

TQtPrintDevice::TQtPrintDevice(std::unique_ptr<QPagedPaintDevice> device, QPrinter* printer, QString pdfFileName,
                               const TDeviceMode& mode)
    : device_(std::move(device)), printer_(printer), pdfFileName_(std::move(pdfFileName)), mode_(mode) {
  device_->setPageLayout(PageLayoutFor(mode));
  ApplyJobSettings(mode);
}

TQtPrintDevice::~TQtPrintDevice() {
  // A document still open here is dropped, not submitted, and the painter ends while its device
  // still exists.
  if (painter_.isActive()) AbortDoc();
}

void TQtPrintDevice::ApplyJobSettings(const TDeviceMode& mode) {
  if (!printer_) return;
  printer_->setCopyCount(mode.Copies);
  printer_->setCollateCopies(mode.Collate);
  printer_->setDuplex(DuplexFor(mode.Duplex));
}

TDeviceMetrics TQtPrintDevice::Metrics() const {
  const int dpi = device_->logicalDpiX();
  const int dpiY = device_->logicalDpiY();
  const QPageLayout layout = device_->pageLayout();
  // Both rectangles are in pixels at the horizontal resolution. The last two metrics are the
  // distance from the paper's corner to the printable area's corner.
  const QRect paint = layout.paintRectPixels(dpi);
  const QRect full = layout.fullRectPixels(dpi);
  return {dpi, dpiY, paint.width(), paint.height(), full.width(), full.height(), paint.x() - full.x(),
          paint.y() - full.y()};
}

void TQtPrintDevice::SpoolTo(const std::string& queue, TSpoolSubmit submit) {
  // The output file has to be set before the first page begins the painter, so a later call
  // changes nothing.
  if (!printer_ || painter_.isActive()) return;
  // Qt replaces the X's to make the name unique, and the .pdf ending makes QPrinter write PDF.
  auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath("fiscora-print-XXXXXX.pdf"));
  if (!file->open()) return;  // no spool file: the printer prints directly
  // Closing keeps the file on disk for QPrinter to write by name; it is removed when the
  // QTemporaryFile object is destroyed.
  file->close();
  printer_->setOutputFileName(file->fileName());
  queue_ = queue;
  submit_ = std::move(submit);
  spoolFile_ = std::move(file);
}

QString TQtPrintDevice::SpoolFileName() const { return spoolFile_ ? spoolFile_->fileName() : QString(); }

bool TQtPrintDevice::StartDoc(const std::string& title) {
  title_ = title;
  const QString name = QString::fromStdString(title);
  // Without a printer the device is the QPdfWriter from CreateDevice, which the cast below relies
  // on.
  if (printer_)
    printer_->setDocName(name);
  else
    static_cast<QPdfWriter*>(device_.get())->setTitle(name);
  return true;
}

bool TQtPrintDevice::StartPage() {
  // Beginning the painter already opens the first page, so newPage is called from the second page
  // on.
  if (!painter_.isActive()) return painter_.begin(device_.get());
  return device_->newPage();
}

// A spooled document is handed to its queue once it is complete.
bool TQtPrintDevice::EndDoc() {
  // No page was started, so there is nothing to send, and that counts as success.
  if (!painter_.isActive()) return true;
  // Ending the painter completes the PDF, so it has to come before the submit.
  if (!painter_.end()) return false;
  if (!spoolFile_) return true;
  const bool submitted = submit_({queue_, spoolFile_->fileName(), title_, mode_.Copies, mode_.Duplex, mode_.Collate});
  // The file is removed as soon as submit returns, so submit must be done with it by then.
  spoolFile_.reset();
  return submitted;
}

void TQtPrintDevice::AbortDoc() {
  // Makes a second call, or one before the first page, do nothing.
  if (!painter_.isActive()) return;
  painter_.end();
  // What was drawn stays in the spool file, removed unsent.
  spoolFile_.reset();
  // A PDF document cut short is no document.
  if (!pdfFileName_.isEmpty()) QFile::remove(pdfFileName_);
}

bool TQtPrintDevice::ResetDC(const TDeviceMode& mode) {
  const bool jobSettingsDiffer = mode.Copies != mode_.Copies || mode.Duplex != mode_.Duplex ||
                                 mode.Collate != mode_.Collate;
  // A printer job takes its copies, duplex and collation once; a PDF has none.
  if (painter_.isActive() && printer_ && jobSettingsDiffer) return false;
  // mode_ is replaced only after the layout is accepted, so a refused mode leaves the earlier one
  // in force for EndDoc.
  if (!device_->setPageLayout(PageLayoutFor(mode))) return false;
  if (!painter_.isActive()) ApplyJobSettings(mode);
  mode_ = mode;
  return true;
}

QPainter* PrinterCanvas(TKBPrinter& printer) {
  if (!printer.Printing()) return nullptr;
  auto* device = dynamic_cast<TQtPrintDevice*>(printer.Handle());
  // Null as well when the printer's handle is another kind of device, or before the first
  // StartPage.
  return device && device->Painter().isActive() ? &device->Painter() : nullptr;
}

QPaintDevice& PrinterMeasureDevice(TKBPrinter& printer, QImage& fallback) {
  if (QPainter* canvas = PrinterCanvas(printer); canvas && canvas->device()) return *canvas->device();
  constexpr double kInchesPerMetre = 1 / 0.0254;
  const TDeviceMetrics metrics = printer.Metrics();
  fallback = QImage(1, 1, QImage::Format_RGB32);
  // Resolution is all that measuring needs, so one pixel is enough: 600 dpi becomes 23622 dots per
  // metre. The result refers to the caller's image, which has to outlive its use.
  fallback.setDotsPerMeterX(qRound(metrics.LogPixelsX * kInchesPerMetre));
  fallback.setDotsPerMeterY(qRound(metrics.LogPixelsY * kInchesPerMetre));
  return fallback;
}

namespace {

std::unique_ptr<TKBPrinter>& GlobalPrinter() {
  static std::unique_ptr<TKBPrinter> printer;
  return printer;
}

}  // namespace

TQtPrinterDriver& KBPrinterDriver() {
  static TQtPrinterDriver driver;
  return driver;
}

TKBPrinter& KBPrinter() {
  // The driver first, so that it outlives the printer at exit.
  TQtPrinterDriver& driver = KBPrinterDriver();
  std::unique_ptr<TKBPrinter>& printer = GlobalPrinter();
  // Also makes a new printer after SetKBPrinter was given null.
  if (!printer) printer = std::make_unique<TKBPrinter>(driver);
  return *printer;
}

// References obtained earlier from KBPrinter still mean the printer returned here, and end with
// it.
std::unique_ptr<TKBPrinter> SetKBPrinter(std::unique_ptr<TKBPrinter> printer) {
  std::unique_ptr<TKBPrinter> previous = std::move(GlobalPrinter());
  GlobalPrinter() = std::move(printer);
  return previous;
}
