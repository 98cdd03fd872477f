/*
 * Checks the pattern compiler, the matcher and the XML escaping against tables of cases. The
 * compiler is tested on a record of its own through AllowedChars, while the matcher is tested
 * through its cache of compiled patterns, which lives on from one test to the next. The matcher's
 * cases look at its three results together: the verdict, the escape flag and the text, which it
 * may rewrite.
 */
#include "framework/xml/schemapattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::string_view kNamePattern = "[A-Za-z0-9 &amp;&apos;\\(\\)\\*,\\-\\./]*";
constexpr std::string_view kPlainPattern = "[A-Za-z0-9 ]*";

// Walks the table from code 0 to 255, so the expected strings below must list their characters in
// ascending byte order.
std::string AllowedChars(std::string_view pattern) {
  TPatternRecord record;
  record.Pattern = std::string(pattern);
  CompilePattern(record);
  std::string allowed;
  for (int c = 0; c < 256; ++c) {
    if (record.Allowed[static_cast<std::size_t>(c)]) allowed += static_cast<char>(c);
  }
  return allowed;
}

TEST(CompilePattern, AllowsExactlyTheCharactersOfThePattern) {
  struct Case {
    std::string_view pattern;
    std::string_view allowed;
  };
  const Case cases[] = {
      {kNamePattern, " &'()*,-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
      {kPlainPattern, " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
      // An unescaped "-" (or any stop character) ends the compilation there.
      {"[0-9 #-%]*", " #0123456789"},
      {"[#(%]*", "#"},
      // Each entity allows its own character; an unknown name allows nothing.
      {"[&quot;&lt;&gt;&nbsp;]", "\"<>"},
      // A name runs to the ";" or the end of the pattern.
      {"[&apos", "'"},
      {"[&apos]", ""},
      // A trailing backslash allows nothing.
      {"[#\\", "#"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AllowedChars(c.pattern), c.allowed) << c.pattern;
}

TEST(MatchPattern, EscapesAPassingTextWithSpecialCharacters) {
  std::string text = "O'Neill & Sons";
  bool needsEscape = false;
  EXPECT_TRUE(MatchPattern(kNamePattern, text, needsEscape, false));
  EXPECT_TRUE(needsEscape);
  EXPECT_EQ(text, "O&apos;Neill &amp; Sons");
}

TEST(MatchPattern, LeavesAFailingTextUnchanged) {
  struct Case {
    std::string_view pattern;
    std::string text;
    bool needsEscape;  // of the characters before the failing one
  };
  // In "O'Neill & Sons; Ltd" the apostrophe raises the flag before the ";" fails. The explicit
  // lengths, such as 14 for 5 letters, the zero byte and 8 more characters, keep the zero byte
  // from ending the string.
  const Case cases[] = {
      {kPlainPattern, "Smith-Jones", false},
      {kNamePattern, "O'Neill & Sons; Ltd", true},
      {kNamePattern, "A & B<", true},
      // A zero byte fails every pattern, so what follows it is checked too.
      {kNamePattern, std::string("Smith\0<script>", 14), false},
      {"[a-z]*", std::string("ok\0", 3), false},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // Starts as the opposite of the expected flag, so a call that left it unset would fail the
    // test.
    bool needsEscape = !c.needsEscape;
    EXPECT_FALSE(MatchPattern(c.pattern, text, needsEscape, false)) << c.text;
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(needsEscape, c.needsEscape) << c.text;
  }
}

TEST(MatchPattern, PassesLineBreaksOnlyWhenAsked) {
  std::string text = "12 High Street\r\nLeeds";
  bool needsEscape = true;
  // The CR is refused here, and the text stays as it was for the second call.
  EXPECT_FALSE(MatchPattern(kPlainPattern, text, needsEscape, false));
  EXPECT_TRUE(MatchPattern(kPlainPattern, text, needsEscape, true));
  EXPECT_FALSE(needsEscape);
  EXPECT_EQ(text, "12 High Street\r\nLeeds");
}

TEST(MatchPattern, AnEmptyTextPassesEveryPattern) {
  // In "[-]" the bracket is skipped and the "-" stops compiling, so the pattern allows no
  // character at all; an empty text has none to refuse.
  for (std::string_view pattern : {kNamePattern, kPlainPattern, std::string_view("[-]")}) {
    std::string text;
    bool needsEscape = true;
    EXPECT_TRUE(MatchPattern(pattern, text, needsEscape, false));
    EXPECT_FALSE(needsEscape);
    EXPECT_EQ(text, "");
  }
}

TEST(MatchPattern, PatternsDifferingOnlyInCaseAreCachedApart) {
  std::string text = "Abc";
  bool needsEscape = false;
  EXPECT_TRUE(MatchPattern("[A-Z bc]", text, needsEscape, false));
  // The "b" fails here. A cache that ignored case would find the table of the first pattern and
  // let it pass.
  EXPECT_FALSE(MatchPattern("[A-Z BC]", text, needsEscape, false));
}

TEST(EscapeXmlText, EscapesEachSpecialCharacterOnce) {
  struct Case {
    std::string_view text;
    std::string_view escaped;
  };
  const Case cases[] = {
      {"A & B", "A &amp; B"},
      {"\"'<>&", "&quot;&apos;&lt;&gt;&amp;"},
      {"&amp;", "&amp;amp;"},
      {"plain", "plain"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text(c.text);
    EscapeXmlText(text);
    EXPECT_EQ(text, c.escaped);
    // A text holds a special character exactly when escaping changes it.
    EXPECT_EQ(HasXmlSpecialChars(c.text), c.text != c.escaped) << c.text;
  }
  EXPECT_TRUE(HasXmlSpecialChars(std::string("a\0<", 3)));
}

}  // namespace
