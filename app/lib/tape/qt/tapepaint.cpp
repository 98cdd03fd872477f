// PaintTape: edges, paper, rows and the abbreviation dots of an adding tape.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "app/lib/draw/qt/drawedittext.h"
#include "app/lib/draw/qt/drawframes.h"
#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/tape/qt/tapelayout.h"
#include "app/lib/tape/qt/tapesizes.h"
#include "framework/spreadcalcdata.h"

namespace {

// An odd number of pixels, so a tooth or arrow has one middle column.
int OddPixels(int tenthsMm, double density) {
  // An even count, zero included, grows by one, so the result is at least 1 and DrawEdge's loop
  // over the teeth always advances. At 96 dpi a tooth is 7.56 pixels, rounded to 8 and made 9; an
  // arrow is 3.78, rounded to 4 and made 5.
  const int pixels = TapePixels(tenthsMm, density);
  return pixels % 2 == 0 ? pixels + 1 : pixels;
}

// Pen and brush share the colour, so the outline pixels belong to the shape and a triangle one
// pixel high still shows. Both stay changed afterwards; the guard in PaintTape puts the caller's
// back.
void FillTriangle(QPainter& painter, const QColor& color, QPoint a, QPoint b, QPoint c) {
  painter.setPen(QPen(color, 1));
  painter.setBrush(color);
  painter.drawPolygon(QPolygon(QList<QPoint>{a, b, c}));
}

// Three arrows centred in the thirds of the strip, pointing up or down.
void DrawArrows(QPainter& painter, const TTapeLayout& layout, const QRect& strip, bool up) {
  const int width = OddPixels(tape::kArrow, layout.PixelsPerTenthMmX);
  const int height = std::max(1, TapePixels(tape::kArrow, layout.PixelsPerTenthMmY));
  const int top = strip.top() + (strip.height() - height) / 2;
  const int bottom = top + height - 1;
  for (int third = 0; third < 3; ++third) {
    // The centres lie at 1/6, 3/6 and 5/6 of the width: 20, 60 and 100 in a strip of 120 pixels.
    // Multiplying before dividing keeps the rounding error below one pixel.
    const int centre = strip.left() + (2 * third + 1) * strip.width() / 6;
    // With an odd width of 5 this gives two pixels on each side of the centre, so the tip stands
    // over the middle of the base.
    const int left = centre - width / 2, right = centre + width / 2;
    if (up) FillTriangle(painter, layout.LineColor, {left, bottom}, {right, bottom}, {centre, top});
    else FillTriangle(painter, layout.LineColor, {left, top}, {right, top}, {centre, bottom});
  }
}

// One edge strip; Top says whether it stands above the rows (its teeth
// then point up).
void DrawEdge(QPainter& painter, const TTapeLayout& layout, const QRect& strip, bool top, bool arrows) {
  // A flat edge is plain paper over the whole strip, so its arrows are centred in the full height.
  if (layout.EdgeType == etFlat) {
    painter.fillRect(strip, layout.PaperColor);
    if (arrows) DrawArrows(painter, layout, strip, top);
    return;
  }
  // The surrounding colour goes down first and shows between the teeth. With an invalid colour,
  // whatever the device already holds stays visible there.
  if (layout.BackColor.isValid()) painter.fillRect(strip, layout.BackColor);
  // The teeth never stand higher than the strip. At 96 dpi a jagged edge of 11 pixels has teeth of
  // 8, which leaves 3 rows of solid paper behind them.
  const int teethHeight = std::min(strip.height(), TapePixels(tape::kTeeth, layout.PixelsPerTenthMmY));
  const int teethWidth = OddPixels(tape::kTeeth, layout.PixelsPerTenthMmX);
  QRect paper = strip;
  if (top) paper.setTop(strip.top() + teethHeight);
  else paper.setBottom(strip.bottom() - teethHeight);
  painter.fillRect(paper, layout.PaperColor);
  // The base lies on the outermost row of the solid paper, so no gap can open between the teeth
  // and the paper.
  const int base = top ? paper.top() : paper.bottom();
  const int tip = top ? strip.top() : strip.bottom();
  // The last tooth may reach past the strip's right end; the clip set in PaintTape cuts it off
  // there.
  for (int x = strip.left(); x <= strip.right(); x += teethWidth)
    FillTriangle(painter, layout.PaperColor, {x, base}, {x + teethWidth - 1, base}, {x + teethWidth / 2, tip});
  if (arrows) DrawArrows(painter, layout, paper, top);
}

// The column of dots in the gap between the first rows and the last row.
void DrawDots(QPainter& painter, const TTapeLayout& layout, int top, int bottom) {
  const int slot = std::max(1, TapePixels(tape::kDot, layout.PixelsPerTenthMmY));
  const int gap = bottom - top + 1;
  // Two slots' worth of the gap stays free, and the count is made odd so that dots and spaces
  // alternate with a dot at both ends. A gap of 40 pixels with slots of 2 gives 18, then 17 slots:
  // 9 dots, starting 3 pixels below the top.
  int slotCount = gap / slot - 2;
  if (slotCount % 2 == 0) --slotCount;
  // A gap of fewer than three slots stays empty.
  if (slotCount < 1) return;
  const int across = std::max(1, TapePixels(tape::kDot, layout.PixelsPerTenthMmX));
  const int x = layout.Rect.left() + (layout.Rect.width() - across) / 2;
  int y = top + (gap - slotCount * slot) / 2;
  // Without a pen the ellipse is the brush fill alone, and no outline widens the dot.
  painter.setPen(Qt::NoPen);
  painter.setBrush(layout.LineColor);
  for (int i = 0; i < slotCount; i += 2, y += 2 * slot) painter.drawEllipse(QRect(x, y, across, slot));
}

// Holds references, so it must not outlive the PaintTape call that builds it. The font colour is
// kept here because drawing the cells keeps changing the painter's pen.
struct TRowContext {
  const TKBSpreadCalcData& data;
  const TTapeLayout& layout;
  QColor fontColor;
};

// "(", ")" or the operator, centred on the operator colours.
void DrawOperatorCell(QPainter& painter, const TTapeLayout& layout, const QRect& cell, char ch) {
  // The background is filled for a blank too, so the operator colour runs down the column without
  // holes.
  painter.fillRect(cell, layout.OperatorBackColor);
  if (ch == ' ') return;
  const int textTop = cell.top() + std::max(1, TapePixels(tape::kCellSpace, layout.PixelsPerTenthMmY));
  painter.setPen(layout.OperatorTextColor);
  painter.drawText(QRect(cell.left(), textTop, cell.width(), cell.bottom() - textTop + 1),
                   Qt::AlignHCenter | Qt::AlignTop, QString(QChar(ch)));
}

// A pressed button has a sunken frame, and its label moves one pixel right and down with it.
void DrawButton(QPainter& painter, const TTapeLayout& layout, const QRect& cell) {
  QRect face = cell;
  const bool pressed = layout.ButtonPressed != 0;
  Draw3DFrame(painter, face, 1, 0, 1, ToQColor(clBtnFace), kSideAll | kSideFill | kSideAdjust,
              pressed ? kInnerSunken | kOuterSunken : kInnerRaised | kOuterRaised);
  painter.setPen(ToQColor(clBtnText));
  painter.drawText(cell.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, QStringLiteral("+/-"));
}

// What the description and value cells have in common; the caller adds text colour and alignment.
// The selection is passed on for the edited cell alone, and other cells keep the defaults of the
// record.
TDrawEditParams CellParams(const TTapeLayout& layout, const QRect& cell, bool selected) {
  TDrawEditParams params;
  params.rect = cell;
  params.textMargin = layout.TextMargin;
  params.topMargin = layout.TopMargin;
  params.backColor = layout.PaperColor;
  if (selected) {
    params.selStart = layout.SelStart;
    params.selEnd = layout.SelEnd;
  }
  return params;
}

// The order matters: a row after "=" takes the total colour even when its value is negative.
QColor ValueColor(const TRowContext& context, std::int32_t row) {
  if (context.data.FollowsEquals(row)) return context.layout.TotalColor;
  if (context.data.IsNegative(row)) return context.layout.NegativeColor;
  return context.fontColor;
}

// Moves x from left to right, one cell and its grid line at a time, so x is the left pixel of the
// next cell at the top of the loop.
void DrawRow(QPainter& painter, const TRowContext& context, std::int32_t row, int y) {
  const TTapeLayout& layout = context.layout;
  const TKBSpreadCalcData& data = context.data;
  const bool current = layout.EditActive && row == layout.CurrentRow;
  // The row after "=" gets no button even while it is being edited.
  const bool button = current && !data.FollowsEquals(row);
  const bool brackets = HasScOpt(layout.Options, scoBracketNegative);
  int x = layout.Rect.left();
  painter.fillRect(QRect(x, y, layout.GridWidth, layout.RowHeight), layout.LineColor);
  x += layout.GridWidth;
  int valueLeft = x;  // the value cell takes the button's place when no button is drawn
  for (int column = 0; column < kTapeColumns; ++column) {
    const int width = layout.ColumnWidths[column];
    // A hidden column takes neither width nor a grid line.
    if (width <= 0) continue;
    const QRect cell(x, y, width, layout.RowHeight);
    switch (column) {
      case tcDescription: {
        TDrawEditParams params = CellParams(layout, cell, current && layout.CurrentColumn == 0);
        params.textColor = context.fontColor;
        DrawEditText(painter, data.GetDescription(row), params);
        break;
      }
      case tcOpenBracket: DrawOperatorCell(painter, layout, cell, data.HasOpenBracket(row) ? '(' : ' '); break;
      case tcButton:
        if (!button) {
          // No grid line after a button that is not drawn: the value cell
          // takes the column and the line.
          x += width + layout.GridWidth;
          // Skips the code below the switch as well, so valueLeft stays at the button's left edge.
          continue;
        }
        DrawButton(painter, layout, cell);
        break;
      case tcValue: {
        // Starts at valueLeft rather than at the column. With a button column of 30, a line of 2
        // and a value column of 80, the cell is 112 pixels wide when no button is drawn and 80
        // when one is.
        TDrawEditParams params = CellParams(layout, QRect(valueLeft, y, cell.right() - valueLeft + 1, layout.RowHeight),
                                            current && layout.CurrentColumn == 1);
        params.rightAlign = true;
        // The same flag goes to FormatValue, so the alignment agrees with the way the text is
        // written.
        params.bracketAlign = brackets;
        params.textColor = ValueColor(context, row);
        DrawEditText(painter, data.FormatValue(row, brackets), params);
        break;
      }
      case tcCloseBracket: DrawOperatorCell(painter, layout, cell, data.HasCloseBracket(row) ? ')' : ' '); break;
      case tcOperator: DrawOperatorCell(painter, layout, cell, data.GetOperatorChar(row)); break;
      default: break;
    }
    x += width;
    painter.fillRect(QRect(x, y, layout.GridWidth, layout.RowHeight), layout.LineColor);
    x += layout.GridWidth;
    if (column < tcValue) valueLeft = x;
  }
  // The line below belongs to the row and serves as the upper line of the next one. The line above
  // the first row therefore has to come from PaintTape.
  painter.fillRect(QRect(layout.Rect.left(), y + layout.RowHeight, layout.Rect.width(), layout.GridHeight),
                   layout.LineColor);
}

}  // namespace

void PaintTape(const TKBSpreadCalcData* data, QPainter* painter, TTapeLayout& layout, bool abbreviate) {
  if (!data || !painter || layout.Rect.isEmpty()) return;
  TPainterStateGuard guard(*painter);
  // The pen colour is the font colour and must be read before anything below changes the pen.
  const TRowContext context{*data, layout, painter->pen().color()};
  // Intersecting keeps a clip the caller has set in force.
  painter->setClipRect(layout.Rect, Qt::IntersectClip);
  painter->setPen(QPen(context.fontColor, 1, Qt::SolidLine));
  painter->setBrush(Qt::SolidPattern);
  const TTapePlan plan = PlanTape(layout, data->Count(), abbreviate);
  const QRect& rect = layout.Rect;
  if (layout.EdgeType != etNone)
    DrawEdge(*painter, layout, QRect(rect.left(), rect.top(), rect.width(), layout.EdgeHeight), true, plan.topArrows);
  // Paper goes down before the rows, so the gap for the dots and any space below the last row have
  // its colour.
  painter->fillRect(QRect(QPoint(rect.left(), plan.paperTop), QPoint(rect.right(), plan.paperBottom)),
                    layout.PaperColor);
  painter->fillRect(QRect(rect.left(), plan.paperTop, rect.width(), layout.GridHeight), layout.LineColor);
  for (const TTapePlan::TPlacedRow& placed : plan.rows) {
    // The row before the last one is left out here, so nothing else has drawn the line above it.
    if (placed.row == data->Count() - 1 && plan.abbreviated)
      painter->fillRect(QRect(rect.left(), placed.y - layout.GridHeight, rect.width(), layout.GridHeight),
                        layout.LineColor);
    DrawRow(*painter, context, placed.row, placed.y);
  }
  if (plan.abbreviated) DrawDots(*painter, layout, plan.dotsTop, plan.dotsBottom);
  // The bottom strip runs from below the paper to the end of the rectangle, so no row of pixels is
  // left between them.
  if (layout.EdgeType != etNone)
    DrawEdge(*painter, layout, QRect(QPoint(rect.left(), plan.paperBottom + 1), rect.bottomRight()), false,
             plan.bottomArrows);
}
