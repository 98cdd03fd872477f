// How wide a line of single-byte (cp1252) text is: every character advances
// a whole number of pixels and a line's extent is the sum of its advances.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

class TTextMeasurer {
 public:
  virtual ~TTextMeasurer() = default;
  // The advance of one character in pixels.
  virtual int Advance(unsigned char c) const = 0;
  // The extent of the whole text.
  int Extent(std::string_view text) const;
  // How many leading characters of Text fit into Width pixels.
  std::size_t FitCount(std::string_view text, int width) const;
};

// Liberation Sans, the metric twin of the pages' sans-serif face, at a cell
// height in pixels, measured with FreeType (no display needed). The advances
// are hinted and whole pixels, as a screen shows them. Raises when the font
// cannot be loaded.
class TFreeTypeMeasurer : public TTextMeasurer {
 public:
  static constexpr int kBoxCellHeight = 15;

  explicit TFreeTypeMeasurer(int cellHeight = kBoxCellHeight);
  int Advance(unsigned char c) const override { return advances_[c]; }

 private:
  std::array<int, 256> advances_{};
};

// The box font's measurer, loaded once on first use (a recalculation cuts
// its texts without loading the font again). Raises while the font cannot
// be loaded.
const TTextMeasurer& BoxFontMeasurer();
