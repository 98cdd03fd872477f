// The printing system under TKBPrinter: one printer entry per CUPS queue
// (printqueues.h; queues have no ports, so a printer is listed once), and a
// virtual PDF printer backed by QPdfWriter that writes to the file it was
// last given, and the default printer where the print system names none. A PDF file is written to a temporary file
// beside it and takes its name only when complete, so a document cut short leaves no file and never damages one there.
// Contexts are TQtPrintDevice objects. A queue's own settings and its printer
// objects come from the printers library (printerslibrary.h), loaded when
// first needed.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/printspool.h"

class QPagedPaintDevice;
class QPdfWriter;
class QTemporaryFile;
namespace printers {
class IQueuePrinter;
}

// The name under which the virtual PDF printer is listed.
inline constexpr char kPdfPrinterName[] = "Caprisa PDF Export";
inline constexpr char kPdfDriverName[] = "PDF";
inline constexpr char kPdfPrinterCreateFailed[] =
    "Unable to create PDF printer. This may be because you are running a secure operating system as a user that "
    "doesn't have enough rights to create a printer. If this is the case then please contact your network "
    "administrator.";

// PDF file options: a run's first document starts a new file; a later
// document of the same run continues the file of the same name.
inline constexpr int kPdfNewFile = 3;
inline constexpr int kPdfContinueFile = 7;

// A PDF file being written: the writer's bytes go to a temporary file beside
// Target (none for a measures-only document without a target).
class TPdfDocument {
 public:
  TPdfDocument(const QString& target, int dpi);
  ~TPdfDocument();
  // False when the temporary file could not be made.
  bool IsValid() const { return valid_; }
  const QString& Target() const { return target_; }
  QPdfWriter& Writer() { return *writer_; }
  QPainter& Painter() { return painter_; }
  // Ends the pages and gives the file its name; false when that failed.
  bool Commit();
  // Drops the pages: the temporary file goes, Target stays as it was.
  void Discard();

 private:
  QString target_;
  QSaveFile file_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  bool valid_ = true;
  bool done_ = false;
};

// The page layout a device mode asks for (A4 portrait for an unknown paper),
// with margins of that many millimetres.
QPageLayout PageLayoutFor(const TDeviceMode& mode, const QMarginsF& millimetres = {});
// The device mode's paper and orientation for a page layout.
void SetDeviceModeLayout(TDeviceMode& mode, const QPageLayout& layout);

class TQtPrinterDriver : public TPrinterDriver {
 public:
  // withPdfPrinter: list the virtual PDF printer after the CUPS queues.
  explicit TQtPrinterDriver(bool withPdfPrinter = true) : withPdfPrinter_(withPdfPrinter) {}
  bool HasPdfPrinter() const { return withPdfPrinter_; }

  ~TQtPrinterDriver() override;

  // The file the PDF printer writes its next document to, each document a
  // file of its own, complete at the document's end; and its resolution.
  void SetPdfFileName(const QString& fileName);
  void SetPdfResolution(int dpi) { pdfResolution_ = dpi; }

  // A print run's PDF file: the name is taken only when its folder exists.
  bool SetDefaultFileName(const QString& fileName);
  // kPdfNewFile or kPdfContinueFile (false for any other option). Under
  // these the file stays open between the run's documents and is complete
  // when FinishPdfFile is called, the next new file begins, or the driver
  // goes.
  bool SetFileNameOptions(int options);
  void SetResolution(int dpi) { SetPdfResolution(dpi); }
  // Completes the run's open PDF file; false when writing it failed or the
  // run was aborted (its file was then not written).
  bool FinishPdfFile();

  std::vector<TPaperBin> PaperBins(const TPrinterDevice& printer) override;
  std::vector<TPrinterDevice> EnumPrinters() override;
  // The print system's default printer; the PDF printer when it names none.
  std::string DefaultPrinter() override;
  // Every printer prints with the desktop's fonts (fontconfig's families).
  std::vector<std::string> PrinterFonts(const TPrinterDevice& printer) override;
  std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice& printer) override;
  // The PDF printer's output raises kPdfPrinterCreateFailed when its file
  // cannot be made (a folder the user may not write to).
  std::unique_ptr<TPrintDevice> CreateDevice(const TPrinterDevice& printer, const TDeviceMode* mode,
                                             bool forOutput) override;

 private:
  std::unique_ptr<TPrintDevice> CreatePdfDevice(const TDeviceMode& mode, bool forOutput);

  bool withPdfPrinter_;
  QString pdfFileName_;
  int pdfResolution_ = 600;
  int pdfOptions_ = 0;                    // 0: a file per document
  std::shared_ptr<TPdfDocument> runPdf_;  // the run's open file
};

// A context on a queue's printer or a QPdfWriter. The first page begins the
// painter; later pages are new pages of the same document. Copies, duplex
// and collation are fixed once the document has a page.
class TQtPrintDevice : public TPrintDevice {
 public:
  TQtPrintDevice(std::unique_ptr<printers::IQueuePrinter> printer, const TDeviceMode& mode);
  // keepOpen: the document's end leaves the file open for a later document.
  TQtPrintDevice(std::shared_ptr<TPdfDocument> pdf, bool keepOpen, const TDeviceMode& mode);
  ~TQtPrintDevice() override;

  // The printer's document goes to a temporary file and, once ended, to
  // the queue through submit (printspool.h); an aborted one goes nowhere.
  void SpoolTo(const std::string& queue, TSpoolSubmit submit);
  // The temporary file of the document being spooled; empty when none.
  QString SpoolFileName() const;

  QPainter& Painter() { return *painter_; }

  TDeviceMetrics Metrics() const override;
  bool StartDoc(const std::string& title) override;
  bool StartPage() override;
  bool EndPage() override { return painter_->isActive(); }
  bool EndDoc() override;
  void AbortDoc() override;
  bool ResetDC(const TDeviceMode& mode) override;

 private:
  void ApplyJobSettings(const TDeviceMode& mode);

  std::unique_ptr<printers::IQueuePrinter> printer_;
  std::shared_ptr<TPdfDocument> pdf_;
  bool keepOpen_ = false;
  bool ended_ = false;
  QPagedPaintDevice* device_;
  QPainter ownPainter_;
  QPainter* painter_;
  TDeviceMode mode_;
  std::string queue_;
  std::string title_;
  TSpoolSubmit submit_;
  std::unique_ptr<QTemporaryFile> spoolFile_;
};

// The index of the last entry of the printer's list naming the PDF printer,
// in any case; -1 when there is none.
int PDFPrinterIndex(TKBPrinter& printer);

// The painter of the printer's current document; null outside one.
QPainter* PrinterCanvas(TKBPrinter& printer);
// What to measure text on for the printer: its document's device while one
// is open, else Fallback made an image of the printer's resolution.
QPaintDevice& PrinterMeasureDevice(TKBPrinter& printer, QImage& fallback);

// The program's printer, over the system's printers (the PDF printer
// included), made on first use.
TKBPrinter& KBPrinter();
// The program's PDF printer settings (file, resolution).
TQtPrinterDriver& KBPrinterDriver();
// Installs another printer as the program's; the previous one goes to the
// caller.
std::unique_ptr<TKBPrinter> SetKBPrinter(std::unique_ptr<TKBPrinter> printer);
// Step runs once, on the program's printer, the next time KBPrinter is
// called: what is read from the printers only when a printer is first
// needed. An empty Step drops one that has not run.
void RunAtFirstPrinterUse(std::function<void(TKBPrinter&)> step);
