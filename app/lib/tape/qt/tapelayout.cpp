/*
 * Works out a tape's geometry in device pixels from its data, a font and a paint device, then
 * plans which rows are drawn and where. LayoutTape sets the density, grid, edge and row measures
 * that the column code depends on, then either divides a given rectangle or measures the contents.
 * InitTapeLayout measures first and lays out a second time if the result exceeds a limit. PlanTape
 * reads the finished layout, so its rectangle and heights must be set beforehand.
 */
#include "app/lib/tape/qt/tapelayout.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/lib/draw/qt/drawedittext.h"
#include "app/lib/tape/qt/tapesizes.h"
#include "framework/spreadcalcdata.h"

namespace {

void SetDensity(TTapeLayout& layout, const QPaintDevice& device) {
  // An inch is 254 tenths of a millimetre, so 96 dots per inch give about 0.378 pixels per tenth.
  layout.PixelsPerTenthMmX = device.logicalDpiX() / 254.0;
  layout.PixelsPerTenthMmY = device.logicalDpiY() / 254.0;
}

std::int16_t GridPixels(std::int16_t thickness, double density) {
  if (thickness <= 0) return 0;
  // A positive thickness never rounds away: 1 tenth at 96 dots per inch is 0.378, which rounds to
  // 0 and is raised to 1.
  return static_cast<std::int16_t>(std::max(1, TapePixels(thickness, density)));
}

int EdgePixels(TEdgeType type, double density) {
  switch (type) {
    case etJagged: return TapePixels(tape::kJaggedEdge, density);
    case etFlat: return TapePixels(tape::kFlatEdge, density);
    default: return 0;
  }
}

// Rows that fit between the edges below the first grid line.
std::int32_t RowsThatFit(const TTapeLayout& layout) {
  // Each row brings the grid line beneath it, so only the topmost line is taken off separately. A
  // height of 100 with edges of 5, a grid line of 1 and rows of 17 gives 89 / 18, or 4 rows. A
  // rectangle too small for one row still reports 1.
  const int height = layout.Rect.height() - 2 * layout.EdgeHeight - layout.GridHeight;
  return std::max(1, height / (layout.GridHeight + layout.RowHeight));
}

void LayoutInteractive(TTapeLayout& layout, const TKBSpreadCalcData& data, const QFontMetrics& metrics) {
  auto& widths = layout.ColumnWidths;
  const int gridWidth = layout.GridWidth;
  // This takes off the two brackets, the operator and four grid lines; the branches below take the
  // remaining lines. With a width of 200, letters of 8 and lines of 1, 172 is left, so the value
  // column gets 171 when there is no description.
  int available = layout.Rect.width() - 3 * metrics.horizontalAdvance('A') - 4 * gridWidth;
  widths[tcButton] = 0;
  if (HasScOpt(layout.Options, scoShowPlusMinusButton)) {
    widths[tcButton] = metrics.horizontalAdvance(QStringLiteral("+/-")) + 4 + gridWidth;
    // The button can make rows taller, which is why the rows are counted at the very end.
    layout.RowHeight = std::max(layout.RowHeight, metrics.height() + 4);
    available -= widths[tcButton] + gridWidth;
  }
  if (!data.ShowDescriptions()) {
    widths[tcDescription] = 0;
    widths[tcValue] = available - gridWidth;
  } else {
    bool useSet = data.DescriptionWidthSet != 0;
    if (useSet) {
      widths[tcDescription] = TapePixels(data.DescriptionWidth, layout.PixelsPerTenthMmX);
      // A set description width of 0 removes that column together with its grid line, and the
      // value takes the room.
      widths[tcValue] =
          widths[tcDescription] == 0 ? available - gridWidth : available - (widths[tcDescription] + 2 * gridWidth);
      // A set width that leaves nothing for the value is given up in favour of the automatic split
      // below.
      useSet = widths[tcValue] > 0;
    }
    if (!useSet) {
      // The value gets room for ten digits and the description the rest: of 172 available with
      // digits of 7 and lines of 1, that is 70 and 100.
      widths[tcValue] = 10 * metrics.horizontalAdvance('0');
      widths[tcDescription] = std::max(0, available - widths[tcValue] - 2 * gridWidth);
    }
  }
  layout.RowCount = RowsThatFit(layout);
}

int WidestValue(const TKBSpreadCalcData& data, const TFontMeasurer& measurer, bool brackets) {
  int widest = 0;
  // Every row is formatted and measured, so the cost grows with the length of the tape. An empty
  // tape gives 0.
  for (std::int32_t i = 0; i < data.Count(); ++i)
    widest = std::max(widest, measurer.TextWidth(data.FormatValue(i, brackets)));
  return widest;
}

int WidestDescription(const TKBSpreadCalcData& data, const TFontMeasurer& measurer) {
  int widest = 0;
  for (std::int32_t i = 0; i < data.Count(); ++i) widest = std::max(widest, measurer.TextWidth(data.GetDescription(i)));
  return widest;
}

// Grid line plus width of every drawn column but the description.
int WidthBesideDescription(const TTapeLayout& layout) {
  int width = layout.GridWidth;
  // The loop relies on the order of the column enum: columns placed before tcOpenBracket are not
  // counted. A column of width 0 takes no grid line either.
  for (int c = tcOpenBracket; c < kTapeColumns; ++c)
    if (layout.ColumnWidths[c] > 0) width += layout.GridWidth + layout.ColumnWidths[c];
  return width;
}

// With measure set, the rectangle is an output sized to hold every row. Without it, the rectangle
// is an input, and the description width and row count are fitted to it.
void LayoutMeasured(TTapeLayout& layout, const TKBSpreadCalcData& data, const QFontMetrics& metrics, bool measure) {
  auto& widths = layout.ColumnWidths;
  const TFontMeasurer measurer(metrics);
  const int padding = 2 * TapePixels(tape::kMeasurePadding, layout.PixelsPerTenthMmX);
  layout.FirstRow = 0;
  widths[tcButton] = 0;
  widths[tcValue] = WidestValue(data, measurer, HasScOpt(layout.Options, scoBracketNegative)) + padding;
  const int description = data.ShowDescriptions() ? WidestDescription(data, measurer) : 0;
  widths[tcDescription] = description > 0 ? description + padding : 0;
  if (measure) {
    const std::int32_t rows = data.Count();
    // QRect's bottom and right are inclusive, hence the -1. Two rows of 17 with edges of 5 and
    // lines of 1 give a bottom of 46, a height of 47.
    const int bottom = 2 * layout.EdgeHeight + layout.GridHeight + (layout.GridHeight + layout.RowHeight) * rows - 1;
    int right = WidthBesideDescription(layout) - 1;
    if (widths[tcDescription] > 0) right += layout.GridWidth + widths[tcDescription];
    layout.Rect.setCoords(0, 0, right, bottom);
    layout.RowCount = rows;
    return;
  }
  // The description alone absorbs a narrower rectangle; the value column keeps its measured width.
  // If only the height was cut, the rest is exactly the description and its grid line, so its
  // width comes out unchanged.
  const int rest = layout.Rect.width() - WidthBesideDescription(layout);
  widths[tcDescription] = data.ShowDescriptions() && rest > layout.GridWidth ? rest - layout.GridWidth : 0;
  layout.RowCount = RowsThatFit(layout);
}

}  // namespace

int TapePixels(double tenthsMm, double pixelsPerTenthMm) {
  // In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes
  // 4.
  return static_cast<int>(std::nearbyint(tenthsMm * pixelsPerTenthMm));
}

TTapeCanvas TapeCanvasOf(const QPainter& painter) { return {painter.font(), painter.device()}; }

void LayoutTape(TTapeLayout& layout, const TKBSpreadCalcData& data, const TTapeCanvas& canvas, bool fixed,
                bool measure) {
  // Without a device there is no density to work with, and the layout is left as it was.
  if (!canvas.device) return;
  SetDensity(layout, *canvas.device);
  layout.GridWidth = GridPixels(layout.GridLineThickness, layout.PixelsPerTenthMmX);
  layout.GridHeight = GridPixels(layout.GridLineThickness, layout.PixelsPerTenthMmY);
  layout.EdgeHeight = EdgePixels(layout.EdgeType, layout.PixelsPerTenthMmY);
  const QFontMetrics metrics(canvas.font, canvas.device);
  const int letter = metrics.horizontalAdvance('A');
  layout.ColumnWidths[tcOpenBracket] = letter;
  layout.ColumnWidths[tcCloseBracket] = letter;
  layout.ColumnWidths[tcOperator] = letter;
  layout.RowHeight = metrics.height() + 2 * std::max(1, TapePixels(tape::kCellSpace, layout.PixelsPerTenthMmY));
  if (fixed) LayoutMeasured(layout, data, metrics, measure);
  else LayoutInteractive(layout, data, metrics);
}

void InitTapeLayout(const TTapeCanvas& canvas, const QColor& backColor, const TKBSpreadCalcData& data,
                    TTapeLayout& layout, int maxWidth, int maxHeight) {
  // Whatever the caller had put in the layout is discarded here, so options or an edge type set
  // before the call have no effect.
  layout = TTapeLayout{};
  layout.GridLineThickness = tape::kGridLineThickness;
  LayoutTape(layout, data, canvas, true, true);
  bool limited = false;
  // A limit below 1 means no limit. The edge is inclusive, so a limit of 300 allows a bottom of
  // 299.
  if (maxHeight >= 1 && layout.Rect.bottom() > maxHeight - 1) {
    layout.Rect.setBottom(maxHeight - 1);
    limited = true;
  }
  if (maxWidth >= 1 && layout.Rect.right() > maxWidth - 1) {
    layout.Rect.setRight(maxWidth - 1);
    limited = true;
  }
  // The first pass counted every row and gave the description its full width; this one fits both
  // to the reduced rectangle, which it leaves alone.
  if (limited) LayoutTape(layout, data, canvas, true, false);
  layout.BackColor = backColor;
  layout.LineColor = Qt::blue;
  layout.NegativeColor = Qt::red;
  layout.OperatorBackColor = QColor(128, 128, 128);
  layout.OperatorTextColor = Qt::white;
  layout.PaperColor = Qt::white;
  layout.TotalColor = Qt::blue;
  // This is the same distance that LayoutMeasured added on both sides of the widest text, so the
  // margin and the column width must change together.
  layout.TextMargin = static_cast<std::int16_t>(TapePixels(tape::kMeasurePadding, layout.PixelsPerTenthMmX));
  layout.TopMargin = static_cast<std::int16_t>(TapePixels(tape::kCellSpace, layout.PixelsPerTenthMmY));
}

void InitTapeLayout(QPainter& painter, const TKBSpreadCalcData& data, TTapeLayout& layout, int maxWidth,
                    int maxHeight) {
  InitTapeLayout(TapeCanvasOf(painter), painter.brush().color(), data, layout, maxWidth, maxHeight);
}

TTapePlan PlanTape(const TTapeLayout& layout, std::int32_t rowTotal, bool abbreviate) {
  TTapePlan plan;
  plan.paperTop = layout.Rect.top() + layout.EdgeHeight;
  plan.paperBottom = layout.Rect.bottom() - layout.EdgeHeight;
  const int pitch = layout.RowHeight + layout.GridHeight;
  const int firstY = plan.paperTop + layout.GridHeight;
  const std::int32_t first = std::max(0, layout.FirstRow);
  // The fit is worked out afresh rather than taken from RowCount, which is at least 1; here a
  // rectangle too small for a row gives 0 and nothing is planned.
  const std::int32_t fit = pitch > 0 ? std::max(0, (plan.paperBottom + 1 - firstY) / pitch) : 0;
  const std::int32_t remaining = std::max(0, rowTotal - first);
  const bool hasEdges = layout.EdgeType != etNone;
  // Abbreviating needs three places: one leading row, the gap for the dots and the last row. With
  // fewer, the rows are simply cut off and the arrows below can show that more follow.
  plan.abbreviated = abbreviate && remaining > fit && fit >= 3;
  if (!plan.abbreviated) {
    const std::int32_t shown = std::min(fit, remaining);
    for (std::int32_t i = 0; i < shown; ++i) plan.rows.push_back({first + i, firstY + i * pitch});
    plan.bottomArrows = hasEdges && abbreviate && first + shown < rowTotal;
  } else {
    // With room for 5 of 20 rows from the start, rows 0, 1 and 2 are placed, the fourth place
    // holds the dots and row 19 comes last.
    for (std::int32_t i = 0; i <= fit - 3; ++i) plan.rows.push_back({first + i, firstY + i * pitch});
    // The last row is set against the paper's bottom edge instead of the row pitch, so leftover
    // pixels widen the dotted gap. With firstY 6, pitch 18, a grid line of 1 and paperBottom 104,
    // it starts at 87 and the dots run from 60 to 85.
    const int lastY = plan.paperBottom + 1 - pitch;
    plan.rows.push_back({rowTotal - 1, lastY});
    plan.dotsTop = firstY + (fit - 2) * pitch;
    plan.dotsBottom = lastY - layout.GridHeight - 1;
  }
  plan.topArrows = hasEdges && abbreviate && first >= 1;
  return plan;
}
