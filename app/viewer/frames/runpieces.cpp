/*
 * Cuts a line run into text and glyph pieces, measures each and hands it to a visitor, adding up
 * the widths to place the next. The walk moves from object to object until the run ends, the
 * page's objects run out or the visitor returns false. Measuring selects each piece's font in the
 * viewer's shared measurer.
 */
#include "app/viewer/frames/runpieces.h"

#include <algorithm>

#include "app/viewer/frames/frameviewer.h"
#include "app/viewer/frames/glyphs.h"
#include "app/viewer/frames/textframe.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pagedata.h"

namespace {

// The end of a piece starting at pos under the page's highlight ranges.
int32_t HighlightCut(const THTMLData& data, int32_t pos, int32_t end, bool& inside) {
  inside = false;
  for (int32_t i = 0; i < data.Highlights.Count(); ++i) {
    const THighlightRange& range = data.Highlights.Range(i);
    if (pos >= range.Start && pos < range.End) {
      inside = true;
      return std::min(end, range.End);
    }
    // The ranges must be in ascending order, since the first one starting later ends the search.
    // With a range from 10 to 20, a text from 5 to 30 is cut at 10 and 20, and only the middle
    // piece is highlighted.
    if (range.Start > pos) return std::min(end, range.Start);
  }
  return end;
}

}  // namespace

void WalkRunPieces(IFrameViewer& viewer, const TLineRun& run, bool cutAtHighlights,
                   const std::function<bool(const TRunPiece&)>& visit) {
  const THTMLData& data = viewer.Data();
  int32_t x = run.X;
  int32_t pos = run.StartPos;
  while (pos < run.EndPos) {
    const int32_t index = PosObject(pos);
    if (index >= data.Count()) return;
    const THTMLObject* object = data.Object(index);
    if (PosOffset(pos) >= object->Length()) {
      pos = NextObjectPos(viewer, pos);
      continue;
    }
    TRunPiece piece;
    piece.Object = object;
    piece.ObjectIndex = index;
    piece.X = x;
    if (object->ClassByte() == kClassText) {
      const auto* text = static_cast<const THTMLText*>(object);
      viewer.Measure().SelectFont(text->Attr.Font, text->Attr.Style & 0x0F);
      int32_t next;
      if (text->Kind & kKindExpression) {
        piece.Text = viewer.VariableText(index);
        // The evaluated text is one piece without highlight cuts, and the position moves to offset
        // 1 however many characters it shows.
        next = MakePos(index, 1);
      } else {
        auto from = static_cast<std::size_t>(PosOffset(pos));
        int32_t endPos = PosObject(run.EndPos) == index ? run.EndPos : MakePos(index, text->Length());
        if (cutAtHighlights) endPos = HighlightCut(data, pos, endPos, piece.Highlighted);
        const auto to = static_cast<std::size_t>(PosOffset(endPos));
        while (from < to && text->Text[from] == '\t') ++from;
        piece.Text = text->Text.substr(from, to - from);
        // Leading tabs are left out of the piece but still passed over, so a piece of nothing but
        // tabs is visited empty.
        next = endPos;
      }
      const TTextExtent extent = viewer.Measure().Extent(piece.Text);
      piece.Width = extent.Width;
      piece.Height = extent.Height;
      if (!visit(piece)) return;
      x += piece.Width;
      pos = next;
      continue;
    }
    if (object->ClassByte() == kClassGlyph) {
      const auto* glyph = static_cast<const THTMLGlyph*>(object);
      viewer.Measure().SelectFont(glyph->Attr.Font, glyph->Attr.Style & 0x0F);
      const TGlyphSize size = GlyphSize(glyph->Glyph, viewer.Measure().Metrics());
      piece.Glyph = true;
      piece.Width = size.Width;
      piece.Height = size.Height;
      if (!visit(piece)) return;
      x += piece.Width;
    }
    // Glyphs arrive here after their visit, other kinds without one. An object that takes a place
    // uses up one offset, and the Length check above leaves it once none remain.
    pos = (object->Kind & kKindTakesPlace) ? MakePos(index, PosOffset(pos) + 1) : NextObjectPos(viewer, pos);
  }
}
