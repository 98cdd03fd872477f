/*
 * Checks HexDigitValue for all 256 byte values against each character's position in the two digit
 * strings.
 */
#include "platform/hexdigits.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(HexDigits, EveryByteHasItsValueOrMinusOne) {
  const std::string_view upper = platform::kUpperHexDigits;
  const std::string_view lower = platform::kLowerHexDigits;
  ASSERT_EQ(upper.size(), 16u);
  ASSERT_EQ(lower.size(), 16u);
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // A miss gives npos, which the cast turns into -1, so 'a' falls through to the lower-case
    // string and yields 10.
    int expected = static_cast<int>(upper.find(c));
    if (expected < 0) expected = static_cast<int>(lower.find(c));
    EXPECT_EQ(platform::HexDigitValue(c), expected < 0 ? -1 : expected) << byte;
  }
  static_assert(platform::HexDigitValue('f') == 15 && platform::HexDigitValue('G') == -1);
}

}  // namespace
