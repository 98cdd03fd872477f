/*
 * Puts the program's printing on Qt: it lists the queues and a PDF printer, translates device
 * modes to page layouts, and makes the devices that documents are drawn on. A queue's device draws
 * into a spool file, when one can be made, and submits it in EndDoc; a PDF device draws through a
 * TPdfDocument, whose file takes its name only at Commit. The driver can keep one PDF open in
 * runPdf_ and share it with later devices, so that several documents continue one file until
 * FinishPdfFile. The functions at the end hold the program's one driver and its replaceable
 * printer.
 */
#include "app/lib/printer/qt/qtprinting.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryFile>

#include "app/lib/printer/qt/papersources.h"
#include "app/lib/printer/qt/printerslibrary.h"
#include "app/lib/printer/qt/printqueues.h"
#include "app/lib/text/qt/screentext.h"
#include "platform/cp1252.h"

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

// A listed code wins over any width and length. Code 0 takes them in tenths of a millimetre, so
// 2100 by 2970 gives 210 x 297 mm. Everything else falls back to A4.
QPageSize PageSizeFor(const TDeviceMode& mode) {
  for (const PaperCode& paper : kPaperCodes)
    if (paper.code == mode.PaperSize) return QPageSize(paper.id);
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
  // Code 0 is what makes PageSizeFor read the width and length back.
  mode.PaperSize = 0;
  // Rounded to tenths of a millimetre: a width of 215.9 mm is stored as 2159.
  mode.PaperWidth = static_cast<std::int16_t>(qRound(mm.width() * 10));
  mode.PaperLength = static_cast<std::int16_t>(qRound(mm.height() * 10));
  mode.Fields |= dmPaperWidth | dmPaperLength;
}

bool IsPdfPrinter(const TPrinterDevice& printer) { return printer.Driver == kPdfDriverName; }

}  // namespace

QPageLayout PageLayoutFor(const TDeviceMode& mode, const QMarginsF& millimetres) {
  // Any orientation other than kLandscape counts as portrait.
  return QPageLayout(PageSizeFor(mode), mode.Orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     millimetres, QPageLayout::Millimeter);
}

void SetDeviceModeLayout(TDeviceMode& mode, const QPageLayout& layout) {
  SetPaper(mode, layout.pageSize());
  mode.Orientation = static_cast<std::int16_t>(layout.orientation() == QPageLayout::Landscape ? kLandscape : kPortrait);
}

std::vector<TPrinterDevice> TQtPrinterDriver::EnumPrinters() {
  std::vector<TPrinterDevice> printers;
  // Binding the loop to a member keeps the whole temporary list alive until the loop ends, so its
  // names can be moved out.
  for (std::string& name : ReadPrintQueues().Names) printers.push_back({"CUPS", std::move(name), ""});
  if (withPdfPrinter_) printers.push_back({kPdfDriverName, kPdfPrinterName, ""});
  return printers;
}

// The printer is ignored: the answer is Qt's own font families whichever printer is asked about.
std::vector<std::string> TQtPrinterDriver::PrinterFonts(const TPrinterDevice&) {
  std::vector<std::string> fonts;
  for (const QString& family : QFontDatabase::families()) fonts.push_back(Utf8Bytes(family));
  return fonts;
}

// A machine whose print system names no default printer (a desktop with
// no queue yet) prints to the PDF printer: there is always one to print to.
std::string TQtPrinterDriver::DefaultPrinter() {
  const std::string system = ReadPrintQueues().Default;
  if (!system.empty() || !withPdfPrinter_) return system;
  return kPdfPrinterName;
}

// Fields marks the settings the printer really offers. The PDF printer is answered before the
// printers library is loaded, so it works without that library.
std::optional<TDeviceMode> TQtPrinterDriver::PrinterDeviceMode(const TPrinterDevice& printer) {
  TDeviceMode mode;
  mode.Fields = dmOrientation | dmCopies | dmCollate;
  if (IsPdfPrinter(printer)) {
    mode.PaperSize = kA4;
    mode.Fields |= dmPaperSize;
    return mode;
  }
  printers::IPrinters* library = printers::LoadedPrinters();
  const std::optional<printers::TQueueCapabilities> offers =
      library ? library->Capabilities(Utf8Text(printer.Device)) : std::nullopt;
  // Reached when the library is missing as well as when the print system does not know the queue.
  if (!offers) return std::nullopt;
  SetPaper(mode, offers->DefaultPageSize.isValid() ? offers->DefaultPageSize : QPageSize(QPageSize::A4));
  if (offers->DuplexChoice) {
    mode.Fields |= dmDuplex;
    mode.Duplex = static_cast<std::int16_t>(offers->DefaultDuplex);
  }
  if (offers->Colour) {
    mode.Fields |= dmColor;
    mode.Color = kColour;
  }
  // Bin 0 means the queue has no sources; the field then stays unmarked and EndDoc leaves the
  // source to the queue.
  if (const std::int16_t bin = DefaultBinNumber(ReadQueueSources(printer.Device)); bin != 0) {
    mode.Fields |= dmDefaultSource;
    mode.DefaultSource = bin;
  }
  if (const std::vector<int>& resolutions = offers->Resolutions; !resolutions.empty()) {
    mode.Fields |= dmPrintQuality | dmYResolution;
    // The finest resolution is taken: 300, 600 and 1200 give 1200 both ways.
    mode.PrintQuality = mode.YResolution =
        static_cast<std::int16_t>(*std::max_element(resolutions.begin(), resolutions.end()));
  }
  return mode;
}

// A PDF still open for a run is committed here, so the documents already in it are kept.
TQtPrinterDriver::~TQtPrinterDriver() { FinishPdfFile(); }

void TQtPrinterDriver::SetPdfFileName(const QString& fileName) {
  // The open PDF is finished under its own name before the new one is taken.
  FinishPdfFile();
  pdfFileName_ = fileName;
  pdfOptions_ = 0;
}

bool TQtPrinterDriver::SetDefaultFileName(const QString& fileName) {
  const QFileInfo file(fileName);
  // The folder must exist, the file need not. A path ending in a slash has no file name and is
  // refused.
  if (fileName.isEmpty() || file.fileName().isEmpty() || !file.absoluteDir().exists()) return false;
  // Both sides are absolute paths, so a relative spelling of the same file keeps the run open for
  // more documents.
  if (runPdf_ && runPdf_->Target() != file.absoluteFilePath()) FinishPdfFile();
  pdfFileName_ = file.absoluteFilePath();
  return true;
}

bool TQtPrinterDriver::SetFileNameOptions(int options) {
  if (options != kPdfNewFile && options != kPdfContinueFile) return false;
  // Only asking for a new file closes the open one; asking to continue leaves it for the next
  // device.
  if (options == kPdfNewFile) FinishPdfFile();
  pdfOptions_ = options;
  return true;
}

// True when nothing was open, false when the open file could not be written. A second call finds
// nothing left to do.
bool TQtPrinterDriver::FinishPdfFile() {
  if (!runPdf_) return true;
  const bool written = runPdf_->Commit();
  runPdf_.reset();
  return written;
}

std::unique_ptr<TPrintDevice> TQtPrinterDriver::CreatePdfDevice(const TDeviceMode& mode, bool forOutput) {
  // Measures need no file; output needs one.
  if (!forOutput)
    return std::make_unique<TQtPrintDevice>(std::make_shared<TPdfDocument>(QString(), pdfResolution_), false, mode);
  if (pdfFileName_.isEmpty()) return nullptr;
  const bool runFile = pdfOptions_ == kPdfNewFile || pdfOptions_ == kPdfContinueFile;
  // The new device shares the open document and its active painter, so its pages follow those
  // already drawn.
  if (runPdf_ && pdfOptions_ == kPdfContinueFile && runPdf_->Target() == QFileInfo(pdfFileName_).absoluteFilePath())
    return std::make_unique<TQtPrintDevice>(runPdf_, true, mode);
  // The earlier file is committed before the new one opens; with the same target, a later commit
  // would put the old pages over the new ones.
  FinishPdfFile();
  auto pdf = std::make_shared<TPdfDocument>(pdfFileName_, pdfResolution_);
  // The PDF printer is only as good as its file: no file, no printer.
  if (!pdf->IsValid()) throw EPrinter(kPdfPrinterCreateFailed);
  // Kept only after the check above, so a file that could not be opened never becomes the run's.
  if (runFile) runPdf_ = pdf;
  return std::make_unique<TQtPrintDevice>(std::move(pdf), runFile, mode);
}

// Qt lists a printer's paper sources only on Windows: a queue's are read
// from the print system. The PDF printer has none.
std::vector<TPaperBin> TQtPrinterDriver::PaperBins(const TPrinterDevice& printer) {
  if (IsPdfPrinter(printer)) return {};
  return PaperBinsForSources(ReadQueueSources(printer.Device).Sources);
}

std::unique_ptr<TPrintDevice> TQtPrinterDriver::CreateDevice(const TPrinterDevice& printer, const TDeviceMode* mode,
                                                             bool forOutput) {
  // Without a device mode, the defaults of TDeviceMode apply.
  const TDeviceMode settings = mode ? *mode : TDeviceMode{};
  if (IsPdfPrinter(printer)) return CreatePdfDevice(settings, forOutput);
  printers::IPrinters* library = printers::LoadedPrinters();
  std::unique_ptr<printers::IQueuePrinter> queuePrinter = library ? library->Open(Utf8Text(printer.Device)) : nullptr;
  if (!queuePrinter) return nullptr;
  auto device = std::make_unique<TQtPrintDevice>(std::move(queuePrinter), settings);
  // A device made only for measuring needs no spool file.
  if (forOutput) device->SpoolTo(printer.Device, SubmitToPrintQueue);
  return device;
}

namespace {

// A PDF holds the return's figures: its owner alone may read it. The file
// being written was made with the umask's bits (or those of the file it
// replaces), so keeping only the owner's of them lets the umask narrow the
// mode further but never lets anyone else in.
bool KeepToOwner(QSaveFile& file) {
  const QFileDevice::Permissions owner =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
  // From 0644, for example, the group's and others' read bits go and 0600 remains.
  return file.setPermissions(file.permissions() & owner);
}

}  // namespace

TPdfDocument::TPdfDocument(const QString& target, int dpi) : target_(target) {
  if (target.isEmpty()) {
    writer_ = std::make_unique<QPdfWriter>(QString());
  } else {
    target_ = QFileInfo(target).absoluteFilePath();
    file_.setFileName(target_);
    // The permissions are narrowed before anything is written. The writer is made even when this
    // fails, so Writer() has an object to return; callers ask IsValid first.
    valid_ = file_.open(QIODevice::WriteOnly) && KeepToOwner(file_);
    writer_ = std::make_unique<QPdfWriter>(&file_);
  }
  writer_->setResolution(dpi);
}

// A document that was never committed is thrown away; after Commit this does nothing.
TPdfDocument::~TPdfDocument() { Discard(); }

bool TPdfDocument::Commit() {
  // Commit and Discard share done_, so the first of them settles the document and a second Commit
  // answers false.
  if (done_) return false;
  done_ = true;
  // Ending the painter writes the rest of the PDF, so it must come before the file is committed.
  const bool painted = !painter_.isActive() || painter_.end();
  if (target_.isEmpty()) return painted;
  if (!painted) {
    // After cancelWriting, commit drops the temporary file and leaves any older file of that name
    // alone.
    file_.cancelWriting();
    file_.commit();
    return false;
  }
  return file_.commit();
}

void TPdfDocument::Discard() {
  if (done_) return;
  done_ = true;
  // The painter still draws through the writer into the file, so it ends before the file is given
  // up.
  if (painter_.isActive()) painter_.end();
  if (!target_.isEmpty()) file_.cancelWriting();
  // QSaveFile removes its temporary file when it goes uncommitted.
}

TQtPrintDevice::TQtPrintDevice(std::unique_ptr<printers::IQueuePrinter> printer, const TDeviceMode& mode)
    : printer_(std::move(printer)), device_(&printer_->Device()), painter_(&ownPainter_), mode_(mode) {
  device_->setPageLayout(PageLayoutFor(mode));
  ApplyJobSettings(mode);
}

TQtPrintDevice::TQtPrintDevice(std::shared_ptr<TPdfDocument> pdf, bool keepOpen, const TDeviceMode& mode)
    : pdf_(std::move(pdf)), keepOpen_(keepOpen), device_(&pdf_->Writer()), painter_(&pdf_->Painter()), mode_(mode) {
  device_->setPageLayout(PageLayoutFor(mode));
}

TQtPrintDevice::~TQtPrintDevice() {
  // After EndDoc a kept-open PDF still has its shared painter active; ended_ keeps this line from
  // discarding the finished pages.
  if (!ended_ && painter_->isActive()) AbortDoc();
}

void TQtPrintDevice::ApplyJobSettings(const TDeviceMode& mode) {
  if (printer_) printer_->SetJob(mode);
}

TDeviceMetrics TQtPrintDevice::Metrics() const {
  const int dpi = device_->logicalDpiX();
  const int dpiY = device_->logicalDpiY();
  const QPageLayout layout = device_->pageLayout();
  const QRect paint = layout.paintRectPixels(dpi);
  const QRect full = layout.fullRectPixels(dpi);
  // The last two values are the left and top margins in pixels: a 12.7 mm margin at 600 dpi gives
  // 300.
  return {dpi,          dpiY,          paint.width(),        paint.height(),
          full.width(), full.height(), paint.x() - full.x(), paint.y() - full.y()};
}

void TQtPrintDevice::SpoolTo(const std::string& queue, TSpoolSubmit submit) {
  // The output file has to be set before painting begins, and a PDF device has no queue to spool
  // to.
  if (!printer_ || painter_->isActive()) return;
  auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath("fiscora-print-XXXXXX.pdf"));
  if (!file->open()) return;  // no spool file: the printer prints directly
  // Opening gave the file its unique name. It is closed so that the printer can write it, while
  // the object still removes it when destroyed.
  file->close();
  printer_->SetOutputFileName(file->fileName());
  queue_ = queue;
  submit_ = std::move(submit);
  spoolFile_ = std::move(file);
}

QString TQtPrintDevice::SpoolFileName() const { return spoolFile_ ? spoolFile_->fileName() : QString(); }

bool TQtPrintDevice::StartDoc(const std::string& title) {
  title_ = title;
  const QString name = ScreenText(title);
  if (printer_) printer_->SetDocName(name);
  else if (!painter_->isActive())  // a continued file keeps its first title
    pdf_->Writer().setTitle(name);
  return true;
}

bool TQtPrintDevice::StartPage() {
  // Beginning the painter opens the first page, so newPage serves only later ones. In a continued
  // PDF the painter is already active, and the next document's first page is added to the same
  // file.
  if (!painter_->isActive()) return painter_->begin(device_);
  return device_->newPage();
}

// A PDF document ends in its file; a printer's spooled document is handed
// to its queue once it is complete.
bool TQtPrintDevice::EndDoc() {
  ended_ = true;
  // A kept-open PDF is left for the driver's FinishPdfFile to commit, so a write failure shows
  // there and not here.
  if (pdf_) return keepOpen_ || pdf_->Commit();
  // No page was started, so nothing is sent and the document counts as ended well.
  if (!painter_->isActive()) return true;
  if (!painter_->end()) return false;
  // Without a spool file the pages went straight to the printer.
  if (!spoolFile_) return true;
  // An unmarked source goes out as 0, the queue's own choice, whatever number the mode holds.
  const std::int16_t bin = (mode_.Fields & dmDefaultSource) ? mode_.DefaultSource : std::int16_t{0};
  const bool submitted =
      submit_({queue_, spoolFile_->fileName(), title_, mode_.Copies, mode_.Duplex, mode_.Collate, bin});
  // Dropping the object deletes the file, so this waits until the submit call has returned.
  spoolFile_.reset();
  return submitted;
}

// A document cut short is no document: a PDF file of a run goes whole, and
// whatever file already had its name stays as it was.
void TQtPrintDevice::AbortDoc() {
  ended_ = true;
  if (pdf_) {
    // The whole shared document goes, including pages that earlier devices drew into it.
    pdf_->Discard();
    return;
  }
  if (!painter_->isActive()) return;
  painter_->end();
  // What was drawn stays in the spool file, removed unsent.
  spoolFile_.reset();
}

bool TQtPrintDevice::ResetDC(const TDeviceMode& mode) {
  const bool jobSettingsDiffer =
      mode.Copies != mode_.Copies || mode.Duplex != mode_.Duplex || mode.Collate != mode_.Collate;
  // A printer job takes its copies, duplex and collation once; a PDF has none.
  if (painter_->isActive() && printer_ && jobSettingsDiffer) return false;
  if (!device_->setPageLayout(PageLayoutFor(mode))) return false;
  // During a document only the page layout changes; the remaining job settings reach the printer
  // between documents.
  if (!painter_->isActive()) ApplyJobSettings(mode);
  // Stored last, so a refused change leaves the old mode in force for EndDoc and the next
  // comparison.
  mode_ = mode;
  return true;
}

QPainter* PrinterCanvas(TKBPrinter& printer) {
  if (!printer.Printing()) return nullptr;
  auto* device = dynamic_cast<TQtPrintDevice*>(printer.Handle());
  // Null as well before the first StartPage, when the painter has not begun.
  return device && device->Painter().isActive() ? &device->Painter() : nullptr;
}

int PDFPrinterIndex(TKBPrinter& printer) {
  const std::string name = platform::cp1252::UpperCase(kPdfPrinterName);
  const auto& printers = printer.Printers();
  // Searched from the end because EnumPrinters adds the PDF printer last: a queue with a similar
  // name further up is passed over. The signed index lets the loop stop below 0.
  for (int i = static_cast<int>(printers.size()) - 1; i >= 0; --i)
    if (platform::cp1252::UpperCase(printers[static_cast<std::size_t>(i)].EntryText()).find(name) != std::string::npos)
      return i;
  return -1;
}

// The result may be the caller's own fallback image, which must then outlive the reference.
QPaintDevice& PrinterMeasureDevice(TKBPrinter& printer, QImage& fallback) {
  if (QPainter* canvas = PrinterCanvas(printer); canvas && canvas->device()) return *canvas->device();
  constexpr double kInchesPerMetre = 1 / 0.0254;
  const TDeviceMetrics metrics = printer.Metrics();
  fallback = QImage(1, 1, QImage::Format_RGB32);
  // Qt images hold their resolution in dots per metre: 600 dpi becomes 23622.
  fallback.setDotsPerMeterX(qRound(metrics.LogPixelsX * kInchesPerMetre));
  fallback.setDotsPerMeterY(qRound(metrics.LogPixelsY * kInchesPerMetre));
  return fallback;
}

namespace {

std::unique_ptr<TKBPrinter>& GlobalPrinter() {
  static std::unique_ptr<TKBPrinter> printer;
  return printer;
}

std::function<void(TKBPrinter&)>& FirstUseStep() {
  static std::function<void(TKBPrinter&)> step;
  return step;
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
  // A step set after the printer was made still runs, at the next call.
  if (FirstUseStep()) {
    // Taken first: the step may ask for the printer itself.
    const std::function<void(TKBPrinter&)> step = std::exchange(FirstUseStep(), nullptr);
    step(*printer);
  }
  return *printer;
}

// Ownership of the old printer passes to the caller. References that KBPrinter gave out before
// stay good only while the caller keeps it.
std::unique_ptr<TKBPrinter> SetKBPrinter(std::unique_ptr<TKBPrinter> printer) {
  std::unique_ptr<TKBPrinter> previous = std::move(GlobalPrinter());
  GlobalPrinter() = std::move(printer);
  return previous;
}

// Replaces a step that has not run yet; only the last one set is carried out.
void RunAtFirstPrinterUse(std::function<void(TKBPrinter&)> step) { FirstUseStep() = std::move(step); }
