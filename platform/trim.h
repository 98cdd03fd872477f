// Blanks taken off both ends of a text. Trim takes off every byte up to
// the space (the controls and the space), as settings files and captions
// are read; the second form takes off only the bytes it is given, for
// formats that keep other controls as data.
#pragma once

#include <string_view>

namespace platform {

constexpr std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

constexpr std::string_view Trim(std::string_view text, std::string_view blanks) {
  while (!text.empty() && blanks.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && blanks.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

}  // namespace platform
