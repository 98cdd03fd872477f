/*
 * Puts a chart on a page as a frame: the page object names a provider, the viewer makes chart data
 * for it, and the data's kind picks the chart class. The frame keeps chart and data as a pair, the
 * data feeding the chart through a borrowed interface. Layout and loading both run with a
 * measuring device lent to the chart, while hints and mouse moves pass between chart, data and
 * viewer through the frame.
 */
#include "app/viewer/graphframe/graphframe.h"

#include <cstdio>
#include <optional>

#include "app/viewer/chart/bargraph.h"
#include "app/viewer/chart/chartcanvas.h"
#include "app/viewer/chart/linegraph.h"
#include "app/viewer/chart/piegraph.h"
#include "app/viewer/frames/dataframe.h"
#include "app/viewer/frames/framepainter.h"
#include "framework/pageformat/pageframes.h"

namespace {

// The interface pointer is taken while the concrete type is still known. It owns nothing and is
// good only as long as the returned chart lives.
template <class Chart, class Interface>
std::unique_ptr<TAbstractGraph> MakeChart(IUnknown*& face) {
  auto chart = std::make_unique<Chart>();
  face = static_cast<Interface*>(chart.get());
  return chart;
}

}  // namespace

std::unique_ptr<TAbstractGraph> CreateChart(int32_t kind, IUnknown*& face) {
  face = nullptr;
  switch (kind) {
    case ckLine: return MakeChart<TLineGraph, IKBLineGraph>(face);
    case ckBar: return MakeChart<TBarGraph, IKBBarGraph>(face);
    case ckPie: return MakeChart<TPieGraph, IKBPieGraph>(face);
    default: return nullptr;
  }
}

// The chart data is freed before the chart whose interface it borrows.
TGraphFrame::~TGraphFrame() { ChartData.reset(); }

const THTMLGraph* TGraphFrame::GraphObject() const { return dynamic_cast<const THTMLGraph*>(PageObject); }

// Takes ownership of the data. With null data, or a kind CreateChart doesn't know, the frame ends
// up with neither chart nor data.
void TGraphFrame::SetChartData(std::unique_ptr<TChartData> data) {
  ChartData.reset();
  Chart.reset();
  if (!data) return;
  IUnknown* face = nullptr;
  Chart = CreateChart(data->ChartKind(), face);
  if (!Chart) return;
  ChartData = std::move(data);
  ChartData->SetChart(face);
  Chart->OnFlyOverGraph = [this](const std::string& name, int64_t x, int64_t y, int32_t z, std::string& hint) {
    FlyOverGraph(name, x, y, z, hint);
  };
  Chart->OnGetClientToScreen = [this](TPoint point, bool restrain) {
    const TFramePoint origin = GetPageOrigin();
    const TFramePoint screen = Viewer->PageToScreen({origin.X + point.X, origin.Y + point.Y}, restrain);
    return TPoint{screen.X, screen.Y};
  };
}

void TGraphFrame::FlyOverGraph(const std::string& name, int64_t x, int64_t y, int32_t z, std::string& hint) {
  if (ChartData) ChartData->GetHint(name, x, y, z, hint);
}

// The chart measures with built-in font 8 on the device laid out for, lent
// for the duration of Step and taken back on every path.
template <class Step>
void TGraphFrame::OnMeasureDevice(Step step) {
  // Declared before the loan, so the loan ends while the device still exists. Without a device the
  // step runs all the same.
  const std::unique_ptr<IChartDevice> device = Viewer->ChartMeasureDevice();
  std::optional<TChartCanvasLoan> loan;
  if (device) loan.emplace(*Chart, *device);
  step();
}

void TGraphFrame::Layout(int32_t width, int32_t height) {
  const TTextExtent size = ContentSize(*this, width, height);
  if (Chart) OnMeasureDevice([&] { Chart->SetBounds(0, 0, size.Width, size.Height); });
  PlaceContent(*this, size.Width, size.Height);
}

void TGraphFrame::LoadData() {
  if (!Chart || !ChartData) return;
  OnMeasureDevice([&] { ChartData->Reload(); });
  InvalidateFrame();
}

// With provider "Sales" and slip 2 this gives "Sales.G[2]"; without a graph object, ".G[2]".
std::string TGraphFrame::GetFieldText(int32_t) {
  const THTMLGraph* object = GraphObject();
  char copy[16];
  std::snprintf(copy, sizeof copy, "%d", Viewer->GetSlip());
  return (object ? object->Provider : std::string()) + ".G[" + copy + "]";
}

// The chart is given screen coordinates: with the origin at (100, 200), point (5, 7) is converted
// from page position (105, 207).
void TGraphFrame::MouseMove(uint32_t, TFramePoint point) {
  if (!Chart || !ChartData) return;
  const TFramePoint origin = GetPageOrigin();
  const TFramePoint screen = Viewer->PageToScreen({origin.X + point.X, origin.Y + point.Y}, false);
  Chart->MouseMove({screen.X, screen.Y});
}

void TGraphFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintGraphFrame(*this, rect); }

void TGraphFrame::SetSlip(int16_t slip) {
  if (ChartData) ChartData->SetCopy(slip);
}

// Without a client the frame gets its geometry but no chart, so Layout still places it while
// LoadData and MouseMove do nothing.
std::unique_ptr<TBasicFrame> BuildGraphFrame(IFrameViewer& viewer, const TFrameRequest& request, TBorderFrame* parent) {
  auto frame = std::make_unique<TGraphFrame>(&viewer, request.Pass, request.ObjectIndex, parent);
  frame->CopyGeometry();
  if (const THTMLGraph* object = frame->GraphObject())
    if (viewer.HasClient()) frame->SetChartData(viewer.CreateChartData(object->Provider, viewer.GetSlip()));
  return frame;
}
