// The "Additional information" box of a page holds a fixed number of lines;
// a longer text continues in further copies of the page. The fitter wraps a
// text the way the box shows it and finds where each box-full ends.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "module/calc/textmeasurer.h"

// Line starts the wrapper finds at most.
inline constexpr std::size_t kMaxLineStarts = 90;
// The size of every page's additional-information box.
inline constexpr int kAdditionalInfoWidthInChars = 76;
inline constexpr int kAdditionalInfoLines = 64;

class TAdditionalInfoFieldFitter {
 public:
  // Measures with the box's own font (BoxFontMeasurer), loaded when the
  // first text is measured: a return with no text never loads it.
  TAdditionalInfoFieldFitter() = default;
  // Measures with Measurer, which must outlive the fitter.
  explicit TAdditionalInfoFieldFitter(const TTextMeasurer& measurer);

  // Position, in: the offset of the box's first character; out: the offset
  // of the first character beyond Lines lines, or the length of Text when
  // the rest fits. The box is WidthInChars average digits wide.
  void FitAdditionalInfo(const std::string& text, int widthInChars, std::size_t& position, int lines) const;
  // The offsets at which the lines of Text from Start begin in a box Width
  // pixels wide (at most kMaxLineStarts). Lines break after a blank, hyphen,
  // line feed or carriage return, inside a word too wide for a line, and
  // after every carriage return. Every line holds at least one character.
  std::vector<std::size_t> WrapAdditionalInfo(const std::string& text, std::size_t start, int width) const;
  // The box width in pixels: WidthInChars tenths of the ten digits' extent.
  int BoxWidth(int widthInChars) const;

 private:
  const TTextMeasurer& Measurer() const;

  const TTextMeasurer* measurer_ = nullptr;
};

// Text cut into pieces of one additional-information box each, in order;
// none for an empty text. Every piece holds at least one character.
std::vector<std::string> CutAdditionalInfo(const std::string& text, const TAdditionalInfoFieldFitter& fitter);

// Target := Target + Text.
void AppendText(const std::string& text, std::string& target);
// Writes the bytes of Text to Stream.
void WriteTextToStream(std::ostream& stream, const std::string& text);
