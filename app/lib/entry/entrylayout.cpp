/*
 * Computes line breaks, the top margin and the horizontal scroll of an entry's text from measured
 * widths and plain numbers. The functions keep no state and do not call each other; the caller
 * passes the current scroll offset in and stores the one returned.
 */
#include "app/lib/entry/entrylayout.h"

#include <algorithm>

namespace {

// Characters of Text from Start that fit into Width (at least one).
std::size_t FittingChars(const ITextMeasurer& measurer, std::string_view text, std::size_t start, std::size_t end,
                         std::int32_t width) {
  std::size_t count = 0;
  while (start + count < end && measurer.TextWidth(text.substr(start, count + 1)) <= width) ++count;
  // At least one character is taken even if none fits, so WrapTextLines moves forward at any
  // width.
  return std::max<std::size_t>(count, 1);
}

bool IsBreakAfter(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '-'; }

}  // namespace

// Returns the start offset of each line, at most kMaxWrapLines of them. With unit-wide characters
// and width 4, "ab cd" fits "ab c", is cut back after the space, and gives 0 and 3.
std::vector<std::int32_t> WrapTextLines(const ITextMeasurer& measurer, std::string_view text, std::int32_t width) {
  std::vector<std::int32_t> starts;
  std::size_t offset = 0;
  while (offset < text.size() && starts.size() < kMaxWrapLines) {
    starts.push_back(static_cast<std::int32_t>(offset));
    const std::size_t cr = text.find('\r', offset);
    const std::size_t candidate = cr == std::string_view::npos ? text.size() : cr + 1;
    std::size_t end = offset + FittingChars(measurer, text, offset, candidate, width);
    if (end < text.size() && end < candidate) {
      std::size_t cut = end;
      while (cut > offset && !IsBreakAfter(text[cut - 1])) --cut;
      // A word with no break point on the line is split where the width ends.
      if (cut > offset) end = cut;
    } else if (end == text.size() && measurer.TextWidth(text.substr(offset)) >= width &&
               starts.size() < kMaxWrapLines) {
      // A last line that fills the width is followed by an empty one: "abcd" at width 4 gives 0
      // and 4.
      starts.push_back(static_cast<std::int32_t>(text.size()));
    }
    offset = end;
  }
  const bool endsWithCr = !text.empty() && text.back() == '\r';
  if ((text.empty() || endsWithCr) && starts.size() < kMaxWrapLines)
    starts.push_back(static_cast<std::int32_t>(text.size()));
  return starts;
}

std::int32_t ComputeTopMargin(std::int32_t charHeight, TBorderStyle border, std::int32_t lines, std::int32_t height,
                              bool ctl3d) {
  const std::int32_t t = charHeight * lines;
  std::int32_t margin = 0;
  if (border == bsNone) {
    margin = t >= height - 2 ? 0 : (height - t - 2) / 2 - ((height - t) % 2);
  } else if (t > height - 4) {
    margin = 1;
  } else {
    // For one line of 13 in a height of 25, the margin is 5 without a border, 3 with a 3D border
    // and 4 with a flat one.
    margin = ctl3d ? (height - t - 4) / 2 - 1 : (height - t - 4) / 2 - ((height - t) % 2);
  }
  // The odd-pixel correction can reach -1, as for a borderless text 3 shorter than the height.
  return std::max(margin, 0);
}

std::int32_t ScrollToCaret(const ITextMeasurer& measurer, std::string_view text, std::int32_t offset,
                           std::int32_t caret, std::int32_t firstEditable, std::int32_t availableWidth,
                           std::int32_t textMargin) {
  const auto length = static_cast<std::int32_t>(text.size());
  caret = std::clamp(caret, 0, length);
  offset = std::clamp(offset, 0, length);
  if (caret == firstEditable || caret == firstEditable + 1) return 0;
  if (caret < offset) offset = caret;
  // Scrolls right until the text before the caret is narrower than the room. With unit-wide
  // characters, room 5 and caret 8, offset 0 becomes 4. Stopping at the caret ends the loop even
  // when there is no room.
  while (offset < caret &&
         measurer.TextWidth(text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(caret - offset))) >=
             availableWidth - textMargin) {
    ++offset;
  }
  return offset;
}
