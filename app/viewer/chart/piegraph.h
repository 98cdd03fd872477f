// The pie chart: slices of a total, drawn counter-clockwise from 0 degrees
// in a circle of physical units, with the legend at the top right.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/viewer/chart/graphslots.h"

struct TPieSlice {
  long double Value = 0;
  std::int32_t Extra = 0;  // kept, never read
};

class TPieGraph : public TGraphHeadSlots<TAbstractGraph, IKBPieGraph> {
 public:
  TRect PieRect;
  TGraphJustify GraphJustify = gjLeft;
  std::vector<TPieSlice> Slices;
  long double Total = 0;

  // Start and end angle (whole degrees) of every slice; empty unless the
  // total is above 0.
  std::vector<std::pair<std::int32_t, std::int32_t>> SliceAngles() const;

  void CalcRanges() override;
  void Paint(QPainter& painter) override;
  void CalcLayout() override;
  std::int32_t LegendCost(const TRect& box) override;
  bool HitTest(TPoint point, TPoint& anchor, std::string& hint, TGraphColor& color) override;
  void GetFlyOverText(const std::string& name, std::int32_t z, std::string& hint, std::int64_t y,
                      std::int64_t x) override;
  void Clear() override;

  // IKBPieGraph
  void AddSlice(const std::string& name, std::int32_t extra, long double value) override;
};
