/*
 * Checks the order in which the audit list keeps its entries. Each test describes entries as
 * TestEntry values, and ListOrder inserts them into a new TAuditList one by one and returns their
 * names as the list holds them. The category decides first, by a fixed sequence that is not
 * numerical; within a category the comparison depends on which category it is. Entries that
 * compare equal stand in reverse order of insertion, so the order of a test's table matters.
 */
#include "framework/auditlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/auditrecord.h"
#include "framework/fieldref.h"
#include "framework/object.h"

namespace {

// An entry named by its Text, so a test can read the list order back.
struct TestEntry {
  // The tests fill these members by position, so a member added or moved in between would shift
  // the values of the tables below.
  std::string name;
  std::uint8_t category = acWarning;
  std::int32_t formNo = 0;
  std::uint8_t copy = 0;
  std::int16_t row = 0;
  std::int32_t messageNo = 0;
  std::uint16_t divisions = 0;
  const TAuditRecord* definition = nullptr;
  std::uint8_t unkeyed = 0;
  TFieldKey fieldKey{};
};

// Inserts the entries in the given order and returns the names in list order.
std::vector<std::string> ListOrder(const std::vector<TestEntry>& entries) {
  TAuditList list;
  for (const TestEntry& testEntry : entries) {
    // The list is given pointers, so each entry needs a record of its own rather than one reused
    // by the loop.
    TAuditRef* entry = NewRecord<TAuditRef>();
    entry->Text = testEntry.name;
    entry->Category = testEntry.category;
    entry->FormNo = testEntry.formNo;
    entry->Ref.Copy = testEntry.copy;
    entry->Ref.Row = testEntry.row;
    entry->MessageNo = testEntry.messageNo;
    entry->Divisions = testEntry.divisions;
    entry->Definition = testEntry.definition;
    entry->Unkeyed = testEntry.unkeyed;
    entry->FieldKey = testEntry.fieldKey;
    list.Insert(entry);
  }
  // The names are copied out because the list ends with this call.
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.Entry(i)->Text);
  return names;
}

// Inserted from 21 down to 0. The sequence departs from the numbers in two places: 14 to 18 come
// before 10 and 11, and 19 comes before 12 and 13.
TEST(AuditListTest, CategoriesFollowTheFixedSequence) {
  std::vector<TestEntry> entries;
  for (int category = 21; category >= 0; --category) {
    entries.push_back({std::to_string(category), static_cast<std::uint8_t>(category)});
  }
  const std::vector<std::string> expected = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "14",
                                             "15", "16", "17", "18", "10", "11", "19", "12", "13", "20", "21"};
  EXPECT_EQ(ListOrder(entries), expected);
}

// The notice has form 1 and the warning form 500, copy 9, row 99, so the warning would come last
// if location were compared before category.
TEST(AuditListTest, NoticesComeAfterEveryWarningWhateverTheirFields) {
  EXPECT_EQ(ListOrder({{"notice", acNotice, 1}, {"warning", acWarning, 500, 9, 99}}),
            (std::vector<std::string>{"warning", "notice"}));
}

// The form counts by its low 16 bits, so 0x10005 sorts among the entries of form 5 and ahead of
// form 6. Copy comes next, then row, then message number: row -1 with message 50 precedes row 2
// with message -3.
TEST(AuditListTest, WarningsByLocationThenMessageNumber) {
  const std::vector<TestEntry> entries = {
      {"same field msg 7", acWarning, 5, 1, 2, 7},
      {"same field msg -3", acWarning, 5, 1, 2, -3},   // MessageNo is signed
      {"extended form", acWarning, 0x10005, 0, 0, 0},  // high 16 bits compare last
      {"row -1", acWarning, 5, 1, -1, 50},             // Row is signed
      {"copy 0", acWarning, 5, 0, 9, 50},
      {"form 6", acWarning, 6, 0, 0, 0},
      {"no form", acWarning, -1, 0, 0, 0},  // 0xFFFF in the low bits: last
      {"form 5", acWarning, 5, 0, 0, 0},
  };
  EXPECT_EQ(ListOrder(entries),
            (std::vector<std::string>{"form 5", "extended form", "copy 0", "row -1", "same field msg -3",
                                      "same field msg 7", "form 6", "no form"}));
}

// Read as a signed number, 0x8000 would be negative and come first; unsigned it is 32768 and
// follows 7. Form 99 with message 2 precedes form 9 with message 9, since only the message number
// separates them.
TEST(AuditListTest, FilingErrorsByDivisionsThenMessageNumber) {
  const std::vector<TestEntry> entries = {
      {"div 7", acEFILEError, 1, 0, 0, 1, 7},
      {"div 0x8000", acEFILEError, 0, 0, 0, 1, 0x8000},  // Divisions unsigned
      {"div 3 msg 9", acEFILEError, 9, 0, 0, 9, 3},
      {"div 3 msg 2", acEFILEError, 99, 0, 0, 2, 3},  // the location does not count
  };
  EXPECT_EQ(ListOrder(entries), (std::vector<std::string>{"div 3 msg 2", "div 3 msg 9", "div 7", "div 0x8000"}));
}

// "apple" and "APPLE" compare equal, so their forms 1 and 2 decide. An entry without a definition
// follows those with a text in the same division, and division 1 comes after all of division 0
// whatever its text.
TEST(AuditListTest, EdiEntriesByDivisionsThenDefinitionTextThenLocation) {
  TAuditRecord apple;
  apple.Text = "apple";
  TAuditRecord appleUpper;
  appleUpper.Text = "APPLE";
  TAuditRecord banana;
  banana.Text = "Banana";
  TAuditRecord accented;
  accented.Text =
      "\xC9"
      "clair";  // "Éclair": no folding beyond ASCII, byte 0xC9 sorts after letters
  const std::vector<TestEntry> entries = {
      {"no definition", acEDIError, 0, 0, 0, 0, 0, nullptr}, {"eclair", acEDIError, 0, 0, 0, 0, 0, &accented},
      {"banana", acEDIError, 0, 0, 0, 0, 0, &banana},        {"APPLE form 2", acEDIError, 2, 0, 0, 0, 0, &appleUpper},
      {"apple form 1", acEDIError, 1, 0, 0, 0, 0, &apple},   {"div 1", acEDIError, 0, 0, 0, 0, 1, &apple},
  };
  EXPECT_EQ(ListOrder(entries),
            (std::vector<std::string>{"apple form 1", "APPLE form 2", "banana", "eclair", "no definition", "div 1"}));
}

// A keyed entry goes by its key, so form 9 under "A" precedes form 0 under "b". Entries with
// Unkeyed set come after the keyed ones, and there form 1 precedes form 2.
TEST(AuditListTest, VariancesByKeyThenUnkeyedByLocation) {
  const std::vector<TestEntry> entries = {
      {"unkeyed form 2", acVariance, 2, 0, 0, 0, 0, nullptr, 1},
      {"unkeyed form 1", acVariance, 1, 0, 0, 0, 0, nullptr, 1},
      {"key 3:00000b", acVariance, 0, 0, 0, 0, 0, nullptr, 0, MakeFieldKeyFromCode(3, "b")},
      {"key 3:00000A", acVariance, 9, 0, 0, 0, 0, nullptr, 0, MakeFieldKeyFromCode(3, "A")},
      {"key 1:000009", acVariance, 9, 0, 0, 0, 0, nullptr, 0, MakeFieldKeyFromCode(1, "9")},
  };
  EXPECT_EQ(ListOrder(entries), (std::vector<std::string>{"key 1:000009", "key 3:00000A", "key 3:00000b",
                                                          "unkeyed form 1", "unkeyed form 2"}));
}

TEST(AuditListTest, TiesGoBeforeTheEntriesTheyTieWith) {
  // Two identical warnings: the second inserted is listed first.
  EXPECT_EQ(ListOrder({{"first", acWarning, 5, 0, 0, 1}, {"second", acWarning, 5, 0, 0, 1}}),
            (std::vector<std::string>{"second", "first"}));
  // Category 21 and above all tie; an override ignores the message number.
  EXPECT_EQ(ListOrder({{"a", acRSIError, 1}, {"b", 30, 9}, {"c", acRSIError, 5}}),
            (std::vector<std::string>{"c", "b", "a"}));
  // If the message number counted, "msg 1" would lead; as the two tie, the later insertion does.
  EXPECT_EQ(ListOrder({{"msg 1", acOverride, 4, 0, 0, 1}, {"msg 2", acOverride, 4, 0, 0, 2}}),
            (std::vector<std::string>{"msg 2", "msg 1"}));
}

}  // namespace
