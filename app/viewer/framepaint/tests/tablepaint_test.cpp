/*
 * Paints a small table onto an image and counts or samples pixels to tell which colours its grid
 * is drawn in. The fixture prepares one table object, and every call of Paint builds a new frame
 * from it with the wanted border style. Layout runs first; the grid size, row height and
 * rectangles are then set by hand, which gives the tests fixed pixel positions.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/tableframe.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pageframes.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// One empty-celled table of two 40-pixel columns and one 20-pixel row.
class TablePaint : public ::testing::Test {
 protected:
  TablePaint() {
    TestWidgetApplication();
    TColorEntry green, none;
    green.Colors[0] = 0x00FF00;
    green_ = viewer.Page.AddColor(green);
    none_ = viewer.Page.AddColor(none);
    table = viewer.Add(std::make_unique<THTMLTable>());
    table->BackColor = none_;
    table->HighlightColor = green_;
    table->BevelWidth = 1;
  }
  QImage Paint(uint8_t style) {
    table->BorderStyle = style;
    TTableFrame frame(&viewer, 0, viewer.IndexOf(table), nullptr);
    frame.CopyGeometry();
    frame.ColumnCount = 2;
    frame.DefinedWidths = {40, 40};
    // Start and end are the same position past the last object, so the range is empty and the
    // cells get no text.
    frame.StartPos = frame.EndPos = MakePos(viewer.Page.Count(), 0);
    frame.Layout(0, 0);
    frame.Grid.SetSize(2, 1);
    frame.RowHeights = {20};
    frame.Bounds = {0, 0, 100, 40};
    frame.ClientRect = {1, 1, 91, 31};  // inside the table's own border of 1
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtFramePainter framePainter(painter, [](uint8_t, uint16_t) { return QFont(); });
    frame.Paint(framePainter, frame.Bounds);
    return image;
  }
  // The match is exact, so a blended or nearly equal shade does not count.
  static int Count(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
  }

  TTestViewer viewer;
  THTMLTable* table = nullptr;
  uint8_t green_ = 0, none_ = 0;
};

TEST_F(TablePaint, AFlatGridIsDrawnInTheHighlightColour) {
  const QImage flat = Paint(TBorderFrame::kFlat);
  EXPECT_GT(Count(flat, Qt::green), 0);
  EXPECT_EQ(Count(flat, QColor(128, 128, 128)), 0);
}

TEST_F(TablePaint, RaisedAndSunkenCellsAreBevelledWhiteAndGreyWhateverTheColours) {
  for (uint8_t style : {TBorderFrame::kRaised, TBorderFrame::kSunken}) {
    EXPECT_GT(Count(Paint(style), QColor(128, 128, 128)), 0) << int(style);
  }
  // Cell (0, 0) of a raised table: its left edge (x 1) light, its right edge (x 42) grey.
  const QImage raised = Paint(TBorderFrame::kRaised);
  // The client area starts at x 1, and a column takes one bevel pixel, 40 of content and another
  // bevel pixel, which puts its right edge at 1 + 1 + 40 = 42. Sunken cells swap the two shades,
  // so there the grey is at x 1.
  EXPECT_EQ(raised.pixelColor(42, 10), QColor(128, 128, 128));
  const QImage sunken = Paint(TBorderFrame::kSunken);
  EXPECT_EQ(sunken.pixelColor(1, 10), QColor(128, 128, 128));
}

}  // namespace
