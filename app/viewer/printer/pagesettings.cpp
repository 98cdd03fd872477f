/*
 * Reads the print run's 20 settings bytes into a TPrintPageSettings by fixed offsets, without
 * checking ranges; THTMLPrinter limits the colour mode and fill type itself.
 */
#include "app/viewer/printer/pagesettings.h"

namespace {

// The cast restores the sign: 0xFF, 0xFF gives -1.
int16_t Int16At(std::span<const uint8_t, TPrintPageSettings::kSize> b, std::size_t at) {
  return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

TPrintPageSettings TPrintPageSettings::Read(std::span<const uint8_t, kSize> bytes) {
  TPrintPageSettings s;
  s.PrintFlags = bytes[0];
  s.CentrePage = bytes[1] != 0;
  s.FitToWidth = bytes[2] != 0;
  s.LeftMargin = Int16At(bytes, 4);
  s.RightMargin = Int16At(bytes, 6);
  s.TopMargin = Int16At(bytes, 8);
  s.BottomMargin = Int16At(bytes, 10);
  s.ShowStatusIndicators = bytes[12] != 0;
  s.PrintColorMode = bytes[13];
  // Widened before shifting, since a high byte of 128 or more would overflow a signed int.
  s.ChartFillType =
      static_cast<int32_t>(static_cast<uint32_t>(bytes[16]) | static_cast<uint32_t>(bytes[17]) << 8 |
                           static_cast<uint32_t>(bytes[18]) << 16 | static_cast<uint32_t>(bytes[19]) << 24);
  return s;
}
