// The chart data object a client's plug-in gives a chart frame: it names the
// chart kind, fills the chart through the chart's interface, follows the
// copy shown and gives the hover texts of the chart's points.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/unknown.h"

enum TChartKind : int32_t { ckLine = 0, ckBar = 1, ckPie = 2 };

class TChartData {
 public:
  virtual ~TChartData() = default;
  virtual int32_t ChartKind() = 0;
  // The chart's interface of its kind (IKBLineGraph, IKBBarGraph or
  // IKBPieGraph); borrowed for as long as the chart data lives.
  virtual void SetChart(IUnknown* chart) = 0;
  virtual void SetCopy(int16_t copy) = 0;
  // Fills the chart again from the return.
  virtual void Reload() = 0;
  // The hover text of a chart point; X and Y are amounts (value x 10,000).
  virtual void GetHint(const std::string& name, int64_t x, int64_t y, int32_t z, std::string& hint) = 0;
};
