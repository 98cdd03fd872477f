// The highlighter: strokes drawn over a page, either by the user with the
// right button or as a mark (a tick or an ellipse) around fields, revealed
// a few points at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "app/viewer/frames/framegeometry.h"
#include "framework/pageformat/pagetypes.h"

class IFrameViewer;
class QPainter;

// A point without a colour of its own continues the stroke before it; a
// point with a colour starts a stroke there.
inline constexpr int32_t kContinueStroke = kNoColor;
inline constexpr int32_t kHighlighterPen = 6;
inline constexpr uint8_t kPenMask = 12;  // the pen ANDed with the page
inline constexpr uint8_t kPenCopy = 4;

struct THighlightPoint {
  int32_t X = 0, Y = 0;
  int32_t Color = kContinueStroke;
  uint8_t PenMode = kPenMask;
};

class THighlighter {
 public:
  std::vector<THighlightPoint> Points;
  std::size_t Revealed = 0;  // points drawn so far
  std::size_t PointsPerTick = 1;

  bool Empty() const { return Points.empty(); }
  void Clear();
  // The area the strokes cover, pen width included; empty without strokes.
  TFrameRect Area() const;
  // A tick beside the rectangle, its size in page units of the viewer.
  void Tick(const TFrameRect& around, const IFrameViewer& scale, int32_t color);
  // An ellipse passing round the rectangle's corners.
  void Ellipse(const TFrameRect& around, int32_t color);
  // Reveals the next points; false when all are drawn.
  bool RevealStep();
};

// Draws the strokes revealed so far (page coordinates), each colour ANDed
// with what lies beneath, so the page shows through.
void PaintHighlighter(QPainter& painter, const THighlighter& highlighter);
