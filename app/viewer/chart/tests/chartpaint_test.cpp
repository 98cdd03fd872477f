/*
 * Paints real charts into an image and compares single pixels with the expected colours, which
 * covers drawing order and outlines that rectangles alone can't show. PaintChart lends the chart a
 * device on the image, lets the test fill in data, then lays out and paints. The tests read pixels
 * after it returns, at places taken from the chart's own geometry. The hover test goes on to the
 * program-wide fly-over model and so has to shut it down.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "app/lib/screen/qt/screencolor.h"
#include "app/viewer/chart/bargraph.h"
#include "app/viewer/chart/chartcanvas.h"
#include "app/viewer/chart/linegraph.h"
#include "app/viewer/chart/piegraph.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyoverwindow.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// A chart painted on a white 400 x 300 image through the painter's device.
class ChartPaintTest : public ::testing::Test {
 protected:
  // The application object must exist before fonts or widgets are used; a QImage can be made
  // without it.
  ChartPaintTest() : image(400, 300, QImage::Format_RGB32) {
    TestWidgetApplication();
    image.fill(Qt::white);
  }
  template <class Chart, class Fill>
  void PaintChart(Chart& chart, Fill fill) {
    // Locals are destroyed in reverse order, so the loan ends before the device and the painter it
    // relies on, and painting is finished before a test reads the image.
    QPainter painter(&image);
    TQtChartDevice device(painter);
    TChartCanvasLoan loan(chart, device);
    chart.SetBounds(0, 0, image.width(), image.height());
    chart.FillType = ftColor;
    fill();
    chart.Refresh();
    chart.Paint(painter);
  }
  QColor Pixel(TPoint p) const { return image.pixelColor(p.X, p.Y); }
  QImage image;
};

TEST_F(ChartPaintTest, SideBySideSeriesZeroIsDrawnInFront) {
  TBarGraph chart;
  PaintChart(chart, [&] {
    chart.SetSeriesCount(2);
    chart.AddItem("Rent", std::vector<long double>{100, 60});
  });
  const auto bars = chart.ItemBars(0);
  ASSERT_EQ(bars.size(), 2u);
  const TRect front = bars[0].Rect, back = bars[1].Rect;
  // The pixel checks need a shared strip, so the overlap is asserted first. The row halfway up the
  // shorter bar of 60 also crosses the one of 100.
  ASSERT_LT(back.Left, front.Right);
  const std::int32_t lowRow = (back.Top + back.Bottom) / 2;
  EXPECT_EQ(Pixel({back.Left + 1, lowRow}), ToQColor(chart.SeriesColors[0]));
  EXPECT_EQ(Pixel({front.Right + 1, lowRow}), ToQColor(chart.SeriesColors[1]));
}

TEST_F(ChartPaintTest, PieOfOneSliceIsAFullOutlinedDisc) {
  TPieGraph chart;
  PaintChart(chart, [&] { chart.AddSlice("", 0, 5); });
  const TRect& pie = chart.PieRect;
  const TPoint centre{(pie.Left + pie.Right) / 2, (pie.Top + pie.Bottom) / 2};
  EXPECT_EQ(Pixel(centre), ToQColor(chart.SeriesColors[0]));
  // A single slice begins and ends at the same angle, so a point near the lower left rim shows
  // that the whole circle is filled and not just a part.
  EXPECT_EQ(Pixel({centre.X - 5, pie.Bottom - 4}), ToQColor(chart.SeriesColors[0]));  // lower left too
  EXPECT_EQ(Pixel({centre.X, pie.Top}), QColor(Qt::black));
}

TEST_F(ChartPaintTest, PieWithNoTotalDrawsNothing) {
  TPieGraph chart;
  PaintChart(chart, [&] { chart.AddSlice("Loss", 0, -5); });
  // Every seventh pixel in both directions is sampled, which is close enough to catch a disc or a
  // legend.
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));
  TPoint anchor;
  std::string hint;
  TGraphColor color = 0;
  EXPECT_FALSE(chart.HitTest({200, 150}, anchor, hint, color));
}

TEST_F(ChartPaintTest, HoverShowsTheLineBalloonInTheLineColour) {
  TLineGraph chart;
  IKBLineData* line = nullptr;
  PaintChart(chart, [&] {
    chart.SetXAxisType(atNumbers);
    chart.AddLine(0x008000, "Pensions", line);
    line->AddPoint(2001, 100);
    line->AddPoint(2003, 300);
  });
  // With this identity mapping, chart positions and screen positions are the same numbers.
  chart.OnGetClientToScreen = [](TPoint p, bool) { return p; };
  const TPoint point = chart.PointPixel(chart.LineSeries[0]->Points().back());
  chart.MouseMove(point);
  EXPECT_TRUE(FlyOverModel().TimerArmed());
  // Called directly, without waiting for the timer. The cursor is 3 pixels off, yet the tip must
  // land on the data point itself.
  chart.ShowBalloon({point.X + 3, point.Y});
  auto* balloon = dynamic_cast<TFlyOverBalloon*>(FlyOverModel().Current());
  ASSERT_NE(balloon, nullptr);
  // The chart's hint separates its lines with a carriage return, which SetText has turned into a
  // newline.
  EXPECT_EQ(balloon->Text(), "2003 Pensions\n300.00");
  EXPECT_EQ(balloon->palette().color(QPalette::WindowText), ToQColor(0x008000));
  EXPECT_EQ(balloon->TipPoint(), QPoint(point.X, point.Y));
  chart.Refresh();  // new data close the chart's balloon
  EXPECT_EQ(FlyOverModel().Current(), nullptr);
  // The model outlives this test, so no timer, window or event filter may be left behind for the
  // next one.
  ShutdownFlyOvers();
}

}  // namespace
