// The chart frame: a line, bar or pie chart of the page whose data a
// client's plug-in gives. The chart has no window: the frame lends it a
// measuring device while it lays out and reloads, and the painter's device
// while it paints.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/viewer/chart/abstractgraph.h"
#include "app/viewer/frames/chartdata.h"
#include "app/viewer/frames/frame.h"

class THTMLGraph;

class TGraphFrame : public TBorderFrame {
 public:
  using TBorderFrame::TBorderFrame;
  ~TGraphFrame() override;

  std::unique_ptr<TChartData> ChartData;  // null when the client has no such plug-in
  std::unique_ptr<TAbstractGraph> Chart;  // null without ChartData

  const THTMLGraph* GraphObject() const;
  // Takes the chart data: makes the chart of its kind, hands the data its
  // interface and sets the chart's screen conversion and hover event.
  void SetChartData(std::unique_ptr<TChartData> data);
  // The chart's hover event: the chart data gives the hint.
  void FlyOverGraph(const std::string& name, int64_t x, int64_t y, int32_t z, std::string& hint);

  void LoadData() override;
  // The chart's field text: Provider.G[copy].
  std::string GetFieldText(int32_t kind) override;
  void MouseMove(uint32_t shift, TFramePoint point) override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  void Layout(int32_t width, int32_t height) override;
  void SetSlip(int16_t slip) override;

 private:
  template <class Step>
  void OnMeasureDevice(Step step);
};

// The chart control of a kind (0 line, 1 bar, 2 pie) and its data
// interface; null for another kind.
std::unique_ptr<TAbstractGraph> CreateChart(int32_t kind, IUnknown*& face);

std::unique_ptr<TBasicFrame> BuildGraphFrame(IFrameViewer& viewer, const TFrameRequest& request, TBorderFrame* parent);
