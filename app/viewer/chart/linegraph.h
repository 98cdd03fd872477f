// The line chart: lines of points kept in ascending X, drawn as lines with
// point markers or as filled areas over a numeric or date x axis.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer/chart/graphslots.h"

struct TLinePoint {
  long double X = 0;
  long double Y = 0;
};

class TLineGraph;

// One line's points, in ascending X; a second point with an X already held
// is ignored. Adding a point refreshes the chart.
class TLineData : public IKBLineData {
 public:
  explicit TLineData(TLineGraph& chart) : chart_(chart) {}
  virtual ~TLineData() = default;

  HRESULT QueryInterface(const GUID& iid, void** object) override;
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }
  void AddPoint(long double x, long double y) override;

  const std::vector<TLinePoint>& Points() const { return points_; }

 private:
  TLineGraph& chart_;
  std::vector<TLinePoint> points_;
};

class TLineGraph : public TAxisGraphSlots<IKBLineGraph> {
 public:
  TLineGraph();

  std::vector<std::unique_ptr<TLineData>> LineSeries;
  std::uint8_t LineStyle = 0;  // 0 lines with markers, 1 filled areas

  // Squared pixel distance below which a point of a line chart is hit.
  static constexpr std::int64_t kHitDistance = 500;

  // A point of line I in pixels.
  TPoint PointPixel(const TLinePoint& point) const;

  void CalcRanges() override;
  void Paint(QPainter& painter) override;
  std::int32_t LegendCost(const TRect& box) override;
  bool HitTest(TPoint point, TPoint& anchor, std::string& hint, TGraphColor& color) override;
  bool LegendUsesMarkers() const override { return LineStyle == 0 && FillType != ftColor; }
  void Clear() override;

  // IKBLineGraph
  void AddLine(std::int32_t color, const std::string& name, IKBLineData*& line) override;
  std::uint8_t GetLineStyle() override { return LineStyle; }
  void SetLineStyle(std::uint8_t value) override;

 private:
  bool Found(std::size_t line, const TLinePoint& point, TPoint& anchor, std::string& hint, TGraphColor& color);
  std::int32_t NearestOnArea(TPoint point, std::size_t& line) const;
};
