// The entry control's geometry over its measurer: the width text is laid
// out in, wrapped lines, the caret's size and pixel position with the
// scrolling of one-line fields, the hit test of a point, moves between
// wrapped lines, and the height and top margin that fit the font.
#include <algorithm>
#include <cstdlib>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/entry/entrylayout.h"
#include "app/lib/entry/measurer.h"

namespace {

// The border of a single-line frame is one pixel.
constexpr std::int32_t kBorderHeight = 1;
// Bordered list styles leave these pixels of the client width unused.
constexpr std::int32_t kListBorderAllowance = 4;

// Both ends are clamped, so any pair of positions is valid: "abc" from 2 to 9 gives "c", and a
// reversed pair gives an empty view. The result points into the given text, which must outlive it.
std::string_view Slice(std::string_view text, std::int32_t from, std::int32_t to) {
  const auto size = static_cast<std::int32_t>(text.size());
  from = std::clamp(from, 0, size);
  to = std::clamp(to, from, size);
  return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Carets drawn over the character rather than between two characters
// stand one pixel further in.
bool CaretCoversCharacter(const TCaret& caret) {
  const TCaretShape shape = caret.Shape();
  return shape == csBlock || shape == csHalfBlock || shape == csHorzLine || caret.CaretWidth() > 4;
}

}  // namespace

std::int32_t TKBCustomEdit::AvailableWidth() const {
  std::int32_t width = ClientWidth();
  if (ShowsButton()) width -= buttonWidth_;
  if (style_ != csSimple && borderStyle_ == bsSingle) width -= kListBorderAllowance;
  return width;
}

// The button takes the right end of the client width, the same strip that AvailableWidth leaves
// out for the text. Without a button the rectangle is empty.
TKBCustomEdit::TRect TKBCustomEdit::GetButtonRect() const {
  if (!ShowsButton()) return {};
  const std::int32_t width = ClientWidth();
  const std::int32_t height = height_ - (borderStyle_ == bsSingle ? kListBorderAllowance : 0);
  return {width - buttonWidth_, 0, width, std::max(height, 0)};
}

// The result is never shorter than text_, so a caret position in text_ is also valid in the
// measured string.
std::string TKBCustomEdit::MeasuredText() const {
  std::string shown = GetDisplayText();
  if (shown.size() < text_.size()) return text_;
  return shown;
}

std::vector<std::int32_t> TKBCustomEdit::LineStarts() const {
  // A field that does not wrap, or has no measurer yet, counts as one line starting at 0, so
  // callers can rely on a first entry.
  if (lines_ < 2 || !measurer_) return {0};
  return WrapTextLines(*measurer_, MeasuredText(), AvailableWidth() - textMargin_);
}

std::int32_t TKBCustomEdit::LineOf(const std::vector<std::int32_t>& starts, std::int32_t pos) const {
  const auto after = std::upper_bound(starts.begin(), starts.end(), pos);
  return std::max(static_cast<std::int32_t>(after - starts.begin()) - 1, 0);
}

void TKBCustomEdit::UpdateCaret(bool scrollToCaret) {
  // The caret is only computed for a focused field; FontChanged and other callers need the
  // measurer to be set for it to have an effect.
  if (!HasState(esFocused) || !measurer_) return;
  const std::string shown = MeasuredText();
  const bool right = HasOption(eoRightAlign);
  const std::int32_t available = AvailableWidth();
  const auto length = static_cast<std::int32_t>(text_.size());
  // Only this local copy is clamped; caret_ itself keeps its value.
  const std::int32_t caret = std::clamp(caret_, 0, length);
  if (right) {
    scrollOffset_ = 0;
  } else if (scrollToCaret && lines_ < 2) {
    scrollOffset_ = ScrollToCaret(*measurer_, shown.substr(0, text_.size()), scrollOffset_, caret, FirstEditablePos(),
                                  available, textMargin_);
  }
  const std::vector<std::int32_t> starts = LineStarts();
  const std::int32_t line = lines_ >= 2 ? LineOf(starts, caret) : 0;
  const std::int32_t charHeight = measurer_->CharHeight();
  // Past the last character there is nothing to measure, so the caret takes the width of a blank.
  const std::string_view atCaret =
      caret < static_cast<std::int32_t>(shown.size()) ? Slice(shown, caret, caret + 1) : " ";
  carets_.SetCellHeight(charHeight);
  carets_.SetCharWidth(measurer_->TextWidth(atCaret));

  std::int32_t x = 0;
  if (right) {
    // Right-aligned text is measured from the caret to its end and counted back from the right
    // edge. With 100 pixels available, 20 to the right of the caret and a margin of 2, x is 100 -
    // 20 - 2 - 1 = 77.
    std::int32_t rightOfCaret = measurer_->TextWidth(Slice(shown, caret, static_cast<std::int32_t>(shown.size())));
    // Text without a closing bracket keeps room for one, so its last digit lines up with that of a
    // bracketed number. CharIndexAt must make the same allowance.
    if (HasOption(eoBracketAlign) && (shown.empty() || shown.back() != ')')) rightOfCaret += measurer_->TextWidth(")");
    x = available - rightOfCaret - textMargin_ - 1;
  } else {
    const std::int32_t from = lines_ >= 2 ? starts[static_cast<std::size_t>(line)] : scrollOffset_;
    // For itChar the whole shown text is measured, whatever the caret position; otherwise only the
    // part from the line start or scroll offset to the caret.
    const std::string_view measured = inputType_ == itChar ? std::string_view(shown) : Slice(shown, from, caret);
    x = textMargin_ + measurer_->TextWidth(measured) - 1;
  }
  if (CaretCoversCharacter(*carets_.Caret())) x += right ? -1 : 1;
  caretPixel_ = {x, line * charHeight + topMargin_};
  carets_.SetPosition(caretPixel_);
}

std::int32_t TKBCustomEdit::PositionFromPoint(std::int32_t x, std::int32_t y) {
  std::int32_t line = 0;
  if (lines_ >= 2 && measurer_ && measurer_->CharHeight() > 0) line = (y - topMargin_ - 1) / measurer_->CharHeight();
  return CharIndexAt(x, line);
}

std::int32_t TKBCustomEdit::CharIndexAt(std::int32_t x, std::int32_t line) {
  const auto length = static_cast<std::int32_t>(text_.size());
  // Without a measurer x is taken directly as a character index.
  if (!measurer_) return std::clamp(x, 0, length);
  if (line < 0) {
    line = 0;
    x = 0;
  }
  // A point left of a scrolled field scrolls it back, by at least one character and further the
  // farther out it lies. With an average width of 8, x = -5 moves by 1 and x = -20 by 3.
  if (x < 0 && scrollOffset_ > 0) {
    const std::int32_t average = std::max(measurer_->AverageCharWidth(), 1);
    scrollOffset_ = std::max(scrollOffset_ - (std::abs(x) + average) / average, 0);
  }
  const std::string shown = MeasuredText();
  const std::string_view text = Slice(shown, 0, length);
  if (HasOption(eoRightAlign)) {
    std::int32_t distance = AvailableWidth() - textMargin_ - x;
    if (HasOption(eoBracketAlign) && (shown.empty() || shown.back() != ')')) distance -= measurer_->TextWidth(")");
    for (std::int32_t p = 0; p < length; ++p) {
      const std::int32_t half = measurer_->TextWidth(Slice(text, p, p + 1)) / 2;
      // The first character whose middle lies right of the point wins. With three characters 10
      // wide and a distance of 12, the values are 25, 15 and 5, so position 2 is returned.
      if (measurer_->TextWidth(Slice(text, p, length)) - half < distance) return p;
    }
    return length;
  }
  std::int32_t from = scrollOffset_;
  std::int32_t to = length;
  if (lines_ >= 2) {
    const std::vector<std::int32_t> starts = LineStarts();
    // A point below the last line means the end of the text.
    if (line >= static_cast<std::int32_t>(starts.size())) return length;
    from = starts[static_cast<std::size_t>(line)];
    if (line + 1 < static_cast<std::int32_t>(starts.size())) to = starts[static_cast<std::size_t>(line) + 1];
    // A line's closing CR is not a place for the caret.
    if (to > from && text[static_cast<std::size_t>(to) - 1] == '\r') --to;
  }
  const std::int32_t target = x - textMargin_;
  for (std::int32_t p = from; p < to; ++p) {
    const std::int32_t left = measurer_->TextWidth(Slice(text, from, p));
    // The left half of a character puts the caret before it, the right half after it. With
    // characters 10 wide, target 14 gives position 1 and target 16 gives position 2.
    const std::int32_t middle = left + measurer_->TextWidth(Slice(text, p, p + 1)) / 2;
    if (middle > target) return std::max(p, 0);
  }
  return std::max(to, 0);
}

bool TKBCustomEdit::MoveLine(int direction) {
  if (lines_ < 2 || !measurer_) return false;
  const std::vector<std::int32_t> starts = LineStarts();
  const std::int32_t line = LineOf(starts, caret_);
  const std::int32_t target = line + direction;
  if (target < 0 || target >= static_cast<std::int32_t>(starts.size())) return false;
  // A negative keptX_ means no column is kept yet. Once set, it is reused by later moves, so
  // passing through a short line does not lose the original column.
  if (keptX_ < 0) {
    const std::string shown = MeasuredText();
    keptX_ = textMargin_ + measurer_->TextWidth(Slice(shown, starts[static_cast<std::size_t>(line)], caret_));
  }
  caret_ = CharIndexAt(keptX_, target);
  return true;
}

void TKBCustomEdit::AdjustHeight() {
  if (!autoSize_ || !measurer_ || !HandleAllocated()) return;
  // One line of 16-pixel characters gives 22 pixels, or 24 with ctl3d_ set.
  const std::int32_t height = lines_ * measurer_->CharHeight() + kBorderHeight * (ctl3d_ ? 8 : 6);
  if (height == height_) return;
  height_ = height;
  HeightAdjusted();
}

std::int32_t TKBCustomEdit::ComputeTopMargin() {
  if (!measurer_) return 0;
  // The leading :: selects the free function; without it the name would find this method.
  return ::ComputeTopMargin(measurer_->CharHeight(), borderStyle_, lines_, height_, ctl3d_);
}

void TKBCustomEdit::FontChanged() {
  // The order matters: the top margin depends on height_, and the caret's pixel position on the
  // top margin.
  AdjustHeight();
  AdjustTopMargin();
  if (HasState(esFocused)) UpdateCaret(false);
}

void TKBCustomEdit::SetCtl3D(bool value) {
  if (value == ctl3d_) return;
  ctl3d_ = value;
  // Only a bordered control needs a new window for the change; the height and margin depend on
  // ctl3d_ in either case.
  if (borderStyle_ == bsSingle) RecreateWindow();
  AdjustHeight();
  AdjustTopMargin();
}
