// Text layout of entry fields, shared by the control, the page's field
// frames and the tape: where wrapped lines start, the top margin that
// centres the text, and how far a one-line field scrolls to show its caret.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/entry/measurer.h"

inline constexpr std::size_t kMaxWrapLines = 90;

// The offsets at which the lines of Text start in a rectangle Width pixels
// wide: lines end after a CR, or are cut after the last CR, LF, blank or
// "-" that fits (inside the word when none does). At most 90 starts; an
// empty text has the single start 0.
std::vector<std::int32_t> WrapTextLines(const ITextMeasurer& measurer, std::string_view text, std::int32_t width);

// The top margin that centres Lines lines of CharHeight pixels in a field
// Height pixels high (new-style controls; Ctl3D for the sunken border).
std::int32_t ComputeTopMargin(std::int32_t charHeight, TBorderStyle border, std::int32_t lines, std::int32_t height,
                              bool ctl3d);

// The scroll offset (first character shown) of a left-aligned one-line
// field so that the caret stays visible in AvailableWidth less TextMargin:
// back to 0 at the first editable position or the one after it, left to
// the caret when it went left of the offset, right while the text from the
// offset to the caret is too wide.
std::int32_t ScrollToCaret(const ITextMeasurer& measurer, std::string_view text, std::int32_t offset,
                           std::int32_t caret, std::int32_t firstEditable, std::int32_t availableWidth,
                           std::int32_t textMargin);
