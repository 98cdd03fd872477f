/*
 * Answers text measurements from fixed character sizes, taking one character per byte; the fonts
 * are consulted only to require that a selected one exists.
 */
#include "app/viewer/view/unmeasuredtext.h"

#include <algorithm>

#include "app/viewer/view/devicefonts.h"

void TUnmeasuredText::SelectFont(uint8_t fontIndex, uint16_t /*style*/) { fonts_.RequireFont(fontIndex); }

TTextMetrics TUnmeasuredText::Metrics() const {
  TTextMetrics metrics;
  metrics.Ascent = kAscent;
  metrics.Descent = kDescent;
  metrics.AverageCharWidth = kCharWidth;
  return metrics;
}

TTextExtent TUnmeasuredText::Extent(std::string_view text) const {
  return {static_cast<int32_t>(text.size()) * kCharWidth, kAscent + kDescent};
}

int32_t TUnmeasuredText::CharsThatFit(std::string_view text, int32_t room, int32_t& width) const {
  // With 6 per character, a room of 20 fits 3 and gives width 18; a negative room fits none.
  const int32_t fit = std::clamp<int32_t>(room / kCharWidth, 0, static_cast<int32_t>(text.size()));
  width = fit * kCharWidth;
  return fit;
}
