// The printing system under TKBPrinter: one printer entry per CUPS queue
// (QPrinterInfo; queues have no ports, so a printer is listed once), and a
// virtual PDF printer backed by QPdfWriter that writes each document to the
// file it was last given. Contexts are TQtPrintDevice objects.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>

#include "app/lib/core/kbprinter.h"
#include "app/lib/qt/printspool.h"

class QPagedPaintDevice;
class QPrinter;
class QTemporaryFile;

// The name under which the virtual PDF printer is listed.
inline constexpr char kPdfPrinterName[] = "Caprisa PDF Export";
inline constexpr char kPdfDriverName[] = "PDF";

// The page layout a device mode asks for (A4 portrait for an unknown paper).
QPageLayout PageLayoutFor(const TDeviceMode& mode);

class TQtPrinterDriver : public TPrinterDriver {
 public:
  // withPdfPrinter: list the virtual PDF printer after the CUPS queues.
  explicit TQtPrinterDriver(bool withPdfPrinter = true) : withPdfPrinter_(withPdfPrinter) {}

  // The file the PDF printer writes its next document to, and its resolution.
  void SetPdfFileName(const QString& fileName) { pdfFileName_ = fileName; }
  void SetPdfResolution(int dpi) { pdfResolution_ = dpi; }

  std::vector<TPrinterDevice> EnumPrinters() override;
  std::string DefaultPrinter() override;
  // Every printer prints with the desktop's fonts (fontconfig's families).
  std::vector<std::string> PrinterFonts(const TPrinterDevice& printer) override;
  std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice& printer) override;
  std::unique_ptr<TPrintDevice> CreateDevice(const TPrinterDevice& printer, const TDeviceMode* mode,
                                             bool forOutput) override;

 private:
  bool withPdfPrinter_;
  QString pdfFileName_;
  int pdfResolution_ = 600;
};

// A context on a QPrinter or a QPdfWriter. The first page begins the
// painter; later pages are new pages of the same document. Copies, duplex
// and collation are fixed once the document has a page.
class TQtPrintDevice : public TPrintDevice {
 public:
  // printer: device when it is a printer; pdfFileName: the file a PDF
  // writer writes (removed when its document is aborted).
  TQtPrintDevice(std::unique_ptr<QPagedPaintDevice> device, QPrinter* printer, QString pdfFileName,
                 const TDeviceMode& mode);
  ~TQtPrintDevice() override;

  // The printer's document goes to a temporary file and, once ended, to
  // the queue through submit (printspool.h); an aborted one goes nowhere.
  void SpoolTo(const std::string& queue, TSpoolSubmit submit);
  // The temporary file of the document being spooled; empty when none.
  QString SpoolFileName() const;

  QPainter& Painter() { return painter_; }

  TDeviceMetrics Metrics() const override;
  bool StartDoc(const std::string& title) override;
  bool StartPage() override;
  bool EndPage() override { return painter_.isActive(); }
  bool EndDoc() override;
  void AbortDoc() override;
  bool ResetDC(const TDeviceMode& mode) override;

 private:
  void ApplyJobSettings(const TDeviceMode& mode);

  std::unique_ptr<QPagedPaintDevice> device_;
  QPrinter* printer_;
  QString pdfFileName_;
  QPainter painter_;
  TDeviceMode mode_;
  std::string queue_;
  std::string title_;
  TSpoolSubmit submit_;
  std::unique_ptr<QTemporaryFile> spoolFile_;
};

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
