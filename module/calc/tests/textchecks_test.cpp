// The text checks, each over a table of texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/calc/textchecks.h"

namespace {

using namespace std::string_literals;

struct TextCase {
  std::string text;
  bool expected;
};

// Takes a plain function pointer, so it serves the checks whose only argument is the text.
// EXPECT_EQ lets the loop go on after a mismatch, and the text is printed in quotes so that a
// blank at its end shows in the message.
void ExpectEach(bool (*check)(std::string_view), const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) EXPECT_EQ(check(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextChecksTest, IsCapitalised) {
  ExpectEach(IsCapitalised, {
                                {"", true},
                                {"ABC", true},
                                {"John Smith", true},
                                {"John Smith ", true},  // a blank may end the text
                                {"A  B", false},        // the second blank follows a blank
                                {"john Smith", false},
                                {"John smith", false},
                                {" John", false},
                                {"\xC9mile", false},  // only A to Z count as capitals
                            });
}

// The check counts at-signs and looks for a blank, nothing more, so a lone "@" passes while
// "ab.com" fails for want of an at-sign.
TEST(TextChecksTest, IsValidEmailAddress) {
  ExpectEach(IsValidEmailAddress, {
                                      {"a@b.com", true},
                                      {"@", true},
                                      {"a@b@c.com", false},
                                      {"a b@c.com", false},
                                      {"ab.com", false},
                                      {"", false},
                                  });
}

// The rows of 8 characters part on their first one: "A#123456" starts above "9" and needs two
// non-digits in front, while "12A34567" does not and needs its non-digit in third place. The
// literal with \xC0 is split because B123456 would otherwise be read as further hex digits of the
// escape.
TEST(TextChecksTest, IsValidNINumber) {
  ExpectEach(IsValidNINumber, {
                                  {"AB123456C", true},
                                  {"AB123456 ", true},  // any non-digit in a letter place
                                  {"AB1234567", false},
                                  {"A#123456", true},
                                  {"#A123456", false},  // "#" is below "9": two digits must lead
                                  {"12A34567", true},
                                  {"12345678", false},
                                  {"AB12345C", false},
                                  {"\xC0"
                                   "B123456",
                                   true},  // a byte above 127 counts as above "9"
                                  {"AB123456CD", false},
                                  {"AB12345", false},
                                  {"", false},
                              });
}

TEST(TextChecksTest, ContainsChars) {
  struct Case {
    std::string text, chars;
    bool anyMode, expected;
  };
  // "05/04/2003" holds "/" but no "-", so it fails when all the characters are asked for and
  // passes when one of them is enough.
  const Case cases[] = {
      {"05/04-2003", "/-", false, true}, {"05/04/2003", "/-", false, false},
      {"05/04/2003", "/-", true, true},  {"05042003", "/-", true, false},
      {"", "/-", true, false},           {"05/04/2003", "", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContainsChars(c.text, c.chars, c.anyMode), c.expected) << c.text << " " << c.chars << " " << c.anyMode;
  }
}

TEST(TextChecksTest, MatchLayoutStopsAtTheLayoutsEnd) {
  // One non-digit place, then two digit places: "112" fails at its first character, "A1B" at its
  // third, and "A123" for being longer than the layout.
  const std::uint8_t layout[] = {1, 0, 0};
  EXPECT_TRUE(MatchLayout("A12", layout));
  EXPECT_TRUE(MatchLayout("A1", layout));  // the caller checks the length
  EXPECT_FALSE(MatchLayout("112", layout));
  EXPECT_FALSE(MatchLayout("A1B", layout));
  EXPECT_FALSE(MatchLayout("A123", layout));  // beyond the layout
}

TEST(TextChecksTest, CountsAndLengths) {
  EXPECT_EQ(CountChar("a,b,,c", ','), 3);
  // The s suffix builds a std::string with the zero byte inside it. A plain literal would be cut
  // at that byte on conversion, and the second comma would not reach CountChar.
  EXPECT_EQ(CountChar("a,b\0,c"s, ','), 1);  // counting stops at a zero byte
  EXPECT_TRUE(IsEmptyText(""));
  EXPECT_FALSE(IsEmptyText(" "));
  EXPECT_TRUE(IsTooLong("abcd", 3));
  EXPECT_FALSE(IsTooLong("abc", 3));
  const std::vector<std::string> blanks = {"", ""};
  const std::vector<std::string> oneSet = {"", "x"};
  EXPECT_TRUE(AllEmpty(blanks));
  EXPECT_FALSE(AllEmpty(oneSet));
  // The braces make an empty span: with no text to fail the test, the answer is true.
  EXPECT_TRUE(AllEmpty({}));
}

}  // namespace
