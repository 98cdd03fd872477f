// TKBPrinter: the program's one printer object. It keeps the list of
// printers, the selected printer with its device mode, and the document and
// page state; changes of orientation, duplex or paper made between pages of
// a document are applied at the next page, or split the document when the
// device cannot take them inside one. The printing system itself is reached
// through TPrinterDriver and TPrintDevice (the Qt ones over CUPS and PDF, a
// fake one in tests).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/printer/devicemode.h"
#include "platform/exception.h"

class FISCORA_EXPORT EPrinter : public Exception {
 public:
  using Exception::Exception;
};

// The measures of a device's page, in device pixels.
struct TDeviceMetrics {
  int LogPixelsX = 0, LogPixelsY = 0;            // LOGPIXELSX/Y: dots per inch
  int HorzRes = 0, VertRes = 0;                  // the printable area
  int PhysicalWidth = 0, PhysicalHeight = 0;     // the whole sheet
  int PhysicalOffsetX = 0, PhysicalOffsetY = 0;  // printable area within the sheet
};

// A context on one printer made with one device mode: its measures, and,
// for output, the document and page calls. Each call answers false when the
// device failed.
class TPrintDevice {
 public:
  virtual ~TPrintDevice() = default;
  virtual TDeviceMetrics Metrics() const = 0;
  virtual bool StartDoc(const std::string& title) = 0;
  virtual bool StartPage() = 0;
  virtual bool EndPage() = 0;
  virtual bool EndDoc() = 0;
  virtual void AbortDoc() = 0;
  // Takes a changed device mode for the pages still to come; false when it
  // cannot inside the open document.
  virtual bool ResetDC(const TDeviceMode& mode) = 0;
};

struct TPrinterDevice {
  std::string Driver, Device, Port;
  // Same Device and, when this entry has a Port, the same Port.
  bool IsEqual(const TPrinterDevice& other) const;
  // The printer list's text: "<Device> on <Port>", or Device without a port.
  std::string EntryText() const { return Port.empty() ? Device : Device + " on " + Port; }
};

// One paper source of a printer: its name and the number a device mode's
// DefaultSource gives for it.
struct TPaperBin {
  std::string Name;
  std::int16_t Number = 0;
  bool operator==(const TPaperBin&) const = default;
};

// The printing system: its printers, its default printer, each printer's
// own device mode and paper sources, and contexts.
class TPrinterDriver {
 public:
  virtual ~TPrinterDriver() = default;
  // The printer's paper sources in its own order; empty when it has none.
  virtual std::vector<TPaperBin> PaperBins(const TPrinterDevice&) { return {}; }
  // Fits Mode to the printer: a value it cannot take becomes its own, and
  // private bytes of another backend are replaced. False, Mode untouched,
  // when the printer gives no device mode (it cannot be opened).
  virtual bool MergeDeviceMode(const TPrinterDevice& printer, TDeviceMode& mode);
  virtual std::vector<TPrinterDevice> EnumPrinters() = 0;
  // Empty when there is none.
  virtual std::string DefaultPrinter() = 0;
  // The printer's current settings; nullopt when the driver gives none.
  virtual std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice& printer) = 0;
  // Null when the printer cannot be used. forOutput false: measures only.
  virtual std::unique_ptr<TPrintDevice> CreateDevice(const TPrinterDevice& printer, const TDeviceMode* mode,
                                                     bool forOutput) = 0;
  // The names of the fonts the printer prints with; none by default.
  virtual std::vector<std::string> PrinterFonts(const TPrinterDevice&) { return {}; }
};

enum TPrinterCapability : unsigned { pcCopies = 1, pcOrientation = 2, pcCollation = 4, pcDuplex = 8 };

class TKBPrinter {
 public:
  explicit TKBPrinter(TPrinterDriver& driver);
  ~TKBPrinter();

  TPrinterDriver& Driver() const { return driver_; }

  // Built on first use.
  const std::vector<TPrinterDevice>& Printers();
  // The default printer is chosen first when none is.
  int PrinterIndex();
  // -1: the default printer.
  void SetPrinterIndex(int value);
  void SetToDefaultPrinter();
  void SetPrinter(const TPrinterDevice& printer, std::optional<TDeviceMode> mode);
  const TDeviceMode* DeviceMode() const { return mode_ ? &*mode_ : nullptr; }
  void SetDeviceMode(std::optional<TDeviceMode> mode);
  // The printer list and the font list are built again on next use.
  void Refresh();
  // The current printer's font names, built on first use and dropped
  // whenever the printer changes.
  const std::vector<std::string>& Fonts();

  int NumCopies();
  void SetNumCopies(int value);
  int Orientation();
  void SetOrientation(int value);
  bool OrientationDiffers(int value);
  int Duplex();
  void SetDuplex(int value);
  void SetPaperSize(std::int16_t paperSize, std::int16_t width, std::int16_t length);

  int PageWidth();   // HORZRES
  int PageHeight();  // VERTRES
  TDeviceMetrics Metrics();
  // The current context (measures; the document's device while printing).
  TPrintDevice* Handle();

  bool Printing() const { return (flags_ & kDocStarted) != 0; }
  int PageNumber() const { return pageNumber_; }
  bool Aborted() const { return aborted_; }
  unsigned Capabilities() const { return capabilities_; }
  int DefaultOrientation() const { return defaultOrientation_; }
  int DefaultDuplex() const { return defaultDuplex_; }

  void BeginDoc(bool deferFirstPage);
  void NewPage();
  void EndPage();
  void EndDoc();
  void Abort();

  std::string Title;
  // True: a pending change is applied to the open device; false: the
  // document is split instead.
  bool UseResetDC = true;

 private:
  enum : unsigned { kDocStarted = 1, kPageOpen = 2, kModePending = 4 };
  enum class HandleState { None, Info, Device };

  void CheckState(unsigned required, unsigned forbidden) const;
  void SetState(HandleState state);
  void ReleaseContext() { SetState(HandleState::None); }
  void ModeChanged();
  TDeviceMode& RequireMode();
  void ReadCapabilities();
  void ApplyDeviceMode();
  void SplitDocument();

  TPrinterDriver& driver_;
  std::optional<std::vector<TPrinterDevice>> printers_;
  std::optional<std::vector<std::string>> fonts_;
  int printerIndex_ = -1;
  std::optional<TDeviceMode> mode_;
  std::unique_ptr<TPrintDevice> device_;
  HandleState handleState_ = HandleState::None;
  unsigned flags_ = 0;
  int pageNumber_ = 0;
  bool pageCompleted_ = false;
  bool aborted_ = false;
  bool deferFirstPage_ = false;
  unsigned capabilities_ = 0;
  int defaultOrientation_ = kPortrait;
  int defaultDuplex_ = kSimplex;
  std::int16_t defaultPaperSize_ = 0, defaultPaperWidth_ = 0, defaultPaperLength_ = 0;
};

inline constexpr char kPrintingInProgress[] = "Printing in progress";
inline constexpr char kNotPrinting[] = "Printer is not currently printing";
inline constexpr char kPrinterNotValid[] = "Printer selected is not valid";
inline constexpr char kNotSupported[] = "Operation not supported on selected printer";
inline constexpr char kIndexOutOfRange[] = "Printer index out of range";
inline constexpr char kNoDefaultPrinter[] = "There is no default printer currently selected";
