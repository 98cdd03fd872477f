// Byte counts shown to the user in kilobytes.
#pragma once

#include <cstdint>

inline constexpr std::int64_t kBytesPerKilobyte = 1024;
