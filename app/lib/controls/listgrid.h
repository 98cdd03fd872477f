// The list grid without its window: a grid whose cells show a row of small
// check boxes (13-pixel tiles of a bitmap strip) before their text, with
// texts, alignment and ticks from an event, and check-box clicks reported
// as events (ticking is the handler's business).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/controls/grid.h"

// Bits of a cell state: check boxes shown; the alignment in bits 1 and 2.
inline constexpr std::uint8_t kCellCheckBoxes = 1;
inline constexpr std::uint8_t kCellAlignMask = 6;
inline constexpr std::uint8_t kCellLeft = 0, kCellIndented = 2, kCellRight = 4, kCellCentred = 6;
using TKBCellState = std::uint8_t;

inline constexpr std::int32_t kCheckBoxSize = 13;
inline constexpr std::int32_t kCheckBoxPitch = 17;

// Rows of the check-box bitmap's tiles.
inline constexpr int kTileDisabled = 0, kTileClear = 1, kTilePressed = 2, kTileTicked = 3;
int CheckTileRow(bool enabled, bool ticked, bool pressed);
// Box Index of a cell (its left edge as given), centred in its height.
TPixelRect CheckBoxRect(const TPixelRect& cell, int index);
// Where a cell's text starts.
std::int32_t CellTextLeft(const TPixelRect& cell, TKBCellState state, int checkCount);

struct TCellContent {
  std::string Text;
  TKBCellState State = 0;
  std::uint32_t Ticked = 0;  // bit i: box i ticked
};

class TKBListGrid : public TKBCustomGrid {
 public:
  std::vector<std::string> Hints;
  std::uint32_t CheckEnabled = 0;
  int CheckCount = 1;
  // The control's own enabled state (a disabled grid draws boxes disabled).
  bool Enabled = true;

  std::function<void(std::int32_t col, std::int32_t row, std::uint32_t toggleValue)> OnCheckBox;
  std::function<void(int checkBox, std::string& text)> OnCheckHint;
  std::function<void(std::int32_t col, std::int32_t row, TKBGridDrawState state, TCellContent& content)> OnGetCellText;

  // The cell's content, started empty before the event.
  virtual TCellContent GetCellText(std::int32_t col, std::int32_t row, TKBGridDrawState state) const;

  // What a cell draws: each box's rectangle and tile, and the text's place.
  struct TBoxLook {
    TPixelRect Rect;
    int Index = 0;
    int TileRow = 0;
  };
  struct TCellLook {
    std::vector<TBoxLook> Boxes;
    TPixelRect TextRect;
    TCellContent Content;
  };
  TCellLook LookOfCell(std::int32_t col, std::int32_t row, const TPixelRect& rect, TKBGridDrawState state) const;

  // The check box under a client point: true with its cell, index and rectangle.
  bool CheckBoxAt(std::int32_t x, std::int32_t y, TGridCoord& cell, int& index, TPixelRect& rect) const;
  // The hint of the box under a point; Fallback (the control's own) elsewhere.
  std::string HintAt(std::int32_t x, std::int32_t y, const std::string& fallback) const;

  void MouseDown(std::int32_t x, std::int32_t y, bool left, bool shift) override;
  void MouseMove(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;

  // The press record: the pressed box (-1 none) and whether the mouse is on it.
  int PressedIndex() const { return pressIndex_; }
  bool PressInside() const { return pressInside_; }

 private:
  void ClearPress();

  TPixelRect pressRect_;
  int pressIndex_ = -1;
  TGridCoord pressCell_{-1, -1};
  bool pressInside_ = false;
};
