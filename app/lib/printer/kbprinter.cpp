/*
 * Runs print jobs on a chosen printer through a driver. The printer list and the device context
 * are made when first needed, and the device mode is read when a printer is chosen. A job goes
 * through BeginDoc, NewPage and EndPage for its pages, then EndDoc or Abort; flags_ records how
 * far it is, and CheckState refuses calls that come at the wrong time. Settings changed between
 * pages wait in mode_ until NewPage applies them, by resetting the context or by splitting the
 * document.
 */
#include "app/lib/printer/kbprinter.h"

#include <cmath>

#include "platform/cp1252.h"

namespace {

// Device pixels at dpi in tenths of a millimetre (254 to the inch).
std::int16_t PixelsToTenthsMm(int pixels, int dpi) {
  if (dpi <= 0) return 0;
  // 6600 pixels at 600 dpi give 2794, which is eleven inches.
  return static_cast<std::int16_t>(std::lround(pixels * 254.0 / dpi));
}

}  // namespace

bool TPrinterDevice::IsEqual(const TPrinterDevice& other) const {
  // The test is one-sided: an empty port on this side matches any port, but an empty port in other
  // matches only an empty one here.
  return Device == other.Device && (Port.empty() || Port == other.Port);
}

TKBPrinter::TKBPrinter(TPrinterDriver& driver) : driver_(driver) {}

TKBPrinter::~TKBPrinter() {
  // Goes straight to the device, since Abort can throw and a destructor must not.
  if (Printing() && device_) device_->AbortDoc();
}

const std::vector<TPrinterDevice>& TKBPrinter::Printers() {
  if (!printers_) printers_ = driver_.EnumPrinters();
  return *printers_;
}

int TKBPrinter::PrinterIndex() {
  // A list read again (Refresh) may have fewer entries than the index.
  if (printerIndex_ >= static_cast<int>(Printers().size())) printerIndex_ = -1;
  // Throws when no default printer can be found, so the index returned is that of a listed
  // printer.
  if (printerIndex_ == -1) SetToDefaultPrinter();
  return printerIndex_;
}

void TKBPrinter::SetPrinterIndex(int value) {
  CheckState(0, kDocStarted);
  if (value == -1) {
    SetToDefaultPrinter();
    return;
  }
  if (value < 0 || value >= static_cast<int>(Printers().size())) throw EPrinter(kIndexOutOfRange);
  printerIndex_ = value;
  fonts_.reset();
  ReleaseContext();
  SetDeviceMode(driver_.PrinterDeviceMode(Printers()[static_cast<std::size_t>(value)]));
}

void TKBPrinter::SetToDefaultPrinter() {
  const std::string name = driver_.DefaultPrinter();
  if (name.empty()) throw EPrinter(kNoDefaultPrinter);
  const auto& printers = Printers();
  for (std::size_t i = 0; i < printers.size(); ++i) {
    if (!platform::cp1252::SameText(printers[i].Device, name)) continue;
    // When the default printer is already the chosen one, nothing is set again and its edited
    // settings stay.
    if (static_cast<int>(i) != printerIndex_) SetPrinter(printers[i], std::nullopt);
    return;
  }
  throw EPrinter(kNoDefaultPrinter);
}

void TKBPrinter::SetPrinter(const TPrinterDevice& printer, std::optional<TDeviceMode> mode) {
  CheckState(0, kDocStarted);
  Printers();
  auto& printers = *printers_;
  printerIndex_ = -1;
  fonts_.reset();
  for (std::size_t i = 0; i < printers.size(); ++i) {
    if (!printers[i].IsEqual(printer)) continue;
    // An entry listed without a port takes on the given one here.
    printers[i].Port = printer.Port;
    printerIndex_ = static_cast<int>(i);
  }
  // A printer that is not listed is added, so it can be chosen all the same.
  if (printerIndex_ < 0) {
    printers.push_back(printer);
    printerIndex_ = static_cast<int>(printers.size()) - 1;
  }
  ReleaseContext();
  SetDeviceMode(mode ? mode : driver_.PrinterDeviceMode(printer));
}

// The defaults come from the mode set here, so a mode handed in by the caller also decides what
// SetOrientation, SetPaperSize and EndDoc later go back to.
void TKBPrinter::SetDeviceMode(std::optional<TDeviceMode> mode) {
  CheckState(0, kPageOpen);
  mode_ = std::move(mode);
  ReadCapabilities();
  ModeChanged();
}

void TKBPrinter::Refresh() {
  fonts_.reset();
  // During a document the list stays, because printerIndex_ points into it.
  if (!Printing()) printers_.reset();
}

const std::vector<std::string>& TKBPrinter::Fonts() {
  if (!fonts_) {
    const int index = PrinterIndex();
    fonts_ =
        index >= 0 ? driver_.PrinterFonts(Printers()[static_cast<std::size_t>(index)]) : std::vector<std::string>{};
  }
  return *fonts_;
}

void TKBPrinter::ReadCapabilities() {
  capabilities_ = 0;
  defaultOrientation_ = kPortrait;
  defaultDuplex_ = kSimplex;
  defaultPaperSize_ = defaultPaperWidth_ = defaultPaperLength_ = 0;
  if (!mode_) return;
  if (mode_->Has(dmOrientation)) {
    capabilities_ |= pcOrientation;
    defaultOrientation_ = mode_->Orientation != kPortrait ? kLandscape : kPortrait;
  }
  if (mode_->Has(dmCopies)) capabilities_ |= pcCopies;
  if (mode_->Has(dmCollate)) capabilities_ |= pcCollation;
  if (mode_->Has(dmDuplex)) {
    capabilities_ |= pcDuplex;
    defaultDuplex_ = mode_->Duplex;
  }
  if (mode_->Has(dmPaperSize)) defaultPaperSize_ = mode_->PaperSize;
  if (mode_->Has(dmPaperLength)) defaultPaperLength_ = mode_->PaperLength;
  if (mode_->Has(dmPaperWidth)) defaultPaperWidth_ = mode_->PaperWidth;
}

// While a document is started the change waits for the next page;
// otherwise the context goes, so its next use takes the new settings.
void TKBPrinter::ModeChanged() {
  if (Printing()) flags_ |= kModePending;
  else ReleaseContext();
}

// PrinterIndex is called for its effect: with no printer chosen it selects the default one, which
// also fills mode_.
TDeviceMode& TKBPrinter::RequireMode() {
  PrinterIndex();
  if (!mode_) throw EPrinter(kNotSupported);
  return *mode_;
}

int TKBPrinter::NumCopies() { return RequireMode().Copies; }

void TKBPrinter::SetNumCopies(int value) {
  // Copies cannot change within a document, unlike orientation, duplex and paper, which are
  // refused only while a page is open.
  CheckState(0, kDocStarted);
  TDeviceMode& mode = RequireMode();
  if (value == mode.Copies) return;
  mode.Copies = static_cast<std::int16_t>(value < 1 ? 1 : value > kMaxCopies ? kMaxCopies : value);
  ReleaseContext();
}

int TKBPrinter::Orientation() { return RequireMode().Orientation != kPortrait ? kLandscape : kPortrait; }

bool TKBPrinter::OrientationDiffers(int value) {
  return (value == kDefaultOrientation ? defaultOrientation_ : value) != Orientation();
}

void TKBPrinter::SetOrientation(int value) {
  CheckState(0, kPageOpen);
  TDeviceMode& mode = RequireMode();
  const int wanted = value == kDefaultOrientation ? defaultOrientation_ : value;
  if (wanted == mode.Orientation) return;
  mode.Orientation = static_cast<std::int16_t>(wanted == kPortrait ? kPortrait : kLandscape);
  ModeChanged();
}

int TKBPrinter::Duplex() {
  const int duplex = RequireMode().Duplex;
  return duplex == kDuplexVertical || duplex == kDuplexHorizontal ? duplex : kSimplex;
}

void TKBPrinter::SetDuplex(int value) {
  CheckState(0, kPageOpen);
  TDeviceMode& mode = RequireMode();
  // A value out of range is ignored here, not clamped as the copies are.
  if (value == mode.Duplex || value < kSimplex || value > kDuplexHorizontal) return;
  mode.Duplex = static_cast<std::int16_t>(value);
  ModeChanged();
}

void TKBPrinter::SetPaperSize(std::int16_t paperSize, std::int16_t width, std::int16_t length) {
  CheckState(0, kPageOpen);
  TDeviceMode& mode = RequireMode();
  // Three zeros ask for the default paper kept by ReadCapabilities.
  if (paperSize == 0 && width == 0 && length == 0) {
    paperSize = defaultPaperSize_;
    width = defaultPaperWidth_;
    length = defaultPaperLength_;
  }
  // A numbered size stands for its own dimensions, so (5, 1000, 2000) is stored as (5, 0, 0);
  // width and length count only for size 0.
  if (paperSize >= 1) width = length = 0;
  if (paperSize == mode.PaperSize && width == mode.PaperWidth && length == mode.PaperLength) return;
  mode.PaperSize = paperSize;
  mode.PaperWidth = width;
  mode.PaperLength = length;
  if (paperSize != 0) mode.Fields |= dmPaperSize;
  else mode.Fields |= dmPaperLength | dmPaperWidth;
  ModeChanged();
}

TDeviceMetrics TKBPrinter::Metrics() { return Handle()->Metrics(); }
int TKBPrinter::PageWidth() { return Metrics().HorzRes; }
int TKBPrinter::PageHeight() { return Metrics().VertRes; }

TPrintDevice* TKBPrinter::Handle() {
  if (handleState_ == HandleState::None) SetState(HandleState::Info);
  return device_.get();
}

// All the required bits must be set, while a single forbidden bit is enough to refuse.
void TKBPrinter::CheckState(unsigned required, unsigned forbidden) const {
  if ((flags_ & required) != required) throw EPrinter(kNotPrinting);
  if ((flags_ & forbidden) != 0) throw EPrinter(kPrintingInProgress);
}

// Each document gets a device context of its own: the one a finished
// document leaves behind has delivered its output.
void TKBPrinter::SetState(HandleState state) {
  if (state == handleState_ && state != HandleState::Device) return;
  if (state == HandleState::None) {
    CheckState(0, kDocStarted);
    device_.reset();
    handleState_ = state;
    return;
  }
  if (state == HandleState::Info && handleState_ == HandleState::Device) return;  // the device serves
  // Comes first, since it may select the default printer and so change the mode that the new
  // context is made with.
  const int index = PrinterIndex();
  device_.reset();
  // Set back before the new context is made, so a failure does not leave a state that claims one.
  handleState_ = HandleState::None;
  device_ =
      driver_.CreateDevice(Printers()[static_cast<std::size_t>(index)], DeviceMode(), state == HandleState::Device);
  if (!device_) throw EPrinter(kPrinterNotValid);
  handleState_ = state;
}

void TKBPrinter::BeginDoc(bool deferFirstPage) {
  CheckState(0, kDocStarted);
  pageCompleted_ = false;
  SetState(HandleState::Device);
  if (!device_->StartDoc(Title)) throw EPrinter(kPrinterNotValid);
  // Set only once StartDoc has succeeded, so a failure leaves no document started. The plain
  // assignment also drops a waiting mode change, which the new context already has.
  flags_ = kDocStarted;
  aborted_ = false;
  pageNumber_ = 0;
  deferFirstPage_ = deferFirstPage;
  if (!deferFirstPage) NewPage();
}

void TKBPrinter::NewPage() {
  CheckState(kDocStarted, kPageOpen);
  // A waiting change has to reach the device before the page starts.
  ApplyDeviceMode();
  device_->StartPage();
  flags_ |= kPageOpen;
  ++pageNumber_;
}

void TKBPrinter::EndPage() {
  CheckState(kDocStarted | kPageOpen, 0);
  device_->EndPage();
  flags_ &= ~kPageOpen;
  pageCompleted_ = true;
}

void TKBPrinter::EndDoc() {
  // Without deferral a page must still be open here, and EndPage throws if it is not. With
  // deferral a page is ended only if one is open.
  if (!deferFirstPage_ || (flags_ & kPageOpen) != 0) EndPage();
  CheckState(kDocStarted, 0);
  if (!aborted_) device_->EndDoc();
  // Cleared before the setters below, so a change they make releases the context at once instead
  // of waiting for a next page.
  flags_ = 0;
  // The printer's own settings again for whatever is printed next.
  SetDuplex(defaultDuplex_);
  SetOrientation(defaultOrientation_);
  aborted_ = false;
  pageNumber_ = 0;
}

void TKBPrinter::Abort() {
  CheckState(kDocStarted, 0);
  device_->AbortDoc();
  aborted_ = true;
  flags_ &= ~kPageOpen;
  deferFirstPage_ = true;  // the aborted page needs no ending
  // Does the common clean-up; with aborted_ set it leaves out the device's own EndDoc.
  EndDoc();
}

void TKBPrinter::ApplyDeviceMode() {
  if ((flags_ & kModePending) == 0 || handleState_ != HandleState::Device) return;
  if (UseResetDC && device_->ResetDC(*mode_)) {
    const TDeviceMetrics metrics = device_->Metrics();
    if (mode_->Orientation == kPortrait && metrics.HorzRes > metrics.VertRes) {
      // A portrait page that came out wider than tall: make the paper
      // explicitly tall.
      mode_->PaperSize = 0;
      // The sides are exchanged: a sheet of 6600 by 5100 pixels at 600 dpi becomes paper 2159 wide
      // and 2794 long.
      mode_->PaperWidth = PixelsToTenthsMm(metrics.PhysicalHeight, metrics.LogPixelsY);
      mode_->PaperLength = PixelsToTenthsMm(metrics.PhysicalWidth, metrics.LogPixelsX);
      mode_->Fields |= dmPaperLength | dmPaperWidth;
      device_->ResetDC(*mode_);
    }
  } else {
    // Taken when UseResetDC is off or the device refuses the new settings.
    SplitDocument();
  }
  flags_ &= ~kModePending;
}

// Ends the spooled document and starts a new one with the changed settings.
void TKBPrinter::SplitDocument() {
  const bool deferFirstPage = deferFirstPage_;
  // BeginDoc below refuses to run while a document is marked as started.
  flags_ = 0;
  if (aborted_ || !pageCompleted_) device_->AbortDoc();
  device_->EndDoc();
  ReleaseContext();
  // Deferred because NewPage, which led here, opens the page itself. BeginDoc overwrites
  // deferFirstPage_, so the caller's choice is put back afterwards for EndDoc to go by.
  BeginDoc(true);
  deferFirstPage_ = deferFirstPage;
}
