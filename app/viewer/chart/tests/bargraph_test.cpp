/*
 * Checks the bar chart from three sides: bar rectangles and hit tests on a fixed scale, the
 * handling of items and series counts, and layout against a fake drawing device. The fixture's
 * Slots fixes the scale and then Add supplies items, in that order, because changing the series
 * count empties the item list. On the fixed scale one unit of value is one pixel and zero lies at
 * y = 1000, so a value of 10 has its top at 990.
 */
#include "app/viewer/chart/bargraph.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/viewer/chart/testing/chartfakes.h"

namespace {

// Items of a discrete axis with 30-pixel slots and no gap.
class BarGraphTest : public ::testing::Test {
 protected:
  // The slot fields are written after UnitScale, so the values given here are the ones that stand.
  void Slots(std::int16_t series) {
    chart.SetSeriesCount(series);
    UnitScale(chart);
    chart.XAxis.Kind = atDiscrete;
    chart.XAxis.SlotWidth = 30;
    chart.XAxis.SlotGap = 0;
  }
  void Add(std::vector<long double> values) { chart.AddItem("Rent", values); }
  TBarGraph chart;
};

// Bars overlapping by half need (n + 1) / 2 bar widths, so two series in a 30-pixel slot get 2 *
// 30 / 3 = 20 pixels each, the second starting at 10. The anchor is the middle of the bar's top
// edge.
TEST_F(BarGraphTest, SideBySideBarsOverlapByHalfAndSeriesZeroIsHit) {
  Slots(2);
  Add({10, 20});
  EXPECT_EQ(chart.BarWidth(), 20);
  const auto bars = chart.ItemBars(0);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].Rect, (TRect{0, 990, 20, 1000}));
  EXPECT_EQ(bars[1].Rect, (TRect{10, 980, 30, 1000}));
  TPoint anchor;
  std::string hint;
  TGraphColor color = 0;
  ASSERT_TRUE(chart.HitTest({15, 995}, anchor, hint, color));  // where both overlap
  EXPECT_EQ(color, chart.SeriesColors[0]);
  EXPECT_EQ(hint, "Rent:10.00");
  EXPECT_EQ(anchor, (TPoint{10, 990}));
  // x = 25 is past the right edge of the first bar, so only the second can be hit.
  ASSERT_TRUE(chart.HitTest({25, 985}, anchor, hint, color));
  EXPECT_EQ(color, chart.SeriesColors[1]);
}

// The width is 2 * 30 / 4 = 15, and half of that is cut to 7, which puts the third bar at 14 and
// its right edge at 29, still inside the slot.
TEST_F(BarGraphTest, ThreeSeriesStartSevenPixelsApart) {
  Slots(3);
  Add({1, 2, 3});
  EXPECT_EQ(chart.BarWidth(), 15);
  const auto bars = chart.ItemBars(0);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].Rect.Left, 0);
  EXPECT_EQ(bars[1].Rect.Left, 7);
  EXPECT_EQ(bars[2].Rect.Left, 14);
}

// The zero of series 1 yields no rectangle, so an index into the result is not a series number;
// the Series field tells which one it is. Series 2 stands on top of series 0, from 990 up to 985,
// and the axis maximum is the sum 10 + 0 + 5.
TEST_F(BarGraphTest, StackedZeroValuesLeaveNoSegment) {
  Slots(3);
  chart.SetBarStyle(1);
  UnitScale(chart);
  Add({10, 0, 5});
  const auto bars = chart.ItemBars(0);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].Series, 0);
  EXPECT_EQ(bars[0].Rect, (TRect{0, 990, 30, 1000}));
  EXPECT_EQ(bars[1].Series, 2);
  EXPECT_EQ(bars[1].Rect, (TRect{0, 985, 30, 990}));
  chart.CalcRanges();
  EXPECT_EQ(chart.YAxis.DataMax, 15);
}

TEST_F(BarGraphTest, ValuesBeyondTheSeriesCountAreDroppedAndMissingOnesAreZero) {
  chart.SetSeriesCount(2);
  Add({1, 2, 3});
  Add({4});
  EXPECT_EQ(chart.Items[0].Values, (std::vector<long double>{1, 2}));
  EXPECT_EQ(chart.Items[1].Values, (std::vector<long double>{4, 0}));
  chart.SetSeriesCount(2);  // unchanged: items stay
  EXPECT_EQ(chart.Items.size(), 2u);
  // The count is held within 1 to 10, and a real change of it drops the items.
  chart.SetSeriesCount(0);
  EXPECT_EQ(chart.SeriesCount, 1);
  EXPECT_TRUE(chart.Items.empty());
  chart.SetSeriesCount(25);
  EXPECT_EQ(chart.SeriesCount, 10);
}

TEST_F(BarGraphTest, FixedYRangeIsWidenedByTheData) {
  chart.SetSeriesCount(2);
  chart.SetYMinimum(-5);
  chart.SetYMaximum(50);
  chart.SetYMinMax(true);
  // 70 passes the fixed maximum and raises it; -3 lies inside the fixed minimum, which stays at
  // -5.
  Add({70, -3});
  EXPECT_EQ(chart.YAxis.DataMin, -5);
  EXPECT_EQ(chart.YAxis.DataMax, 70);
}

TEST(BarGraphLayout, UpdateBracketLaysOutOnceAndLegendStaysInsideThePlot) {
  FixedChartDevice device;
  TBarGraph chart;
  chart.DrawCanvas = &device;
  chart.SetBounds(0, 0, 400, 300);
  chart.BeginUpdate();
  chart.SetSeriesCount(2);
  for (int i = 0; i < 10; ++i) chart.AddItem("Item", std::vector<long double>{100.0L * i, 50});
  for (int i = 0; i < 6; ++i) chart.SetSeriesName(i, "Series");
  // Read after the changes and just before EndUpdate, so the difference of 1 is the layout that
  // EndUpdate itself runs.
  const std::int32_t before = chart.LayoutCount();
  chart.EndUpdate();
  EXPECT_EQ(chart.LayoutCount(), before + 1);
  EXPECT_GE(chart.LegendColumns, 1);
  EXPECT_LE(chart.LegendColumns, 4);
  EXPECT_GE(chart.LegendRect.Left, chart.PlotRect.Left);
  EXPECT_LE(chart.LegendRect.Right, chart.PlotRect.Right);
  EXPECT_EQ(chart.UnitCaption(), "\xA3");
}

TEST(BarGraphLayout, ALegendWiderThanThePlotIsLeftOut) {
  FixedChartDevice device;
  TBarGraph chart;
  chart.DrawCanvas = &device;
  chart.SetBounds(0, 0, 150, 300);
  chart.SetSeriesName(0, std::string(60, 'x'));
  chart.AddItem("Item", std::vector<long double>{5});
  EXPECT_TRUE(chart.LegendRect.IsEmpty());
  EXPECT_EQ(chart.LegendColumns, 0);
}

TEST(BarGraphLayout, BoundsAreAtLeastOneHundredPixels) {
  TBarGraph chart;
  // The width of 50 is raised to 100, giving a right edge of 110, while the height of 300 is kept.
  chart.SetBounds(10, 20, 50, 300);
  EXPECT_EQ(chart.Bounds(), (TRect{10, 20, 110, 320}));
}

TEST(BarGraphInterface, AnswersItsOwnInterfaceOnly) {
  TBarGraph chart;
  void* object = nullptr;
  ASSERT_EQ(chart.QueryInterface(IKBBarGraph::kIid, &object), S_OK);
  // The cast from void* is valid only because this same interface was the one asked for.
  auto* bars = static_cast<IKBBarGraph*>(object);
  bars->SetUnitMeasure("\xA3");
  bars->SetCaptionAngle(120);
  EXPECT_EQ(bars->GetCaptionAngle(), 0);
  bars->SetCaptionAngle(45);
  EXPECT_EQ(bars->GetCaptionAngle(), 45);
  // A refused query also clears the pointer, which still held the earlier interface.
  EXPECT_EQ(chart.QueryInterface(IKBLineGraph::kIid, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
