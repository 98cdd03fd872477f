/*
 * Checks the text format in which runs with their own attributes share one string. Each run starts
 * with a zero byte and five attribute bytes, and byte 1 switches between plain text and
 * expression. Captions are built run by run, then parsed back into segments.
 */
#include "framework/pageformat/formattedtext.h"

#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/stream.h"

namespace {

const TTextAttr kPlain{1, 2, 0x0103, 128};
const TTextAttr kBold{3, 4, 0x0001, 5};

TEST(FormattedText, RunsAndExpressions) {
  std::string caption;
  AppendFormattedRun(caption, kPlain, "Tax year \x01Year\x01 to date");
  AppendFormattedRun(caption, kBold, "\x01Name\x01");
  AppendFormattedRun(caption, kPlain, "");
  // The style 0x0103 is stored low byte first, as 3 and 1, and font 128 as 0x80. The explicit
  // length is needed because the string starts with a zero byte.
  EXPECT_EQ(caption.substr(0, 6), std::string("\0\1\2\3\1\x80", 6));
  EXPECT_TRUE(IsFormattedText(caption));
  const std::vector<TFormattedSegment> expected = {
      {kPlain, "Tax year ", false}, {kPlain, "Year", true}, {kPlain, " to date", false}, {kBold, "Name", true}};
  EXPECT_EQ(ParseFormattedText(caption), expected);
  EXPECT_TRUE(ParseFormattedText("").empty());
}

TEST(FormattedText, BrokenStructureIsRefused) {
  struct Case {
    const char* what;
    std::string text;
  };
  for (const Case& c : {Case{"no header at the start", "Income"}, Case{"header cut short", std::string("\0\1\2", 3)},
                        Case{"second header cut short", std::string("\0\1\2\3\4\5ab\0\1", 10)},
                        Case{"zero byte at the very end", std::string("\0\1\2\3\4\5ab\0", 9)}}) {
    EXPECT_FALSE(IsFormattedText(c.text)) << c.what;
    EXPECT_THROW(ParseFormattedText(c.text), ECorruptData) << c.what;
  }
  std::string caption;
  // A zero byte inside a run would read back as the start of another header.
  EXPECT_THROW(AppendFormattedRun(caption, kPlain, std::string("a\0b", 3)), EWriteError);
}

}  // namespace
