// The one UTF-8 codec: each sequence decodes alike for outside text and for
// the variant stream, but for a surrogate's form, which only the stream takes;
// UTF-16 goes to UTF-8 and back unchanged, unpaired surrogates included.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::utf8::Decode;
using platform::utf8::kReplacement;
using platform::utf8::TSurrogates;

struct DecodeCase {
  const char* bytes;
  char32_t refused;  // the first code point read from outside text
  char32_t taken;    // ... and by the stream
  std::size_t step;  // bytes the first read moves on (both)
};

const DecodeCase kDecodeCases[] = {
    {"A", U'A', U'A', 1},
    {"\xC3\xA9", 0xE9, 0xE9, 2},
    {"\xE2\x82\xAC", 0x20AC, 0x20AC, 3},
    {"\xF0\x9F\x98\x80", 0x1F600, 0x1F600, 4},
    {"\xED\xA0\x80", kReplacement, 0xD800, 1},            // a surrogate's form; the stream moves 3
    {"\xC0\xAF", kReplacement, kReplacement, 1},          // overlong
    {"\xE2\x82", kReplacement, kReplacement, 1},          // cut short
    {"\x80", kReplacement, kReplacement, 1},              // a stray continuation byte
    {"\xF4\x90\x80\x80", kReplacement, kReplacement, 1},  // beyond U+10FFFF
    {"\xFF", kReplacement, kReplacement, 1},
};

TEST(Utf8, EachSequenceDecodesByOneRule) {
  for (const DecodeCase& c : kDecodeCases) {
    const std::string text = c.bytes;
    std::size_t refusedAt = 0;
    std::size_t takenAt = 0;
    EXPECT_EQ(Decode(text, refusedAt), c.refused) << text;
    EXPECT_EQ(Decode(text, takenAt, TSurrogates::Take), c.taken) << text;
    EXPECT_EQ(refusedAt, c.step) << text;
    EXPECT_EQ(takenAt, c.taken == 0xD800 ? 3u : c.step) << text;
  }
}

TEST(Utf8, WideTextGoesToUtf8AndBackUnchanged) {
  const std::u16string wide = {u'Z', u'o', 0xEB, 0x20AC, 0xD83D, 0xDE00, 0xD800, u'x', 0xDC00};
  const std::string utf8 = WideToUtf8(wide);
  EXPECT_EQ(utf8.substr(0, 9), "Zo\xC3\xAB\xE2\x82\xAC\xF0\x9F");
  EXPECT_EQ(Utf8ToWide(utf8), wide);
  EXPECT_EQ(Utf8ToWide("a\xC0\xAF"), (std::u16string{u'a', 0xFFFD, 0xFFFD}));
}

}  // namespace
