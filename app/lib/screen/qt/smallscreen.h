// The extra height a page gets on the smallest screens, which the page
// viewer and the schedule page viewer both add.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kSmallScreenWidth = 640;
inline constexpr std::int32_t kSmallScreenExtra = 25;

// Extra pixels of page height on a screen ScreenWidth pixels wide.
constexpr std::int32_t SmallScreenExtra(std::int32_t screenWidth) {
  return screenWidth <= kSmallScreenWidth ? kSmallScreenExtra : 0;
}
