/*
 * Holds the outcome of a text layout and answers questions about it: what lies under a point and
 * which rectangle an object covers. Layout gives the work to a temporary TTextLayout, which fills
 * Lines, Children and the content size of this frame. The hit test and the rectangle query then
 * walk the same lines and work out text pieces again from their positions, as a text run stores no
 * right end. Both give useful answers just after a layout and before Clear.
 */
#include "app/viewer/frames/textframe.h"

#include <algorithm>

#include "app/viewer/frames/framepainter.h"
#include "app/viewer/frames/runpieces.h"
#include "app/viewer/frames/textlayout.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"

TTextFrame::TTextFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent)
    : TBorderFrame(viewer, pass, objectIndex, parent) {}

TTextFrame::~TTextFrame() = default;

void TTextFrame::Layout(int32_t width, int32_t height) {
  TTextLayout layout(*this, width, height);
  layout.Run();
}

int32_t TTextFrame::GetDescent() {
  if (Lines.empty()) return 0;
  const THTMLFrame* object = FrameObject();
  // Here the first line's baseline is the frame's, so all below it counts as descent: 100 high
  // with a top inset of 5 and an ascent of 12 gives 83.
  if (object && object->VAlign == 4) return Bounds.Height() - GetInset(kTop) - Lines.front().Ascent;
  return GetInset(kBottom) + Lines.back().Descent;
}

void TTextFrame::Clear() {
  TBorderFrame::Clear();
  Lines.clear();
  FooterIndex = HeaderIndex = LineWidth = ContentHeight = ContentWidth = 0;
}

void TTextFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintTextFrame(*this, rect); }

int32_t TTextFrame::LineIndexAt(int32_t y) const {
  auto it = std::upper_bound(Lines.begin(), Lines.end(), y, [](int32_t v, const TTextLine& l) { return v < l.Top; });
  return static_cast<int32_t>(it - Lines.begin()) - 1;
}

TObjectHit TTextFrame::ObjectAt(TFramePoint point) {
  TObjectHit hit = TBorderFrame::ObjectAt(point);
  if (hit.Object || Lines.empty()) return hit;
  if (!TFrameRect{0, 0, ContentWidth, ContentHeight}.Contains(point)) return hit;
  const int32_t index = LineIndexAt(point.Y);
  if (index < 0) return hit;
  const TTextLine& line = Lines[static_cast<std::size_t>(index)];
  // LineIndexAt looks at tops alone, so y may lie in the spacing after the line it returned.
  if (point.Y - line.Top < 0 || point.Y - line.Top >= line.Height()) return hit;
  const int32_t count = ObjectCount();
  for (const TLineRun& run : line.Runs) {
    if (run.Kind == TLineRun::kFill) {
      if (point.X >= run.X && point.X < run.X2) {
        hit.Object = Viewer->Data().Object(run.ObjectIndex);
        // Repetition and object number are packed into one index; GetObjectRect splits it again by
        // division and remainder.
        hit.FrameIndex = line.Repetition * count + hit.Object->Number;
        return hit;
      }
      continue;
    }
    if (run.Kind != TLineRun::kText) continue;
    WalkRunPieces(*Viewer, run, false, [&](const TRunPiece& piece) {
      if (piece.Glyph || point.X < piece.X || point.X >= piece.X + piece.Width) return true;
      int32_t width = 0;
      hit.Object = piece.Object;
      hit.CharIndex = Viewer->Measure().CharsThatFit(piece.Text, point.X - piece.X, width);
      hit.FrameIndex = line.Repetition * count + piece.Object->Number;
      return false;
    });
    if (hit.Object) return hit;
  }
  return hit;
}

TFrameRect TTextFrame::GetObjectRect(int32_t index, bool includeFills, bool lineHeight) {
  TFrameRect rect;
  for (const auto& child : Children) {
    TFrameRect r = child->GetObjectRect(index, includeFills, lineHeight);
    // A child answers in its own client coordinates.
    r.Offset(child->ClientRect.Left, child->ClientRect.Top);
    rect.Unite(r);
  }
  const int32_t count = ObjectCount();
  const int32_t pass = index / count;
  const int32_t link = index % count;
  const THTMLData& data = Viewer->Data();
  for (const TTextLine& line : Lines) {
    if (line.Repetition != pass) continue;
    for (const TLineRun& run : line.Runs) {
      if (run.Kind == TLineRun::kFill && includeFills && data.Object(run.ObjectIndex)->Number == link) {
        rect.Unite({run.X, line.Top, run.X2, line.Top + line.Height()});
        continue;
      }
      if (run.Kind != TLineRun::kText) continue;
      WalkRunPieces(*Viewer, run, false, [&](const TRunPiece& piece) {
        if (piece.Glyph || piece.Object->Number != link || piece.Width <= 0) return true;
        if (lineHeight) {
          rect.Unite({piece.X, line.Top, piece.X + piece.Width, line.Top + line.Height()});
        } else {
          const TTextMetrics m = Viewer->Measure().Metrics();
          // The text's own box hangs on the shared baseline: a line ascent of 20 and a font ascent
          // of 12 put its top 8 below the line's.
          const int32_t top = line.Top + line.Ascent - m.Ascent;
          rect.Unite({piece.X, top, piece.X + piece.Width, top + m.Ascent + m.Descent});
        }
        return true;
      });
    }
  }
  return rect;
}
