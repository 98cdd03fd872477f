// The page placement a print run hands the page printer: the 20 bytes of a
// form category's printer settings that say where and how a page goes on
// the sheet.
//
//   offset  bytes  field
//   0       1      PrintFlags (bit 0 booklet: no fitting, reduction or centring)
//   1       1      CentrePage
//   2       1      FitToWidth
//   3       1      (not read)
//   4       2      LeftMargin    tenths of a millimetre, little-endian
//   6       2      RightMargin
//   8       2      TopMargin
//   10      2      BottomMargin
//   12      1      ShowStatusIndicators
//   13      1      PrintColorMode (0, 1 or 2)
//   14      2      (not read)
//   16      4      ChartFillType
#pragma once

#include <cstdint>
#include <span>

struct TPrintPageSettings {
  static constexpr std::size_t kSize = 20;

  uint8_t PrintFlags = 0;
  bool CentrePage = false;
  bool FitToWidth = false;
  int16_t LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
  bool ShowStatusIndicators = false;
  uint8_t PrintColorMode = 0;
  int32_t ChartFillType = 0;

  bool Booklet() const { return (PrintFlags & 1) != 0; }
  static TPrintPageSettings Read(std::span<const uint8_t, kSize> bytes);
};
