// The chart frame: its chart made from the client's chart data, the copy,
// reloads and layouts with a device lent, the hover text and the field text.
#include "app/viewer/graphframe/graphframe.h"

#include <gtest/gtest.h>

#include "app/viewer/chart/bargraph.h"
#include "app/viewer/chart/testing/chartfakes.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "framework/pageformat/pageframes.h"

namespace {

// The frame owns its chart data and destroys it, so what the fake saw is kept here, outside it.
// FakeChartData holds a reference and writes freed from its destructor, which means the log must
// outlive each frame built on it.
struct ChartLog {
  IUnknown* chart = nullptr;
  std::vector<int16_t> copies;
  int reloads = 0;
  bool deviceLentOnReload = false;
  bool failReload = false;
  bool freed = false;
};

// Chart data filling a bar chart with one item per reload.
class FakeChartData : public TChartData {
 public:
  FakeChartData(int32_t kind, ChartLog& log) : kind_(kind), log_(log) {}
  ~FakeChartData() override { log_.freed = true; }
  int32_t ChartKind() override { return kind_; }
  void SetChart(IUnknown* chart) override { log_.chart = chart; }
  void SetCopy(int16_t copy) override { log_.copies.push_back(copy); }
  void Reload() override {
    ++log_.reloads;
    // This downcast is unchecked: Reload may run only while the log's chart is the bar interface,
    // that is with kind ckBar.
    auto* bars = static_cast<IKBBarGraph*>(log_.chart);
    // The bar interface and TAbstractGraph are two sides of one control, so going from one to the
    // other takes a dynamic_cast.
    log_.deviceLentOnReload = dynamic_cast<TAbstractGraph*>(bars)->DrawCanvas != nullptr;
    // Thrown after the count and the device are noted but before an item is added, so a failed
    // reload still leaves its trace in the log.
    if (log_.failReload) throw std::runtime_error("reload");
    const long double value = 100.0L * log_.reloads;
    bars->AddItem("item", {&value, 1});
  }
  void GetHint(const std::string& name, int64_t x, int64_t, int32_t, std::string& hint) override {
    hint = name + "@" + std::to_string(x);
  }

 private:
  int32_t kind_;
  ChartLog& log_;
};

class GraphFrameTest : public ::testing::Test {
 protected:
  GraphFrameTest() {
    viewer.Client = true;
    viewer.Slip = 2;
    viewer.ChartDevices = [] { return std::make_unique<FixedChartDevice>(); };
    // The request is noted before the kind is looked at, so asked also shows requests answered
    // with null. A negative kind stands for a client without chart data.
    viewer.ChartDataSource = [this](const std::string& provider, int16_t copy) -> std::unique_ptr<TChartData> {
      asked.emplace_back(provider, copy);
      return kind < 0 ? nullptr : std::make_unique<FakeChartData>(kind, log);
    };
    object = viewer.Add(std::make_unique<THTMLGraph>());
    object->Provider = "CHART1";
    object->ContentWidth = 300;
    object->ContentHeight = 200;
  }
  // Ownership passes through release() into the derived pointer type; the cast is unchecked and
  // relies on BuildGraphFrame making a TGraphFrame.
  std::unique_ptr<TGraphFrame> Build() {
    return std::unique_ptr<TGraphFrame>(
        static_cast<TGraphFrame*>(BuildGraphFrame(viewer, {viewer.IndexOf(object), 0, 0, 0}, nullptr).release()));
  }

  TTestViewer viewer;
  THTMLGraph* object = nullptr;
  int32_t kind = ckBar;
  ChartLog log;
  std::vector<std::pair<std::string, int16_t>> asked;
};

TEST_F(GraphFrameTest, ChartOfTheDataKindGetsItsInterface) {
  struct Case {
    int32_t kind;
    bool made;
  } cases[] = {{ckLine, true}, {ckBar, true}, {ckPie, true}, {3, false}};
  for (const Case& c : cases) {
    kind = c.kind;
    // The frame of the previous round is gone by now and has set freed. Without the reset its
    // chart pointer would also remain and the last case, kind 3, would find a chart that was never
    // handed over.
    log = {};
    auto frame = Build();
    EXPECT_EQ(frame->Chart != nullptr, c.made) << c.kind;
    EXPECT_EQ(frame->ChartData != nullptr, c.made);
    EXPECT_EQ(log.chart != nullptr, c.made);
  }
  // Kind 3 has data but no chart, and the frame keeps neither; the viewer was still asked, with
  // copy 2 from its Slip.
  EXPECT_EQ(asked.back(), (std::pair<std::string, int16_t>{"CHART1", 2}));
}

TEST_F(GraphFrameTest, FieldTextIsTheProviderWithTheViewersCopy) {
  EXPECT_EQ(Build()->GetFieldText(0), "CHART1.G[2]");
  viewer.Slip = 0;
  // No chart data is made from here on: the field text needs just the provider and the copy.
  kind = -1;
  EXPECT_EQ(Build()->GetFieldText(1), "CHART1.G[0]");
}

TEST_F(GraphFrameTest, LaysOutAndReloadsWithAMeasuringDeviceLent) {
  auto frame = Build();
  // The frame takes its size from the object's content, 300 x 200, and not from the zeros passed
  // in.
  frame->Layout(0, 0);
  EXPECT_EQ(frame->ClientRect, (TFrameRect{0, 0, 300, 200}));
  EXPECT_EQ(frame->Chart->Bounds(), (TRect{0, 0, 300, 200}));
  EXPECT_EQ(frame->Chart->DrawCanvas, nullptr) << "given back after the layout";
  EXPECT_GT(frame->Chart->LayoutCount(), 0);

  frame->LoadData();
  EXPECT_EQ(log.reloads, 1);
  EXPECT_TRUE(log.deviceLentOnReload);
  EXPECT_EQ(static_cast<TBarGraph*>(frame->Chart.get())->Items.size(), 1u);
  EXPECT_EQ(viewer.Invalidated.size(), 1u) << "repainted";

  // The device is lent for the length of one step, so an exception leaving that step must not
  // leave DrawCanvas pointing at it.
  log.failReload = true;
  EXPECT_THROW(frame->LoadData(), std::runtime_error);
  EXPECT_EQ(frame->Chart->DrawCanvas, nullptr) << "given back when the reload fails";
}

TEST_F(GraphFrameTest, CopyAndHoverGoToTheChartData) {
  auto frame = Build();
  frame->SetSlip(4);
  // A single entry: building the frame makes no SetCopy call, since the first copy, 2, went along
  // with the request for the data.
  EXPECT_EQ(log.copies, std::vector<int16_t>{4});
  std::string hint;
  // 70000 does not fit sixteen bits, so a position narrowed on its way to the data would change
  // the hint.
  frame->Chart->GetFlyOverText("Pay", 0, hint, 0, 70000);
  EXPECT_EQ(hint, "Pay@70000");
  frame.reset();
  EXPECT_TRUE(log.freed);
}

TEST_F(GraphFrameTest, WithoutChartDataOnlyTheBoxRemains) {
  viewer.Client = false;
  auto frame = Build();
  EXPECT_TRUE(asked.empty()) << "no client, no plug-in asked";
  EXPECT_EQ(frame->Chart, nullptr);
  frame->Layout(0, 0);
  EXPECT_EQ(frame->Bounds, (TFrameRect{0, 0, 300, 200}));
  // With Chart and ChartData null, each of these calls must return without touching either.
  frame->LoadData();
  frame->SetSlip(1);
  frame->MouseMove(0, {5, 5});
  std::string hint = "kept";
  frame->FlyOverGraph("x", 0, 0, 0, hint);
  EXPECT_EQ(hint, "kept");
  EXPECT_TRUE(viewer.Invalidated.empty());
}

TEST_F(GraphFrameTest, ChartPointsConvertThroughTheFramesPagePosition) {
  auto frame = Build();
  TBorderFrame parent(&viewer, 0, -1, nullptr);
  parent.ClientRect = {10, 20, 500, 500};
  frame->Parent = &parent;
  frame->Layout(0, 0);
  frame->OffsetBy(3, 4);
  // The parent's client corner, the offset and the point add up to 10 + 3 + 1 = 14 and 20 + 4 + 2
  // = 26; the 1000 and 2000 on top are not part of any position set here.
  EXPECT_EQ(frame->Chart->ClientToScreenPoint({1, 2}, false), (TPoint{1014, 2026}));
}

}  // namespace
