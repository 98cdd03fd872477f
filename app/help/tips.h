// The texts of the tip of the day, in the order the dialog shows them, with
// the string numbers they are known by.
#pragma once

#include <array>
#include <cstdint>

namespace help {

struct TTipText {
  std::uint16_t Id;
  const char* Text;  // UTF-8
};

inline constexpr std::size_t kTipCount = 29;
extern const std::array<TTipText, kTipCount> kTipsOfTheDay;

}  // namespace help
