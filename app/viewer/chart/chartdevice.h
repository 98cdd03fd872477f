// What a chart measures on the device it draws on: the font's metrics, the
// device's pixels per inch and text widths. The painter supplies it from
// the canvas it lends; tests supply fixed metrics.
#pragma once

#include <cstdint>
#include <string_view>

struct TChartTextMetrics {
  std::int32_t Height = 0;           // tmHeight
  std::int32_t Ascent = 0;           // tmAscent
  std::int32_t Descent = 0;          // tmDescent
  std::int32_t InternalLeading = 0;  // tmInternalLeading
  std::int32_t ExternalLeading = 0;  // tmExternalLeading
  std::int32_t AveCharWidth = 0;     // tmAveCharWidth
};

class IChartDevice {
 public:
  virtual ~IChartDevice() = default;
  virtual TChartTextMetrics Metrics() const = 0;
  virtual std::int32_t LogPixelsX() const = 0;
  virtual std::int32_t LogPixelsY() const = 0;
  // Pixel width of a Windows-1252 text in the chart's font.
  virtual std::int32_t TextWidth(std::string_view text) const = 0;
};
