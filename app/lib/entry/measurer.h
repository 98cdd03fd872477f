// How wide a text is drawn: the entry model asks the widget (which measures
// with its font on its device); tests give a fixed width per character.
#pragma once

#include <cstdint>
#include <string_view>

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Pixel width of a Windows-1252 text in the control's font.
  virtual std::int32_t TextWidth(std::string_view text) const = 0;
  // Height of a line of text, and the average width of a character.
  virtual std::int32_t CharHeight() const = 0;
  virtual std::int32_t AverageCharWidth() const = 0;
};
