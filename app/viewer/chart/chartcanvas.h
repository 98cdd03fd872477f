// The chart device over a QPainter: the painter's font measured on its
// paint device, and the device's pixels per inch. TChartCanvasLoan lends it
// to a chart for a layout or a paint and takes it back on every path out.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "app/viewer/chart/abstractgraph.h"
#include "app/viewer/chart/chartdevice.h"

// The page font a chart frame's texts are drawn in.
inline constexpr std::uint8_t kChartFont = 8;

class QPainter;
class QPaintDevice;

class TQtChartDevice : public IChartDevice {
 public:
  TQtChartDevice(const QFont& font, QPaintDevice* device) : font_(font), device_(device) {}
  explicit TQtChartDevice(QPainter& painter);

  TChartTextMetrics Metrics() const override;
  std::int32_t LogPixelsX() const override;
  std::int32_t LogPixelsY() const override;
  std::int32_t TextWidth(std::string_view text) const override;

 private:
  QFont font_;
  QPaintDevice* device_;
};

class TChartCanvasLoan {
 public:
  TChartCanvasLoan(TAbstractGraph& chart, IChartDevice& device) : chart_(chart) { chart_.DrawCanvas = &device; }
  ~TChartCanvasLoan() { chart_.DrawCanvas = nullptr; }
  TChartCanvasLoan(const TChartCanvasLoan&) = delete;
  TChartCanvasLoan& operator=(const TChartCanvasLoan&) = delete;

 private:
  TAbstractGraph& chart_;
};
