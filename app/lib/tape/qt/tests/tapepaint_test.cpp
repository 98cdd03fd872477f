// The adding tape's layout and painting, on images of known pixel density.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "app/lib/printer/qt/testing/poppler.h"
#include "app/lib/tape/qt/tapelayout.h"
#include "framework/spreadcalcdata.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// The density is rounded to whole dots per metre: 96 dpi is 3779.53, stored as 3780, and 254 dpi
// is exactly 10000. The application must exist before fonts are measured. The black fill marks
// pixels that nothing has painted, which several tests count.
QImage ImageAt(int dpi, int width = 400, int height = 400) {
  TestWidgetApplication();
  QImage image(width, height, QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::black);
  return image;
}

// A size in pixels keeps the text equally large at every density, so only the fixed sizes change
// between the cases.
QFont TestFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(14);
  font.setStyleStrategy(QFont::NoAntialias);  // text pixels in their exact colour
  return font;
}

// The operator is set in a second step, at the index that Add returns.
void AddRow(TKBSpreadCalcData& data, Amount value, char op = ' ', const std::string& text = "") {
  TKBSpreadCalcRowData row;
  row.Value = value;
  row.Description = text;
  const std::int32_t at = data.Add(row);
  data.SetOperator(at, op);
}

// A new worksheet already has a row, as the tests that fill row 0 without adding one show. FreeAll
// removes it, so the count is exact. The values are 1, 2, 3 and so on.
std::unique_ptr<TKBSpreadCalcData> Rows(int count) {
  auto data = std::make_unique<TKBSpreadCalcData>();
  data->FreeAll();
  for (int i = 0; i < count; ++i) AddRow(*data, (i + 1) * kAmountScale, '+', "Item");
  return data;
}

// The area is cut to the image first, so no pixel outside it is read. Colours must match exactly,
// which is why the test font is not antialiased.
int Count(const QImage& image, QRgb colour, const QRect& area) {
  int count = 0;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

TEST(TapeLayout, GridAndEdgesFollowThePixelDensity) {
  struct Case {
    int dpi;
    std::int16_t thickness;
    TEdgeType edge;
    int grid, edgeHeight;
  };
  // Each expected size is tenths × dpi / 254, rounded: 4 × 600 / 254 is 9.45, so 9, and a jagged
  // edge of 30 is 70.87, so 71. A flat edge of 20 is 7.56 at 96 dpi, so 8, and 47.24 at 600 dpi,
  // so 47. A thickness of 0 stays 0 and is not raised to one pixel.
  const Case cases[] = {
      {600, 4, etJagged, 9, 71},  // 9.45 and 70.9
      {96, 4, etFlat, 2, 8},      // 1.51 and 7.56
      {96, 1, etNone, 1, 0},      // 0.38: at least one pixel
      {600, 0, etFlat, 0, 47},    // no grid
  };
  const auto data = Rows(3);
  for (const Case& c : cases) {
    const QImage image = ImageAt(c.dpi);
    TTapeLayout layout;
    layout.GridLineThickness = c.thickness;
    layout.EdgeType = c.edge;
    LayoutTape(layout, *data, {TestFont(), &image}, true, true);
    EXPECT_EQ(layout.GridWidth, c.grid) << c.dpi;
    EXPECT_EQ(layout.GridHeight, c.grid) << c.dpi;
    EXPECT_EQ(layout.EdgeHeight, c.edgeHeight) << c.dpi;
    EXPECT_EQ(layout.Rect.top(), 0);
    // From top to bottom: an edge, the first grid line, three rows each with a line below, and an
    // edge. The last pixel is one less than the height, hence the + 1.
    EXPECT_EQ(layout.Rect.bottom() + 1, 2 * c.edgeHeight + c.grid + 3 * (c.grid + layout.RowHeight)) << c.dpi;
    EXPECT_EQ(layout.RowCount, 3);
  }
}

TEST(TapeLayout, MeasuredColumnsAndTheLimitedRectangle) {
  const QImage image = ImageAt(254);  // one pixel per tenth of a millimetre
  const QFontMetrics metrics(TestFont(), &image);
  TKBSpreadCalcData data;
  data.SetValue(0, -12345 * kAmountScale);
  data.SetDescription(0, "Rent");
  AddRow(data, 0);
  data.SetError(1, true);
  TTapeLayout layout;
  // Limits of 0 leave the tape at its natural size.
  InitTapeLayout({TestFont(), &image}, Qt::gray, data, layout, 0, 0);
  // The 8 is the padding of 4 tenths of a millimetre on both sides, at one pixel per tenth.
  EXPECT_EQ(layout.ColumnWidths[tcValue], metrics.horizontalAdvance("-12,345.00") + 8);
  EXPECT_EQ(layout.ColumnWidths[tcDescription], metrics.horizontalAdvance("Rent") + 8);
  EXPECT_EQ(layout.ColumnWidths[tcButton], 0);
  EXPECT_EQ(layout.ColumnWidths[tcOperator], metrics.horizontalAdvance('A'));
  EXPECT_EQ(layout.TextMargin, 4);
  EXPECT_EQ(layout.BackColor, QColor(Qt::gray));

  // Without decimals the amount is shorter than the word in the error row, so the widest text
  // changes from one row to the other.
  data.Decimals = 0;
  data.SetValue(0, 1 * kAmountScale);
  InitTapeLayout({TestFont(), &image}, Qt::gray, data, layout, 0, 0);
  EXPECT_EQ(layout.ColumnWidths[tcValue], metrics.horizontalAdvance("Error") + 8);  // the error row is the widest
  const int natural = layout.Rect.width();

  // With a width limit the tape must fill exactly the limited rectangle; the sum below checks that
  // no pixel is lost or counted twice.
  InitTapeLayout({TestFont(), &image}, Qt::gray, data, layout, natural - 10, 0);
  EXPECT_EQ(layout.Rect.width(), natural - 10);
  // Five columns are drawn, so there are six vertical lines: one at the left and one after each
  // column.
  EXPECT_EQ(layout.Rect.width(), 4 * layout.GridWidth + 2 * layout.GridWidth + layout.ColumnWidths[tcDescription] +
                                     layout.ColumnWidths[tcOpenBracket] + layout.ColumnWidths[tcValue] +
                                     layout.ColumnWidths[tcCloseBracket] + layout.ColumnWidths[tcOperator]);

  data.Settings = 0;  // descriptions hidden
  InitTapeLayout({TestFont(), &image}, Qt::gray, data, layout, 0, 0);
  EXPECT_EQ(layout.ColumnWidths[tcDescription], 0);
}

TEST(TapeLayout, InteractiveColumnsOfTheWorksheetControl) {
  const QImage image = ImageAt(254);
  const QFontMetrics metrics(TestFont(), &image);
  const int letter = metrics.horizontalAdvance('A');
  TKBSpreadCalcData data;
  TTapeLayout layout;
  layout.GridLineThickness = 1;  // one pixel
  layout.Rect = QRect(0, 0, 400, 200);
  // Takes off the two bracket columns, the operator column and four of the grid lines. The lines
  // of the remaining columns are subtracted in the expectations below.
  const int available = 400 - 3 * letter - 4;

  LayoutTape(layout, data, {TestFont(), &image}, false, false);
  // With no description width set, the value column gets room for ten digits and the description
  // takes the rest.
  EXPECT_EQ(layout.ColumnWidths[tcValue], 10 * metrics.horizontalAdvance('0'));
  EXPECT_EQ(layout.ColumnWidths[tcDescription], available - layout.ColumnWidths[tcValue] - 2);
  // The top line comes off first, then each row costs its height and one line. A row that fits
  // only in part is not counted.
  EXPECT_EQ(layout.RowCount, (200 - 1) / (1 + layout.RowHeight));

  data.DescriptionWidth = 120;
  data.DescriptionWidthSet = 1;
  layout.Options = ScOpt(scoShowPlusMinusButton);
  LayoutTape(layout, data, {TestFont(), &image}, false, false);
  const int button = metrics.horizontalAdvance("+/-") + 4 + 1;
  EXPECT_EQ(layout.ColumnWidths[tcButton], button);
  EXPECT_EQ(layout.ColumnWidths[tcDescription], 120);
  // A description width that has been set is kept, and the value column takes what is left after
  // the button and the lines.
  EXPECT_EQ(layout.ColumnWidths[tcValue], available - button - 1 - (120 + 2));

  // Hiding the descriptions gives their 120 pixels and one grid line to the value column.
  data.Settings = 0;
  LayoutTape(layout, data, {TestFont(), &image}, false, false);
  EXPECT_EQ(layout.ColumnWidths[tcDescription], 0);
  EXPECT_EQ(layout.ColumnWidths[tcValue], available - button - 1 - 1);
}

// A flat-edged tape of the data whose rectangle holds exactly Rows rows.
TTapeLayout LayoutForRows(const QImage& image, const TKBSpreadCalcData& data, int rows) {
  // Works in two passes. The first measures the row height and edge height, from which the bottom
  // of the rectangle is worked out; the second fits the layout into that rectangle and so sets
  // RowCount. The edge type has to follow InitTapeLayout, which starts a fresh record.
  TTapeLayout layout;
  InitTapeLayout({TestFont(), &image}, Qt::gray, data, layout, 0, 0);
  layout.EdgeType = etFlat;
  LayoutTape(layout, data, {TestFont(), &image}, true, true);
  // The - 1 is there because bottom() is the last pixel inside the rectangle, not the one after
  // it.
  layout.Rect.setBottom(2 * layout.EdgeHeight + layout.GridHeight + rows * (layout.GridHeight + layout.RowHeight) - 1);
  LayoutTape(layout, data, {TestFont(), &image}, true, false);
  return layout;
}

// Keeps the order of the plan, so a comparison checks the sequence of the rows as well as their
// choice.
std::vector<std::int32_t> RowsOf(const TTapePlan& plan) {
  std::vector<std::int32_t> rows;
  for (const auto& placed : plan.rows) rows.push_back(placed.row);
  return rows;
}

TEST(TapePaint, LongTapeInASmallFlyOverShowsTheFirstRowsDotsAndTheLastRow) {
  const QImage sizing = ImageAt(96);
  const auto data = Rows(50);
  TTapeLayout layout = LayoutForRows(sizing, *data, 10);
  ASSERT_EQ(layout.RowCount, 10);

  TTapePlan plan = PlanTape(layout, 50, true);
  EXPECT_TRUE(plan.abbreviated);
  // Of the ten places one goes to the last row and one to the dots, which leaves eight for the
  // first rows.
  EXPECT_EQ(RowsOf(plan), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 49}));
  // The last row with its lower line ends exactly on the last pixel of the paper.
  EXPECT_EQ(plan.rows.back().y + layout.RowHeight + layout.GridHeight - 1, plan.paperBottom);
  EXPECT_FALSE(plan.topArrows);
  EXPECT_FALSE(plan.bottomArrows);
  // Scrolled down by one, the tape still ends with row 49. Row 0 is now hidden, so arrows appear
  // at the top, but none at the bottom, where the last row shows.
  layout.FirstRow = 1;
  plan = PlanTape(layout, 50, true);
  EXPECT_EQ(RowsOf(plan), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 49}));
  EXPECT_TRUE(plan.topArrows);
  EXPECT_FALSE(plan.bottomArrows);

  const QRgb blue = qRgb(0, 0, 255);
  for (int first : {0, 1}) {
    // Ten pixels more than the tape needs in both directions, to show that nothing is drawn
    // outside its rectangle.
    QImage image = ImageAt(96, layout.Rect.width() + 10, layout.Rect.height() + 10);
    layout.FirstRow = first;
    {
      QPainter painter(&image);
      painter.setFont(TestFont());
      PaintTape(data.get(), &painter, layout, true);
    }
    const QRect topEdge(0, 0, layout.Rect.width(), layout.EdgeHeight);
    const QRect bottomEdge(0, layout.Rect.bottom() - layout.EdgeHeight + 1, layout.Rect.width(), layout.EdgeHeight);
    // A flat edge is plain paper, so blue, the line colour, can only come from arrows there.
    EXPECT_EQ(Count(image, blue, topEdge) > 0, first == 1) << first;
    EXPECT_EQ(Count(image, blue, bottomEdge), 0) << first;
    const int centre = layout.Rect.width() / 2;
    // The plan made for FirstRow 1 serves both passes, because eight rows stand above the gap in
    // either case.
    EXPECT_GT(Count(image, blue, QRect(centre - 2, plan.dotsTop, 5, plan.dotsBottom - plan.dotsTop + 1)), 0);
    EXPECT_EQ(Count(image, qRgb(0, 0, 0), QRect(layout.Rect.right() + 1, 0, 9, image.height())), image.height() * 9)
        << "nothing beyond the rectangle";
  }
}

TEST(TapePaint, ArrowsAtTheBottomOnlyWhenRowsRemainUnabbreviated) {
  const QImage sizing = ImageAt(96);
  const auto data = Rows(5);
  TTapeLayout layout = LayoutForRows(sizing, *data, 2);  // fewer than 3 rows fit: never abbreviated
  TTapePlan plan = PlanTape(layout, 5, true);
  EXPECT_FALSE(plan.abbreviated);
  EXPECT_EQ(RowsOf(plan), (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(plan.bottomArrows);
  // The same rows remain below, but without abbreviation no arrows announce them.
  plan = PlanTape(layout, 5, false);
  EXPECT_FALSE(plan.bottomArrows);
  // Rows 3 and 4 are the end of the tape, so nothing remains below them, while three rows are
  // hidden above.
  layout.FirstRow = 3;
  plan = PlanTape(layout, 5, true);
  EXPECT_EQ(RowsOf(plan), (std::vector<std::int32_t>{3, 4}));
  EXPECT_FALSE(plan.bottomArrows);
  EXPECT_TRUE(plan.topArrows);
}

TEST(TapePaint, ZeroThicknessDrawsNoGridAndRowsTouch) {
  const auto data = Rows(4);
  QImage image = ImageAt(96);
  TTapeLayout layout;
  InitTapeLayout({TestFont(), &image}, Qt::gray, *data, layout, 0, 0);
  // Set after InitTapeLayout, which would overwrite it, and followed by a new layout because the
  // grid sizes are derived from it.
  layout.GridLineThickness = 0;
  LayoutTape(layout, *data, {TestFont(), &image}, true, true);
  const TTapePlan plan = PlanTape(layout, 4, false);
  ASSERT_EQ(plan.rows.size(), 4u);
  // Without grid lines the distance between two rows is the row height alone.
  EXPECT_EQ(plan.rows[1].y - plan.rows[0].y, layout.RowHeight);
  {
    QPainter painter(&image);
    painter.setFont(TestFont());
    PaintTape(data.get(), &painter, layout, false);
  }
  EXPECT_EQ(Count(image, qRgb(0, 0, 255), image.rect()), 0);
  EXPECT_GT(Count(image, qRgb(255, 255, 255), layout.Rect), 0);
}

TEST(TapePaint, ValueColoursOfResultNegativeAndErrorRows) {
  TKBSpreadCalcData data;
  data.FreeAll();
  AddRow(data, -5 * kAmountScale, '=');  // negative
  // Negative and also the row after "=", so it shows which of the two colours wins.
  AddRow(data, -7 * kAmountScale, '+');  // a negative result
  AddRow(data, 8 * kAmountScale);        // error
  data.SetError(2, true);
  QImage image = ImageAt(96);
  TTapeLayout layout;
  InitTapeLayout({TestFont(), &image}, Qt::gray, data, layout, 0, 0);
  // Green occurs nowhere else on this tape, so counting it finds the total colour alone.
  layout.TotalColor = Qt::green;
  {
    QPainter painter(&image);
    painter.setFont(TestFont());
    painter.setPen(Qt::black);
    PaintTape(&data, &painter, layout, false);
  }
  const TTapePlan plan = PlanTape(layout, 3, false);
  // Adds up the columns as DrawRow does, each drawn one with its grid line. The line added after
  // the loop completes the count, since there is one more line than columns.
  int valueLeft = 0;
  for (int c = 0; c < tcValue; ++c)
    if (layout.ColumnWidths[c] > 0) valueLeft += layout.GridWidth + layout.ColumnWidths[c];
  valueLeft += layout.GridWidth;
  auto cell = [&](int row) {
    return QRect(valueLeft, plan.rows[static_cast<std::size_t>(row)].y, layout.ColumnWidths[tcValue], layout.RowHeight);
  };
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
  EXPECT_GT(Count(image, red, cell(0)), 0);
  EXPECT_EQ(Count(image, green, cell(0)), 0);
  EXPECT_GT(Count(image, green, cell(1)), 0);
  EXPECT_EQ(Count(image, red, cell(1)), 0);
  // Paper covers the cell before its text is drawn, so black here is text and not the image's
  // first fill.
  EXPECT_GT(Count(image, black, cell(2)), 0);  // "Error" in the font's colour
  EXPECT_EQ(Count(image, red, cell(2)) + Count(image, green, cell(2)), 0);
}

TEST(TapePaint, NothingWithoutDataOrAreaAndThePainterComesBack) {
  const auto data = Rows(2);
  QImage image = ImageAt(96, 50, 50);
  TTapeLayout layout;
  QPainter painter(&image);
  painter.setPen(Qt::red);
  PaintTape(data.get(), &painter, layout, true);  // empty rectangle
  // Gives the layout an area, so that in the next two calls only the null pointer can stop the
  // painting.
  layout.Rect = QRect(0, 0, 40, 40);
  PaintTape(nullptr, &painter, layout, true);
  PaintTape(data.get(), nullptr, layout, true);
  InitTapeLayout(painter, *data, layout, 40, 40);
  PaintTape(data.get(), &painter, layout, true);
  // The pen and the clip are what PaintTape changes on the way; both must be back after a call
  // that really painted.
  EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
  EXPECT_FALSE(painter.hasClipping());
  painter.end();
  // The tape is limited to 40 pixels, so the 10 columns to its right, 50 pixels high, keep all 500
  // black pixels.
  EXPECT_EQ(Count(image, qRgb(0, 0, 0), QRect(40, 0, 10, 50)), 500);
  EXPECT_GT(Count(image, qRgb(255, 255, 255), QRect(0, 0, 40, 40)), 0);
}

TEST(TapePaint, PrintsOnAPdfPageAtThePrintersDensity) {
  TestWidgetApplication();
  platform::testing::TempHome home;
  const QString pdf = QString::fromStdString((home.Home() / "tape.pdf").string());
  TKBSpreadCalcData data;
  // The 5000 adds half a unit, which the page shows as .50.
  data.SetValue(0, 1234 * kAmountScale + 5000);
  data.SetDescription(0, "Rent");
  data.SetOperator(0, '=');
  AddRow(data, 0);
  data.SetError(1, true);
  {
    // Writer and painter live in this block, so the document is complete on disk before the text
    // is extracted below.
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Sans", 10));
    TTapeLayout layout;
    InitTapeLayout(painter, data, layout, 0, 0);
    EXPECT_EQ(layout.GridWidth, 9);
    EXPECT_GT(layout.RowHeight, 100);  // a 10-point line at 600 dpi is 83 pixels, plus the cell space
    // The layout starts at (0, 0); at 600 dpi this moves the tape one inch in from both sides of
    // the drawing area.
    painter.translate(600, 600);
    PaintTape(&data, &painter, layout, true);
  }
  // The "-" sends the extracted text to standard output instead of a file.
  const QString text = Poppler("pdftotext", {pdf, "-"});
  for (const char* shown : {"Rent", "1,234.50", "=", "Error"})
    EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
}

}  // namespace
