// The adding tape drawn as a strip of adding-machine paper on any paint
// device: an optional torn or flat edge at top and bottom, then one row per
// worksheet row with six columns (description, "(", the "+/-" button, value,
// ")", operator) between grid lines. One painter serves the worksheet
// control, the tape fly-over and the tape printout; its whole state is the
// TTapeLayout record, filled by InitTapeLayout (or field by field by the
// worksheet control) and passed to PaintTape.
//
// Fixed sizes are lengths in tenths of a millimetre times the device's
// pixel density (DPI / 254), to the nearest pixel with halves to even.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

#include "app/lib/tape/spreadcalcoptions.h"

class QPaintDevice;
class QPainter;
class TKBSpreadCalcData;

enum TEdgeType : std::uint8_t { etNone, etJagged, etFlat };

// Indices of TTapeLayout::ColumnWidths.
enum TTapeColumn : int { tcDescription, tcOpenBracket, tcButton, tcValue, tcCloseBracket, tcOperator, kTapeColumns };

struct TTapeLayout {
  QColor BackColor;                            // around the paper, behind the torn edge; invalid: left unpainted
  bool EditActive = false;                     // the cell editor has the focus
  std::int16_t TextMargin = 0, TopMargin = 0;  // pixels
  std::int16_t SelStart = 0, SelEnd = 0;       // selection in the edited cell
  std::int32_t CurrentRow = 0;
  std::uint8_t CurrentColumn = 0;  // 0 description, 1 value
  std::uint8_t ButtonPressed = 0;
  std::int32_t FirstRow = 0;
  TEdgeType EdgeType = etNone;
  std::int32_t EdgeHeight = 0;                            // pixels, each edge
  std::int16_t GridWidth = 0, GridHeight = 0;             // pixels of vertical and horizontal grid lines
  std::array<std::int32_t, kTapeColumns> ColumnWidths{};  // 0 or less: not drawn
  std::int32_t RowHeight = 0;
  std::int32_t RowCount = 0;  // rows that fit, or after measuring the rows
  double PixelsPerTenthMmX = 0, PixelsPerTenthMmY = 0;
  std::int16_t GridLineThickness = 0;  // tenths of a millimetre
  QColor LineColor, NegativeColor, OperatorBackColor, OperatorTextColor;
  TKBSpreadCalcOptions Options = 0;
  QRect Rect;  // the drawing area; right() and bottom() are its last pixels
  QColor PaperColor, TotalColor;
};

// What the layout measures with: the font and the device drawn on.
struct TTapeCanvas {
  QFont font;
  const QPaintDevice* device = nullptr;
};
TTapeCanvas TapeCanvasOf(const QPainter& painter);

// A length in tenths of a millimetre in pixels at a density.
int TapePixels(double tenthsMm, double pixelsPerTenthMm);

// Fills the sizes of the record from the font and the worksheet. Fixed
// False: the worksheet control's layout over Rect. Fixed True: the columns
// measured from the contents; with Measure, Rect becomes the tape's natural
// size at (0, 0), else the description column takes what Rect leaves.
void LayoutTape(TTapeLayout& layout, const TKBSpreadCalcData& data, const TTapeCanvas& canvas, bool fixed,
                bool measure);

// A fresh record for the worksheet measured on the canvas and limited to
// MaxWidth × MaxHeight pixels (a limit below 1 is none), with the painter's
// standard colours; BackColor is the colour around the paper.
void InitTapeLayout(const TTapeCanvas& canvas, const QColor& backColor, const TKBSpreadCalcData& data,
                    TTapeLayout& layout, int maxWidth, int maxHeight);
// The same measured on a painter's font and device, BackColor its brush colour.
void InitTapeLayout(QPainter& painter, const TKBSpreadCalcData& data, TTapeLayout& layout, int maxWidth, int maxHeight);

// Where PaintTape puts the rows of a worksheet of RowTotal rows.
struct TTapePlan {
  struct TPlacedRow {
    std::int32_t row;
    int y;
  };
  std::vector<TPlacedRow> rows;
  int paperTop = 0, paperBottom = 0;  // between the edges, inclusive
  bool abbreviated = false;           // first rows, a column of dots, the last row
  int dotsTop = 0, dotsBottom = 0;    // the gap the dots stand in (abbreviated only)
  bool topArrows = false, bottomArrows = false;
};
TTapePlan PlanTape(const TTapeLayout& layout, std::int32_t rowTotal, bool abbreviate);

// Draws the worksheet into layout.Rect; the painter comes back as it was.
// Abbreviate: rows that do not fit are left out between the first rows and
// the last row, marked by dots, with continuation arrows in the edges.
void PaintTape(const TKBSpreadCalcData* data, QPainter* painter, TTapeLayout& layout, bool abbreviate);
