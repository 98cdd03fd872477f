// The text check as the filing schema takes a text: pattern first, then the
// length, escaped when the text holds a special character.
#include <gtest/gtest.h>

#include <string>

#include "module/audit/textcheck.h"

namespace {

// One row of the table: the arguments of CheckText, the finding expected, and a name that is
// printed when the row fails.
struct TextCase {
  const char* Name;
  std::string Text;
  std::string_view Pattern;
  std::int32_t MaxLength;
  bool Required;
  TTextFinding Expected;
};

TEST(CheckText, FindsWhatTheSchemaWouldReject) {
  // The apostrophe escapes to six characters, so 28 become 27 + 6 = 33, over the limit of 28.
  const std::string surname28 = "O'" + std::string(26, 'a');
  // Several rows sit on either side of a limit. The address is 6 + 2 + 7 = 15 characters with its
  // CR and LF, so it passes at 15 and fails at 14. In a&b the ampersand grows to five characters,
  // giving 1 + 5 + 1 = 7 against a limit of 6.
  const TextCase cases[] = {
      {"28 characters with an apostrophe are 33 escaped", surname28, kNamePattern, 28, true,
       TTextFinding::TooLongEscaped},
      {"28 plain characters fit", std::string(28, 'a'), kNamePattern, 28, true, TTextFinding::None},
      {"29 plain characters are too long", std::string(29, 'a'), kNamePattern, 28, true, TTextFinding::TooLong},
      {"an ampersand expands to five", "a&b", kNamePattern, 6, false, TTextFinding::TooLongEscaped},
      {"a hyphenated name passes", "Anne-Marie", kNamePattern, 28, true, TTextFinding::None},
      {"a letter outside the pattern stops the check", "Zo\xEB", kNamePattern, 28, true, TTextFinding::BadCharacters},
      {"bad characters win over the length", "Zo\xEB" + std::string(40, 'a'), kNamePattern, 28, true,
       TTextFinding::BadCharacters},
      {"a line break passes the pattern", "Flat 1\r\nHigh St", kNamePattern, 15, false, TTextFinding::None},
      {"a line break counts in the length", "Flat 1\r\nHigh St", kNamePattern, 14, false, TTextFinding::TooLong},
      {"an empty required text is missing", "", kNamePattern, 28, true, TTextFinding::Missing},
      {"an empty optional text passes", "", kNamePattern, 0, false, TTextFinding::None},
      {"a telephone number with a space passes", "0161 4960000", kPhonePattern, 20, false, TTextFinding::None},
      {"a telephone number with a hyphen fails", "0161-4960000", kPhonePattern, 20, false, TTextFinding::BadCharacters},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(CheckText(c.Text, c.Pattern, c.MaxLength, c.Required), c.Expected) << c.Name;
  }
}

TEST(CheckText, EachFindingHasItsMessage) {
  // Four different numbers, so a message returned for the wrong finding shows up. They follow the
  // member order, which puts Missing last.
  const TTextMessages messages{21, 22, 23, 20};
  EXPECT_EQ(MessageFor(TTextFinding::None, messages), -1);
  EXPECT_EQ(MessageFor(TTextFinding::BadCharacters, messages), 21);
  EXPECT_EQ(MessageFor(TTextFinding::TooLongEscaped, messages), 22);
  EXPECT_EQ(MessageFor(TTextFinding::TooLong, messages), 23);
  EXPECT_EQ(MessageFor(TTextFinding::Missing, messages), 20);
}

}  // namespace
