// The searches that move the field focus over a laid-out page: the next
// field in layout order, the nearest field above, below, left or right of
// another, the nearest below a line or above a rectangle's bottom, and the
// rules of radio groups (check frames of one field that act as one stop).
// All rectangles are page rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "app/viewer/frames/framegeometry.h"

class TBasicFrame;
class TBorderFrame;

using TCursorMatrix = std::vector<TBasicFrame*>;

enum TSearchDirection : uint8_t { sdForward = 0, sdBackward = 1, sdSelf = 2 };

// A check frame of a radio field (types 9 and 10, not a plain box, not a
// stand-alone check).
bool IsRadioMember(const TBasicFrame* frame);
// Both are members of one radio group (the same field reference).
bool InSameRadioGroup(const TBasicFrame* a, const TBasicFrame* b);
// The ticked member of the frame's radio group; the frame itself when it is
// no member or none is ticked.
TBasicFrame* SelectedMember(const TCursorMatrix& matrix, TBasicFrame* frame);

// The next focusable frame forward or backward from the frame (from the
// last place when null), stepping over the frame's own radio group; null
// when the search wrapped and wrap is false, or wrapped twice. A radio
// answer becomes its group's ticked member.
TBasicFrame* NextInOrder(const TCursorMatrix& matrix, TBasicFrame* frame, TSearchDirection direction, bool wrap);

// Rows of one scrolled group that a search keeps to: frames of Group in
// another row than Row are skipped (Row -1: no restriction).
struct TRowKey {
  int32_t Row = -1;
  int32_t Group = -1;
};

// The nearest focusable frame below (or above) the reference; with
// stepRadio, members of the reference's radio group are stepped over and the
// answer is its group's ticked member.
TBasicFrame* NearestVertical(const TCursorMatrix& matrix, TBasicFrame* reference, bool down, bool stepRadio,
                             TRowKey key = {});
// The nearest focusable frame left (or right) of the reference.
TBasicFrame* NearestHorizontal(const TCursorMatrix& matrix, TBasicFrame* reference, bool right);
// The nearest focusable frame whose top is at or below y, within one view
// height, preferring overlap with the rectangle's width.
TBasicFrame* NearestBelow(const TCursorMatrix& matrix, int32_t y, const TFrameRect& within, int32_t viewHeight);
// The nearest focusable frame lying between the rectangle's top and bottom,
// closest to its bottom.
TBasicFrame* NearestAbove(const TCursorMatrix& matrix, const TFrameRect& rect);

// The nearest enclosing frame that scrolls a row group; null when none.
TBorderFrame* ScrollFrameOf(TBasicFrame* frame);
// The field group a field frame belongs to; -1 for other frames.
int32_t FieldGroupOf(const TBasicFrame* frame);
