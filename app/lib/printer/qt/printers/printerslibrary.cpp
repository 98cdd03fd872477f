// The printers library's entry point (see app/lib/printer/qt/printerslibrary.h):
// Qt's printer objects and page set-up dialog behind the program's
// interface.
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <type_traits>

#include "app/lib/printer/qt/printerslibrary.h"

namespace {

// Any value other than the two double-sided ones prints on one side.
QPrinter::DuplexMode DuplexFor(int duplex) {
  switch (duplex) {
    case kDuplexVertical: return QPrinter::DuplexLongSide;
    case kDuplexHorizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
  }
}

// Qt's automatic duplex has no number in a device mode and reads as kSimplex.
int DuplexOf(QPrinter::DuplexMode duplex) {
  switch (duplex) {
    case QPrinter::DuplexLongSide: return kDuplexVertical;
    case QPrinter::DuplexShortSide: return kDuplexHorizontal;
    default: return kSimplex;
  }
}

// Paper sources and the bin numbers a device mode names them by.
struct PaperSourceBin {
  QPrinter::PaperSource source;
  std::int16_t number;
};
// Numbers 12 and 13 have no entry, so BinForNumber answers null for them, as it does for 0.
constexpr PaperSourceBin kPaperSourceBins[] = {
    {QPrinter::Upper, 1},       {QPrinter::Lower, 2},          {QPrinter::Middle, 3},         {QPrinter::Manual, 4},
    {QPrinter::Envelope, 5},    {QPrinter::EnvelopeManual, 6}, {QPrinter::Auto, 7},           {QPrinter::Tractor, 8},
    {QPrinter::SmallFormat, 9}, {QPrinter::LargeFormat, 10},   {QPrinter::LargeCapacity, 11}, {QPrinter::Cassette, 14},
    {QPrinter::FormSource, 15},
};

const PaperSourceBin* BinForNumber(std::int16_t number) {
  for (const PaperSourceBin& bin : kPaperSourceBins)
    if (bin.number == number) return &bin;
  return nullptr;
}

// A printer on the named queue; the system's default printer for a name
// the print system does not know.
std::unique_ptr<QPrinter> MakePrinter(const QString& queue) {
  // The lookup comes first because an unknown name shows only as a null info; the page set-up
  // dialog can still work on the default printer then.
  const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
  return info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                       : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

class TQueuePrinter final : public printers::IQueuePrinter {
 public:
  explicit TQueuePrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

  QPagedPaintDevice& Device() override { return *printer_; }

  void SetJob(const TDeviceMode& mode) override {
    printer_->setCopyCount(mode.Copies);
    printer_->setCollateCopies(mode.Collate);
    printer_->setDuplex(DuplexFor(mode.Duplex));
    // Every value but kColour prints in greyscale.
    printer_->setColorMode(mode.Color == kColour ? QPrinter::Color : QPrinter::GrayScale);
    // A number outside the table leaves the printer's paper source untouched.
    if (const PaperSourceBin* bin = BinForNumber(mode.DefaultSource)) printer_->setPaperSource(bin->source);
    // A quality of zero or less is no dpi figure, so the resolution set by HighResolution stays.
    if (mode.PrintQuality > 0) printer_->setResolution(mode.PrintQuality);
  }

  void SetOutputFileName(const QString& fileName) override { printer_->setOutputFileName(fileName); }
  void SetDocName(const QString& name) override { printer_->setDocName(name); }

 private:
  std::unique_ptr<QPrinter> printer_;
};

class TPrinters final : public printers::IPrinters {
 public:
  std::optional<printers::TQueueCapabilities> Capabilities(const QString& queue) override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull()) return std::nullopt;
    printers::TQueueCapabilities offers;
    offers.DefaultPageSize = info.defaultPageSize();
    // A single supported mode is no choice: a queue that lists only one-sided printing gives false
    // here.
    offers.DuplexChoice = info.supportedDuplexModes().size() > 1;
    offers.DefaultDuplex = DuplexOf(info.defaultDuplexMode());
    offers.Colour = info.supportedColorModes().contains(QPrinter::Color);
    for (const int dpi : info.supportedResolutions()) offers.Resolutions.push_back(dpi);
    return offers;
  }

  std::unique_ptr<printers::IQueuePrinter> Open(const QString& queue) override {
    std::unique_ptr<QPrinter> printer;
    if (queue.isEmpty()) {
      printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    } else {
      const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
      // Unlike MakePrinter, an unknown name is refused rather than turned into the default
      // printer, so a document cannot land on a queue nobody chose.
      if (info.isNull()) return nullptr;
      printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (!printer->isValid()) return nullptr;
    return std::make_unique<TQueuePrinter>(std::move(printer));
  }

  QPageLayout EditPageLayout(const QString& queue, const QPageLayout& layout, int copies, QWidget* parent) override {
    // Declared before the dialog, which keeps a bare pointer to it, so the dialog is destroyed
    // first.
    const std::unique_ptr<QPrinter> printer = MakePrinter(queue);
    printer->setPageLayout(layout);
    printer->setCopyCount(copies);
    QPageSetupDialog dialog(printer.get(), parent);
    dialog.exec();
    // The dialog writes its choices into the printer only when accepted, so exec's result needs no
    // check: after Cancel this is still the layout set above. A changed copy count is not passed
    // back.
    return printer->pageLayout();
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) printers::IPrinters* FiscoraPrinters() {
  // Made on the first call and kept until exit. Callers get a borrowed pointer, and the
  // interface's protected destructor stops them from deleting it.
  static TPrinters printers;
  return &printers;
}

// The entry point's type is the one the program calls it by.
static_assert(std::is_same_v<decltype(&FiscoraPrinters), printers::TPrintersEntry>);
