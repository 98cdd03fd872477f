/*
 * Checks how an audit entry is filtered for display and which field it points to. GetAuditRefState
 * weighs an entry against a category set, a division mask and a sign-off set, and answers hidden,
 * shown or signed off. GetAuditFieldRef turns an entry and an index into a field reference, by way
 * of the entry's definition when its kind is a list of fields. The entries are plain locals passed
 * by address, and a null entry is accepted by both functions.
 */
#include "framework/auditfilter.h"

#include <gtest/gtest.h>

#include "framework/auditrecord.h"

namespace {

TAuditRef Entry(std::uint8_t category, std::uint16_t divisions = 0, std::int32_t signOff = 0) {
  TAuditRef entry;
  entry.Category = category;
  entry.Divisions = divisions;
  entry.SignOff = signOff;
  return entry;
}

// All 32 bits set, so the bit of whichever category an entry has is in the set.
constexpr std::int32_t kEvery = -1;
constexpr std::uint16_t kAllDivisions = 0xFFFF;

// Sets are tested by bit: sign-off mark 2 matches 1 << 2, and mark 0 matches 1. Category and
// division can hide an entry; the sign-off set only changes its state, and just for the kinds that
// can be signed off, so a question with a matching mark stays shown.
TEST(AuditRefState, FiltersByCategoryDivisionAndSignOff) {
  struct Case {
    const char* why;
    TAuditRef entry;
    std::int32_t categories;
    std::uint16_t divisions;
    std::int32_t signOff;
    std::int32_t state;
  } cases[] = {
      {"category not in the set", Entry(acNotice), 1 << acWarning, kAllDivisions, 0, kAuditHidden},
      {"category in the set", Entry(acNotice), 1 << acNotice, kAllDivisions, 0, kAuditShown},
      {"divisions share no bit", Entry(acWarning, 0x4), kEvery, 0x3, 0, kAuditHidden},
      {"divisions share a bit", Entry(acWarning, 0x6), kEvery, 0x3, 0, kAuditShown},
      {"entry of every division", Entry(acWarning, 0), kEvery, 0x1, 0, kAuditShown},
      {"every division asked", Entry(acWarning, 0x4), kEvery, kAllDivisions, 0, kAuditShown},
      {"empty sign-off set shows", Entry(acOverride, 0, 2), kEvery, kAllDivisions, 0, kAuditShown},
      {"review mark in the set", Entry(acOverride, 0, 2), kEvery, kAllDivisions, 1 << 2, kAuditSignedOff},
      {"review mark not in the set", Entry(acOverride, 0, 1), kEvery, kAllDivisions, 1 << 2, kAuditShown},
      {"variance can be signed off", Entry(acVariance, 0, 3), kEvery, kAllDivisions, 1 << 3, kAuditSignedOff},
      {"category 20 can be signed off", Entry(acCategory20, 0, 0), kEvery, kAllDivisions, 1, kAuditSignedOff},
      {"question cannot", Entry(acQuestion, 0, 2), kEvery, kAllDivisions, 1 << 2, kAuditShown},
      {"filing error cannot", Entry(acEFILEError, 0, 0), kEvery, kAllDivisions, 1, kAuditShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(GetAuditRefState(&c.entry, c.categories, c.divisions, c.signOff), c.state);
  }
  EXPECT_EQ(GetAuditRefState(nullptr, kEvery, kAllDivisions, 0), kAuditHidden);
}

// The listed value 0x4005002A holds field 42 (0x2A) in its low half, and form 5 with the text kind
// in its high half. Copy 2 and row 7 come from the entry's own Ref, whose form, field and number
// kind are not used.
TEST(AuditFieldRef, ListedFieldsTakeTheEntrysCopyAndRow) {
  TAuditRecord definition;
  definition.FieldRefs = {0x4005002A, -1};
  TAuditRef entry;
  entry.Kind = kAuditListedFields;
  entry.Definition = &definition;
  entry.Ref = MakeQReference(9, 2, 7, 1, kQRefNumber);

  EXPECT_EQ(GetAuditFieldRef(&entry, 0), MakeQReference(5, 2, 7, 42, kQRefText));
  EXPECT_EQ(GetAuditFieldRef(&entry, 1), NoQReference());  // an empty place
  EXPECT_EQ(GetAuditFieldRef(&entry, 2), NoQReference());  // beyond the list

  definition.FieldRefs.clear();
  EXPECT_EQ(GetAuditFieldRef(&entry, 0), NoQReference());
  // An entry of this kind may lack a definition; the answer is then no reference.
  entry.Definition = nullptr;
  EXPECT_EQ(GetAuditFieldRef(&entry, 0), NoQReference());
}

TEST(AuditFieldRef, FieldEntriesGiveTheirRefAndMessagesNone) {
  TAuditRef entry;
  entry.Ref = MakeQReference(9, 2, 7, 1, kQRefChoice | kQRefSpouse);
  entry.Kind = kAuditFieldEntry;
  EXPECT_EQ(GetAuditFieldRef(&entry, 0), entry.Ref);
  // Ref is still filled in from above, so it is the kind alone that makes the answer empty.
  entry.Kind = kAuditMessage;
  EXPECT_EQ(GetAuditFieldRef(&entry, 0), NoQReference());
  EXPECT_EQ(GetAuditFieldRef(nullptr, 0), NoQReference());
}

}  // namespace
