// Where an entry control's drop-down list opens and how large it is. Pure
// arithmetic over screen coordinates so that the widget only shows it.
#pragma once

#include <cstdint>

struct TScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;   // exclusive
  std::int32_t bottom = 0;  // exclusive
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
};

struct TDropDownMetrics {
  std::int32_t itemCount = 0;
  std::int32_t dropDownCount = 8;
  std::int32_t itemHeight = 13;
  bool autoSize = false;
  std::int32_t widestItem = 0;  // text width of the widest item (autoSize)
  std::int32_t scrollBarWidth = 16;
  std::int32_t dropDownWidth = 0;
  std::int32_t controlWidth = 0;
};

// Rows shown: the items, at least 1, at most DropDownCount.
std::int32_t DropDownRows(const TDropDownMetrics& metrics);
// Rows times the item height plus 4 pixels of frame.
std::int32_t DropDownHeight(const TDropDownMetrics& metrics);
std::int32_t DropDownWidth(const TDropDownMetrics& metrics);
// The list below the control starting on its bottom pixel row (Control is
// the control in screen coordinates), above it when it would pass the
// bottom of the work area, and shifted left by as much as it would pass
// the work area's right edge.
TScreenRect PlaceDropDown(const TScreenRect& control, std::int32_t openX, std::int32_t openY, std::int32_t width,
                          std::int32_t height, const TScreenRect& workArea);
