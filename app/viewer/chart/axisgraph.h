// The base of the bar and line charts: the x and y axes, their scaling, the
// plot rectangle and the default hover text by x kind.
#pragma once

#include <cstdint>
#include <string>

#include "app/viewer/chart/abstractgraph.h"
#include "app/viewer/chart/axisscale.h"

class TAxisGraph : public TAbstractGraph {
 public:
  TAxisGraph();

  std::int32_t LabelGap = 0;
  std::int32_t LabelRise = 0;
  std::int32_t TickLength = 0;
  std::int16_t CaptionAngle = 0;
  bool GridLines = true;
  std::int32_t LeftMargin = 0;
  std::int32_t BottomMargin = 0;
  std::int32_t AvailWidth = 0;
  std::int32_t AvailHeight = 0;
  TAxisScale XAxis;
  TAxisScale YAxis;

  // The day number taken for an empty date range (today; tests fix it).
  std::int32_t Today = 0;

  // Property setters: those of GridLines, the x kind and the two MinMax
  // switches refresh when the value changes, the four limits only store,
  // CaptionAngle takes 0 to 90 and ignores anything else.
  void SetGridLines(bool value);
  void SetXAxisType(std::uint8_t kind);
  void SetXMinMax(bool value);
  void SetYMinMax(bool value);
  void SetXMinimum(std::int32_t value) { XAxis.FixedMin = value; }
  void SetXMaximum(std::int32_t value) { XAxis.FixedMax = value; }
  void SetYMinimum(std::int32_t value) { YAxis.FixedMin = value; }
  void SetYMaximum(std::int32_t value) { YAxis.FixedMax = value; }
  void SetCaptionAngle(std::int16_t value);

  // The text under a discrete x position.
  virtual std::string GetXLabel(std::int32_t index);

  std::int32_t XToPixel(std::int32_t value) const;
  std::int32_t YToPixel(std::int32_t value) const;

  void CalcLayout() override;
  void GetFlyOverText(const std::string& name, std::int32_t z, std::string& hint, std::int64_t y,
                      std::int64_t x) override;

  // The y axis's unit caption: UnitMeasure and the zeros of TickUnit.
  std::string UnitCaption() const;

  // The axes, labels, unit caption, grid and legend; the bar and line
  // charts draw their data over them.
  void Paint(QPainter& painter) override;

 protected:
  void PlaceAxes();
  void PaintNumberTicks(QPainter& painter, std::int32_t labelTop);
  void PaintDayTicks(QPainter& painter, std::int32_t labelTop, std::int32_t secondRow);
  void PaintMonthTicks(QPainter& painter);
  void PaintYearTicks(QPainter& painter, std::int32_t labelTop);
  void PaintDiscreteLabels(QPainter& painter, std::int32_t labelTop);
  // The y labels; returns the tick of the last label drawn and its text.
  std::int32_t PaintYLabels(QPainter& painter, std::string& lastLabel);
  void PaintTick(QPainter& painter, std::int32_t value, std::int32_t top);
  // Text drawn with its top-left corner at (X, Y).
  void DrawTopLeft(QPainter& painter, std::int32_t x, std::int32_t y, const std::string& text);
  // Whether a label from Left of that width lies inside the control.
  bool Fits(std::int32_t left, std::int32_t width) const { return left + width < Bounds().Right; }
  void ScaleXAxis();
  const TChartTextMetrics& Metrics() const { return Tm(); }
  using TAbstractGraph::TextWidth;
};

// The divisor text of a tick unit: its digits with the locale's thousands
// separators, from the first "0" on ("" for 1, "000" for 1000).
std::string TickUnitText(std::int32_t tickUnit);
