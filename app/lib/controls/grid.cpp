/*
 * Holds the grid's counts, sizes, selection and scroll position and turns keys and mouse events
 * into changes of them. Keys go through KeyTarget to SetCurrentCell. The mouse runs a state
 * machine: MouseDown picks a state from the place pressed, MouseMove updates the positions that
 * belong to it, and MouseUp returns to Normal and applies the result. The selection is not stored
 * but spanned by current_ and anchor_, so code that moves rows or columns or changes their counts
 * has to adjust both. Painting and hit-testing share one layout, in which the rows from fixedRows_
 * up to topRow_ are scrolled away.
 */
#include "app/lib/controls/grid.h"

#include <algorithm>
#include <cstdlib>

std::int32_t MovedRowPosition(std::int32_t position, std::int32_t top, std::int32_t bottom, std::int32_t toIndex,
                              std::int32_t rowCount) {
  const std::int32_t size = bottom - top + 1;
  // Two rows of 8 sent to index 7 are held at 6, the last place where both fit.
  toIndex = std::clamp(toIndex, 0, std::max(0, rowCount - size));
  if (position >= top && position <= bottom) return toIndex + position - top;
  // Rows between the old and new place shift by the block's size. With rows 2 to 3 of 8 moved to
  // 5, they become 5 and 6, rows 4 to 6 become 2 to 4, and row 7 stays.
  if (toIndex < top && position >= toIndex && position < top) return position + size;
  if (toIndex > top && position > bottom && position <= toIndex + size - 1) return position - size;
  return position;
}

namespace {

// Moves one entry of a size list (empty: all default) from one place to
// another, so that a moved row or column keeps its size.
void MoveSizeEntry(std::vector<std::int32_t>& sizes, std::int32_t count, std::int32_t defaultSize,
                   std::int32_t fromIndex, std::int32_t toIndex) {
  if (sizes.empty()) return;
  // The list may be shorter than the grid, so it is filled up before iterators at fromIndex and
  // toIndex are taken.
  sizes.resize(static_cast<std::size_t>(count), defaultSize);
  const auto from = sizes.begin() + fromIndex;
  const auto to = sizes.begin() + toIndex;
  // Rotating shifts the entries in between by one: 10, 20, 30, 40 moved from 0 to 2 gives 20, 30,
  // 10, 40.
  if (fromIndex < toIndex) std::rotate(from, from + 1, to + 1);
  else std::rotate(to, from, from + 1);
}

void SetSizeEntry(std::vector<std::int32_t>& sizes, std::int32_t count, std::int32_t defaultSize, std::int32_t index,
                  std::int32_t size) {
  // The filled-in entries take the default as it is now, so a later change of the default no
  // longer reaches them.
  if (sizes.size() < static_cast<std::size_t>(count)) sizes.resize(static_cast<std::size_t>(count), defaultSize);
  sizes[static_cast<std::size_t>(index)] = size;
}

}  // namespace

// In a text of 5, a caret at 5 and the whole text selected both count. A selection from 2 to 5
// does not, since it neither starts at 0 nor is empty.
bool InplaceCaretAtRight(std::int32_t selStart, std::int32_t selLength, std::int32_t textLength) {
  return (selStart == 0 || selLength == 0) && selStart + selLength == textLength;
}

bool InplaceCaretAtLeft(std::int32_t selStart, std::int32_t selLength, std::int32_t textLength) {
  return selStart == 0 && (selLength == 0 || selLength == textLength);
}

// ---- Size and geometry ----

void TKBCustomGrid::SetColCount(std::int32_t count) {
  colCount_ = std::max(count, 1);
  // At least one column stays non-fixed, so a count of 1 leaves no fixed column. The cells are
  // held inside the new count.
  fixedCols_ = std::min(fixedCols_, colCount_ - 1);
  current_.X = std::min(current_.X, colCount_ - 1);
  anchor_.X = std::min(anchor_.X, colCount_ - 1);
}

void TKBCustomGrid::SetRowCount(std::int32_t count) {
  rowCount_ = std::max(count, 1);
  fixedRows_ = std::min(fixedRows_, rowCount_ - 1);
  current_.Y = std::min(current_.Y, rowCount_ - 1);
  anchor_.Y = std::min(anchor_.Y, rowCount_ - 1);
  // The fixed rows have to be reduced before this, because clamp needs a lower bound that is not
  // above the upper one.
  topRow_ = std::clamp(topRow_, fixedRows_, rowCount_ - 1);
}

void TKBCustomGrid::SetFixedCols(std::int32_t count) {
  if (count < 0 || count >= colCount_) throw EInvalidGridOperation();
  fixedCols_ = count;
  current_.X = std::max(current_.X, count);
  anchor_.X = std::max(anchor_.X, count);
}

void TKBCustomGrid::SetFixedRows(std::int32_t count) {
  if (count < 0 || count >= rowCount_) throw EInvalidGridOperation();
  fixedRows_ = count;
  current_.Y = std::max(current_.Y, count);
  anchor_.Y = std::max(anchor_.Y, count);
  topRow_ = std::max(topRow_, count);
}

std::int32_t TKBCustomGrid::ColWidth(std::int32_t col) const {
  if (col >= 0 && col < static_cast<std::int32_t>(ColWidths.size())) return ColWidths[static_cast<std::size_t>(col)];
  return DefaultColWidth;
}

std::int32_t TKBCustomGrid::RowHeight(std::int32_t row) const {
  if (row >= 0 && row < static_cast<std::int32_t>(RowHeights.size())) return RowHeights[static_cast<std::size_t>(row)];
  return DefaultRowHeight;
}

// The top pixel of a row: fixed rows from 0, the others from the top row on.
std::int32_t TKBCustomGrid::RowTop(std::int32_t row) const {
  // With one fixed row, heights of 24 and top row 3, row 3 starts at 25 and row 5 at 75, while row
  // 1 comes out at -25.
  const std::int32_t line = GridLineWidth();
  std::int32_t y = 0;
  for (std::int32_t r = 0; r < std::min(row, fixedRows_); ++r) y += RowHeight(r) + line;
  if (row < fixedRows_) return y;
  if (row >= topRow_) {
    for (std::int32_t r = topRow_; r < row; ++r) y += RowHeight(r) + line;
  } else {
    for (std::int32_t r = row; r < topRow_; ++r) y -= RowHeight(r) + line;
  }
  return y;
}

void TKBCustomGrid::SetTopRow(std::int32_t row) {
  topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  Invalidate();
}

std::int32_t TKBCustomGrid::VisibleRows() const {
  std::int32_t rows = 0;
  std::int32_t bottom = RowTop(topRow_);
  for (std::int32_t r = topRow_; r < rowCount_; ++r) {
    bottom += RowHeight(r) + GridLineWidth();
    // The sum includes the line under the row, and that line may be cut off. With a client height
    // of 99, one fixed row and heights of 24, the sums 50, 75 and 100 all pass, so three rows
    // count.
    if (bottom > ClientHeight + GridLineWidth()) break;
    ++rows;
  }
  // With 0, PageDown would stand still and ShowCell would scroll one row past the cell.
  return std::max(1, rows);
}

TPixelRect TKBCustomGrid::CellRect(std::int32_t col, std::int32_t row) const {
  const std::int32_t line = GridLineWidth();
  std::int32_t x = 0;
  for (std::int32_t c = 0; c < col; ++c) x += ColWidth(c) + line;
  const std::int32_t y = RowTop(row);
  return {x, y, x + ColWidth(col), y + RowHeight(row)};
}

TGridCoord TKBCustomGrid::MouseCoord(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0) return {-1, -1};
  const std::int32_t line = GridLineWidth();
  std::int32_t col = 0;
  for (std::int32_t left = 0; col < colCount_; ++col) {
    left += ColWidth(col) + line;
    if (x < left) break;
  }
  std::int32_t row = 0;
  for (std::int32_t bottom = 0; row < rowCount_; ++row) {
    // Jumps from the fixed rows to the top row. With one fixed row, top row 3 and heights of 24, y
    // = 30 passes row 0, which ends at 25 with its line, and hits row 3. A point on a line belongs
    // to the cell before it.
    if (row == fixedRows_ && topRow_ > row) row = topRow_;
    bottom += RowHeight(row) + line;
    if (y < bottom) break;
  }
  if (col >= colCount_ || row >= rowCount_) return {-1, -1};
  return {col, row};
}

// ---- Cells and selection ----

TGridRect TKBCustomGrid::Selection() const {
  return {std::min(current_.X, anchor_.X), std::min(current_.Y, anchor_.Y), std::max(current_.X, anchor_.X),
          std::max(current_.Y, anchor_.Y)};
}

void TKBCustomGrid::CheckCell(std::int32_t col, std::int32_t row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) throw EInvalidGridOperation();
}

void TKBCustomGrid::SetCurrentCell(std::int32_t col, std::int32_t row, bool moveAnchor, bool show) {
  // Range and hook are checked before anything is written, so an exception or a refusal leaves the
  // cell, anchor and editor as they were.
  CheckCell(col, row);
  if (OnSelectCell && !OnSelectCell(col, row)) return;
  if (editorMode_ && !(current_ == TGridCoord{col, row}) && !Has(goAlwaysShowEditor)) editorMode_ = false;
  current_ = {col, row};
  if (moveAnchor || !Has(goRangeSelect)) anchor_ = current_;
  if (Has(goRowSelect)) {
    // The selection spans the row from the first non-fixed column to the last, whatever column was
    // asked for.
    anchor_.X = colCount_ - 1;
    current_.X = fixedCols_;
  }
  if (show) ShowCell(current_);
  Invalidate();
}

void TKBCustomGrid::SetAnchorCell(TGridCoord cell, bool show) {
  // Where no range can be selected, moving the anchor becomes a plain move of the current cell,
  // which asks OnSelectCell. The range path below does not ask.
  if (!Has(goRangeSelect) || Has(goEditing)) {
    SetCurrentCell(cell.X, cell.Y, true, true);
    return;
  }
  CheckCell(cell.X, cell.Y);
  anchor_ = cell;
  if (Has(goRowSelect)) anchor_.X = colCount_ - 1;
  if (show) ShowCell(cell);
  Invalidate();
}

void TKBCustomGrid::ShowCell(TGridCoord cell) {
  if (cell.Y < fixedRows_) return;
  // With top row 1, 3 visible rows and cell row 6, the top row becomes 4, so rows of equal height
  // show 4 to 6. As the count is at least 1, scrolling up to a row does not trigger the second
  // test.
  const std::int32_t visible = VisibleRows();
  if (cell.Y < topRow_) SetTopRow(cell.Y);
  if (cell.Y >= topRow_ + visible) SetTopRow(cell.Y - visible + 1);
}

void TKBCustomGrid::MoveGridRow(std::int32_t fromIndex, std::int32_t toIndex) {
  CheckCell(0, fromIndex);
  CheckCell(0, toIndex);
  const TGridRect selection = Selection();
  std::int32_t top = selection.Top, bottom = selection.Bottom;
  if (fromIndex < top || fromIndex > bottom) top = bottom = fromIndex;
  MoveSizeEntry(RowHeights, rowCount_, DefaultRowHeight, fromIndex, toIndex);
  if (OnRowMoved) OnRowMoved(fromIndex, toIndex);
  current_.Y = MovedRowPosition(current_.Y, top, bottom, toIndex, rowCount_);
  anchor_.Y = MovedRowPosition(anchor_.Y, top, bottom, toIndex, rowCount_);
  Invalidate();
}

void TKBCustomGrid::MoveColumn(std::int32_t fromIndex, std::int32_t toIndex) {
  CheckCell(fromIndex, 0);
  CheckCell(toIndex, 0);
  MoveSizeEntry(ColWidths, colCount_, DefaultColWidth, fromIndex, toIndex);
  if (OnColumnMoved) OnColumnMoved(fromIndex, toIndex);
  // A column moves as a block of one: sending column 1 to 3 turns position 1 into 3 and position 2
  // into 1. With row selection the ends are then reset, since shifted ends would no longer span
  // the row.
  current_.X = MovedRowPosition(current_.X, fromIndex, fromIndex, toIndex, colCount_);
  anchor_.X = MovedRowPosition(anchor_.X, fromIndex, fromIndex, toIndex, colCount_);
  if (Has(goRowSelect)) {
    current_.X = fixedCols_;
    anchor_.X = colCount_ - 1;
  }
  Invalidate();
}

bool TKBCustomGrid::InSelectionRow(std::int32_t row) const {
  const TGridRect selection = Selection();
  if (row < selection.Top || row > selection.Bottom) return false;
  return Has(goRowSelect) || selection.Left == 0;
}

// ---- Keyboard ----

TGridCoord TKBCustomGrid::KeyTarget(TGridKey key, bool ctrl) const {
  TGridCoord to = current_;
  const std::int32_t page = VisibleRows();
  const bool rowWise = ctrl || Has(goRowSelect);
  switch (key) {
    case TGridKey::Up: --to.Y; break;
    case TGridKey::Down: ++to.Y; break;
    case TGridKey::PageUp: to.Y -= page; break;
    case TGridKey::PageDown: to.Y += page; break;
    case TGridKey::Left:
      if (!Has(goRowSelect)) --to.X;
      break;
    case TGridKey::Right:
      if (!Has(goRowSelect)) ++to.X;
      break;
    case TGridKey::Home:
      if (rowWise) to.Y = fixedRows_;
      else to.X = fixedCols_;
      break;
    case TGridKey::End:
      if (rowWise) to.Y = rowCount_ - 1;
      else to.X = colCount_ - 1;
      break;
    case TGridKey::Tab:
    case TGridKey::BackTab: return TabTarget(key == TGridKey::BackTab);
  }
  // Arrow and page steps may overshoot and stop here at the edge of the non-fixed cells, where
  // KeyDown finds no change and does nothing. The Tab keys returned earlier because they wrap
  // instead.
  return {std::clamp(to.X, fixedCols_, colCount_ - 1), std::clamp(to.Y, fixedRows_, rowCount_ - 1)};
}

// Tab goes along the row and on to the next row's first cell, wrapping
// from the last cell to the first (BackTab the other way); with row
// selection it goes from row to row.
TGridCoord TKBCustomGrid::TabTarget(bool back) const {
  // With 5 columns and 5 rows, one of each fixed, Tab goes from (4, 2) to (1, 3) and from (4, 4)
  // to (1, 1), and BackTab goes from (1, 1) to (4, 4).
  TGridCoord to = current_;
  const std::int32_t step = back ? -1 : 1;
  if (!Has(goRowSelect)) {
    to.X += step;
    if (to.X >= fixedCols_ && to.X < colCount_) return to;
    to.X = back ? colCount_ - 1 : fixedCols_;
  }
  to.Y += step;
  if (to.Y < fixedRows_) to.Y = rowCount_ - 1;
  if (to.Y >= rowCount_) to.Y = fixedRows_;
  return to;
}

void TKBCustomGrid::KeyDown(TGridKey key, bool shift, bool ctrl) {
  const bool tab = key == TGridKey::Tab || key == TGridKey::BackTab;
  if (tab && !Has(goTabs)) return;
  const TGridCoord to = KeyTarget(key, ctrl);
  if (to == current_) return;
  // Tab always moves the anchor along: Shift there means backwards.
  SetCurrentCell(to.X, to.Y, tab || !(shift && Has(goRangeSelect)), true);
}

// ---- In-place editing ----

void TKBCustomGrid::ShowEditor() {
  if (!Has(goEditing) || current_.X < fixedCols_ || current_.Y < fixedRows_) return;
  editorMode_ = true;
  Invalidate();
}

void TKBCustomGrid::HideEditor() {
  editorMode_ = false;
  Invalidate();
}

// ---- Mouse ----

TGridSizingZone TKBCustomGrid::SizingZoneAt(std::int32_t x, std::int32_t y) const {
  const auto near = [](std::int32_t point, std::int32_t edge) { return std::abs(point - edge) <= kSizingSlack; };
  if (Has(goColSizing) && fixedRows_ > 0 && y >= 0 && y < CellRect(0, fixedRows_ - 1).Bottom) {
    for (std::int32_t col = 0; col < colCount_; ++col) {
      const TPixelRect rect = CellRect(col, 0);
      // Columns further right start out of reach too, so the search can stop. The first match
      // wins, which is the leftmost of two close edges.
      if (rect.Left > x + kSizingSlack) break;
      if (near(x, rect.Right)) return {TKBGridState::ColSizing, col};
    }
  }
  if (Has(goRowSizing) && fixedCols_ > 0 && x >= 0 && x < CellRect(fixedCols_ - 1, 0).Right) {
    for (std::int32_t row = 0; row < rowCount_; ++row) {
      if (row == fixedRows_) row = topRow_;  // rows scrolled away have no edge on screen
      const TPixelRect rect = CellRect(0, row);
      if (rect.Top > y + kSizingSlack) break;
      if (near(y, rect.Bottom)) return {TKBGridState::RowSizing, row};
    }
  }
  return {};
}

// A press on a fixed cell: the fixed column drags its row, the fixed row
// its column, when the options allow and the begin hook agrees. True when
// the press was on a fixed cell (which does nothing else).
bool TKBCustomGrid::PressFixedCell(TGridCoord cell) {
  const bool fixedCol = cell.X < fixedCols_, fixedRow = cell.Y < fixedRows_;
  if (!fixedCol && !fixedRow) return false;
  if (fixedCol && !fixedRow && Has(goRowMoving) && (!OnBeginRowDrag || OnBeginRowDrag(cell.Y))) {
    // Both indexes start at the pressed row, so a release without a move leaves the order alone. A
    // cell that is fixed both ways starts no drag, but its press is still consumed.
    moveIndex_ = movePosition_ = cell.Y;
    state_ = TKBGridState::RowMoving;
    timerRunning_ = true;
    Invalidate();
  } else if (fixedRow && !fixedCol && Has(goColMoving) && (!OnBeginColumnDrag || OnBeginColumnDrag(cell.X))) {
    moveColIndex_ = moveColPosition_ = cell.X;
    state_ = TKBGridState::ColMoving;
    Invalidate();
  }
  return true;
}

void TKBCustomGrid::MouseDown(std::int32_t x, std::int32_t y, bool left, bool shift) {
  if (!left) return;
  // Edges are tested first because they lie in fixed cells, where the press could otherwise start
  // a row or column drag.
  const TGridSizingZone zone = SizingZoneAt(x, y);
  if (zone.State != TKBGridState::Normal) {
    const bool cols = zone.State == TKBGridState::ColSizing;
    const TPixelRect rect = CellRect(cols ? zone.Index : 0, cols ? 0 : zone.Index);
    state_ = zone.State;
    sizingIndex_ = zone.Index;
    sizingStart_ = cols ? rect.Left : rect.Top;
    sizingPos_ = cols ? rect.Right : rect.Bottom;
    // Keeps the distance from mouse to edge so that the edge does not jump. An edge at 64 pressed
    // at 62 gives 2, and a move to 80 then puts the edge at 82.
    sizingGrab_ = sizingPos_ - (cols ? x : y);
    Invalidate();
    return;
  }
  const TGridCoord cell = MouseCoord(x, y);
  if (cell.X < 0 || PressFixedCell(cell)) return;
  if (Has(goEditing)) {
    // A press on the current cell opens its editor, elsewhere it moves there.
    if (cell == current_) ShowEditor();
    else SetCurrentCell(cell.X, cell.Y, true, true);
    return;
  }
  pressed_ = cell;
  timerRunning_ = true;
  if (shift) {
    SetAnchorCell(cell, false);
    return;
  }
  state_ = TKBGridState::PendingClick;
  // A press inside the selection keeps it, so that a drag moves all of it.
  if (!InSelectionRow(cell.Y)) SetCurrentCell(cell.X, cell.Y, true, false);
}

void TKBCustomGrid::MouseMove(std::int32_t x, std::int32_t y) {
  const TGridCoord cell = MouseCoord(x, y);
  switch (state_) {
    case TKBGridState::PendingClick:
      // Until the mouse reaches another row of the grid, the press still counts as a click.
      if (cell.Y < 0 || cell.Y == pressed_.Y) return;
      if (Has(goRowMoving)) {
        moveIndex_ = movePosition_ = pressed_.Y;
        if (!OnBeginRowDrag || OnBeginRowDrag(pressed_.Y)) {
          state_ = TKBGridState::RowMoving;
          // Runs the same point through the new state, so the drop position already follows this
          // move. If the hook refuses, the state stays PendingClick and the next move to another
          // row asks again.
          MouseMove(x, y);
        }
        return;
      }
      state_ = TKBGridState::Selecting;
      // The current cell stays where the press was and the anchor follows the mouse. Without range
      // selection, SetAnchorCell moves the current cell along instead.
      SetCurrentCell(pressed_.X, pressed_.Y, false, false);
      SetAnchorCell({std::max(cell.X, fixedCols_), std::max(cell.Y, fixedRows_)}, true);
      return;
    case TKBGridState::Selecting:
      if (cell.Y >= fixedRows_ && cell.X >= 0) SetAnchorCell({std::max(cell.X, fixedCols_), cell.Y}, false);
      return;
    case TKBGridState::RowMoving:
      // Outside the cells the last drop position holds, and a fixed row is replaced by the first
      // non-fixed one.
      if (cell.Y >= 0) movePosition_ = std::max(cell.Y, fixedRows_);
      Invalidate();
      return;
    case TKBGridState::ColMoving:
      if (cell.X >= 0) moveColPosition_ = std::max(cell.X, fixedCols_);
      Invalidate();
      return;
    case TKBGridState::ColSizing:
    case TKBGridState::RowSizing:
      // The edge follows the mouse but never crosses the cell's start.
      sizingPos_ = std::max((state_ == TKBGridState::ColSizing ? x : y) + sizingGrab_, sizingStart_ + kMinCellSize);
      Invalidate();
      return;
    default: return;
  }
}

void TKBCustomGrid::MouseUp(std::int32_t /*x*/, std::int32_t /*y*/) {
  timerRunning_ = false;
  const TKBGridState state = state_;
  state_ = TKBGridState::Normal;
  switch (state) {
    case TKBGridState::PendingClick: SetCurrentCell(pressed_.X, pressed_.Y, true, true); break;
    case TKBGridState::Selecting: ShowCell(anchor_); break;
    case TKBGridState::RowMoving:
      // The end hook is asked even when the row is dropped where it started. The indexes are
      // cleared only afterwards, as both the hook and the move take them.
      if ((!OnEndRowDrag || OnEndRowDrag(moveIndex_, movePosition_)) && movePosition_ != moveIndex_) {
        MoveGridRow(moveIndex_, movePosition_);
      }
      moveIndex_ = movePosition_ = -1;
      Invalidate();
      break;
    case TKBGridState::ColMoving: FinishColumnMove(); break;
    case TKBGridState::ColSizing: FinishSizing(true); break;
    case TKBGridState::RowSizing: FinishSizing(false); break;
    default: break;
  }
}

void TKBCustomGrid::FinishColumnMove() {
  if ((!OnEndColumnDrag || OnEndColumnDrag(moveColIndex_, moveColPosition_)) && moveColPosition_ != moveColIndex_) {
    MoveColumn(moveColIndex_, moveColPosition_);
  }
  moveColIndex_ = moveColPosition_ = -1;
  Invalidate();
}

// The sized row or column takes the size its edge was dragged to.
void TKBCustomGrid::FinishSizing(bool cols) {
  // An edge dragged from 64 to 82 in a column starting at 0 gives 82. MouseMove keeps the edge at
  // least kMinCellSize past the start, so a drag cannot bring the size down to 0.
  const std::int32_t size = sizingPos_ - sizingStart_;
  if (cols) SetSizeEntry(ColWidths, colCount_, DefaultColWidth, sizingIndex_, size);
  else SetSizeEntry(RowHeights, rowCount_, DefaultRowHeight, sizingIndex_, size);
  sizingIndex_ = -1;
  Invalidate();
}

void TKBCustomGrid::Invalidate() const {
  if (OnInvalidate) OnInvalidate();
}
