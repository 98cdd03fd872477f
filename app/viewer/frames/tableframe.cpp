/*
 * Lays out a table page object: it sizes the columns, builds cell frames by walking the page
 * objects between StartPos and EndPos, and then moves the cells to their places. Layout drives
 * this in that order, as cells need column widths and places need finished row heights. Grid,
 * RowHeights and Children grow together: Grid tells which cell covers a slot, RowHeights how tall
 * each row is, and Children own the frames. FirstRow says where a continued table starts, and
 * NextRow comes out as the row to go on with. CopyColumns has to run before Layout, which reads
 * DefinedWidths.
 */
#include "app/viewer/frames/tableframe.h"

#include <algorithm>
#include <string>

#include "app/viewer/frames/framepainter.h"
#include "app/viewer/frames/textflow.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"
#include "platform/exception.h"

namespace {

constexpr int32_t kLeastKeepRows = 3;

bool IsCellClass(uint8_t c) {
  return c == kClassDataFrame || c == kClassGraph || c == kClassScrollBar || c == kClassGraphic ||
         c == kClassTextFrame || c == kClassField;
}

}  // namespace

TTableFrame::TTableFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent)
    : TBorderFrame(viewer, pass, objectIndex, parent) {}

const THTMLTable* TTableFrame::TableObject() const { return dynamic_cast<const THTMLTable*>(PageObject); }

void TTableFrame::CopyColumns() {
  const THTMLTable* table = TableObject();
  if (!table) return;
  ColumnCount = table->ColumnCount;
  // Columns the object gives no width for stay 0, which SizeColumns takes as the filling column.
  DefinedWidths.assign(static_cast<std::size_t>(std::max<int16_t>(0, ColumnCount)), 0);
  for (int32_t i = 0; i < ColumnCount && i < table->ColumnWidths.Count(); ++i)
    DefinedWidths[static_cast<std::size_t>(i)] =
        table->ColumnWidths.Get(i) < 1 ? 0 : Viewer->ScaleX(table->ColumnWidths.Get(i));
}

void TTableFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintTableFrame(*this, rect); }

int32_t TTableFrame::RowHeight(int32_t row) const {
  return row >= 0 && row < static_cast<int32_t>(RowHeights.size()) ? RowHeights[static_cast<std::size_t>(row)] : 0;
}

// A spanning cell stands in several slots; only its top left one has a different frame both to the
// left and above. PositionCells relies on this to place each cell once.
bool TTableFrame::IsCellOrigin(int32_t column, int32_t row) const {
  TBasicFrame* cell = Cell(column, row);
  return (column == 0 || Cell(column - 1, row) != cell) && (row == 0 || Cell(column, row - 1) != cell);
}

void TTableFrame::CellSize(int32_t column, int32_t row, bool withBevel, int32_t& width, int32_t& height) const {
  const int32_t bevel = K() * BevelWidth;
  width = column < static_cast<int32_t>(ColumnWidths.size()) ? ColumnWidths[static_cast<std::size_t>(column)] : 0;
  height = RowHeight(row);
  if (withBevel) width += bevel, height += bevel;
  TBasicFrame* cell = Cell(column, row);
  if (!cell) return;
  // The count goes only right and down, so a cell's full size comes out only at its origin.
  // Columns of 50 and 30 joined with bevel 2 and spacing 4 give 86.
  for (int32_t c = column + 1; c < ColumnCount && Cell(c, row) == cell; ++c)
    width += ColumnWidths[static_cast<std::size_t>(c)] + bevel + CellSpacingX;
  for (int32_t r = row + 1; r < Grid.RowCount() && Cell(column, r) == cell; ++r)
    height += RowHeight(r) + bevel + CellSpacingY;
}

int32_t TTableFrame::RowsHeight() const {
  const int32_t rows = Grid.RowCount();
  int32_t sum = 0;
  for (int32_t r = 0; r < rows; ++r) sum += RowHeight(r);
  // A flat table counts border lines only between its rows: three flat rows of 20 with BevelWidth
  // 1 and no spacing give 2 + 60 = 62, raised ones 6 + 60 = 66.
  return (rows * K() - Flat()) * BevelWidth + CellSpacingY * (rows + 1) + sum;
}

int32_t TTableFrame::TableHeight() const { return GetInset(kTop) + RowsHeight() + GetInset(kBottom); }

void TTableFrame::SizeColumns(int32_t width) {
  ColumnWidths = DefinedWidths;
  ColumnWidths.resize(static_cast<std::size_t>(std::max<int16_t>(0, ColumnCount)), 0);
  int32_t fixed = (ColumnCount * K() - Flat()) * BevelWidth + CellSpacingX * (ColumnCount + 1);
  // At most one column may be left to fill: a later one takes over, the earlier stays at 0 and the
  // check below throws. With flat columns 50, 0 and 30, BevelWidth 1, no spacing and width 200,
  // fixed is 82 and the middle column gets 118.
  int32_t filling = -1;
  for (std::size_t i = 0; i < ColumnWidths.size(); ++i) {
    if (ColumnWidths[i] >= 1) fixed += ColumnWidths[i];
    else filling = static_cast<int32_t>(i);
  }
  if (filling < 0) {
    width = fixed;
  } else {
    ColumnWidths[static_cast<std::size_t>(filling)] = width - fixed;
  }
  for (int32_t w : ColumnWidths)
    if (w < 1) throw Exception("Invalid table: negative column width");
  ColumnWidths.shrink_to_fit();
  ClientRect.Right = ClientRect.Left + width;  // the content width, kept until placing
}

void TTableFrame::CountRows() {
  const THTMLTable* table = TableObject();
  RowCount = 0;
  if (!Viewer->HasClient() || !table) return;
  if (table->Group >= 0 && !table->FixedRows) {
    RowCount = static_cast<int16_t>(Viewer->GetRowCount(table->Group) + ((table->TableFlags & 2) ? 1 : 0));
    Viewer->SetComputedText(ObjectIndex, std::to_string(RowCount));
  }
  // A scroll group overrides the growing group's count, and its rows start at FirstRow.
  if (table->ScrollGroup >= 0) {
    RowCount = static_cast<int16_t>(Viewer->GetRowCount(table->ScrollGroup));
    NextRow = FirstRow;
  }
}

void TTableFrame::PlaceCell(std::unique_ptr<TBasicFrame> cell, int32_t row, bool repeating) {
  const int32_t rowSpan = std::max<int32_t>(1, cell->RowSpan), columnSpan = std::max<int32_t>(1, cell->ColumnSpan);
  // The slots are filled before CellSize is called, since it finds a span by comparing Grid's
  // slots.
  for (int32_t r = row; r < row + rowSpan; ++r)
    for (int32_t c = cell->Column; c < cell->Column + columnSpan; ++c) Grid.Put(c, r, cell.get());
  if (static_cast<int32_t>(RowHeights.size()) < row + rowSpan)
    RowHeights.resize(static_cast<std::size_t>(row + rowSpan), 0);
  int32_t w = 0, h = 0;
  CellSize(cell->Column, row, false, w, h);
  if (auto* border = dynamic_cast<TBorderFrame*>(cell.get()))
    w -= border->GetInnerSpacing(kLeft) + border->GetInnerSpacing(kRight);
  cell->Layout(std::max(0, w), 0);
  const THTMLTable* table = TableObject();
  if (repeating && table && table->Group >= 0) cell->SetRowOffset(NextRow, true);
  if (rowSpan == 1)
    RowHeights[static_cast<std::size_t>(row)] =
        std::max(RowHeights[static_cast<std::size_t>(row)], cell->Bounds.Bottom);
  Append(std::move(cell));
}

// Lays out rows until the content, the repetitions or the room run out; room 0 sets no limit. A
// marker with a repeat count makes the objects after it a template, which is walked again for each
// further row when the next marker or the end is reached. With RowCount 5, FirstRow 2 and
// RepeatCount 0, repeatLeft starts at 2 and rows 2, 3 and 4 are laid out.
void TTableFrame::WalkContent(int32_t room) {
  const THTMLData& data = Viewer->Data();
  const THTMLTable* table = TableObject();
  const int32_t keep = std::max<int32_t>(kLeastKeepRows, table ? table->TableValue : 0);
  const int32_t end = std::min(PosObject(EndPos), data.Count());
  int32_t row = -1, repeatLeft = 0, templateStart = 0;
  bool repeating = false;
  int32_t i = PosObject(StartPos);
  for (int guard = 0; guard < 1000000; ++guard) {
    if (i >= end) {
      if (!repeating) break;
      // The row just laid out is counted once, by the step after the walk.
      if (room > 0 && RowHeight(row) + TableHeight() >= room) break;
      if (repeatLeft <= 0) break;
      i = templateStart, ++row, --repeatLeft, ++NextRow;
      continue;
    }
    const THTMLObject* object = data.Object(i);
    if (object->ClassByte() == kClassNewRow) {
      const auto* newRow = static_cast<const THTMLNewRow*>(object);
      if (newRow->IsHeader && FirstRow > 0) {
        // A continued table leaves the header out; the max keeps the walk moving forward even if
        // HeaderEnd lies before i.
        i = std::max(i + 1, newRow->HeaderEnd + 1);
        continue;
      }
      ++row;
      if (repeatLeft > 0) {
        // With room 200 and rows of 20, keep 3 stops the repetition once the table is taller than
        // 140.
        if (room > 0 && room - RowHeight(row - 1) * keep < TableHeight()) break;
        i = templateStart, --repeatLeft, ++NextRow;
        continue;
      }
      if (newRow->RepeatCount < 0) {
        if (repeating) ++NextRow;
        repeating = false;
      } else {
        // Even for a group without rows the template is laid out once, as the count is cut at 0.
        repeatLeft = std::max(0, newRow->RepeatCount == 0 ? RowCount - FirstRow - 1 : newRow->RepeatCount - 1);
        NextRow = FirstRow;
        repeating = true;
        templateStart = i + 1;
      }
      i = NextObjectIndex(*Viewer, i);
      continue;
    }
    if (IsCellClass(object->ClassByte())) {
      if (std::unique_ptr<TBasicFrame> cell = Viewer->BuildFrame({i, 0, 0, 0}, this))
        PlaceCell(std::move(cell), std::max(0, row), repeating);
    }
    i = NextObjectIndex(*Viewer, i);
  }
}

int16_t TTableFrame::CountFixedRows() const {
  const THTMLData& data = Viewer->Data();
  const int32_t end = std::min(PosObject(EndPos), data.Count());
  int32_t rows = 0;
  for (int32_t i = PosObject(StartPos); i < end; i = NextObjectIndex(*Viewer, i))
    rows += data.Object(i)->ClassByte() == kClassNewRow ? 1 : 0;
  return static_cast<int16_t>(std::min<int32_t>(rows, INT16_MAX));
}

void TTableFrame::WalkRows(int32_t room) {
  const THTMLData& data = Viewer->Data();
  const int32_t end = std::min(PosObject(EndPos), data.Count());
  RowCount = CountFixedRows();
  int32_t source = -1, row = -1;
  std::size_t rowStart = 0;  // the children before the row being laid out
  // The row just laid out stays when it fits, or when it is the part's only one.
  const auto fits = [&] {
    // A row is judged once its cells are done, at the next marker or after the loop. Taking it
    // back shortens Children, Grid and RowHeights together, so Grid keeps no pointer to a
    // destroyed cell.
    if (row <= 0 || TableHeight() <= room) return true;
    Children.resize(rowStart);
    Grid.SetSize(ColumnCount, row);
    RowHeights.resize(static_cast<std::size_t>(row));
    --row;
    return false;
  };
  bool skipping = false, full = false;
  for (int32_t i = PosObject(StartPos); i < end && !full; i = NextObjectIndex(*Viewer, i)) {
    const THTMLObject* object = data.Object(i);
    if (object->ClassByte() == kClassNewRow) {
      if (!skipping && row >= 0 && !fits()) {
        full = true;
        break;
      }
      skipping = ++source < FirstRow;
      if (!skipping) ++row, rowStart = Children.size();
      continue;
    }
    if (skipping || !IsCellClass(object->ClassByte())) continue;
    if (std::unique_ptr<TBasicFrame> cell = Viewer->BuildFrame({i, 0, 0, 0}, this))
      PlaceCell(std::move(cell), std::max(0, row), false);
  }
  // The last row has no marker after it, so it is judged here. With FirstRow 4 and three rows
  // kept, row is 2, NextRow becomes 6 and Layout's step makes it 7.
  if (!full && row >= 0) fits();
  // Layout counts the last row laid out once more.
  NextRow = static_cast<int16_t>(FirstRow + row);
}

void TTableFrame::PositionCells() {
  const int32_t bevel = K() * BevelWidth;
  const int32_t e = K() == 2 ? BevelWidth : 1;
  int32_t y = CellSpacingY - Flat();
  for (int32_t r = 0; r < Grid.RowCount(); ++r) {
    bool baseline = false;
    int32_t baseAscent = 0, baseDescent = 0;
    for (int32_t c = 0; c < ColumnCount; ++c) {
      TBasicFrame* cell = Cell(c, r);
      if (!cell || !IsCellOrigin(c, r)) continue;
      if (cell->RowSpan > 1) {
        // A cell over several rows takes no part in a row's baseline, so it sits at the bottom of
        // its span instead.
        if (cell->VAlign == 3) cell->VAlign = 1;
        continue;
      }
      baseline = baseline || cell->VAlign == 3;
      baseAscent = std::max(baseAscent, cell->GetAscent());
      baseDescent = std::max(baseDescent, cell->GetDescent());
    }
    // Cells lined up by baseline can need more than the tallest cell: ascent 12 with descent 3
    // beside 8 with 7 needs 19, though both are 15 tall.
    if (baseline && r < static_cast<int32_t>(RowHeights.size()))
      RowHeights[static_cast<std::size_t>(r)] =
          std::max(RowHeights[static_cast<std::size_t>(r)], baseAscent + baseDescent);
    int32_t x = CellSpacingX - Flat();
    for (int32_t c = 0; c < ColumnCount; ++c) {
      TBasicFrame* cell = Cell(c, r);
      if (cell && IsCellOrigin(c, r)) {
        int32_t w = 0, h = 0;
        CellSize(c, r, false, w, h);
        const int32_t width = cell->Bounds.Width(), height = cell->Bounds.Height();
        const int32_t left = x + e + (cell->Placement == 2 ? (w - width) / 2 : 0);
        int32_t dy = 0;
        if (cell->VAlign == 1) dy = h - height;
        else if (cell->VAlign == 2) dy = (h - height) / 2;
        else if (cell->VAlign == 3) dy = baseAscent - cell->GetAscent();
        cell->Reposition(left - cell->Bounds.Left, y + e - cell->Bounds.Top, dy, h);
      }
      x += ColumnWidths[static_cast<std::size_t>(c)] + CellSpacingX + bevel;
    }
    y += RowHeight(r) + CellSpacingY + bevel;
  }
}

void TTableFrame::Layout(int32_t width, int32_t height) {
  TBorderFrame::Layout(width, height);
  Children.clear();
  Grid.SetSize(0, 0);
  RowHeights.clear();
  const int32_t room = height;
  if (width == 0) width = GetContentWidth(0);
  SizeColumns(width);
  width = ClientRect.Width();
  Grid.SetSize(ColumnCount, 0);
  NextRow = 0;
  CountRows();
  if (room > 0 && textflow::PrintsRowByRow(TableObject())) WalkRows(room);
  else WalkContent(room);
  const THTMLTable* table = TableObject();
  if (table && table->ScrollGroup >= 0) {
    ScrollRows(table->ScrollGroup, NextRow);
    NextRow = static_cast<int16_t>(NextRow + table->RowMode);
  } else {
    ++NextRow;
  }
  // A table that does not fit is given up before its cells are placed.
  if (room > 0 && TableHeight() > room) {
    Clear();
    return;
  }
  // Has to come before Bounds is set, since baselines can still raise row heights that RowsHeight
  // adds up.
  PositionCells();
  const int32_t left = GetInset(kLeft), top = GetInset(kTop);
  Bounds = {0, 0, left + width + GetInset(kRight), top + RowsHeight() + GetInset(kBottom)};
  ClientRect = {left, top, left + width, top + RowsHeight()};
}
