// The bar chart: items of up to ten series values, drawn side by side or
// stacked over a discrete x axis.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/viewer/chart/graphslots.h"

struct TBarGraphItem {
  std::string Label;
  std::vector<long double> Values;  // SeriesCount values
};

inline constexpr std::int16_t kMaxBarSeries = 10;

class TBarGraph : public TAxisGraphSlots<IKBBarGraph> {
 public:
  TBarGraph();
  ~TBarGraph() override = default;

  std::vector<TBarGraphItem> Items;
  std::int16_t SeriesCount = 1;
  std::uint8_t BarStyle = 0;  // 0 side by side, 1 stacked

  // The width of one bar of a side-by-side group.
  std::int32_t BarWidth() const;

  void CalcRanges() override;
  void Paint(QPainter& painter) override;
  std::int32_t LegendCost(const TRect& box) override;
  bool HitTest(TPoint point, TPoint& anchor, std::string& hint, TGraphColor& color) override;
  std::string GetXLabel(std::int32_t index) override;
  void Clear() override;

  // IKBBarGraph
  void AddItem(const std::string& label, std::span<const long double> values) override;
  std::int16_t GetCaptionAngle() override { return CaptionAngle; }
  std::int16_t GetSeriesCount() override { return SeriesCount; }
  std::uint8_t GetBarStyle() override { return BarStyle; }
  void SetCaptionAngle(std::int16_t value) override { TAxisGraph::SetCaptionAngle(value); }
  void SetSeriesCount(std::int16_t value) override;
  void SetBarStyle(std::uint8_t value) override;

  // One bar: its rectangle (Top below Bottom for a negative value, which
  // then holds no point) and its series.
  struct TBar {
    TRect Rect;
    std::int32_t Series = 0;
  };
  // The bars of an item, values of exactly 0 left out. Side by side they
  // come in hit order (series 0 first; drawing runs the other way, so
  // series 0 ends in front); stacked from the bottom up.
  std::vector<TBar> ItemBars(std::size_t item) const;

 private:
  long double ItemSum(const TBarGraphItem& item) const;
};
