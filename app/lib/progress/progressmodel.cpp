/*
 * Works out the numbers a progress bar is painted from. GradientLine chooses the colour runs for a
 * style and direction, AppendRun lays each run out and GradientColor gives its single steps.
 * TProgressModel keeps only the range and position; DoneLength and PosText work from them at each
 * call, so there is no derived value to refresh after a change.
 */
#include "app/lib/progress/progressmodel.h"

#include "base/pixelmath.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

int Component(TProgressColor color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// Both ends are included: the first pixel is exactly from and, for two or more, the last is
// exactly to. A count of 0 adds nothing.
void AppendRun(std::vector<TProgressColor>& line, TProgressColor from, TProgressColor to, int count) {
  for (int index = 1; index <= count; ++index) line.push_back(GradientColor(from, to, index, count));
}

bool Reversed(TProgressDirection direction) {
  return direction == TProgressDirection::pdRightToLeft || direction == TProgressDirection::pdBottomToTop;
}

}  // namespace

TProgressColor GradientColor(TProgressColor from, TProgressColor to, int index, int count) {
  if (index < 1 || index > count)
    throw std::out_of_range("ColorIndex can't be less than 1 or greater than " + std::to_string(count));
  TProgressColor result = 0;
  for (int shift : {0, 8, 16}) {
    const int start = Component(from, shift);
    // A one-step run is its first colour (the plain MulDiv would divide by zero).
    const int step = count == 1 ? 0 : MulDiv(index - 1, Component(to, shift) - start, count - 1);
    result |= static_cast<TProgressColor>((start + step) & 0xFF) << shift;
  }
  return result;
}

std::vector<TProgressColor> GradientLine(TBarColorStyle style, TProgressDirection direction, TProgressColor c1,
                                         TProgressColor c2, TProgressColor c3, int length) {
  std::vector<TProgressColor> line;
  if (length <= 0) return line;
  line.reserve(static_cast<std::size_t>(length));
  if (style == TBarColorStyle::cs1Color) {
    line.assign(static_cast<std::size_t>(length), c1);
    return line;
  }
  const bool threeColors = style == TBarColorStyle::cs3Colors;
  // An odd length gives the extra pixel to the second run: 5 splits into 2 and 3. A length of 1
  // splits into 0 and 1, so that pixel is c2.
  const int first = threeColors ? length / 2 : length;
  if (!Reversed(direction)) {
    AppendRun(line, c1, c2, first);
    if (threeColors) AppendRun(line, c2, c3, length - first);
  } else if (!threeColors) {
    AppendRun(line, c2, c1, first);
  } else {
    // Reversing swaps the colours but not the split, so the shorter run still comes first.
    AppendRun(line, c3, c2, first);
    AppendRun(line, c2, c1, length - first);
  }
  return line;
}

bool TProgressModel::SetPosition(int value) {
  // With Min above Max no value passes, and the position stays as it was.
  if (value == position_ || value > max_ || value < min_) return false;
  position_ = value;
  return true;
}

int TProgressModel::DoneLength(int innerLength) const {
  // SetMin does not move the position, which may thus lie below the minimum; that counts as
  // nothing done.
  if (position_ <= min_ || min_ == max_) return 0;
  const double share = static_cast<double>(position_ - min_) / std::abs(static_cast<double>(max_) - min_);
  return static_cast<int>(std::nearbyint(share * innerLength));
}

std::string TProgressModel::PosText() const {
  int value = position_;
  if (Percentage) {
    // The share of the range, so a range not starting at 0 still reads
    // 0% ... 100%; an empty range reads 0%.
    value = max_ == min_ ? 0
                         : static_cast<int>(std::nearbyint(100.0 * (static_cast<double>(position_) - min_) /
                                                           (static_cast<double>(max_) - min_)));
  }
  return PosTextPrefix + std::to_string(value) + PosTextSuffix;
}
