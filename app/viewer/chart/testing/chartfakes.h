// A chart device with fixed metrics: a 16-pixel line, 7-pixel characters,
// 96 pixels per inch.
#pragma once

#include <string_view>

#include "app/viewer/chart/axisgraph.h"
#include "app/viewer/chart/chartdevice.h"

class FixedChartDevice : public IChartDevice {
 public:
  TChartTextMetrics Metrics() const override { return {16, 13, 3, 2, 0, 7}; }
  std::int32_t LogPixelsX() const override { return 96; }
  std::int32_t LogPixelsY() const override { return 96; }
  std::int32_t TextWidth(std::string_view text) const override { return static_cast<std::int32_t>(text.size()) * 7; }
};

// A linear axis of one pixel per unit from 0, its plot from (0, 0) to
// (1000, 1000): pixels are easy to read off in hit tests.
inline void UnitScale(TAxisGraph& chart) {
  chart.PlotRect = {0, 0, 1000, 1000};
  for (TAxisScale* axis : {&chart.XAxis, &chart.YAxis}) {
    axis->Start = 0;
    axis->Stop = 1000;
    axis->Step = 1;
    axis->PixelsPerStep = 1;
  }
}
