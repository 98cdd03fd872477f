// Bits of the flags a form is opened with in the main window's tabs, as
// the window and the features that bring forms forward both name them.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kOpenAtEnd = 0x2;  // a new tab goes last and no tab is evicted
inline constexpr std::int32_t kOpenToFront = 0x4;
inline constexpr std::int32_t kOpenFocus = 0x8;
inline constexpr std::int32_t kOpenInterviewFollows = 0x10;
