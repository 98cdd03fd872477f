/*
 * Works out integer zooms from a page width in page units and a width in pixels; both functions
 * keep no state and take a page width below 1 as 1800.
 */
#include "app/viewer/browser/zoom.h"

#include <algorithm>

#include "framework/pageformat/pagetypes.h"

namespace {
constexpr int32_t kFullWidth = 1800;  // 7.5 x kZoomUnits
constexpr int32_t kWideWidth = 2016;  // 8.4 x kZoomUnits
constexpr int32_t kVeryWide = 2400;
constexpr int32_t kWideScreen = 980;
constexpr int32_t kMaxZoom = 100;
}  // namespace

int32_t PageZoom(int32_t pageWidth, int32_t scaleToWidth, bool showZoomed) {
  int32_t units = pageWidth;  // the page width the zoom fills scaleToWidth with
  if (pageWidth < 1) units = kFullWidth;
  else if (pageWidth > kFullWidth && !(pageWidth >= kVeryWide && scaleToWidth > kWideScreen)) units = kWideWidth;
  // Multiplied in 64 bits because the product can pass the 32-bit range; 900 pixels over 1800
  // units give 120, cut to 100 unless showZoomed.
  const int32_t zoom = static_cast<int32_t>(int64_t{scaleToWidth} * kZoomUnits / units);
  return showZoomed ? zoom : std::min(zoom, kMaxZoom);
}

int32_t ZoomToFit(int32_t pageWidth, int32_t pixels) {
  const int32_t units = pageWidth < 1 ? kFullWidth : pageWidth;
  return std::max<int32_t>(static_cast<int32_t>(int64_t{pixels} * kZoomUnits / units), kMinFitZoom);
}
