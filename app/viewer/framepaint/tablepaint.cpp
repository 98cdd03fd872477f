// Painting of a table frame: the box, then per cell a flat grid line in the
// highlight colour or a white and grey bevel, the cell's background, and
// the cells themselves.
#include <QPainter>
#include <algorithm>

#include "app/lib/draw/qt/painterstateguard.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/tableframe.h"

namespace {

// Fixed values in the form PageColor takes, not indices into the page's colours.
constexpr int32_t kBevelLight = 0xFFFFFF;
constexpr int32_t kBevelDark = 8421504;

}  // namespace

// The box is painted in the frame's own coordinates, before the painter moves to the client
// corner; cells and children then count from that corner. Grid and cell backgrounds come first so
// that the children paint over them.
void TQtFramePainter::PaintTableFrame(TTableFrame& frame, const TFrameRect& rect) {
  PaintBox(frame);
  IFrameViewer& viewer = *frame.Viewer;
  TPainterStateGuard guard(painter_);
  painter_.translate(frame.ClientRect.Left, frame.ClientRect.Top);
  TFrameRect content = rect;
  content.Offset(-frame.ClientRect.Left, -frame.ClientRect.Top);
  // Grown by a pixel so that cells touching the edge of the update area are painted too: with the
  // client at x 20, a rect of 50..80 becomes 30..60 and then 29..61.
  content = {content.Left - 1, content.Top - 1, content.Right + 1, content.Bottom + 1};
  const QColor grid = PageColor(viewer.GetColor(frame.HighlightColor));
  const int32_t bevel = frame.BevelWidth, kBevel = frame.K() * bevel;
  const int32_t contentWidth = frame.ClientRect.Width(), contentHeight = frame.ClientRect.Height();
  int32_t y = frame.CellSpacingY - frame.Flat();
  for (int32_t r = 0; r < frame.Grid.RowCount() && y <= content.Bottom; ++r) {
    int32_t x = frame.CellSpacingX - frame.Flat();
    for (int32_t j = 0; j < frame.ColumnCount; ++j) {
      // A spanning cell is painted once, from its origin and at its full size; x and y still
      // advance over the columns and rows it covers.
      if (frame.IsCellOrigin(j, r)) {
        int32_t w = 0, h = 0;
        frame.CellSize(j, r, true, w, h);
        TFrameRect cell{x, y, x + w, y + h};
        if (cell.Intersects(content)) {
          if (frame.K() == 1) {
            if (r == 0) cell.Top -= frame.GetInnerSpacing(TBorderFrame::kTop);
            if (cell.Bottom < contentHeight) {
              // The grid line lies along the cell's end, and a cell ending at the content edge
              // gets none. With bevel 1 and Bottom 20 it fills row 20 alone.
              if (cell.Bottom < contentHeight - bevel)
                FillBand(painter_, cell.Left, cell.Bottom - bevel + 1, cell.Right,
                         std::min(cell.Bottom, contentHeight - bevel) + 1, grid);
              cell.Bottom -= bevel;
            }
            if (cell.Right < contentWidth) {
              if (cell.Right < contentWidth - bevel)
                FillBand(painter_, cell.Right - bevel + 1, cell.Top, std::min(cell.Right, contentWidth - bevel) + 1,
                         cell.Bottom + 1, grid);
              cell.Right -= bevel;
            }
            // Moves the shortened cell off the line before it: Bottom 20 became 19 and is 20
            // again, exclusive, so the background ends just above the line in row 20. The clamps
            // hold back cells that were not shortened.
            cell.Offset(1, 1);
            cell.Right = std::min(cell.Right, contentWidth);
            cell.Bottom = std::min(cell.Bottom, contentHeight);
          } else {
            QColor light = PageColor(kBevelLight), dark = PageColor(kBevelDark);
            if (frame.BorderStyle == TBorderFrame::kSunken) std::swap(light, dark);
            // Shrinks cell, so the background below fills only the inside of the bevel.
            Frame3D(painter_, cell, light, bevel, dark);
          }
          if (TBasicFrame* occupant = frame.Cell(j, r)) {
            const int32_t back = viewer.ResolveColor(occupant->GetColors());
            if (back != kNoColor) FillBand(painter_, cell.Left, cell.Top, cell.Right, cell.Bottom, PageColor(back));
          }
        }
      }
      x += frame.ColumnWidths[static_cast<std::size_t>(j)] + frame.CellSpacingX + kBevel;
    }
    // A row without a stored height counts as 0 and adds only the spacing and bevel.
    y += (r < static_cast<int32_t>(frame.RowHeights.size()) ? frame.RowHeights[static_cast<std::size_t>(r)] : 0) +
         frame.CellSpacingY + kBevel;
  }
  PaintChildren(frame, content);
}
