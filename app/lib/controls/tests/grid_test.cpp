/*
 * Drives the grid and the list grid through keys, mouse events and setters in client pixels and
 * checks the selection, scrolling, sizes and callbacks that result. Most tests chain their steps
 * on one grid, so a step starts from the state the last one left and the order of the lines
 * matters. GridTest supplies a row-selecting grid that records row moves, and ListGridTest a
 * single column with check boxes that records box clicks. Expected numbers follow from the sizes
 * set at the start of each test or from the default 64 × 24 cells with 1-pixel lines.
 */
#include "app/lib/controls/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/lib/controls/listgrid.h"

namespace {

// Rows top..bottom move as one block so that the first of them lands on to. Entry p of expected
// says where row p ends up, not which row is found at p.
struct BlockCase {
  std::int32_t top, bottom, to;
  std::vector<std::int32_t> expected;  // new position of rows 0..7
};

TEST(GridRowMove, BlocksMoveUpAndDownAsAPermutation) {
  // In the first case rows 2 and 3 go to 5 and 6, while 4, 5 and 6 drop to 2, 3 and 4. In the
  // last, a block of three cannot start at 7 in eight rows, so it is held at 5 and fills 5 to 7.
  const BlockCase cases[] = {
      {2, 3, 5, {0, 1, 5, 6, 2, 3, 4, 7}},                                       // down: rows 4..6 close up by two
      {4, 6, 1, {0, 4, 5, 6, 1, 2, 3, 7}},                                       // up: rows 1..3 make room
      {3, 3, 6, {0, 1, 2, 6, 3, 4, 5, 7}},                                       // one row, as a plain row move
      {5, 5, 2, {0, 1, 3, 4, 5, 2, 6, 7}}, {1, 3, 7, {0, 5, 6, 7, 1, 2, 3, 4}},  // ToIndex held so the block fits
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> moved;
    for (std::int32_t p = 0; p < 8; ++p) moved.push_back(MovedRowPosition(p, c.top, c.bottom, c.to, 8));
    EXPECT_EQ(moved, c.expected) << c.top << ".." << c.bottom << " to " << c.to;
    // Sorted, the new positions must be 0 to 7 again: a lost row or two rows sent to one place
    // would show here.
    std::sort(moved.begin(), moved.end());
    for (std::int32_t p = 0; p < 8; ++p) EXPECT_EQ(moved[static_cast<std::size_t>(p)], p);
  }
}

// A 10-row grid with row selection and range selection, 8 rows in view.
class GridTest : public ::testing::Test {
 protected:
  // The grid has 20 rows, row 0 fixed, and two columns. Nine times 25 pixels is room for the fixed
  // row and eight others, each 24 high with a 1-pixel line; the page and scroll figures in the
  // tests rest on that eight.
  GridTest() {
    grid.SetRowCount(20);
    grid.SetColCount(2);
    grid.SetOptions(kDefaultGridOptions | GridOpt(goRowSelect));
    grid.ClientHeight = 9 * 25;
    grid.OnRowMoved = [this](std::int32_t from, std::int32_t to) {
      moves.push_back({from, to});
      // Read inside the callback, to show which selection a handler sees while the move is being
      // reported.
      seen = grid.Selection();
    };
  }
  // The middle of a data cell's row in client pixels.
  static std::int32_t Y(const TKBCustomGrid& g, std::int32_t row) { return (g.CellRect(1, row).Top + 5); }
  // An x of 70 is inside column 1, since the fixed column and its line take pixels 0 to 64. The
  // row must be in view for Y to give a place the mouse can reach.
  void Click(std::int32_t row, bool shift = false) {
    grid.MouseDown(70, Y(grid, row), true, shift);
    grid.MouseUp(70, Y(grid, row));
  }
  // The Shift press moves the anchor and leaves the current row at from. Shift with a key works
  // the other way round: there the anchor stays and the current cell moves.
  void SelectRows(std::int32_t from, std::int32_t to) {
    Click(from);
    Click(to, true);
  }

  TKBCustomGrid grid;
  std::vector<std::pair<std::int32_t, std::int32_t>> moves;
  TGridRect seen;
};

TEST_F(GridTest, KeysMoveTheCurrentRowAndShiftGrowsTheSelection) {
  // 8 rows in view below the fixed row; rows 1..19 hold data.
  struct CaseRow {
    TGridKey key;
    bool shift, ctrl;
    std::int32_t top, bottom, topRow;
  };
  // Each case goes on from the one before. PageDown takes the current row from 3 to 3 + 8 = 11,
  // which needs row 4 on top to be the eighth in view. Shift+End then stretches the selection to
  // row 19 with row 12 on top, and Home drops it back to one row.
  const CaseRow cases[] = {
      {TGridKey::Down, false, false, 2, 2, 1},       {TGridKey::Down, true, false, 2, 3, 1},
      {TGridKey::PageDown, false, false, 11, 11, 4}, {TGridKey::End, true, false, 11, 19, 12},
      {TGridKey::Home, false, false, 1, 1, 1},       {TGridKey::Up, false, false, 1, 1, 1},  // held at row 1
      {TGridKey::Right, false, false, 1, 1, 1},  // row select: no column moves
  };
  grid.SetCurrentCell(1, 1, true, false);
  for (const auto& c : cases) {
    grid.KeyDown(c.key, c.shift, c.ctrl);
    EXPECT_EQ(grid.Selection().Top, c.top) << static_cast<int>(c.key);
    EXPECT_EQ(grid.Selection().Bottom, c.bottom) << static_cast<int>(c.key);
    EXPECT_EQ(grid.TopRow(), c.topRow) << static_cast<int>(c.key);
  }
}

// Columns and rows run from 0 to 4, so End reaches column 4, and Ctrl+Home goes to row 1, the
// first below the fixed row, while the column stays 3.
TEST(GridKeys, WithoutRowSelectHomeAndEndGoAlongTheRowAndCtrlDownTheColumn) {
  TKBCustomGrid grid;  // 5 × 5, one fixed row and column
  grid.ClientHeight = 200;
  grid.SetCurrentCell(2, 2, true, false);
  grid.KeyDown(TGridKey::End, false, false);
  EXPECT_EQ(grid.Current(), (TGridCoord{4, 2}));
  grid.KeyDown(TGridKey::Left, true, false);  // range selection: the anchor stays
  EXPECT_EQ(grid.Current(), (TGridCoord{3, 2}));
  EXPECT_EQ(grid.Anchor(), (TGridCoord{4, 2}));
  grid.KeyDown(TGridKey::Home, false, true);
  EXPECT_EQ(grid.Current(), (TGridCoord{3, 1}));
  // Without Shift the anchor follows the current cell, which ends the range begun with Shift+Left.
  EXPECT_EQ(grid.Anchor(), grid.Current());
}

TEST(GridRowHeights, CellsStackByTheirOwnHeightsAndMovedRowsTakeTheirHeight) {
  TKBCustomGrid grid;
  grid.RowHeights = {20, 30, 40, 10, 24};
  grid.ClientHeight = 80;
  // A row's top is the sum of the heights above it plus one line pixel for each: 20 + 1 for row 0
  // and 30 + 1 for row 1 make 52.
  EXPECT_EQ(grid.CellRect(1, 2).Top, 21 + 31);
  EXPECT_EQ(grid.CellRect(1, 2).Bottom, 52 + 40);
  // Row 1 covers pixels 21 to 50 and pixel 51 is its line, which counts as part of the row above
  // it.
  EXPECT_EQ(grid.MouseCoord(70, 51).Y, 1);
  EXPECT_EQ(grid.MouseCoord(70, 52).Y, 2);
  EXPECT_EQ(grid.VisibleRows(), 1);  // rows 1 (30) and 2 (40) need 92 pixels
  grid.SetTopRow(3);
  EXPECT_EQ(grid.CellRect(1, 3).Top, 21);
  EXPECT_EQ(grid.MouseCoord(70, 21).Y, 3);
  // Below the fixed row 80 - 21 = 59 pixels are left; rows 3 and 4 need 11 + 25 = 36 of them, so
  // both fit.
  EXPECT_EQ(grid.VisibleRows(), 2);
  grid.MoveGridRow(1, 3);
  // The height 30 travels with row 1 to place 3, and 40 and 10 close up. Without that a moved row
  // would be drawn at the height of the row it replaced.
  EXPECT_EQ(grid.RowHeights, (std::vector<std::int32_t>{20, 40, 10, 30, 24}));
  grid.MoveGridRow(4, 1);
  EXPECT_EQ(grid.RowHeights, (std::vector<std::int32_t>{20, 24, 40, 10, 30}));
}

TEST(GridEditing, PressOnTheCurrentCellOpensTheEditorAndMovingClosesIt) {
  TKBCustomGrid grid;
  grid.ClientHeight = 200;
  grid.SetOptions(kDefaultGridOptions | GridOpt(goEditing));
  // Both rectangles are taken before any input; cell (1, 1) is the current one at the start and
  // (2, 3) is not.
  const TPixelRect current = grid.CellRect(1, 1), other = grid.CellRect(2, 3);
  grid.MouseDown(other.Left + 2, other.Top + 2, true, false);
  EXPECT_EQ(grid.Current(), (TGridCoord{2, 3}));
  EXPECT_FALSE(grid.EditorMode());
  EXPECT_EQ(grid.State(), TKBGridState::Normal) << "no pending click while editing";
  // The same press a second time: the first only made the cell current, and this one opens the
  // editor because the cell already is.
  grid.MouseDown(other.Left + 2, other.Top + 2, true, false);
  EXPECT_TRUE(grid.EditorMode());
  grid.KeyDown(TGridKey::Up, false, false);
  EXPECT_FALSE(grid.EditorMode());
  grid.SetOptions(grid.Options() | GridOpt(goAlwaysShowEditor));
  grid.ShowEditor();
  // This press leaves the current cell, which closed the editor a moment ago; the new option is
  // what makes the difference.
  grid.MouseDown(current.Left + 2, current.Top + 2, true, false);
  EXPECT_TRUE(grid.EditorMode()) << "goAlwaysShowEditor keeps it on";
  grid.SetOptions(kDefaultGridOptions);
  grid.HideEditor();
  grid.ShowEditor();
  EXPECT_FALSE(grid.EditorMode()) << "no editor without goEditing";
}

// The caret is at an end when nothing is selected and it stands there, or when the whole text is
// selected, which counts for both ends. A part selection that merely touches an end counts for
// neither: 2 + 3 of 5 reaches the last character and is still not at the right.
TEST(InplaceEditCaret, EndsAreJudgedFromTheSelectionAlone) {
  struct CaretCase {
    std::int32_t start, length, text;
    bool right, left;
  };
  const CaretCase cases[] = {
      {5, 0, 5, true, false},  {0, 0, 5, false, true},  {0, 5, 5, true, true},   {0, 0, 0, true, true},
      {2, 3, 5, false, false}, {0, 3, 5, false, false}, {3, 0, 5, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InplaceCaretAtRight(c.start, c.length, c.text), c.right) << c.start << "+" << c.length;
    EXPECT_EQ(InplaceCaretAtLeft(c.start, c.length, c.text), c.left) << c.start << "+" << c.length;
  }
}

// A press on a selected row may be the start of dragging the whole block, so the selection must
// survive it. Only the release without a drag narrows it to the pressed row, and the timer runs
// just for that wait.
TEST_F(GridTest, PressInsideASelectionWaitsForTheRelease) {
  SelectRows(2, 5);
  // Scrolling leaves the selection alone: row 2 is now above the view and still belongs to it.
  grid.SetTopRow(3);
  grid.MouseDown(70, Y(grid, 4), true, false);
  EXPECT_EQ(grid.Selection().Top, 2);
  EXPECT_EQ(grid.Selection().Bottom, 5);
  EXPECT_EQ(grid.State(), TKBGridState::PendingClick);
  EXPECT_TRUE(grid.TimerRunning());
  grid.MouseUp(70, Y(grid, 4));
  EXPECT_EQ(grid.Selection().Top, 4);
  EXPECT_EQ(grid.Selection().Bottom, 4);
  EXPECT_EQ(grid.State(), TKBGridState::Normal);
  EXPECT_FALSE(grid.TimerRunning());
}

// With row 5 on top the view ends at 5 + 7 = 12, so a press on row 12 would show at once if
// selecting scrolled the grid.
TEST_F(GridTest, PressOutsideSelectsAtOnceWithoutScrollingAndShiftExtends) {
  grid.SetTopRow(5);
  grid.MouseDown(70, Y(grid, 12), true, false);  // the last row in view
  EXPECT_EQ(grid.Selection().Top, 12);
  EXPECT_EQ(grid.TopRow(), 5);
  grid.MouseUp(70, Y(grid, 12));
  grid.MouseDown(70, Y(grid, 6), true, true);
  EXPECT_EQ(grid.Selection().Top, 6);
  EXPECT_EQ(grid.Selection().Bottom, 12);
  EXPECT_EQ(grid.State(), TKBGridState::Normal);
  grid.MouseMove(70, Y(grid, 9));  // a drag after Shift+click selects nothing
  grid.MouseUp(70, Y(grid, 9));
  EXPECT_EQ(grid.Selection().Top, 6);
  EXPECT_EQ(grid.Selection().Bottom, 12);
  EXPECT_EQ(grid.TopRow(), 5);
}

TEST_F(GridTest, DragWithoutRowMovingSelectsARange) {
  // Without goRowMoving the drag moves the anchor to row 4, and the current row stays where the
  // press was.
  grid.MouseDown(70, Y(grid, 2), true, false);
  grid.MouseMove(70, Y(grid, 4));
  EXPECT_EQ(grid.State(), TKBGridState::Selecting);
  grid.MouseUp(70, Y(grid, 4));
  EXPECT_EQ(grid.Selection().Top, 2);
  EXPECT_EQ(grid.Selection().Bottom, 4);
  EXPECT_EQ(grid.Current().Y, 2);
}

TEST_F(GridTest, DraggingRowsMovesThemAsABlock) {
  grid.SetOptions(grid.Options() | GridOpt(goRowMoving));
  grid.MouseDown(70, Y(grid, 3), true, false);  // outside the selection: that row alone
  grid.MouseMove(70, Y(grid, 6));
  EXPECT_EQ(grid.State(), TKBGridState::RowMoving);
  grid.MouseUp(70, Y(grid, 6));
  ASSERT_EQ(moves.size(), 1u);
  // The callback gets the old and the new position of the row.
  EXPECT_EQ(moves[0], std::make_pair(3, 6));
  EXPECT_EQ(grid.Current().Y, 6);

  SelectRows(2, 4);  // current row 2, anchor row 4
  // The press is on a selected row, so all three rows go along. The first lands on row 7 and the
  // block fills 7 to 9, which is where the current row and the anchor are found afterwards.
  grid.MouseDown(70, Y(grid, 2), true, false);
  grid.MouseMove(70, Y(grid, 7));
  grid.MouseUp(70, Y(grid, 7));
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(seen.Top, 2) << "the handler sees the old selection";
  EXPECT_EQ(seen.Bottom, 4);
  EXPECT_EQ(grid.Current().Y, 7);
  EXPECT_EQ(grid.Anchor().Y, 9);

  // Row 8 lies in the selected block 7 to 9. The first move starts a drag, and the second brings
  // the pointer back to the row it came from.
  grid.MouseDown(70, Y(grid, 8), true, false);  // dropped where it was: no move
  grid.MouseMove(70, Y(grid, 6));
  grid.MouseMove(70, Y(grid, 8));
  grid.MouseUp(70, Y(grid, 8));
  EXPECT_EQ(moves.size(), 2u);
}

// The default 5 × 5 grid: columns 64 wide and rows 24 high, 1-pixel lines,
// so column c ends at 65c + 64 and row r at 25r + 24.
TEST(GridSizing, LinesInTheFixedCellsSizeTheirColumnOrRow) {
  TKBCustomGrid grid;
  grid.ClientHeight = 200;
  grid.SetOptions(kDefaultGridOptions | GridOpt(goColSizing) | GridOpt(goRowSizing));
  struct ZoneCase {
    std::int32_t x, y;
    TKBGridState state;
    std::int32_t index;
  };
  // Column 1's line is at 65 + 64 = 129, so 126 is still within 3 pixels of it and 125 is not. Row
  // 1's line is at 25 + 24 = 49. A point on a line but outside the fixed cells, such as (129, 40),
  // belongs to ordinary selecting.
  const ZoneCase zones[] = {
      {129, 10, TKBGridState::ColSizing, 1}, {126, 10, TKBGridState::ColSizing, 1},  // 3 pixels either side
      {125, 10, TKBGridState::Normal, -1},   {64, 10, TKBGridState::ColSizing, 0},   // fixed columns size too
      {129, 40, TKBGridState::Normal, -1},                                           // only in the fixed row
      {20, 49, TKBGridState::RowSizing, 1},  {20, 24, TKBGridState::RowSizing, 0},
      {100, 49, TKBGridState::Normal, -1},  // only in the fixed column
  };
  for (const auto& z : zones) {
    const TGridSizingZone zone = grid.SizingZoneAt(z.x, z.y);
    EXPECT_EQ(zone.State, z.state) << z.x << "," << z.y;
    EXPECT_EQ(zone.Index, z.index) << z.x << "," << z.y;
  }
  grid.SetOptions(kDefaultGridOptions);
  EXPECT_EQ(grid.SizingZoneAt(129, 10).State, TKBGridState::Normal) << "no sizing without the options";

  grid.SetOptions(kDefaultGridOptions | GridOpt(goColSizing) | GridOpt(goRowSizing));
  const TGridCoord current = grid.Current();
  // The 2 pixels between pointer and line are kept through the drag, so the column does not jump
  // at the first move: pointer 147 puts the line at 149, and 149 - 65, the column's left edge,
  // gives a width of 84.
  grid.MouseDown(127, 10, true, false);  // grabbed 2 pixels left of the line
  EXPECT_EQ(grid.State(), TKBGridState::ColSizing);
  grid.MouseMove(147, 30);
  EXPECT_EQ(grid.SizingPosition(), 149);
  grid.MouseUp(147, 30);
  EXPECT_EQ(grid.ColWidth(1), 84);
  EXPECT_EQ(grid.ColWidth(2), 64);
  EXPECT_EQ(grid.State(), TKBGridState::Normal);
  EXPECT_EQ(grid.Current(), current) << "sizing selects nothing";

  // Row 2 runs from 50 to its line at 74.
  grid.MouseDown(20, 74, true, false);
  grid.MouseMove(20, 0);  // dragged above the row's top: held at the least size
  grid.MouseUp(20, 0);
  EXPECT_EQ(grid.RowHeight(2), TKBCustomGrid::kMinCellSize);
  EXPECT_EQ(grid.RowHeight(1), 24);
  // Rows 0 and 1 take 25 pixels each and the shrunken row 2 takes 2, its line included.
  EXPECT_EQ(grid.CellRect(1, 3).Top, 25 + 25 + 2);
}

TEST(GridFixedCells, TheFixedRowMovesColumnsAndTheFixedColumnMovesRows) {
  TKBCustomGrid grid;
  grid.ClientHeight = 200;
  // The four movable columns all differ in width, so ColWidths shows the order of the columns
  // after a move.
  grid.ColWidths = {64, 10, 20, 30, 40};
  std::vector<std::pair<std::int32_t, std::int32_t>> columnMoves, rowMoves;
  grid.OnColumnMoved = [&](std::int32_t from, std::int32_t to) { columnMoves.push_back({from, to}); };
  grid.OnRowMoved = [&](std::int32_t from, std::int32_t to) { rowMoves.push_back({from, to}); };
  // Worked out at each call, because a column move changes where the cells are.
  const auto middle = [&](std::int32_t col, std::int32_t row) {
    const TPixelRect r = grid.CellRect(col, row);
    return std::make_pair((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  // Returns the state between press and first move, which tells what the press alone began; the
  // release has ended it by the time the caller looks.
  const auto drag = [&](TGridCoord from, TGridCoord to) {
    const auto [x0, y0] = middle(from.X, from.Y);
    const auto [x1, y1] = middle(to.X, to.Y);
    grid.MouseDown(x0, y0, true, false);
    const TKBGridState state = grid.State();
    grid.MouseMove(x1, y1);
    grid.MouseUp(x1, y1);
    return state;
  };

  EXPECT_EQ(drag({1, 0}, {3, 0}), TKBGridState::Normal) << "without goColMoving";
  EXPECT_TRUE(columnMoves.empty());
  grid.SetOptions(kDefaultGridOptions | GridOpt(goColMoving) | GridOpt(goRowMoving));
  grid.SetCurrentCell(2, 2, true, false);
  EXPECT_EQ(drag({1, 0}, {3, 0}), TKBGridState::ColMoving);
  ASSERT_EQ(columnMoves.size(), 1u);
  EXPECT_EQ(columnMoves[0], std::make_pair(1, 3));
  // Column 1, 10 wide, goes to place 3, and 20 and 30 shift left. The current column 2 was one of
  // those, so it is now column 1.
  EXPECT_EQ(grid.ColWidths, (std::vector<std::int32_t>{64, 20, 30, 10, 40}));
  EXPECT_EQ(grid.Current(), (TGridCoord{1, 2})) << "the current column shifts with its neighbours";
  EXPECT_EQ(grid.Anchor(), grid.Current());

  // Returning false cancels the drop: neither the widths nor the current cell change, and
  // OnColumnMoved is not called.
  grid.OnEndColumnDrag = [](std::int32_t, std::int32_t) { return false; };
  drag({4, 0}, {1, 0});
  EXPECT_EQ(columnMoves.size(), 1u) << "the end hook refused";
  drag({0, 0}, {3, 0});  // the fixed corner moves nothing
  EXPECT_EQ(grid.State(), TKBGridState::Normal);

  // Rows move although a column hook that refuses is still set. Row 4 goes to 1 and rows 1 to 3
  // shift down by one, the current row 2 to 3.
  EXPECT_EQ(drag({0, 4}, {0, 1}), TKBGridState::RowMoving);
  ASSERT_EQ(rowMoves.size(), 1u);
  EXPECT_EQ(rowMoves[0], std::make_pair(4, 1));
  EXPECT_EQ(grid.Current(), (TGridCoord{1, 3})) << "row 2 made room";
  EXPECT_FALSE(grid.TimerRunning()) << "stopped at the release";
}

TEST(GridKeys, TabGoesAlongTheRowsAndWrapsOnlyWithGoTabs) {
  TKBCustomGrid grid;  // 5 × 5, one fixed row and column
  grid.ClientHeight = 200;
  grid.SetCurrentCell(3, 1, true, false);
  grid.KeyDown(TGridKey::Tab, false, false);
  EXPECT_EQ(grid.Current(), (TGridCoord{3, 1})) << "without goTabs Tab is not the grid's";
  grid.SetOptions(kDefaultGridOptions | GridOpt(goTabs));
  struct TabCase {
    TGridCoord from;
    TGridKey key;
    TGridCoord to;
  };
  // Columns and rows 1 to 4 take part. Tab from (4, 1) goes on at (1, 2), and from the last cell
  // (4, 4) back to (1, 1); BackTab goes the same way in reverse.
  const TabCase cases[] = {
      {{3, 1}, TGridKey::Tab, {4, 1}},     {{4, 1}, TGridKey::Tab, {1, 2}},     {{4, 4}, TGridKey::Tab, {1, 1}},
      {{2, 3}, TGridKey::BackTab, {1, 3}}, {{1, 3}, TGridKey::BackTab, {4, 2}}, {{1, 1}, TGridKey::BackTab, {4, 4}},
  };
  for (const auto& c : cases) {
    grid.SetCurrentCell(c.from.X, c.from.Y, true, false);
    // BackTab is sent with Shift held, as a keyboard would send it; the anchor check makes sure
    // that this Shift is not taken for a range selection.
    grid.KeyDown(c.key, c.key == TGridKey::BackTab, false);
    EXPECT_EQ(grid.Current(), c.to) << c.from.X << "," << c.from.Y;
    EXPECT_EQ(grid.Anchor(), c.to) << "Shift+Tab does not extend the selection";
  }
  grid.SetOptions(grid.Options() | GridOpt(goRowSelect));
  grid.SetCurrentCell(1, 4, true, false);
  grid.KeyDown(TGridKey::Tab, false, false);
  EXPECT_EQ(grid.Selection().Top, 1) << "row select: row by row, wrapping";
  grid.KeyDown(TGridKey::BackTab, true, false);
  EXPECT_EQ(grid.Selection().Top, 4);
  EXPECT_EQ(grid.Selection().Bottom, 4);
}

TEST_F(GridTest, CellsOutsideTheGridRaise) {
  // The grid has columns 0 and 1 and rows 0 to 19, so 2 and 20 are each the first value past the
  // end.
  EXPECT_THROW(grid.SetCurrentCell(2, 1, true, true), EInvalidGridOperation);
  EXPECT_THROW(grid.SetCurrentCell(1, 20, true, true), EInvalidGridOperation);
  // Caught by hand because EXPECT_THROW checks the type and not the message; ADD_FAILURE fails the
  // test if nothing is thrown.
  try {
    grid.SetCurrentCell(-1, 1, true, true);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidGridOperation& error) {
    EXPECT_STREQ(error.what(), "Grid index out of range");
  }
}

// ---- List grid ----

class ListGridTest : public ::testing::Test {
 protected:
  // One column 200 wide with no fixed column, so cell (0, 1) is the first data cell and holds the
  // boxes. Bit n of CheckEnabled and of ticks belongs to box n: bit 3 is clear in the first and
  // set in the second, which makes box 3 ticked but disabled.
  ListGridTest() {
    grid.SetColCount(1);
    grid.SetFixedCols(0);
    grid.ColWidths = {200};
    grid.ClientHeight = 200;
    grid.CheckCount = 5;
    grid.CheckEnabled = 0b10111;  // box 3 takes no clicks
    grid.OnGetCellText = [this](std::int32_t, std::int32_t row, TKBGridDrawState, TCellContent& content) {
      content.Text = "row";
      // Row 1 alone has boxes; the others are plain indented text to compare with.
      content.State = row == 1 ? kCellCheckBoxes : kCellIndented;
      content.Ticked = ticks;
    };
    grid.OnCheckBox = [this](std::int32_t col, std::int32_t row, std::uint32_t toggle) {
      // Cell and toggle mask are stored as one pair, with the row in the hundreds: row 1, column 0
      // is 100.
      clicks.push_back({row * 100 + col, toggle});
    };
  }
  TPixelRect Box(int index) { return CheckBoxRect(grid.CellRect(0, 1), index); }

  TKBListGrid grid;
  std::uint32_t ticks = 0b01000;
  std::vector<std::pair<std::int32_t, std::uint32_t>> clicks;
};

TEST_F(ListGridTest, TextStartsAfterTheBoxesOrIndented) {
  // The cell starts at 10 and not 0, so an offset that forgot cell.Left would show. The figures
  // fit boxes of 13 pixels with 4 before each: box 1 starts at 4 + 17 = 21, and the text after
  // five boxes at 4 + 5 × 17 = 89.
  const TPixelRect cell{10, 0, 210, 24};
  EXPECT_EQ(CellTextLeft(cell, kCellCheckBoxes, 5) - cell.Left, 89);
  EXPECT_EQ(CellTextLeft(cell, kCellIndented, 5) - cell.Left, 2);
  EXPECT_EQ(CellTextLeft(cell, kCellLeft, 5) - cell.Left, 0);
  EXPECT_EQ(CellTextLeft(cell, kCellRight, 5) - cell.Left, 0);
  EXPECT_EQ(CheckBoxRect(cell, 1), (TPixelRect{31, 5, 44, 18}));  // (24 - 13) / 2 = 5
}

TEST_F(ListGridTest, TilesFollowEnabledTickedAndPressed) {
  // The cases fix the order of precedence: disabled beats pressed, and pressed beats ticked.
  const struct {
    bool enabled, ticked, pressed;
    int tile;
  } cases[] = {{false, true, true, kTileDisabled},
               {true, false, false, kTileClear},
               {true, false, true, kTilePressed},
               {true, true, false, kTileTicked},
               {true, true, true, kTilePressed}};
  for (const auto& c : cases) EXPECT_EQ(CheckTileRow(c.enabled, c.ticked, c.pressed), c.tile);

  const auto look = grid.LookOfCell(0, 1, grid.CellRect(0, 1), 0);
  ASSERT_EQ(look.Boxes.size(), 5u);
  EXPECT_EQ(look.Boxes[3].TileRow, kTileDisabled) << "ticked but not enabled";
  EXPECT_EQ(look.Boxes[0].TileRow, kTileClear);
  // A disabled grid greys box 0 too, although its own bit in CheckEnabled is still set.
  grid.Enabled = false;
  EXPECT_EQ(grid.LookOfCell(0, 1, grid.CellRect(0, 1), 0).Boxes[0].TileRow, kTileDisabled);
  EXPECT_TRUE(grid.LookOfCell(0, 2, grid.CellRect(0, 2), 0).Boxes.empty());
}

TEST_F(ListGridTest, ABoxClicksOnlyWhenReleasedOnIt) {
  // Box 2 is enabled and not ticked, so its tile shows the press and nothing else.
  const TPixelRect box = Box(2);
  grid.MouseDown(box.Left + 1, box.Top + 1, true, false);
  EXPECT_TRUE(grid.PressInside());
  EXPECT_EQ(grid.LookOfCell(0, 1, grid.CellRect(0, 1), 0).Boxes[2].TileRow, kTilePressed);
  grid.MouseMove(box.Right + 30, box.Top + 1);  // off the box: the pressed look goes
  EXPECT_EQ(grid.LookOfCell(0, 1, grid.CellRect(0, 1), 0).Boxes[2].TileRow, kTileClear);
  // Released outside, the press is dropped without a click.
  grid.MouseUp(box.Right + 30, box.Top + 1);
  EXPECT_TRUE(clicks.empty());

  // Leaving the box does not end the press: coming back before the release makes it count again,
  // and exactly one click is reported.
  grid.MouseDown(box.Left + 1, box.Top + 1, true, false);
  grid.MouseMove(box.Right + 30, box.Top + 1);
  grid.MouseMove(box.Left + 2, box.Top + 2);  // back in
  EXPECT_TRUE(grid.PressInside());
  grid.MouseUp(box.Left + 2, box.Top + 2);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(100, 4u));  // row 1, col 0, 1 shl 2

  // A press on box 3 is not taken up at all, so the count stays at one after the release.
  const TPixelRect disabled = Box(3);
  grid.MouseDown(disabled.Left + 1, disabled.Top + 1, true, false);
  EXPECT_EQ(grid.PressedIndex(), -1);
  grid.MouseUp(disabled.Left + 1, disabled.Top + 1);
  EXPECT_EQ(clicks.size(), 1u);

  // A box in the fixed row, pressed to move its column: the move wins.
  grid.OnGetCellText = [](std::int32_t, std::int32_t, TKBGridDrawState, TCellContent& content) {
    // Gives boxes to every cell, the fixed row included, so that one press could mean either the
    // box or the column.
    content.State = kCellCheckBoxes;
  };
  grid.SetOptions(grid.Options() | GridOpt(goColMoving));
  const TPixelRect header = CheckBoxRect(grid.CellRect(0, 0), 0);
  grid.MouseDown(header.Left + 1, header.Top + 1, true, false);
  EXPECT_EQ(grid.State(), TKBGridState::ColMoving);
  EXPECT_EQ(grid.PressedIndex(), -1);
  grid.MouseUp(header.Left + 1, header.Top + 1);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ListGridTest, HintsComeFromTheBoxUnderThePointer) {
  // Hints goes by box index: box 1 has "file", while box 4 lies past the end and falls back to the
  // text passed in, as does a pointer beside the boxes.
  grid.Hints = {"print", "file"};
  EXPECT_EQ(grid.HintAt(Box(1).Left + 1, Box(1).Top + 1, "own"), "file");
  EXPECT_EQ(grid.HintAt(Box(4).Left + 1, Box(4).Top + 1, "own"), "own") << "no hint for that index";
  EXPECT_EQ(grid.HintAt(Box(4).Right + 40, Box(4).Top + 1, "own"), "own");
  // The callback supplies a text even for box 4, which has no entry in Hints.
  grid.OnCheckHint = [](int index, std::string& text) { text = "box " + std::to_string(index); };
  EXPECT_EQ(grid.HintAt(Box(4).Left + 1, Box(4).Top + 1, "own"), "box 4");
}

}  // namespace
