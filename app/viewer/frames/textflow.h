// Helpers shared by the steps of a text layout: the kinds of page objects
// and frames the flow treats alike, slot splitting and the layout's limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/viewer/frames/frame.h"
#include "app/viewer/frames/framegeometry.h"

class THTMLFormat;
class THTMLObject;

namespace textflow {

constexpr int32_t kNarrowSlot = 40;    // a re-measured word is capped only in wider slots
constexpr int32_t kSpanTolerance = 5;  // a frame this close to both slot edges fills the line
constexpr int32_t kPageGapUnits = 20;
constexpr int32_t kLeastPageUse = 5;           // a page break on a page used less than this does nothing
constexpr std::size_t kKeepWithNextLines = 3;  // a paragraph this short goes to the next page with a frame after it
constexpr int kMaxPageTries = 10000;           // bounds every page-breaking retry on damaged data

// The all-zero format of a content range that does not start with one.
const THTMLFormat& EmptyFormat();
// Page objects that become frames: pictures, text frames, tables, fields,
// data frames, charts and scroll bars.
bool IsFrameClass(uint8_t classByte);
// An object that stands in the line of text like a character.
bool IsInline(const THTMLObject* object);
// Frames whose object lets text flow over them are no obstacle.
bool FlowsOverText(const TBasicFrame& frame);
bool IsFieldFrame(const TBasicFrame& frame);
// A text frame's role (kFrameRoleBody for any other object).
uint8_t RoleOf(const THTMLObject* object);
// A table of fixed rows (no row group, no window of rows, not one part
// only): printed, it is cut into parts between its rows, so that no row
// stands across a page break.
bool PrintsRowByRow(const THTMLObject* object);
// The parts of rect left and right of an obstacle that overlaps it
// vertically; an obstacle strictly inside rect's height does not.
void SplitAround(const TFrameRect& rect, const TFrameRect& obstacle, TFrameRect& left, TFrameRect& right);
bool SlotEmpty(const TFrameRect& r);
// A loop count text: its integer, 1 when it is none.
int32_t ParseCount(const std::string& text);

}  // namespace textflow
