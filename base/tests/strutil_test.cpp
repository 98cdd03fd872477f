/*
 * Pins down the text helpers with small inputs and exact results. The packed list tests share
 * kStatusList, which PackedList builds byte by byte, and take it through lookup by identifier,
 * search by text and conversion to a string list. Accented letters are written as single bytes
 * such as E9, so several cases settle how bytes above 7F are compared, folded or kept.
 */
#include "base/strutil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A packed value list: identifier byte, text, zero byte; an empty text ends it.
std::string PackedList(std::initializer_list<std::pair<int, std::string>> entries) {
  // Identifier 200 is stored as byte C8, which is negative where char is signed, so a reader has
  // to convert it back to unsigned.
  std::string list;
  for (const auto& [id, text] : entries) {
    list += static_cast<char>(id);
    list += text;
    list += '\0';
  }
  // The ending entry has identifier 1, but its empty text is what ends the list. A list built from
  // no entries is therefore these two bytes, not an empty string.
  list += '\x01';
  list += '\0';
  return list;
}

// The entries differ on purpose: text with a part before the colon, text that opens with a colon,
// accented letters, and an identifier above 127.
const std::string kStatusList =
    PackedList({{1, "Yes"}, {2, "No"}, {5, "M:Married"}, {7, ":Colon"}, {9, "\xC9t\xE9"}, {200, "High"}});

TEST(PackedLists, LookupPackedText) {
  EXPECT_EQ(LookupPackedText(kStatusList, 2), "No");
  EXPECT_EQ(LookupPackedText(kStatusList, 5), "M:Married");
  EXPECT_EQ(LookupPackedText(kStatusList, 200), "High");  // identifiers are unsigned bytes
  EXPECT_EQ(LookupPackedText(kStatusList, 3), "");
  EXPECT_EQ(LookupPackedText("", 1), "");
  // Entries after the ending entry do not count.
  EXPECT_EQ(LookupPackedText(std::string("\x01"
                                         "A\0\x02\0\x03"
                                         "C\0",
                                         7),
                             3),
            "");
  // An unterminated list is read up to its end and no further.
  EXPECT_EQ(LookupPackedText(std::string("\x01"
                                         "Ab"),
                             1),
            "Ab");
  // The list stops right after the identifier byte, so the text is empty.
  EXPECT_EQ(LookupPackedText(std::string("\x01"), 1), "");
}

TEST(PackedLists, GetZeroListItem) {
  // The length is explicit because construction from a plain literal would stop at the first zero
  // byte. The 15 bytes take in the literal's own closing zero. "Later" lies behind the empty text,
  // so index 3 does not reach it.
  const std::string list("No\0Yes\0\0Later\0", 15);
  EXPECT_EQ(GetZeroListItem(list, 0), "No");
  EXPECT_EQ(GetZeroListItem(list, 1), "Yes");
  EXPECT_EQ(GetZeroListItem(list, 2), "");  // the empty text ends the list
  EXPECT_EQ(GetZeroListItem(list, 3), "");
  EXPECT_EQ(GetZeroListItem(list, -1), "");
  EXPECT_EQ(GetZeroListItem("", 0), "");
  // A last item without its zero byte runs to the end of the string.
  EXPECT_EQ(GetZeroListItem(std::string("One"), 0), "One");
}

// Without substring, the text must begin with the entry's part before the colon: "married" begins
// with the "M" of "M:Married" and gives 5. With substring, the entry's whole text must occur
// somewhere in the searched text.
TEST(PackedLists, FindPackedText) {
  struct Case {
    const char* text;
    bool substring;
    bool found;
    int id;
  };
  const Case cases[] = {
      {"yes please", false, true, 1},  // the entry text starts the text, any case
      {"Y", false, false, -1},         // ... not the other way round
      {"married", false, true, 5},     // up to the ":" only
      {"m", false, true, 5},
      {":colon", false, true, 7},  // an empty part before ":" uses the whole text
      {"colon", false, false, -1},
      {"ETE", false, true, 9},  // accents folded
      {"\xE9t\xE9 2003", false, true, 9},
      {"I said no", false, false, -1},
      {"I said no", true, true, 2},   // the whole entry text occurs in the text
      {"I said M", true, false, -1},  // the whole text, not the part before ":"
      {"", true, false, -1},
  };
  for (const auto& c : cases) {
    // Starting from 42, which no entry uses, shows that a failed search itself sets the identifier
    // to -1.
    int id = 42;
    EXPECT_EQ(FindPackedText(c.text, kStatusList, id, c.substring), c.found) << c.text;
    EXPECT_EQ(id, c.id) << c.text;
  }
  int id = 42;
  EXPECT_FALSE(FindPackedText("Yes", "", id, true));
  EXPECT_EQ(id, -1);
}

TEST(PackedLists, PackedListToStrings) {
  std::initializer_list<std::pair<int, std::string>> none{};
  EXPECT_EQ(PackedListToStrings("", true), nullptr);
  // This list holds just the ending entry, and it too gives null, not a list with no strings.
  // Callers have to check for null before using the result.
  EXPECT_EQ(PackedListToStrings(PackedList(none), true), nullptr);

  auto plain = PackedListToStrings(kStatusList, false);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->Count(), 6);
  EXPECT_EQ(plain->Strings(2), "M:Married");
  // The identifier travels with the string and is found by index, so index 2 gives 5.
  EXPECT_EQ(PackedItemID(*plain, 2), 5);
  EXPECT_EQ(PackedItemID(*plain, 5), 200);

  std::string list;
  // Prefixes run through 0 to 9 and then A to Z, 36 in all, so the 37th entry shows what happens
  // when they run out: "T36" gets none. The identifiers go from 100 to 136 and so also cross 127.
  for (int i = 0; i < 37; ++i) {
    list += static_cast<char>(100 + i);
    list += "T" + std::to_string(i);
    list += '\0';
  }
  list += std::string("\x01\0", 2);
  auto numbered = PackedListToStrings(list, true);
  ASSERT_NE(numbered, nullptr);
  ASSERT_EQ(numbered->Count(), 37);
  EXPECT_EQ(numbered->Strings(0), "0. T0");
  EXPECT_EQ(numbered->Strings(9), "9. T9");
  EXPECT_EQ(numbered->Strings(10), "A. T10");
  EXPECT_EQ(numbered->Strings(35), "Z. T35");
  EXPECT_EQ(numbered->Strings(36), "T36");
  EXPECT_EQ(PackedItemID(*numbered, 36), 136);
}

TEST(TextUtilities, CompareBytes) {
  EXPECT_EQ(CompareBytes("abc", "abc", 3), 0);
  EXPECT_EQ(CompareBytes("abc", "abd", 2), 0);
  EXPECT_EQ(CompareBytes("abc", "xyz", 0), 0);
  EXPECT_EQ(CompareBytes("abd", "abc", 3), 1);
  EXPECT_EQ(CompareBytes("abc", "abd", 3), -1);
  // As signed bytes 80 would be -128 and sort below 7F; the expected 1 holds just for unsigned
  // comparison.
  EXPECT_EQ(CompareBytes("\x80", "\x7F", 1), 1);  // unsigned bytes
  EXPECT_EQ(CompareBytes("\x7F", "\x80", 1), -1);
}

TEST(TextUtilities, GetAccelChar) {
  EXPECT_EQ(GetAccelChar("&File"), 'F');
  EXPECT_EQ(GetAccelChar("Save &as"), 'A');
  EXPECT_EQ(GetAccelChar("\xC9&t\xE9"), 'T');
  // The result is upper case for accented letters too: E9 comes back as C9.
  EXPECT_EQ(GetAccelChar("&\xE9t\xE9"), '\xC9');
  EXPECT_EQ(GetAccelChar("None"), '\0');
  EXPECT_EQ(GetAccelChar("End&"), '\0');
}

TEST(TextUtilities, MatchWildcardAndExtensionList) {
  struct Case {
    const char* name;
    const char* filters;
    int expected;
  };
  // Filters are tried from left to right, so ".803" fails "*.903" and then matches "*.803". The
  // result also tells whether a "?" was needed. A lone "*" has no "." either, so its filter is
  // empty and equals the empty name.
  const Case cases[] = {
      {".S03", "*.S03", kMatchExact},
      {".s03", "*.S03", kMatchExact},
      {".903", "*.?03", kMatchWildcard},
      {".803", "*.903;*.803", kMatchExact},
      {".S03", "*.903;*.803", kMatchNone},
      {".S03", "*.S0", kMatchNone},  // lengths differ
      {".S03", "*.S03X", kMatchNone},
      {".S0", "*.S0?", kMatchNone},  // "?" needs a character
      {".S03", "", kMatchNone},
      {".S03", "S03", kMatchNone},  // no "." leaves an empty filter
      {"", "*", kMatchExact},
      {".S03", "*.?03;*.S03", kMatchWildcard},  // the first match decides
      {".\xE9x", "*.\xC9X", kMatchNone},        // only ASCII letters ignore case
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchExtensionList(c.name, c.filters), c.expected) << c.name << " " << c.filters;
  }
  EXPECT_EQ(MatchWildcard("a?c", "abc"), kMatchWildcard);
  EXPECT_EQ(MatchWildcard("", ""), kMatchExact);
}

TEST(TextUtilities, PosFrom) {
  // Positions count from 1, and 0 means not found. The commas stand at 2 and 4; a search from 2
  // includes that position, and a start of 0 acts like 1.
  EXPECT_EQ(PosFrom("a,b,c", 1, ','), 2);
  EXPECT_EQ(PosFrom("a,b,c", 2, ','), 2);
  EXPECT_EQ(PosFrom("a,b,c", 3, ','), 4);
  EXPECT_EQ(PosFrom("a,b,c", 5, ','), 0);
  EXPECT_EQ(PosFrom("a,b,c", 9, ','), 0);
  EXPECT_EQ(PosFrom("a,b,c", 0, ','), 2);
  EXPECT_EQ(PosFrom("", 1, ','), 0);
}

TEST(TextUtilities, CollapseSeparators) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Just neighbouring equal separators merge, so ", , " stays as it is because blanks and commas
  // alternate. Leading separators are dropped entirely.
  const Case cases[] = {
      {" ,Mr  John Smith", "Mr John Smith"},
      {"Smith,, John", "Smith, John"},  // runs of one separator shrink to one
      {"1 High St, , London", "1 High St, , London"},
      {"a,,,b   c", "a,b c"},
      {"Name :, ", "Name"},  // trailing blanks, commas and colons
      {"a:b", "a:b"},
      {" , ,", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CollapseSeparators(c.text), c.expected) << c.text;
}

TEST(TextUtilities, CharacterFilters) {
  // CR and LF each become a blank, so the length stays the same.
  EXPECT_EQ(NewlinesToBlanks("a\r\nb\n"), "a  b ");
  EXPECT_EQ(StripAmpersands("&File &&x"), "File x");
  // D7 is the multiplication sign in Windows-1252 and is dropped, though it sits among the
  // accented letters.
  EXPECT_EQ(AlphaNumericOnly("Fiscora SA-2003 \xC9\xD7\xDF\x83_!"), "FiscoraSA2003\xC9\xDF\x83");
  EXPECT_EQ(RemoveBlanksAndCR("a b\r\nc "), "ab\nc");
  EXPECT_EQ(RemoveChar("a.b.c", '.'), "abc");
  EXPECT_EQ(LowerChar('\xC9'), '\xE9');
  // This pair does not follow the usual distance of 0x20 between cases, which would give DF.
  EXPECT_EQ(UpperChar('\xFF'), '\x9F');
  EXPECT_EQ(UpperChar('1'), '1');
  EXPECT_EQ(UpperChar('q'), 'Q');
  // ASCII letters only: accented letters keep their case.
  EXPECT_EQ(AsciiUpperCase("ab12 z\xE9\xFF"), "AB12 Z\xE9\xFF");
}

}  // namespace
