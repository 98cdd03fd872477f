/*
 * Breaks the rows a subclass builds into pages and paints them. LayoutContents fills rows_ with
 * measured rows and pages_ with pieces that refer to them by index, so it has to run before
 * PaintContents. Painting shifts the canvas so that a piece's From lands on its Top.
 */
#include "app/print/attach/rowprinter.h"

#include <QPainter>
#include <algorithm>

void TRowPrinter::LayoutContents(QPaintDevice& device) {
  rows_ = BuildRows(device);
  pages_.assign(1, {});
  const std::int32_t room = RowSpace();
  std::int32_t space = room;
  const auto newPage = [&] {
    pages_.emplace_back();
    space = room;
  };
  const auto place = [&](std::size_t row, std::int32_t from, std::int32_t to) {
    pages_.back().push_back({row, from, to, RowsTop() + room - space});
  };
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const TPrintRow& row = rows_[r];
    std::int32_t from = 0;
    for (;;) {
      const std::int32_t remaining = row.Height - from;
      // Without room the row is placed whole: a cut could not get past from, and the loop would
      // not end.
      if (remaining <= space || room <= 0) {
        place(r, from, row.Height);
        space -= remaining + row.Gap;
        break;
      }
      if (!pages_.back().empty()) {
        newPage();
        continue;
      }
      // The page is empty here, so space equals room. A row 240 high with lines of 30 and a room
      // of 100 is cut at 90 and 180.
      std::int32_t cut = LineBoundaryBefore(row, from, from + space);
      if (cut <= from) cut = from + space;  // one line taller than the page: cut through it
      place(r, from, cut);
      from = cut;
      newPage();
    }
  }
  SetPageCount(static_cast<std::int32_t>(pages_.size()));
}

std::int32_t TRowPrinter::LineBoundaryBefore(const TPrintRow& row, std::int32_t from, std::int32_t limit) {
  const auto cutsALine = [&](std::int32_t y) {
    for (const auto& text : row.Texts)
      for (const auto& line : text.Text.Lines())
        if (text.Y + line.Top < y && y < text.Y + line.Bottom) return true;
    return false;
  };
  std::int32_t best = from;
  for (const auto& text : row.Texts)
    for (const auto& line : text.Text.Lines())
      for (const std::int32_t y : {text.Y + line.Top, text.Y + line.Bottom})
        if (y > best && y <= limit && !cutsALine(y)) best = y;
  return best;
}

void TRowPrinter::PaintContents(QPainter& canvas, std::int32_t pageIndex) {
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages_.size()) return;
  for (const TRowPiece& piece : pages_[pageIndex]) {
    const TPrintRow& row = rows_[piece.Row];
    canvas.save();
    // The clip is set before the shift, so its rectangle is in page coordinates.
    if (piece.From > 0 || piece.To < row.Height)
      canvas.setClipRect(QRect(0, piece.Top, Metrics().HorzRes, piece.To - piece.From), Qt::IntersectClip);
    canvas.translate(0, piece.Top - piece.From);
    // Only the lines that begin in the piece: text cut away by the clip
    // would still be in a PDF's text.
    for (const auto& text : row.Texts) text.Text.Draw(canvas, text.X, text.Y, piece.From - text.Y, piece.To - text.Y);
    canvas.restore();
  }
}
