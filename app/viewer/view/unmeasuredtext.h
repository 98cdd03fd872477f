// Text measured without fonts: every character the same width, every font
// the same height. A layout measured so builds the frames a measured layout
// builds, in the same order and with the same data (no frame depends on the
// widths of text); only their places differ. It answers what a hidden page
// would answer once laid out (its first field) without loading a font.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/viewer/frames/frameviewer.h"

class TDeviceFonts;

class TUnmeasuredText : public ITextMeasure {
 public:
  static constexpr int32_t kCharWidth = 6;
  static constexpr int32_t kAscent = 10;
  static constexpr int32_t kDescent = 3;
  // The narrowest line slot, as the device fonts' DefaultMinSlot gives it:
  // ten average characters.
  static constexpr int32_t kMinSlot = 10 * kCharWidth;

  explicit TUnmeasuredText(const TDeviceFonts& fonts) : fonts_(fonts) {}

  // Raises "No document fonts." for a page font the page lacks, as the
  // measured layout does.
  void SelectFont(uint8_t fontIndex, uint16_t style) override;
  TTextMetrics Metrics() const override;
  TTextExtent Extent(std::string_view text) const override;
  int32_t CharsThatFit(std::string_view text, int32_t room, int32_t& width) const override;

 private:
  const TDeviceFonts& fonts_;
};
