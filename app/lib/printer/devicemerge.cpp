// TPrinterDriver::MergeDeviceMode: a stored or edited device mode fitted to
// what the printer can do, the printer's own settings filling in the rest.
#include <algorithm>

#include "app/lib/printer/kbprinter.h"

namespace {

// A field the printer does not support takes the printer's own value and loses its bit, so the
// merged mode does not claim it. A supported field keeps its value and its bit as they came.
template <typename Value>
void OwnWhenUnsupported(TDeviceMode& mode, const TDeviceMode& own, TDeviceModeField field, Value TDeviceMode::*member) {
  if (own.Has(field)) return;
  mode.*member = own.*member;
  mode.Fields &= ~static_cast<std::uint32_t>(field);
}

bool HasBin(const std::vector<TPaperBin>& bins, std::int16_t number) {
  return std::any_of(bins.begin(), bins.end(), [number](const TPaperBin& bin) { return bin.Number == number; });
}

}  // namespace

// Unsupported fields are replaced first, then the values that remain are checked. When the printer
// has no mode of its own, the result is false and the given mode is unchanged.
bool TPrinterDriver::MergeDeviceMode(const TPrinterDevice& printer, TDeviceMode& mode) {
  const std::optional<TDeviceMode> own = PrinterDeviceMode(printer);
  if (!own) return false;
  OwnWhenUnsupported(mode, *own, dmOrientation, &TDeviceMode::Orientation);
  OwnWhenUnsupported(mode, *own, dmPaperSize, &TDeviceMode::PaperSize);
  OwnWhenUnsupported(mode, *own, dmPaperLength, &TDeviceMode::PaperLength);
  OwnWhenUnsupported(mode, *own, dmPaperWidth, &TDeviceMode::PaperWidth);
  OwnWhenUnsupported(mode, *own, dmScale, &TDeviceMode::Scale);
  OwnWhenUnsupported(mode, *own, dmCopies, &TDeviceMode::Copies);
  OwnWhenUnsupported(mode, *own, dmDefaultSource, &TDeviceMode::DefaultSource);
  OwnWhenUnsupported(mode, *own, dmPrintQuality, &TDeviceMode::PrintQuality);
  OwnWhenUnsupported(mode, *own, dmColor, &TDeviceMode::Color);
  OwnWhenUnsupported(mode, *own, dmDuplex, &TDeviceMode::Duplex);
  OwnWhenUnsupported(mode, *own, dmYResolution, &TDeviceMode::YResolution);
  OwnWhenUnsupported(mode, *own, dmTTOption, &TDeviceMode::TTOption);
  OwnWhenUnsupported(mode, *own, dmCollate, &TDeviceMode::Collate);
  OwnWhenUnsupported(mode, *own, dmFormName, &TDeviceMode::FormName);
  // A supported field can still hold a bad value: an orientation of 5 becomes the printer's own.
  if (mode.Orientation != kPortrait && mode.Orientation != kLandscape) mode.Orientation = own->Orientation;
  if (mode.Duplex < kSimplex || mode.Duplex > kDuplexHorizontal) mode.Duplex = own->Duplex;
  if (mode.Color != kMonochrome && mode.Color != kColour) mode.Color = own->Color;
  // Copies are clamped instead of replaced: 0 becomes 1, and 12000 becomes 9999.
  mode.Copies = std::clamp<std::int16_t>(mode.Copies, 1, kMaxCopies);
  // The bins are asked for only when the source differs from the printer's own.
  if (mode.DefaultSource != own->DefaultSource && !HasBin(PaperBins(printer), mode.DefaultSource))
    mode.DefaultSource = own->DefaultSource;
  if (mode.FormName.size() > kMaxFormName) mode.FormName.resize(kMaxFormName);
  // Private bytes belong to one layout of one driver, so a difference in versions or sizes drops
  // them for the printer's own. This comparison must come before the three assignments below,
  // which make the values equal.
  if (mode.SpecVersion != own->SpecVersion || mode.DriverVersion != own->DriverVersion ||
      mode.PublicSize != own->PublicSize || mode.Private.size() != own->Private.size())
    mode.Private = own->Private;
  mode.SpecVersion = own->SpecVersion;
  mode.DriverVersion = own->DriverVersion;
  mode.PublicSize = own->PublicSize;
  return true;
}
