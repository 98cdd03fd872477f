// The grid controls without their window: the current and anchor cells, the
// selection they span, the click-drag-release state machine that selects,
// extends or moves whole rows, the block rule of a row move, and the
// cell geometry the widget paints and hit-tests with. The list grid
// (listgrid.h) adds the check boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/exception.h"

enum TKBGridOption : std::uint8_t {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
using TKBGridOptions = std::uint16_t;
constexpr TKBGridOptions GridOpt(TKBGridOption option) { return static_cast<TKBGridOptions>(1u << option); }
inline constexpr TKBGridOptions kDefaultGridOptions = 31;  // the first five

enum class TKBGridState : std::uint8_t { Normal, Selecting, RowSizing, ColSizing, RowMoving, ColMoving, PendingClick };

// The navigation keys the grid handles itself (Tab and BackTab with goTabs).
enum class TGridKey : std::uint8_t { Up, Down, Left, Right, PageUp, PageDown, Home, End, Tab, BackTab };

// A place where a press starts sizing: the row or column whose far edge
// the mouse is on (State Normal: none).
struct TGridSizingZone {
  TKBGridState State = TKBGridState::Normal;
  std::int32_t Index = -1;
};

// Bits of a cell's draw state.
inline constexpr std::uint8_t gdSelected = 1, gdFocused = 2, gdFixed = 4;
using TKBGridDrawState = std::uint8_t;

struct TGridCoord {
  std::int32_t X = 0, Y = 0;
  bool operator==(const TGridCoord&) const = default;
};
struct TGridRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(TGridCoord c) const { return c.X >= Left && c.X <= Right && c.Y >= Top && c.Y <= Bottom; }
};
// A pixel rectangle; Right and Bottom are one past the last pixel.
struct TPixelRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TPixelRect&) const = default;
};

class EInvalidGridOperation : public Exception {
 public:
  EInvalidGridOperation() : Exception("Grid index out of range") {}
};

// Where a row at Position stands after the block Top..Bottom was moved so
// that its first row stands at ToIndex (rows between shift by the block's
// size). ToIndex is held where the block still fits RowCount rows.
std::int32_t MovedRowPosition(std::int32_t position, std::int32_t top, std::int32_t bottom, std::int32_t toIndex,
                              std::int32_t rowCount);

// Whether the in-place editor's caret counts as standing at the right or
// left end of its text, judged from the selection alone; arrow keys at an
// end go to the grid.
bool InplaceCaretAtRight(std::int32_t selStart, std::int32_t selLength, std::int32_t textLength);
bool InplaceCaretAtLeft(std::int32_t selStart, std::int32_t selLength, std::int32_t textLength);

class TKBCustomGrid {
 public:
  virtual ~TKBCustomGrid() = default;

  // ---- Size and options ----
  std::int32_t ColCount() const { return colCount_; }
  std::int32_t RowCount() const { return rowCount_; }
  void SetColCount(std::int32_t count);
  void SetRowCount(std::int32_t count);
  std::int32_t FixedCols() const { return fixedCols_; }
  std::int32_t FixedRows() const { return fixedRows_; }
  void SetFixedCols(std::int32_t count);
  void SetFixedRows(std::int32_t count);
  TKBGridOptions Options() const { return options_; }
  void SetOptions(TKBGridOptions options) { options_ = options; }
  bool Has(TKBGridOption option) const { return (options_ & GridOpt(option)) != 0; }

  // ---- Geometry ----
  std::int32_t DefaultColWidth = 64;
  std::int32_t DefaultRowHeight = 24;
  // Widths of columns set apart from the default (empty: all default).
  std::vector<std::int32_t> ColWidths;
  std::int32_t ColWidth(std::int32_t col) const;
  // Heights of rows set apart from the default (empty: all default); a row
  // move carries its height along.
  std::vector<std::int32_t> RowHeights;
  std::int32_t RowHeight(std::int32_t row) const;
  // Lines between cells: 1 pixel where the options draw them.
  std::int32_t GridLineWidth() const { return 1; }
  // The client size the rows are shown in (rows that fit follow from it).
  std::int32_t ClientHeight = 0;
  std::int32_t TopRow() const { return topRow_; }
  void SetTopRow(std::int32_t row);
  // Whole non-fixed rows that fit below the fixed rows (at least 1).
  std::int32_t VisibleRows() const;
  // A cell's rectangle in client pixels (a scrolled-away row lies outside).
  TPixelRect CellRect(std::int32_t col, std::int32_t row) const;
  // The cell under a client point; (-1, -1) outside the cells.
  TGridCoord MouseCoord(std::int32_t x, std::int32_t y) const;

  // ---- Cells and selection ----
  TGridCoord Current() const { return current_; }
  TGridCoord Anchor() const { return anchor_; }
  TGridRect Selection() const;
  // Moves the current cell ("Grid index out of range" outside the grid);
  // the anchor follows with MoveAnchor or without range selection.
  void SetCurrentCell(std::int32_t col, std::int32_t row, bool moveAnchor, bool show);
  void SetAnchorCell(TGridCoord cell, bool show);
  // Scrolls so that the cell's row is in view.
  void ShowCell(TGridCoord cell);
  // Moves the selected block of rows (or row FromIndex alone when it lies
  // outside the selection) to ToIndex; fires OnRowMoved first.
  void MoveGridRow(std::int32_t fromIndex, std::int32_t toIndex);
  // Moves column FromIndex to ToIndex (columns between shift by one); its
  // width goes along and the current and anchor columns follow.
  void MoveColumn(std::int32_t fromIndex, std::int32_t toIndex);

  // ---- Keyboard ----
  // Moves the current cell by a navigation key; Shift (with range
  // selection) leaves the anchor where it is, so the selection grows.
  // Ctrl+Home/End and Home/End with row selection go to the first/last row.
  void KeyDown(TGridKey key, bool shift, bool ctrl);

  // ---- In-place editing (with goEditing) ----
  // The editor shows on the current cell; moving to another cell takes it
  // away unless goAlwaysShowEditor keeps it on.
  bool EditorMode() const { return editorMode_; }
  void ShowEditor();
  void HideEditor();
  bool CanEditModify() const { return !OnCanEditModify || OnCanEditModify(current_.X, current_.Y); }
  std::function<std::string(std::int32_t col, std::int32_t row)> OnGetEditText;
  std::function<void(std::int32_t col, std::int32_t row, const std::string& text)> OnSetEditText;
  // False makes the cell's editor read-only.
  std::function<bool(std::int32_t col, std::int32_t row)> OnCanEditModify;

  // ---- Mouse (client points; the widget passes Qt's) ----
  TKBGridState State() const { return state_; }
  TGridCoord PressedCell() const { return pressed_; }
  // The 60 ms timer that scrolls at the edges runs from a press to the release.
  bool TimerRunning() const { return timerRunning_; }
  std::int32_t MovingRow() const { return moveIndex_; }
  std::int32_t DropPosition() const { return movePosition_; }
  std::int32_t MovingColumn() const { return moveColIndex_; }
  std::int32_t ColumnDropPosition() const { return moveColPosition_; }
  // Sizing: the row or column being sized and where its far edge is now.
  std::int32_t SizingIndex() const { return sizingIndex_; }
  std::int32_t SizingPosition() const { return sizingPos_; }
  // Lines in the fixed row (goColSizing) and the fixed column (goRowSizing)
  // can be dragged within this many pixels either side.
  static constexpr std::int32_t kSizingSlack = 3;
  static constexpr std::int32_t kMinCellSize = 1;
  TGridSizingZone SizingZoneAt(std::int32_t x, std::int32_t y) const;
  virtual void MouseDown(std::int32_t x, std::int32_t y, bool left, bool shift);
  virtual void MouseMove(std::int32_t x, std::int32_t y);
  virtual void MouseUp(std::int32_t x, std::int32_t y);

  // The select-cell check: false refuses the move.
  std::function<bool(std::int32_t col, std::int32_t row)> OnSelectCell;
  std::function<void(std::int32_t fromIndex, std::int32_t toIndex)> OnRowMoved;
  // The row drag hooks (both agree when unassigned).
  std::function<bool(std::int32_t row)> OnBeginRowDrag;
  std::function<bool(std::int32_t fromIndex, std::int32_t toIndex)> OnEndRowDrag;
  std::function<void(std::int32_t fromIndex, std::int32_t toIndex)> OnColumnMoved;
  std::function<bool(std::int32_t col)> OnBeginColumnDrag;
  std::function<bool(std::int32_t fromIndex, std::int32_t toIndex)> OnEndColumnDrag;
  // Something to repaint (the widget repaints all).
  std::function<void()> OnInvalidate;

 protected:
  void Invalidate() const;
  void CheckCell(std::int32_t col, std::int32_t row) const;

 private:
  bool InSelectionRow(std::int32_t row) const;
  std::int32_t RowTop(std::int32_t row) const;
  TGridCoord KeyTarget(TGridKey key, bool ctrl) const;
  TGridCoord TabTarget(bool back) const;
  bool PressFixedCell(TGridCoord cell);
  void FinishSizing(bool cols);
  void FinishColumnMove();

  std::int32_t colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
  TKBGridOptions options_ = kDefaultGridOptions;
  TGridCoord current_{1, 1}, anchor_{1, 1}, pressed_{-1, -1};
  std::int32_t topRow_ = 1;
  TKBGridState state_ = TKBGridState::Normal;
  bool timerRunning_ = false;
  bool editorMode_ = false;
  std::int32_t moveIndex_ = -1, movePosition_ = -1;
  std::int32_t moveColIndex_ = -1, moveColPosition_ = -1;
  std::int32_t sizingIndex_ = -1, sizingStart_ = 0, sizingPos_ = 0, sizingGrab_ = 0;
};
