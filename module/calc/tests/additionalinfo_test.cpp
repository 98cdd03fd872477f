// The additional-information fitter: where lines break and boxes end, over a
// fixed-width measurer where every character is 7 pixels wide (so a box of
// N characters holds N of any), and the real font's measurer.
#include "module/calc/additionalinfo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Starts = std::vector<std::size_t>;

class FixedWidth : public TTextMeasurer {
 public:
  // A box of N characters measured with the default advance is 7 × N pixels wide, so the
  // ten-character box of these tests is 70 pixels.
  explicit FixedWidth(int advance = 7) : advance_(advance) {}
  int Advance(unsigned char) const override { return advance_; }

 private:
  int advance_;
};

// Digits 7 pixels wide, every other character wider than any box.
class WideLetters : public TTextMeasurer {
 public:
  int Advance(unsigned char c) const override { return c >= '0' && c <= '9' ? 7 : 10000; }
};

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

class FitterTest : public ::testing::Test {
 protected:
  // Lines of ten characters.
  Starts Wrap(const std::string& text, std::size_t start = 0) {
    // The results are offsets into the whole text, even when wrapping begins part-way through it.
    return fitter.WrapAdditionalInfo(text, start, fitter.BoxWidth(10));
  }

  // Must stay declared before the fitter: members are initialised in the order of declaration, and
  // the fitter is constructed from this one.
  FixedWidth measurer;
  TAdditionalInfoFieldFitter fitter{measurer};
};

// Each expected value is the offset of a line's first character. In "hello world again" the first
// ten characters are "hello worl"; their last blank is at 5, so the next line starts at 6, and
// from there the blank at 11 gives 12. A start equal to the text's length stands for an empty last
// line: "known-fact" fills its ten characters exactly, which adds 15.
TEST_F(FitterTest, LineStarts) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t start;
    Starts expected;
  } const cases[] = {
      {"empty text", "", 0, {}},
      {"fits one line", "short", 0, {0}},
      {"breaks after the last blank that fits", "hello world again", 0, {0, 6, 12}},
      {"breaks after a hyphen", "well-known-fact", 0, {0, 5, 15}},
      {"a word wider than the box breaks inside", "abcdefghijklmnop", 0, {0, 10}},
      {"ending exactly at the width adds an empty line", "0123456789", 0, {0, 10}},
      {"a carriage return ends a line", "ab\rcd", 0, {0, 3}},
      {"the line feed after it starts the next", "ab\r\ncd", 0, {0, 3}},
      {"a closing carriage return adds an empty line", "ab\r", 0, {0, 3}},
      {"starts at the given offset", "abc def", 4, {4}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.start), c.expected) << c.name;
}

// The hundred lines would give more starts than the limit, so the list stops at line index 89.
// Each line takes two characters, which puts that start at offset 178.
TEST_F(FitterTest, NoMoreThanNinetyLineStarts) {
  const std::string text = Lines(100, "x\r");
  const Starts starts = Wrap(text);
  ASSERT_EQ(starts.size(), kMaxLineStarts);
  EXPECT_EQ(starts.back(), 89u * 2);
}

// The position is both input and result: it goes in as the offset where the box starts and comes
// back as the offset where the next box would start. From 0, 64 lines of two characters lead to
// 128; from 60 they lead to 188. When the remaining lines fit, it comes back as the text's length,
// here 200.
TEST_F(FitterTest, BoxEndsAtTheStartOfTheLineAfterItsLast) {
  const std::string text = Lines(100, "x\r");
  std::size_t position = 0;
  fitter.FitAdditionalInfo(text, 10, position, 64);
  EXPECT_EQ(position, 64u * 2);
  position = 60;  // line 30 on: 70 lines remain
  fitter.FitAdditionalInfo(text, 10, position, 64);
  EXPECT_EQ(position, 60u + 64 * 2);
  position = 100;  // 50 lines remain: they fit
  fitter.FitAdditionalInfo(text, 10, position, 64);
  EXPECT_EQ(position, text.size());
}

// The 150 lines divide into 64, 64 and 22. Each piece keeps its carriage returns, so joining the
// pieces gives the text back unchanged. An empty text gives no pieces at all, not one empty piece.
TEST_F(FitterTest, CutsIntoBoxFullsThatRejoinToTheText) {
  const std::string text = Lines(150, "line\r");
  const std::vector<std::string> pieces = CutAdditionalInfo(text, fitter);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], Lines(64, "line\r"));
  EXPECT_EQ(pieces[1], Lines(64, "line\r"));
  EXPECT_EQ(pieces[2], Lines(22, "line\r"));
  EXPECT_TRUE(CutAdditionalInfo("", fitter).empty());
}

// A character wider than the box still takes a line of its own, so cutting
// always moves on.
TEST(FitterLoops, EndWhenNoCharacterFitsTheBox) {
  WideLetters measurer;
  TAdditionalInfoFieldFitter fitter(measurer);
  EXPECT_EQ(fitter.WrapAdditionalInfo("abc", 0, fitter.BoxWidth(76)), (Starts{0, 1, 2}));
  // One letter to a line and 64 lines to a box: the hundred letters fill one box and leave 36 for
  // the second.
  const std::vector<std::string> pieces = CutAdditionalInfo(std::string(100, 'w'), fitter);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 64u);
  EXPECT_EQ(pieces[1].size(), 36u);
  // A box of no width has to follow the same rule of at least one character a line, or wrapping
  // would never advance.
  EXPECT_EQ(fitter.WrapAdditionalInfo("abc", 0, 0), (Starts{0, 1, 2}));
}

TEST(FitterTextOperations, AppendAndWrite) {
  std::string target = "kept";
  AppendText("", target);
  EXPECT_EQ(target, "kept");
  AppendText(" more", target);
  EXPECT_EQ(target, "kept more");
  std::ostringstream stream;
  WriteTextToStream(stream, "");
  // The length is passed because a string built from the literal alone would end at the zero byte;
  // all three bytes must reach the stream.
  WriteTextToStream(stream, std::string("a\0b", 3));
  EXPECT_EQ(stream.str(), std::string("a\0b", 3));
}

// The box's own font: Liberation Sans at a cell height of 15 pixels.
TEST(FreeTypeMeasurer, MeasuresTheBoxFontInWholePixels) {
  TFreeTypeMeasurer font;
  const int digit = font.Advance('0');
  for (char c = '1'; c <= '9'; ++c) EXPECT_EQ(font.Advance(static_cast<unsigned char>(c)), digit) << c;
  EXPECT_EQ(digit, 7);
  EXPECT_GT(font.Advance('W'), font.Advance('i'));
  EXPECT_GT(font.Advance(' '), 0);
  EXPECT_GT(font.Advance(0xA3), 0);  // the pound sign of cp1252

  TAdditionalInfoFieldFitter fitter;
  // Works out as 5320 / 10 = 532 pixels, that is 7 for each of the 76 characters.
  EXPECT_EQ(fitter.BoxWidth(kAdditionalInfoWidthInChars), 7 * 10 * 76 / 10);
}

TEST(FreeTypeMeasurer, LongTextCutsIntoPiecesOfAtMostOneBox) {
  TAdditionalInfoFieldFitter fitter;
  std::string text;
  // The growing number varies the length of the sentences, so line breaks fall at different places
  // in the text.
  for (int i = 0; text.size() < 40000; ++i) text += "Company " + std::to_string(i) + " plc. Shares are listed. ";
  const std::vector<std::string> pieces = CutAdditionalInfo(text, fitter);
  ASSERT_GT(pieces.size(), 1u);
  std::string rejoined;
  for (const std::string& piece : pieces) {
    EXPECT_FALSE(piece.empty());
    // Each piece is wrapped again on its own, from offset 0. The limit on line starts is above the
    // number of lines in a box, so a piece that is too long still shows up here.
    const Starts lines = fitter.WrapAdditionalInfo(piece, 0, fitter.BoxWidth(kAdditionalInfoWidthInChars));
    EXPECT_LE(lines.size(), static_cast<std::size_t>(kAdditionalInfoLines));
    rejoined += piece;
  }
  EXPECT_EQ(rejoined, text);
}

}  // namespace
