/*
 * Sets up the schedule renderer's fonts from a fixed table, sizes them for the device drawn on and
 * measures text in them. The constructor fills in names, styles and nominal sizes; Scale then
 * turns the nominal sizes into device sizes and keeps the device, which TextWidth measures on
 * later. Scale starts from the nominal size, so it can run again for another device without the
 * sizes drifting.
 */
#include "app/print/schedule/qt/rsifonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

#include "app/lib/text/qt/screentext.h"
#include "app/viewer/view/devicefonts.h"
#include "base/measure.h"
#include "base/pixelmath.h"

namespace {

struct TRSIFontSpec {
  const char* Name;
  std::int32_t Points;
  std::uint8_t Style;
};

// Times New Roman and Courier New reach their metric twins through fontconfig.
constexpr const char* kTimes = "Times New Roman";
// The position in this table is the font index that callers pass, so a row must not move without
// its kRSIFont constant.
constexpr TRSIFontSpec kFontSpecs[kRSIFontCount] = {
    {kTimes, 14, kFontBold}, {kTimes, 12, kFontBold}, {kTimes, 12, kFontBold}, {kTimes, 16, kFontBold},
    {kTimes, 16, kFontBold}, {kTimes, 20, kFontBold}, {kTimes, 9, 0},          {kTimes, 14, kFontBold},
    {kTimes, 12, 0},         {"Courier New", 12, 0},  {kTimes, 11, kFontBold}, {kTimes, 9, 0},
    {kTimes, 9, 0},
};

}  // namespace

TRSIFonts::TRSIFonts() {
  for (int i = 0; i < kRSIFontCount; ++i) {
    THTMLFont& font = Get(i);
    font.SetName(kFontSpecs[i].Name);
    font.SetStyle(kFontSpecs[i].Style);
    font.SetNominalSize(kFontSpecs[i].Points);
  }
}

void TRSIFonts::Scale(QPaintDevice* device, std::int32_t resolution, bool printing) {
  device_ = device;
  for (THTMLFont& font : fonts_) {
    if (printing) {
      const std::int32_t dpi = device ? device->logicalDpiY() : kPointsPerInch;
      font.SetSize(MulDiv(font.NominalSize(), resolution, dpi));
    } else {
      // The negative sign marks a character height in pixels: 12 points at resolution 96 give 12 x
      // 96 / 72 = 16, stored as -16.
      font.SetSize(-MulDiv(font.NominalSize(), resolution, kPointsPerInch));
    }
    // Measured after the size is set, since the metrics belong to that size.
    font.StoreMetrics(MeasuredFontMetrics(font, device));
  }
}

QFont TRSIFonts::MakeFont(int index, std::uint16_t style) const { return DeviceFont(Get(index), style); }

std::int32_t TRSIFonts::TextWidth(int index, std::string_view text, std::uint16_t style) const {
  const QFont font = MakeFont(index, style);
  const QFontMetricsF metrics = device_ ? QFontMetricsF(font, device_) : QFontMetricsF(font);
  return static_cast<std::int32_t>(std::lround(metrics.horizontalAdvance(ScreenText(text))));
}
