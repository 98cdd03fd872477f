/*
 * Checks both forms of Trim, the one with its fixed range of bytes and the one given its blanks,
 * on empty, all-blank and mixed texts.
 */
#include "platform/trim.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;

TEST(Trim, TakesOffControlsAndSpacesButNoByteAboveTheSpace) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {"", ""},
      {" \t\r\n\x01\x1f ", ""},
      {"\t name = value \r\n", "name = value"},
      {"\xa0word\xa0", "\xa0word\xa0"},  // a no-break space and other high bytes stay
      {"\xffword\x80", "\xffword\x80"},
      {"\0x\0"sv, "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Trim(c.text), c.trimmed) << c.text;
}

TEST(Trim, GivenBlanksTakesOffOnlyThose) {
  EXPECT_EQ(platform::Trim(" \t[key]\r", " \t\r"), "[key]");
  // The control bytes are not among the blanks given, so they stop the trimming at once and shield
  // the spaces inside them.
  EXPECT_EQ(platform::Trim("\x01 value \x02", " \t"), "\x01 value \x02");
  EXPECT_EQ(platform::Trim("\t \t", " \t"), "");
  EXPECT_EQ(platform::Trim(" text ", ""), " text ");
}

}  // namespace
