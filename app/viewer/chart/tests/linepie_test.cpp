/*
 * Covers line and pie charts: how points and slices are stored, what a hit test reports, and how
 * layout reacts to data. The hit tests on lines first call UnitScale, after which x is the pixel
 * column and a value v lies at row 1000 - v. It comes after the points have been added, so that
 * its scale is the one in force. The pie and layout tests use a fake device instead and read the
 * rectangles and axis that the chart works out as data arrive. Hints are compared as text, with a
 * carriage return between their lines.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/viewer/chart/linegraph.h"
#include "app/viewer/chart/piegraph.h"
#include "app/viewer/chart/testing/chartfakes.h"

namespace linepie_test {

// The chart hands the new line back through an out parameter; the pointer starts as null so that a
// failed call can't leave it undefined.
IKBLineData* AddLine(TLineGraph& chart, const std::string& name, std::int32_t color = 0x123456) {
  IKBLineData* line = nullptr;
  chart.AddLine(color, name, line);
  return line;
}

// The points are added out of order to force an insertion in the middle. A second point at 2002 is
// dropped, so the first value, 20, stays.
TEST(LineGraph, PointsAreKeptInAscendingXAndADuplicateXIsIgnored) {
  TLineGraph chart;
  IKBLineData* line = AddLine(chart, "Income", 0x00AA00);
  line->AddPoint(2003, 30);
  line->AddPoint(2001, 10);
  line->AddPoint(2002, 20);
  line->AddPoint(2002, 99);
  std::vector<std::pair<long double, long double>> points;
  for (const TLinePoint& p : chart.LineSeries[0]->Points()) points.emplace_back(p.X, p.Y);
  EXPECT_EQ(points, (std::vector<std::pair<long double, long double>>{{2001, 10}, {2002, 20}, {2003, 30}}));
  EXPECT_EQ(chart.SeriesColors[0], 0x00AA00);
  EXPECT_EQ(chart.SeriesName(0), "Income");
  EXPECT_EQ(chart.XAxis.DataMin, 2001);
  EXPECT_EQ(chart.YAxis.DataMax, 30);
  // A line answers no query at all, not even one for IUnknown, so other interfaces can't be
  // reached from it.
  void* object = &chart;
  EXPECT_EQ(line->QueryInterface(IUnknown::kIid, &object), E_NOINTERFACE);
}

// The limit is on the squared distance: 22 * 22 = 484, so 20 pixels (400) hits and 23 pixels (529)
// misses. A miss also empties the hint left by the previous call.
TEST(LineGraph, APointIsHitWithinTwentyTwoPixels) {
  TLineGraph chart;
  chart.SetXAxisType(atNumbers);
  AddLine(chart, "Tax")->AddPoint(100, 500);
  UnitScale(chart);
  TPoint anchor;
  std::string hint;
  TGraphColor color = 0;
  ASSERT_TRUE(chart.HitTest({120, 500}, anchor, hint, color));  // squared distance 400
  EXPECT_EQ(anchor, (TPoint{100, 500}));
  EXPECT_EQ(hint, "100 Tax\r500.00");
  EXPECT_EQ(color, 0x123456);
  EXPECT_FALSE(chart.HitTest({123, 500}, anchor, hint, color));  // 529
  EXPECT_TRUE(hint.empty());
}

// Row 950 stands for the value 50, below both lines, so the cursor is inside both filled areas.
// Column 450 is nearer to the point at 500 than to the one at 0, and the anchor is that point on
// the line itself: 1000 - 300 = 700.
TEST(LineGraph, AreaHitFindsTheLastLineUnderTheCursor) {
  TLineGraph chart;
  chart.SetXAxisType(atNumbers);
  chart.SetLineStyle(1);
  IKBLineData* low = AddLine(chart, "Low");
  low->AddPoint(0, 100);
  low->AddPoint(500, 100);
  IKBLineData* high = AddLine(chart, "High");
  high->AddPoint(0, 300);
  high->AddPoint(500, 300);
  UnitScale(chart);
  TPoint anchor;
  std::string hint;
  TGraphColor color = 0;
  ASSERT_TRUE(chart.HitTest({450, 950}, anchor, hint, color));
  EXPECT_EQ(hint.substr(0, 8), "500 High");  // drawn last, over the other
  EXPECT_EQ(anchor, (TPoint{500, 700}));
}

// The handler's text replaces the default hint. It gets x and y as integers scaled by 10000, so
// 100 arrives as 1000000 and 500 as 5000000.
TEST(LineGraph, TheOnFlyOverGraphEventGivesTheHint) {
  TLineGraph chart;
  chart.SetXAxisType(atNumbers);
  AddLine(chart, "Tax")->AddPoint(100, 500);
  UnitScale(chart);
  chart.OnFlyOverGraph = [](const std::string& name, std::int64_t x, std::int64_t y, std::int32_t z,
                            std::string& hint) {
    hint = name + std::to_string(x) + "/" + std::to_string(y) + "/" + std::to_string(z);
  };
  TPoint anchor;
  std::string hint;
  TGraphColor color = 0;
  ASSERT_TRUE(chart.HitTest({100, 500}, anchor, hint, color));
  EXPECT_EQ(hint, "Tax1000000/5000000/0");
}

class PieGraphTest : public ::testing::Test {
 protected:
  PieGraphTest() {
    chart.DrawCanvas = &device;
    chart.SetBounds(0, 0, 300, 200);
  }
  // Declared before the chart, and so destroyed after it, because the chart keeps a pointer to the
  // device.
  FixedChartDevice device;
  TPieGraph chart;
};

// Angles are in degrees and each slice starts where the last one ended: shares of 1, 1 and 2 out
// of 4 give 90, 90 and 180. With a total of zero there is no share to work out, and the list is
// empty.
TEST_F(PieGraphTest, SlicesCoverTheirShareOfTheCircle) {
  chart.AddSlice("A", 0, 1);
  chart.AddSlice("B", 0, 1);
  chart.AddSlice("C", 0, 2);
  using Angles = std::vector<std::pair<std::int32_t, std::int32_t>>;
  EXPECT_EQ(chart.SliceAngles(), (Angles{{0, 90}, {90, 180}, {180, 360}}));
  chart.Clear();
  chart.AddSlice("Nothing", 0, 0);
  EXPECT_TRUE(chart.SliceAngles().empty());
}

TEST_F(PieGraphTest, DefaultHintGivesValueAndShare) {
  chart.AddSlice("Rent", 7, 1500);
  chart.AddSlice("Rates", 0, 4500);
  const TPoint centre{(chart.PieRect.Left + chart.PieRect.Right) / 2, (chart.PieRect.Top + chart.PieRect.Bottom) / 2};
  TPoint anchor;
  std::string hint;
  TGraphColor color = 0;
  // Rent is 1500 of 6000, a quarter, and fills the upper right quadrant; the opposite point
  // belongs to Rates.
  ASSERT_TRUE(chart.HitTest({centre.X + 10, centre.Y - 10}, anchor, hint, color));
  EXPECT_EQ(hint, "Rent 1500.00, 25.0%");
  EXPECT_EQ(color, chart.SeriesColors[0]);
  ASSERT_TRUE(chart.HitTest({centre.X - 10, centre.Y + 10}, anchor, hint, color));
  EXPECT_EQ(hint, "Rates 4500.00, 75.0%");
  EXPECT_FALSE(chart.HitTest({chart.PieRect.Right + 5, centre.Y}, anchor, hint, color));
}

TEST_F(PieGraphTest, WithoutNamesThereIsNoLegendAndTheRadiusFillsTheArea) {
  chart.GraphJustify = gjOptimal;
  chart.AddSlice("", 0, 1);
  EXPECT_EQ(chart.LegendRect, (TRect{}));
  const TPoint centre{(chart.PieRect.Left + chart.PieRect.Right) / 2, (chart.PieRect.Top + chart.PieRect.Bottom) / 2};
  EXPECT_EQ(centre.X, chart.PlotRect.Right / 2);
  // The radius is half the plot height, rounded down, on both sides of a centre pixel: a plot 180
  // high would give 2 * 90 + 1 = 181.
  EXPECT_EQ(chart.PieRect.Height(), 2 * (chart.PlotRect.Height() / 2) + 1);
}

TEST_F(PieGraphTest, ALegendMovesThePieLeft) {
  chart.GraphJustify = gjOptimal;
  chart.AddSlice("Employment", 0, 3);
  chart.AddSlice("Property", 0, 1);
  ASSERT_FALSE(chart.LegendRect.IsEmpty());
  EXPECT_EQ(chart.LegendRect.Right, chart.PlotRect.Right);
  // The extra 1 allows for the centre pixel that makes the pie's width odd.
  EXPECT_LE(chart.PieRect.Right, chart.LegendRect.Left + 1);
}

}  // namespace linepie_test

#include "base/daycount.h"

namespace linepie_test {

double Day(int year, int month, int day) { return static_cast<double>(DayCountOfDate(year, month, day)); }

// Both widths show the same ten months, March to December, so only the form of the labels may
// change and not the number of ticks.
TEST(LineGraphLayout, MonthNamesThatDoNotFitBecomeLetters) {
  FixedChartDevice device;
  for (auto [width, kind] : {std::pair{400, atMonthsShort}, std::pair{200, atMonthsLetter}}) {
    TLineGraph chart;
    chart.DrawCanvas = &device;
    chart.SetBounds(0, 0, width, 300);
    IKBLineData* line = AddLine(chart, "");
    line->AddPoint(Day(2003, 3, 15), 1);
    line->AddPoint(Day(2003, 11, 10), 2);
    EXPECT_EQ(chart.XAxis.Kind, kind) << width;
    EXPECT_EQ(chart.XAxis.TickCount, 10);
  }
}

// There is no update bracket, so the axis is up to date after each AddPoint. The old end is kept
// to show that a scale already in years is worked out again and not reused.
TEST(LineGraphLayout, AYearScaleFollowsNewData) {
  FixedChartDevice device;
  TLineGraph chart;
  chart.DrawCanvas = &device;
  chart.SetBounds(0, 0, 400, 300);
  IKBLineData* line = AddLine(chart, "");
  line->AddPoint(Day(1990, 1, 1), 1);
  line->AddPoint(Day(2020, 1, 1), 2);
  ASSERT_EQ(chart.XAxis.Kind, atYears);
  const std::int32_t stop = chart.XAxis.Stop;
  line->AddPoint(Day(2030, 6, 1), 3);
  EXPECT_EQ(chart.XAxis.Kind, atYears);
  EXPECT_GT(chart.XAxis.Stop, stop);
}

}  // namespace linepie_test

namespace linepie_test {

TEST(LineGraph, DateHintShowsTheDayAndTheValue) {
  TLineGraph chart;
  AddLine(chart, "Pensions")->AddPoint(Day(2003, 4, 5), 500.25L);
  UnitScale(chart);
  // Moving the start to 1 April puts 5 April at column 4, one pixel a day. The axis type is left
  // at its default, which gives a date in the hint.
  chart.XAxis.Start = static_cast<std::int32_t>(Day(2003, 4, 1));
  TPoint anchor;
  std::string hint;
  TGraphColor color = 0;
  ASSERT_TRUE(chart.HitTest({4, 500}, anchor, hint, color));
  EXPECT_EQ(hint, "Pensions 2003/04/05\r500.25");
}

}  // namespace linepie_test
