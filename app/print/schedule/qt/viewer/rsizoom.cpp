/*
 * Turns a screen width into the width to fill and that into a whole-number zoom.
 */
#include "app/print/schedule/qt/viewer/rsizoom.h"

#include <algorithm>

#include "base/pixelmath.h"

namespace {

constexpr std::int32_t kScreenMargin = 35;
constexpr double kWidthPerZoom = 8.4;
constexpr std::int32_t kUnzoomedLimit = 100;

}  // namespace

std::int32_t RSIZoomWidth(std::int32_t screenWidth) { return screenWidth - kScreenMargin; }

std::int32_t RSIZoom(std::int32_t zoomWidth, bool zoomed) {
  const std::int32_t zoom = RoundHalfEven(zoomWidth / kWidthPerZoom);
  // Width 989 gives 117.7, so 118 when zoomed and 100 otherwise.
  return zoomed ? zoom : std::min(zoom, kUnzoomedLimit);
}
