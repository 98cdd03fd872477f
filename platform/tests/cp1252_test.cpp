#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/groupnames.h"

namespace cp = platform::cp1252;

namespace {

char B(int byte) { return static_cast<char>(byte); }

// Every byte's upper and lower case, checked against the expected pairs.
TEST(Cp1252Case, EveryByteMapsAsTheTableSays) {
  std::vector<std::pair<int, int>> pairs;  // upper, lower
  for (int c = 'A'; c <= 'Z'; ++c) pairs.emplace_back(c, c + 0x20);
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) pairs.emplace_back(c, c + 0x20);
  }
  pairs.insert(pairs.end(), {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}});

  int expectedUpper[256];
  int expectedLower[256];
  for (int i = 0; i < 256; ++i) expectedUpper[i] = expectedLower[i] = i;
  for (auto [upper, lower] : pairs) {
    expectedUpper[lower] = upper;
    expectedLower[upper] = lower;
  }
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(static_cast<unsigned char>(cp::ToUpper(B(i))), expectedUpper[i]) << "byte " << i;
    EXPECT_EQ(static_cast<unsigned char>(cp::ToLower(B(i))), expectedLower[i]) << "byte " << i;
  }
}

TEST(Cp1252Case, BytesWithoutACaseStayTheSame) {
  // × ÷ ß µ ª º and the digits have no other case.
  for (int c : {0xD7, 0xF7, 0xDF, 0xB5, 0xAA, 0xBA, int{'5'}, int{'_'}}) {
    EXPECT_EQ(cp::ToUpper(B(c)), B(c)) << c;
    EXPECT_EQ(cp::ToLower(B(c)), B(c)) << c;
  }
  EXPECT_EQ(cp::UpperCase("\xE9l\xE8ve \x9C\xFF"), "\xC9L\xC8VE \x8C\x9F");
  EXPECT_EQ(cp::LowerCase("\xC9L\xC8VE \x8A"), "\xE9l\xE8ve \x9A");
}

TEST(Cp1252Fold, FoldsOnlyTheListedAccents) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"\xE9l\xE8ve", "ELEVE"},                          // élève
      {"\xDBne", "\xDBNE"},                              // Ûne: Û is not folded
      {"\xE0\xE2\xE4\xE7", "AAAC"},                      // àâäç
      {"\xC8\xC9\xCA\xCB", "EEEE"},                      // ÈÉÊË
      {"\xEE\xEF\xF4\xF9", "IIOU"},                      // îïôù
      {"\xE1\xE3\xE5\xEC\xED", "\xC1\xC3\xC5\xCC\xCD"},  // áãåìí only upper-cased
      {"\xF1\xF6\xFC\xFA\xFB", "\xD1\xD6\xDC\xDA\xDB"},  // ñöüúû only upper-cased
      {"", ""},
      {"Sa100 #2", "SA100 #2"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp::FoldAccentsUpper(c.in), c.out) << c.in;
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(Cp1252Collation, OrdersByClassThenBaseLetterThenAccent) {
  struct Case {
    std::string a;
    std::string b;
    int expected;
  };
  const Case cases[] = {
      {"abc", "ABC", 0},
      {"\xE9t\xE9", "\xC9T\xC9", 0},  // été, ÉTÉ
      {"", "", 0},
      {"", "a", -1},
      {"A", "AB", -1},
      {"9", "A", -1},  // digits before letters
      {"_", "0", -1},  // symbols before digits
      {"~", "0", -1},
      {"\x01", " ", -1},        // controls before the blank
      {"SA103", "SA103L", -1},  // a prefix first
      {"SA103L", "SA104", -1},
      {"z", "\xE9", 1},  // é sorts with e, so before z
      {"\xE9", "f", -1},
      {"e", "\xE9", -1},  // same base letter: the plain one first
      {"\xE9"
       "a",
       "eb", -1},         // base letters decide before accents
      {"\xDF", "T", -1},  // ß with s
      {"\x8A"
       "a",
       "Sb", -1},         // Š with S
      {"\xC6", "B", -1},  // Æ with A
      {"\xFF", "Z", -1},  // ÿ with y
      {"\xB9", "2", -1},  // ¹ with 1
      {"\xD7", "0", -1},  // × is a symbol
      {"\x80", "0", -1},  // € is a symbol
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(cp::CompareText(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(cp::CompareText(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
    EXPECT_EQ(cp::SameText(c.a, c.b), c.expected == 0) << c.a << " vs " << c.b;
  }
}

// Texts that share their first bytes, up to and past a run of eight, and
// texts whose first bytes differ only in case, order by what follows.
TEST(Cp1252Collation, ALeadingTextBothShareLeavesTheOrder) {
  struct Case {
    std::string a;
    std::string b;
    int expected;
  };
  const Case cases[] = {
      {"", "", 0},
      {"", "a", -1},
      {"A", "AB", -1},
      {"3L", "3l", 0},
      {"z", "\xE9", 1},
      {"e", "\xE9", -1},
      {"\xE9"
       "a",
       "eb", -1},
      {"SA103L", "SA104", -1},
      {"_", "0", -1},
      {"\xE9t\xE9", "\xC9T\xC9", 0},
  };
  for (const std::string lead : {"S", "SA100", "TaxRetu", "TaxRetur", "TaxReturn", "TaxReturnSA10025Pa"}) {
    for (const auto& c : cases) {
      EXPECT_EQ(Sign(cp::CompareText(lead + c.a, lead + c.b)), c.expected) << lead << ": " << c.a << " vs " << c.b;
      EXPECT_EQ(Sign(cp::CompareText(cp::LowerCase(lead) + c.a, lead + c.b)), c.expected)
          << lead << ": " << c.a << " vs " << c.b;
      EXPECT_EQ(Sign(cp::CompareText(lead + c.b, cp::LowerCase(lead) + c.a)), -c.expected)
          << lead << ": " << c.b << " vs " << c.a;
    }
  }
}

TEST(Cp1252Collation, AsciiLettersAndDigitsSortAsUpperCasedBytes) {
  std::mt19937 random(1252);
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  auto word = [&] {
    std::string w(random() % 6, ' ');
    for (char& c : w) c = alphabet[random() % alphabet.size()];
    return w;
  };
  for (int i = 0; i < 2000; ++i) {
    const std::string a = word();
    const std::string b = word();
    const int bytes = cp::UpperCase(a).compare(cp::UpperCase(b));
    EXPECT_EQ(Sign(cp::CompareText(a, b)), Sign(bytes)) << a << " vs " << b;
  }
}

TEST(Cp1252Collation, SortsTheGroupNames) {
  const std::vector<std::string> expected(kGroupNames.begin(), kGroupNames.end());
  // The fixture is not in plain byte order, so a byte compare would fail here.
  ASSERT_FALSE(std::is_sorted(expected.begin(), expected.end()));

  std::vector<std::string> names(expected.rbegin(), expected.rend());
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return cp::CompareText(a, b) < 0; });
  EXPECT_EQ(names, expected);

  const std::pair<const char*, size_t> positions[] = {
      {"IR124", 4},   {"SA100", 28}, {"SA101", 66},   {"SA103", 79},
      {"SA103L", 80}, {"SA104", 81}, {"SAInfo", 149}, {"SASummary", 150},
  };
  for (auto [name, index] : positions) {
    const auto found = std::find(names.begin(), names.end(), name);
    ASSERT_NE(found, names.end()) << name;
    EXPECT_EQ(static_cast<size_t>(found - names.begin()), index) << name;
  }
}

TEST(Cp1252Convert, HighBlockAndUndefinedBytes) {
  struct Case {
    int byte;
    char32_t codePoint;
  };
  const Case cases[] = {
      {0x41, U'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8D, 0x008D},
      {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
      {0xA0, 0x00A0}, {0xA3, 0x00A3}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000},
  };
  for (const auto& c : cases) {
    const std::string text(1, B(c.byte));
    EXPECT_EQ(cp::ToCodePoint(static_cast<unsigned char>(c.byte)), c.codePoint) << c.byte;
    EXPECT_EQ(cp::FromCodePoint(c.codePoint), B(c.byte)) << c.byte;
    EXPECT_EQ(cp::ToUtf16(text), std::u16string(1, static_cast<char16_t>(c.codePoint)));
    EXPECT_EQ(cp::FromUtf16(cp::ToUtf16(text)), text);
    EXPECT_EQ(cp::FromUtf8(cp::ToUtf8(text)), text);
  }
}

TEST(Cp1252Convert, EveryByteRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += B(i);
  EXPECT_EQ(cp::FromUtf8(cp::ToUtf8(all)), all);
  EXPECT_EQ(cp::FromUtf16(cp::ToUtf16(all)), all);
}

TEST(Cp1252Convert, Utf8Encoding) {
  EXPECT_EQ(cp::ToUtf8("\xA3"
                       "5 \x80 caf\xE9"),
            "\xC2\xA3"
            "5 \xE2\x82\xAC caf\xC3\xA9");
  EXPECT_EQ(cp::FromUtf8("\xC2\xA3"
                         "5 \xE2\x82\xAC caf\xC3\xA9"),
            "\xA3"
            "5 \x80 caf\xE9");
}

TEST(Cp1252Convert, CharactersWithoutAByteBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string expected;
  };
  const Case cases[] = {
      {"\xE2\x82\xAC\xE2\x98\x83", "\x80?"},  // € then a snowman
      {"a\xF0\x9F\x98\x80"
       "b",
       "a?b"},               // a character outside the BMP
      {"\xC2\x80", "?"},     // U+0080 is not a Windows-1252 byte
      {"\xC2\x81", "\x81"},  // U+0081 is: an undefined byte
      {"\xFF"
       "a",
       "?a"},                   // an invalid lead byte
      {"\xC3", "?"},            // a cut-off sequence
      {"\xC0\xA9", "??"},       // an overlong form of ©
      {"\xED\xA0\x80", "???"},  // an encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(cp::FromUtf8(c.utf8), c.expected) << c.utf8;

  EXPECT_EQ(cp::FromUtf16(u"\u0160\u2603"), "\x8A?");
  EXPECT_EQ(cp::FromUtf16(std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00), u'b'}), "a?b");
  EXPECT_EQ(cp::FromUtf16(std::u16string{char16_t(0xDC00), u'x', char16_t(0xD800)}), "?x?");
}

TEST(Cp1252Convert, TheFirstMalformedUtf8SequenceIsFoundWhereItStarts) {
  struct Case {
    std::string utf8;
    std::size_t at;
  };
  const Case cases[] = {
      {"caf\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80", std::string::npos},  // well formed, with or without a byte
      {"\xEF\xBF\xBD", std::string::npos},                               // U+FFFD written well is no fault
      {"ab\xE9", 2},                                                     // a Windows-1252 byte
      {"a\xC0\xA9", 1},                                                  // overlong
      {"\xC3\xA9\xED\xA0\x80", 2},                                       // an encoded surrogate
      {"x\xE2\x82", 1},                                                  // cut short
      {"\x80", 0},                                                       // a stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(cp::FirstMalformedUtf8(c.utf8), c.at) << c.utf8;
}

}  // namespace
