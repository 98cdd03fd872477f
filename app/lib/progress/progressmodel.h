// The state and arithmetic of the gradient progress bar, without Qt: range
// and position rules, the done length, the position text and the gradient's
// colour per pixel along the bar's axis. Colours are 0x00BBGGRR values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TProgressColor = std::uint32_t;

enum class TProgressDirection { pdLeftToRight, pdRightToLeft, pdBottomToTop, pdTopToBottom };
enum class TBarColorStyle { cs1Color, cs2Colors, cs3Colors };

// Colour Index (1 ... Count) of a Count-step run from From to To; each
// component moves by MulDiv(Index - 1, To - From, Count - 1). Throws
// std::out_of_range "ColorIndex can't be less than 1 or greater than <Count>".
TProgressColor GradientColor(TProgressColor from, TProgressColor to, int index, int count);

// The gradient colour of each pixel along an axis of `length` pixels, from
// the left (horizontal directions) or the top (vertical ones).
std::vector<TProgressColor> GradientLine(TBarColorStyle style, TProgressDirection direction, TProgressColor c1,
                                         TProgressColor c2, TProgressColor c3, int length);

class TProgressModel {
 public:
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int value) { min_ = value; }
  void SetMax(int value) { max_ = value; }
  // Ignores a value equal to the current one or outside Min ... Max; true
  // when the position changed.
  bool SetPosition(int value);

  bool Percentage = false;
  std::string PosTextPrefix;
  std::string PosTextSuffix;

  // Pixels done of an inner length: (Position - Min) / |Max - Min| of it,
  // rounded half to even; 0 when Position <= Min or Min = Max.
  int DoneLength(int innerLength) const;
  // Prefix + value + suffix; the value is the position, or with Percentage
  // the share of the range done, in whole percent.
  std::string PosText() const;

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};
