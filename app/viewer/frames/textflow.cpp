/*
 * Answers the questions a text layout asks about page objects and their frames: whether they stand
 * in the line, hold text off or print row by row, and which role they have. It also cuts a slot of
 * free room around an obstacle and reads loop counts. The functions keep no state between calls.
 */
#include "app/viewer/frames/textflow.h"

#include <algorithm>
#include <charconv>

#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"

namespace textflow {

namespace {

// Frames and fields hold their placement in unrelated classes, so both casts are tried. Anything
// else, null included, counts as placement 0.
uint8_t PlacementOf(const THTMLObject* object) {
  if (const auto* frame = dynamic_cast<const THTMLFrame*>(object)) return frame->Placement;
  if (const auto* field = dynamic_cast<const THTMLField*>(object)) return field->Placement;
  return 0;
}

}  // namespace

const THTMLFormat& EmptyFormat() {
  // Built on the first call and shared from then on, so the returned reference stays valid.
  static const THTMLFormat format;
  return format;
}

bool IsFrameClass(uint8_t c) {
  return c == kClassGraphic || c == kClassTextFrame || c == kClassTable || c == kClassField || c == kClassDataFrame ||
         c == kClassGraph || c == kClassScrollBar;
}

bool IsInline(const THTMLObject* object) { return PlacementOf(object) == kPlaceInLine; }

bool FlowsOverText(const TBasicFrame& frame) {
  const auto* object = dynamic_cast<const THTMLFrame*>(frame.PageObject);
  return object && object->FrameOption != 0;
}

uint8_t RoleOf(const THTMLObject* object) {
  if (!object || object->ClassByte() != kClassTextFrame) return kFrameRoleBody;
  return static_cast<const THTMLTextFrame*>(object)->Role();
}

bool PrintsRowByRow(const THTMLObject* object) {
  if (!object || object->ClassByte() != kClassTable) return false;
  const auto* table = static_cast<const THTMLTable*>(object);
  return table->Group < 0 && table->ScrollGroup < 0 && !table->SinglePart();
}

bool IsFieldFrame(const TBasicFrame& frame) { return frame.PageObject && frame.PageObject->ClassByte() == kClassField; }

void SplitAround(const TFrameRect& rect, const TFrameRect& obstacle, TFrameRect& left, TFrameRect& right) {
  // The results are cleared before rect and obstacle are read, so neither may be the same variable
  // as left or right.
  left = right = {};
  const bool inside = obstacle.Top > rect.Top && obstacle.Bottom < rect.Bottom;
  const bool overlaps = !inside && ((rect.Top >= obstacle.Top && rect.Top < obstacle.Bottom) ||
                                    (obstacle.Top < rect.Bottom && obstacle.Bottom >= rect.Bottom));
  if (!overlaps) {
    left = rect;
    return;
  }
  if (rect.Left < obstacle.Left) {
    left = {rect.Left, rect.Top, std::min(rect.Right, obstacle.Left), rect.Bottom};
    if (rect.Right > obstacle.Right) right = {obstacle.Right, rect.Top, rect.Right, rect.Bottom};
  } else if (rect.Right > obstacle.Right) {
    // When just the right side is free it is returned in left, so right is filled only if both
    // sides have room. A slot from 0 to 200 with an obstacle from 0 to 150 gives left 150 to 200.
    left = {std::max(rect.Left, obstacle.Right), rect.Top, rect.Right, rect.Bottom};
  }
}

bool SlotEmpty(const TFrameRect& r) { return r.Right <= r.Left && r.Bottom <= r.Top; }

int32_t ParseCount(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.data();
  while (begin < text.data() + text.size() && *begin == ' ') ++begin;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  // Text after the digits is ignored, so "3 rows" gives 3. A number too large for 32 bits counts
  // as none and gives 1, while a negative one is returned as it is.
  if (error != std::errc() || end == begin) return 1;
  return value;
}

}  // namespace textflow
