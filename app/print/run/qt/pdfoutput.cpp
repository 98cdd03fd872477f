// The PDF printer of a print run and its file name prompt.
#include "app/print/run/qt/pdfoutput.h"

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"

// Passes a print run's PDF settings on to the printer driver; the index is -1 when the driver has
// no PDF printer.
int TQtPdfOutput::PrinterIndex() { return driver_.HasPdfPrinter() ? PDFPrinterIndex(printer_) : -1; }

void TQtPdfOutput::SetDefaultFileName(const std::string& name) { driver_.SetDefaultFileName(ScreenText(name)); }

void TQtPdfOutput::StartNewFile() { driver_.SetFileNameOptions(kPdfNewFile); }

void TQtPdfOutput::ContinueFile() { driver_.SetFileNameOptions(kPdfContinueFile); }

void TQtPdfOutput::SetResolution(int dpi) {
  // Zero or a negative value leaves the driver's resolution as it was.
  if (dpi > 0) driver_.SetResolution(dpi);
}

bool TQtPdfOutput::FinishFile() { return driver_.FinishPdfFile(); }
