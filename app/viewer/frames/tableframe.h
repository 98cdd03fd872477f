// The table frame: cells (frames) placed by column and row with spans,
// fixed or filling column widths, rows as tall as their tallest cell, and
// rows repeated from a template once per row of a growing row group or a
// fixed number of times, until the room given by the caller is used.
#pragma once

#include <cstdint>
#include <vector>

#include "app/lib/collections/array2d.h"
#include "app/viewer/frames/frame.h"

class THTMLTable;

class TTableFrame : public TBorderFrame {
 public:
  TTableFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent);

  T2DArray Grid;  // cell frame per (column, row), not owned (Children own the cells)
  int16_t ColumnCount = 0;
  std::vector<int32_t> DefinedWidths;  // scaled widths of the table object; below 1: takes the rest
  std::vector<int32_t> ColumnWidths;   // pixel widths of the last layout
  std::vector<int32_t> RowHeights;

  // Copies the table object's column count and widths, scaled.
  void CopyColumns();
  const THTMLTable* TableObject() const;

  bool IsTable() const override { return true; }
  // Height: the room available, 0 none.
  void Layout(int32_t width, int32_t height) override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;

  TBasicFrame* Cell(int32_t column, int32_t row) const { return static_cast<TBasicFrame*>(Grid.Get(column, row)); }
  bool IsCellOrigin(int32_t column, int32_t row) const;
  void CellSize(int32_t column, int32_t row, bool withBevel, int32_t& width, int32_t& height) const;
  int32_t RowsHeight() const;
  int32_t TableHeight() const;
  // 2 for a raised or sunken table, 1 for a flat one; Flat is 1 for a flat table.
  int32_t K() const { return BorderStyle == kRaised || BorderStyle == kSunken ? 2 : 1; }
  int32_t Flat() const { return K() == 1 ? 1 : 0; }

 private:
  void SizeColumns(int32_t width);
  void CountRows();
  void WalkContent(int32_t room);
  // A part of a table printed row by row: its rows from FirstRow on while
  // they fit the room, at least one; NextRow the first row left over.
  void WalkRows(int32_t room);
  int16_t CountFixedRows() const;
  void PlaceCell(std::unique_ptr<TBasicFrame> cell, int32_t row, bool repeating);
  void PositionCells();
  int32_t RowHeight(int32_t row) const;
};
