/*
 * Works out what each cell of a check-box grid shows and turns mouse input into box clicks.
 * Drawing data and hit testing take their rectangles from the same helper, so a box is clicked
 * where it is drawn. A press is recorded on mouse down, followed on mouse move and reported on
 * mouse up, after the base grid has handled each event. Ticks come from the content event at every
 * request and are not stored here.
 */
#include "app/lib/controls/listgrid.h"

#include <array>

namespace {

constexpr std::int32_t kBoxLeft = 4;
constexpr std::int32_t kAfterBoxes = 4;
constexpr std::int32_t kIndent = 2;

// Shifting a 32-bit value by 32 or more is undefined, so an index outside 0 to 31 reads as a clear
// bit.
bool Bit(std::uint32_t mask, int index) { return index >= 0 && index < 32 && ((mask >> index) & 1u) != 0; }

}  // namespace

int CheckTileRow(bool enabled, bool ticked, bool pressed) {
  // The index adds 4 for enabled, 2 for ticked and 1 for pressed: enabled and ticked gives 6, so
  // row 3. The four disabled combinations share row 0, which hides their ticks.
  static constexpr std::array<int, 8> kTiles{0, 0, 0, 0, 1, 2, 3, 2};
  return kTiles[static_cast<std::size_t>((enabled ? 4 : 0) + (ticked ? 2 : 0) + (pressed ? 1 : 0))];
}

TPixelRect CheckBoxRect(const TPixelRect& cell, int index) {
  // For a cell at left 10, top 0, bottom 20, box 1 starts at 10 + 17 + 4 = 31 and (20 - 13) / 2 =
  // 3.
  const std::int32_t left = cell.Left + index * kCheckBoxPitch + kBoxLeft;
  const std::int32_t top = cell.Top + (cell.Bottom - cell.Top - kCheckBoxSize) / 2;
  return {left, top, left + kCheckBoxSize, top + kCheckBoxSize};
}

std::int32_t CellTextLeft(const TPixelRect& cell, TKBCellState state, int checkCount) {
  // Boxes take precedence over alignment: two of them put the text 2 * 17 + 4 = 38 pixels in.
  if ((state & kCellCheckBoxes) != 0) return cell.Left + checkCount * kCheckBoxPitch + kAfterBoxes;
  if ((state & kCellAlignMask) == kCellIndented) return cell.Left + kIndent;
  return cell.Left;
}

TCellContent TKBListGrid::GetCellText(std::int32_t col, std::int32_t row, TKBGridDrawState state) const {
  TCellContent content;
  if (OnGetCellText) OnGetCellText(col, row, state, content);
  return content;
}

TKBListGrid::TCellLook TKBListGrid::LookOfCell(std::int32_t col, std::int32_t row, const TPixelRect& rect,
                                               TKBGridDrawState state) const {
  TCellLook look;
  look.Content = GetCellText(col, row, state);
  if ((look.Content.State & kCellCheckBoxes) != 0) {
    for (int i = 0; i < CheckCount; ++i) {
      const bool pressed = pressCell_ == TGridCoord{col, row} && pressIndex_ == i && pressInside_;
      const bool enabled = Bit(CheckEnabled, i) && Enabled;
      look.Boxes.push_back({CheckBoxRect(rect, i), i, CheckTileRow(enabled, Bit(look.Content.Ticked, i), pressed)});
    }
  }
  look.TextRect = rect;
  look.TextRect.Left = CellTextLeft(rect, look.Content.State, CheckCount);
  return look;
}

bool TKBListGrid::CheckBoxAt(std::int32_t x, std::int32_t y, TGridCoord& cell, int& index, TPixelRect& rect) const {
  rect = {};
  const TGridCoord under = MouseCoord(x, y);
  if (under.X < 0) return false;
  // The content event runs here with draw state 0, so a handler that varies the check-box bit with
  // the draw state makes hits differ from the drawing.
  if ((GetCellText(under.X, under.Y, 0).State & kCellCheckBoxes) == 0) return false;
  const TPixelRect cellRect = CellRect(under.X, under.Y);
  for (int i = 0; i < CheckCount; ++i) {
    const TPixelRect box = CheckBoxRect(cellRect, i);
    if (box.Contains(x, y)) {
      cell = under;
      index = i;
      rect = box;
      return true;
    }
  }
  return false;
}

std::string TKBListGrid::HintAt(std::int32_t x, std::int32_t y, const std::string& fallback) const {
  TGridCoord cell;
  int index = -1;
  TPixelRect rect;
  if (!CheckBoxAt(x, y, cell, index, rect)) return fallback;
  std::string text = fallback;
  if (OnCheckHint) {
    // The text goes in holding the fallback, so a handler that leaves it alone keeps that hint.
    OnCheckHint(index, text);
  } else if (index < static_cast<int>(Hints.size())) {
    text = Hints[static_cast<std::size_t>(index)];
  }
  return text;
}

void TKBListGrid::ClearPress() {
  pressIndex_ = -1;
  pressRect_ = {};
  pressCell_ = {-1, -1};
  pressInside_ = false;
}

void TKBListGrid::MouseDown(std::int32_t x, std::int32_t y, bool left, bool shift) {
  // The base class goes first because State() below is read as this press has left it.
  TKBCustomGrid::MouseDown(x, y, left, shift);
  if (!left) return;
  // A press that sizes or moves a row or column ticks nothing on the way.
  const TKBGridState state = State();
  if (state != TKBGridState::Normal && state != TKBGridState::PendingClick) {
    ClearPress();
    return;
  }
  TGridCoord cell;
  int index = -1;
  TPixelRect rect;
  if (CheckBoxAt(x, y, cell, index, rect) && index < CheckCount && Bit(CheckEnabled, index)) {
    pressIndex_ = index;
    pressRect_ = rect;
    pressCell_ = cell;
    pressInside_ = true;
    Invalidate();
  } else {
    ClearPress();
  }
}

void TKBListGrid::MouseMove(std::int32_t x, std::int32_t y) {
  TKBCustomGrid::MouseMove(x, y);
  if (pressIndex_ < 0) return;
  const bool inside = pressRect_.Contains(x, y);
  if (inside != pressInside_) {
    pressInside_ = inside;
    Invalidate();
  }
}

void TKBListGrid::MouseUp(std::int32_t x, std::int32_t y) {
  TKBCustomGrid::MouseUp(x, y);
  // Cleared before the event, so a redraw made by the handler no longer shows the box pressed.
  pressInside_ = false;
  if (pressIndex_ >= 0 && pressRect_.Contains(x, y)) {
    // The release must fall in the box that took the press. Box 2 is reported as the mask 1u << 2
    // = 4.
    if (OnCheckBox) OnCheckBox(pressCell_.X, pressCell_.Y, 1u << pressIndex_);
    Invalidate();
  }
  ClearPress();
}
