// The screen zoom of schedule pages: a page fills the screen's width less
// a margin, but is not enlarged beyond 100 unless the zoomed view is asked
// for. The zoom a makes a design unit a/kZoomUnits pixels.
#pragma once

#include <cstdint>

#include "framework/pageformat/pagetypes.h"

// The width the zoom fills: the screen's width less 35 pixels.
std::int32_t RSIZoomWidth(std::int32_t screenWidth);
// The zoom for that width: zoom width / 8.4, to the nearest whole number
// (halves to even), at most 100 unless Zoomed.
std::int32_t RSIZoom(std::int32_t zoomWidth, bool zoomed);
