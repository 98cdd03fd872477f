// The printers library beside the program: the only part of the program that
// links Qt's printing support (printer objects on a print queue, what a queue
// offers, the page set-up dialog), loaded by absolute path from the program
// folder when a queue's own settings are first asked for, a document is first
// drawn for a queue or a page is first set up, so a start that prints nothing
// never loads it. Painting pages, on the screen or into a PDF file, needs no
// part of it. Both the library and its loader include this header.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/lib/printer/devicemode.h"

class QPagedPaintDevice;
class QWidget;

namespace printers {

inline constexpr char kPrintersLibraryFile[] = "libFiscoraPrinters.so";

// What a print queue offers, as the print system reports it.
struct TQueueCapabilities {
  QPageSize DefaultPageSize;  // invalid when the queue names none
  bool DuplexChoice = false;  // whether the queue prints on both sides
  int DefaultDuplex = kSimplex;
  bool Colour = false;
  std::vector<int> Resolutions;  // dots per inch
};

// A printer object on one print queue, drawn on as a paged device.
class IQueuePrinter {
 public:
  virtual ~IQueuePrinter() = default;
  virtual QPagedPaintDevice& Device() = 0;
  // The job's copies, collation, sides, colour, paper source and resolution.
  virtual void SetJob(const TDeviceMode& mode) = 0;
  // Pages go to this file instead of straight to the queue.
  virtual void SetOutputFileName(const QString& fileName) = 0;
  virtual void SetDocName(const QString& name) = 0;
};

class IPrinters {
 public:
  // Nothing when the print system knows no such queue.
  virtual std::optional<TQueueCapabilities> Capabilities(const QString& queue) = 0;
  // A printer on the queue (an empty name: the system's default printer);
  // null when none can be made.
  virtual std::unique_ptr<IQueuePrinter> Open(const QString& queue) = 0;
  // The page set-up dialog over a printer on the queue made with Layout and
  // Copies; the layout the printer has when the dialog closes.
  virtual QPageLayout EditPageLayout(const QString& queue, const QPageLayout& layout, int copies, QWidget* parent) = 0;

 protected:
  ~IPrinters() = default;
};

// extern "C" printers::IPrinters* FiscoraPrinters(): the library's one
// object, alive to the program's end.
inline constexpr char kPrintersEntry[] = "FiscoraPrinters";
using TPrintersEntry = IPrinters* (*)();

// The library's object, loaded on first use; null when the library cannot
// be loaded (reported once as a warning).
IPrinters* LoadedPrinters();

}  // namespace printers
