// The file name of a path: what follows its last folder delimiter, "/" or
// "\" (names written on either system); the whole text when it has none.
#pragma once

#include <string_view>

namespace platform {

constexpr std::string_view FileNamePart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
