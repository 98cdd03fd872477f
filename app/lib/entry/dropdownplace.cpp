/*
 * Works out a drop-down list's size from its metrics and its rectangle from a given size, in
 * separate calls that share no state.
 */
#include "app/lib/entry/dropdownplace.h"

#include <algorithm>

std::int32_t DropDownRows(const TDropDownMetrics& metrics) {
  return std::clamp(metrics.itemCount, 1, std::max<std::int32_t>(metrics.dropDownCount, 1));
}

// Three items of height 13 with a limit of 8 rows give 3 * 13 + 4 = 43.
std::int32_t DropDownHeight(const TDropDownMetrics& metrics) { return DropDownRows(metrics) * metrics.itemHeight + 4; }

std::int32_t DropDownWidth(const TDropDownMetrics& metrics) {
  if (metrics.autoSize) {
    std::int32_t width = metrics.widestItem + 5;
    if (metrics.itemCount > metrics.dropDownCount) width += metrics.scrollBarWidth;
    return std::max(width, metrics.dropDownWidth);
  }
  return metrics.dropDownWidth != 0 ? metrics.dropDownWidth : metrics.controlWidth;
}

TScreenRect PlaceDropDown(const TScreenRect& control, std::int32_t openX, std::int32_t openY, std::int32_t width,
                          std::int32_t height, const TScreenRect& workArea) {
  TScreenRect list{openX, openY, openX + width, openY + height};
  if (list.bottom > workArea.bottom) {
    list.bottom = control.top;
    list.top = control.top - height;
  }
  // With a work area ending at 1000, a list from 900 to 1050 moves left by 50, to 850 and 1000.
  const std::int32_t overRight = list.right - workArea.right;
  if (overRight > 0) {
    list.left -= overRight;
    list.right -= overRight;
  }
  return list;
}
