/*
 * Flows the captioned tapes over the pages, then paints them where they were placed.
 * LayoutContents sets every position PaintContents uses, so it has to run first. The placed tapes
 * hold plain pointers to the attachments' worksheets, which must stay alive until the pages are
 * painted.
 */
#include "app/print/attach/tapeprinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/lib/text/qt/screentext.h"
#include "framework/datamodel.h"

void TTapePrinter::LayoutContents(QPaintDevice& device) {
  const QFont font = RowFont();
  const QFontMetrics metrics(font, &device);
  const std::int32_t lpx = Metrics().LogPixelsX, lpy = Metrics().LogPixelsY;
  const std::int32_t x0 = ContentLeft(), x1 = ContentRight(), top = RowsTop(), room = RowSpace();
  const std::int32_t captionHeight = metrics.height();
  const TTapeCanvas canvas{font, &device};

  pages_.assign(1, {});
  std::int32_t x = x0, y = top, rowHeight = 0;
  for (TAttachmentAbstract* attachment : attachments_.Items()) {
    const TKBSpreadCalcData* worksheet = attachment->GetWorksheet();
    if (!worksheet) continue;
    TPlacedTape placed;
    placed.Worksheet = worksheet;
    placed.Caption = attachment->GetCaption();
    // The height limit leaves out the caption and the eighth of an inch below it, which are added
    // back in height.
    InitTapeLayout(canvas, Qt::white, *worksheet, placed.Tape, x1 - x0, room - captionHeight - lpy / 8);
    const std::int32_t captionWidth = TextWidth(placed.Caption, font, device);
    const std::int32_t tapeWidth = placed.Tape.Rect.width(), tapeHeight = placed.Tape.Rect.height();
    const std::int32_t width = std::max(tapeWidth, captionWidth), height = captionHeight + lpy / 8 + tapeHeight;

    // A block too wide for the page stays at the start of a row, as x > x0 fails there.
    if (x + width > x1 && x > x0) {
      y += lpy / 8 + rowHeight;
      x = x0;
      rowHeight = 0;
    }
    if (y + height > top + room && y > top) {
      pages_.emplace_back();
      x = x0;
      y = top;
      rowHeight = 0;
    }
    placed.Bounds = QRect(x, y, width, height);
    // The narrower of the two is centred: under a caption 200 wide, a tape 120 wide starts 40 to
    // the right of x.
    placed.CaptionX = x + (width - captionWidth) / 2;
    placed.Tape.Rect.moveTo(x + (width - tapeWidth) / 2, y + captionHeight + lpy / 8);
    pages_.back().push_back(std::move(placed));
    rowHeight = std::max(rowHeight, height);
    x += lpx / 4 + width;
  }
  SetPageCount(static_cast<std::int32_t>(pages_.size()));
}

void TTapePrinter::PaintContents(QPainter& canvas, std::int32_t pageIndex) {
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages_.size()) return;
  // drawText takes the baseline, so the ascent is added to the top of Bounds.
  const QFontMetrics metrics(canvas.font(), canvas.device());
  for (TPlacedTape& placed : pages_[pageIndex]) {
    canvas.setPen(Qt::black);
    canvas.drawText(QPoint(placed.CaptionX, placed.Bounds.top() + metrics.ascent()), ScreenText(placed.Caption));
    PaintTape(placed.Worksheet, &canvas, placed.Tape, true);
  }
}
