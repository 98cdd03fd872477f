// Audit entries: added, marking fields and form records, listed in order,
// and the marks a calculation turns into entries.
#include <gtest/gtest.h>

#include "framework/auditfilter.h"
#include "framework/messages.h"
#include "framework/testing/pounds.h"
#include "module/client/testing/clientfixture.h"
#include "module/datamodel/attachment.h"

using namespace clienttest;

namespace {

// Checks how audit entries get into a client's list and what they leave on the fields and form
// records they concern. The tests add entries by message number, by field, as free text or from a
// field's marks, then read back the list, the field flags and the form's marks. Message and field
// definitions live in the shared defs object, so a test changes a definition before it adds the
// entry that depends on it. Two parameterized fixtures rerun the same steps for tables of marks
// and of divisions.
const TQReference kBox1 = MakeQReference(kPageGroup, 0, 0, 0, kQRefNumber);
const TQReference kBox2 = MakeQReference(kPageGroup, 0, 0, 1, kQRefNumber);
constexpr std::int32_t kFormMessage = 500;   // a message of form 1 naming boxes 1 and 2
constexpr std::int32_t kFieldMessage = 501;  // a message on one field

class AuditTest : public ::testing::Test {
 protected:
  AuditTest() {
    TAuditRecord& formMessage = defs.AddAuditDefinition(kFormMessage);
    formMessage.Links.push_back({kXRefMainPlace, kPageForm, {}});
    // Box 2 comes after a -1 and is still expected to be flagged, so code that walks this list has
    // to go on past a -1 instead of stopping there.
    formMessage.FieldRefs = {static_cast<std::int32_t>(PackQReference(kBox1)), -1,
                             static_cast<std::int32_t>(PackQReference(kBox2))};
    formMessage.DefaultCategory = acNotice;
    defs.AddAuditDefinition(kFieldMessage).DefaultCategory = acQuestion;
  }

  // One bit per category, so comparing with 1 << acNotice also proves that no other category has
  // marked the form.
  std::int32_t FormMarks() { return client.FormSelection().Find(kPageForm, 0)->AuditMarks; }

  FakeDefinitions defs;
  // The file takes a reference to defs, so defs has to be declared first: members are built in
  // this order and destroyed in reverse. The constructor body runs after both, so the two messages
  // are added when the client already exists.
  FakeFile file{defs};
  TestClient& client = *file.first;
};

TEST_F(AuditTest, MessageTakesTheDefaultCategoryAndMarksItsFieldsAndForm) {
  // No definition has the number 999, so nothing is made and the result is null.
  EXPECT_EQ(client.AddAudit(999, 0, acWarning, 0), nullptr);
  TAuditRef* entry = client.AddAudit(kFormMessage, 0, kAuditDefaultCategory, 0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Category, acNotice);
  EXPECT_EQ(entry->Kind, kAuditListedFields);
  EXPECT_EQ(entry->FormNo, kPageForm);
  EXPECT_NE(client.GetFieldFlags(kBox1) & ffAudited, 0);
  EXPECT_NE(client.GetFieldFlags(kBox2) & ffAudited, 0);
  EXPECT_EQ(FormMarks(), 1 << acNotice);
}

TEST_F(AuditTest, EntryOfADivisionNotEnabledIsListedButMarksNothing) {
  // 0x4 shares no bit with the 0x3 the client below enables. The entry is still returned and
  // counted, but the field flag and the form's marks stay clear.
  defs.audits[kFormMessage].Divisions = 0x4;
  struct DivisionClient : TestClient {
    using TestClient::TestClient;
    std::int32_t GetAuditCategories() override { return 0x3; }
  };
  DivisionClient other(defs, nullptr, nullptr);
  other.Initialize();
  ASSERT_NE(other.AddAudit(kFormMessage, 0, acWarning, 0), nullptr);
  EXPECT_EQ(other.AuditList().Count(), 1);
  EXPECT_EQ(other.GetFieldFlags(kBox1) & ffAudited, 0);
  EXPECT_EQ(other.FormSelection().Find(kPageForm, 0)->AuditMarks, 0);
}

TEST_F(AuditTest, SignedOffFieldIsFlaggedButOnlySignOffEntriesMarkItsForm) {
  // The mark has to be on the box before the entry is added, because the entry's SignOff is
  // expected to carry it.
  client.SetReviewMark(kBox1, orvPreparerReview);
  // The page table, index 0 and kQRefNumber together name box 1.
  TAuditRef* warning = client.AddFieldAudit(kFieldMessage, client.Page(), acWarning, -1, 0, kQRefNumber);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->SignOff, orvPreparerReview);
  EXPECT_NE(client.GetFieldFlags(kBox1) & ffAudited, 0);
  EXPECT_EQ(FormMarks(), 0);

  // Same box, same review mark: only the category differs, and this one does reach the form. The
  // exact comparison that follows also shows the earlier warning still contributes nothing.
  client.AddFieldAudit(kFieldMessage, client.Page(), acPartnerSignOff, -1, 0, kQRefNumber);
  EXPECT_EQ(FormMarks(), 1 << acPartnerSignOff);

  // The only warning is signed off: no messages left; without the mark there is one.
  EXPECT_TRUE(client.HasNoAuditMessages(-1));
  client.SetReviewMark(kBox1, orvNoMarking);
  client.AddFieldAudit(kFieldMessage, client.Page(), acWarning, -1, 0, kQRefNumber);
  EXPECT_FALSE(client.HasNoAuditMessages(-1));
  // The same list answers by its argument: -1 finds the unsigned warning, 0 finds nothing.
  EXPECT_TRUE(client.HasNoAuditMessages(0));
}

TEST_F(AuditTest, SameFreeTextOnAFieldIsListedOnce) {
  client.AddAuditText("Check this", kBox1, acQuestion);
  client.AddAuditText("Check this", kBox1, acQuestion);
  client.AddAuditText("Check this", kBox2, acQuestion);
  client.AddAuditText("Something else", kBox1, acQuestion);
  // Four calls give three entries: only the second repeats both text and field. The third differs
  // by field and the fourth by text.
  EXPECT_EQ(client.AuditList().Count(), 3);
  EXPECT_EQ(FormMarks(), 1 << acQuestion);
  // A field no form shows gets nothing.
  client.AddAuditText("Lost", MakeQReference(kPageGroup, 0, 0, 2, kQRefNumber), acQuestion);
  EXPECT_EQ(client.AuditList().Count(), 3);
}

TEST_F(AuditTest, EntriesAreListedByCategoryWhateverTheOrderAdded) {
  client.AddAuditText("memo", kBox2, acMemo);
  client.AddAuditText("question", kBox1, acQuestion);
  client.AddAudit(kFormMessage, 0, acWarning, 0);
  client.AddAuditText("override", kBox1, acOverride);
  std::vector<std::uint8_t> order;
  for (std::int32_t i = 0; i < client.AuditList().Count(); ++i) order.push_back(client.AuditList().Entry(i)->Category);
  std::vector<std::uint8_t> ranked = order;
  // The expected order comes from AuditCategoryRank, so this test checks that the list follows the
  // ranking and not what the ranking is; only the warning's first place is written out.
  std::sort(ranked.begin(), ranked.end(),
            [](std::uint8_t a, std::uint8_t b) { return AuditCategoryRank(a) < AuditCategoryRank(b); });
  EXPECT_EQ(order, ranked);
  EXPECT_EQ(order.front(), acWarning);
}

// An overridden box's line gives the figure the program would put there
// under the program's name, as the user knows it; with none kept (the
// calculation left the box alone), the figure of nothing.
TEST_F(AuditTest, AnOverridesLineNamesTheProgramsFigureInTheUsersWords) {
  // The calculated flag is needed for an override to be listed, but gives no entry of its own,
  // hence the count of one.
  client.AddFieldMarkAudits(kBox1, ofaOverride | ffCalculated);
  ASSERT_EQ(client.AuditList().Count(), 1);
  const TAuditRef& entry = *client.AuditList().Entry(0);
  std::string heading, name, location;
  client.GetAuditDetails(entry, heading, -1, -1, name, location);
  EXPECT_EQ(name, "Field 0.0.0 (Fiscora: <blank>)");
  client.StoreKeptValue(kBox1, Pounds(600), "600");
  // The same entry now reads differently: the name is put together on each call from the value
  // kept at that moment, not stored when the entry was added.
  client.GetAuditDetails(entry, heading, -1, -1, name, location);
  EXPECT_EQ(name, "Field 0.0.0 (Fiscora: 600)");
}

struct MarkCase {
  std::int32_t flags;
  std::uint8_t fieldFlags;
  // Has to be written in ascending order of the category values, since the test sorts what it
  // finds but not this list.
  std::vector<std::uint8_t> categories;
};

class MarkAuditTest : public AuditTest, public ::testing::WithParamInterface<MarkCase> {};

// The marks a calculation leaves become entries at its end.
TEST_P(MarkAuditTest, MarksOfAValueBecomeEntries) {
  const MarkCase& c = GetParam();
  // Set before the marks are turned into entries, because the definition's flags decide which of
  // them are left out.
  defs.Field(kPageGroup, 0, kQRefNumber).FieldFlags = c.fieldFlags;
  client.AddFieldMarkAudits(kBox1, c.flags);
  std::vector<std::uint8_t> categories;
  for (std::int32_t i = 0; i < client.AuditList().Count(); ++i) {
    categories.push_back(client.AuditList().Entry(i)->Category);
    EXPECT_EQ(client.AuditList().Entry(i)->Text, "Field 0.0.0");
  }
  std::sort(categories.begin(), categories.end());
  EXPECT_EQ(categories, c.categories);
}

// The first two cases differ only in the field's definition: kFieldNoMarkAudits drops the
// carried-forward entry but keeps the override. The last case moves a review mark up to its place
// in the flags, where it becomes a question.
INSTANTIATE_TEST_SUITE_P(
    Flags, MarkAuditTest,
    ::testing::Values(
        MarkCase{ofaOverride | ffCalculated | ofaCarriedForward, 0, {acOverride, acCarryForward}},
        MarkCase{ofaOverride | ffCalculated | ofaCarriedForward, kFieldNoMarkAudits, {acOverride}},
        MarkCase{ofaOverride, 0, {}},  // an override of an entry field is no finding
        MarkCase{ofaImported | ffTransferred | ffFilingDifference, 0, {acImported, acTransferred, acFilingDifference}},
        MarkCase{orvQuestion << kReviewMarkShift, 0, {acQuestion}}));

TEST_F(AuditTest, ReviewMarksOfFieldsAndFormRecords) {
  EXPECT_EQ(client.GetReviewMark(MakeQReference(kSlipGroup, 0, 0, 0, 0)), 0);  // no copy: reads 0
  client.SetReviewMark(kBox2, orvCorrectionRequired);
  EXPECT_EQ(client.GetReviewMark(kBox2), orvCorrectionRequired);
  // Writes 6 straight into the flag bits instead of going through SetReviewMark; a value that is
  // no known mark reads as 0.
  client.Page()->SetNumberFlagBits(0, -1, 6 << kReviewMarkShift);
  EXPECT_EQ(client.GetReviewMark(kBox1), 0);  // beyond the marks

  // Holds the form number in the place where the box references hold their field index, so the
  // same two methods reach the mark of a form record.
  const TQReference formRef = MakeQReference(-3, 0, 0, kPageForm, 0);
  client.SetReviewMark(formRef, orvPartnerReview);
  EXPECT_EQ(client.GetReviewMark(formRef), orvPartnerReview);
}

TEST_F(AuditTest, FieldAuditTextListsTheEntriesOfTheFieldThenItsMemo) {
  defs.audits[kFieldMessage].Text = "Box 1 looks wrong";
  client.AddFieldAudit(kFieldMessage, client.Page(), acWarning, -1, 0, kQRefNumber);
  client.AddAuditText("Please check", kBox1, acNotice);
  client.AddAuditText("Another field", kBox2, acNotice);
  // Lines are joined by a line break with none at the end, and the entry on box 2 is left out.
  EXPECT_EQ(client.GetFieldAuditText(kBox1), AuditCategoryCaption(acWarning) + ": Box 1 looks wrong\r\n" +
                                                 AuditCategoryCaption(acNotice) + ": Please check");

  client.CreateAttachment(kBox1, true)->Note = "See the letter";
  client.AddFieldMarkAudits(kBox1, ffAttachment);
  // The memo comes last, so the text after the last line break, two characters further on, is the
  // note alone.
  EXPECT_EQ(client.GetFieldAuditText(kBox1).substr(client.GetFieldAuditText(kBox1).rfind("\r\n") + 2),
            "See the letter");

  // A message naming the field concerns it too; a memo alone gives nothing.
  client.AuditList().FreeAll();
  client.AddFieldMarkAudits(kBox1, ffAttachment);
  EXPECT_EQ(client.GetFieldAuditText(kBox1), "");
  // The number is set on the entry after it was added and appears padded to six digits. Box 2 is
  // reached through the message's field list; rfind from position 0 tests only the start of the
  // text.
  client.AddAudit(kFormMessage, 0, acEFILEError, 0)->MessageNo = 42;
  EXPECT_EQ(client.GetFieldAuditText(kBox2).rfind("EFILE#000042: ", 0), 0u);
}

// The captions of warnings, notices and EDI codes take the caption format of
// the divisions they are shown for; a format naming two divisions takes the
// caption in each place.
struct DivisionCase {
  // A bit mask: bit 0 takes caption format 0 (Paper), bit 1 format 1 (FBI). Bit 2 has no format
  // here, so its caption stays plain.
  std::uint16_t entryDivisions;
  std::uint8_t category;
  std::int32_t enabled;   // the client's enabled divisions
  std::string fieldText;  // GetFieldAuditText
  std::int16_t asked;     // the divisions GetAuditDetails is asked for
  std::string heading;    // its heading
};

class DivisionFormatTest : public AuditTest, public ::testing::WithParamInterface<DivisionCase> {};

TEST_P(DivisionFormatTest, CaptionsTakeTheFormatOfTheirDivisions) {
  const DivisionCase& c = GetParam();
  defs.divisionCaptions.CategoryCaptions->SetString(0, "Paper %s");
  defs.divisionCaptions.CategoryCaptions->SetString(1, "FBI %s");
  TAuditRecord& definition = defs.audits[kFieldMessage];
  definition.Text = "Check it";
  definition.EDICode = "6010";
  definition.Divisions = static_cast<std::int16_t>(c.entryDivisions);
  struct DivisionClient : TestClient {
    using TestClient::TestClient;
    std::int32_t GetAuditCategories() override { return enabled; }
    std::int32_t enabled = -1;
  };
  DivisionClient divided(defs, nullptr, nullptr);
  // Given between construction and Initialize, so that whatever asks for the enabled divisions
  // from then on gets the case's value.
  divided.enabled = c.enabled;
  divided.Initialize();
  TAuditRef* entry = divided.AddFieldAudit(kFieldMessage, divided.Page(), c.category, -1, 0, kQRefNumber);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(divided.GetFieldAuditText(kBox1), c.fieldText);
  std::string heading, name, location;
  divided.GetAuditDetails(*entry, heading, c.asked, -1, name, location);
  EXPECT_EQ(heading, c.heading);
}

const std::string kWarning = AuditCategoryCaption(acWarning);

// In the third case the entry has divisions 3 and the client enables 2. The field text uses 3 & 2
// = 2 and reads FBI, while the details are asked for 1, so 3 & 1 = 1 gives Paper although the
// client does not enable that division. An EDI error shows its code, #6010, in place of a category
// caption.
INSTANTIATE_TEST_SUITE_P(
    Divisions, DivisionFormatTest,
    ::testing::Values(DivisionCase{0, acWarning, -1, kWarning + ": Check it", 1, kWarning},
                      DivisionCase{1, acWarning, -1, "Paper " + kWarning + ": Check it", 0, kWarning},
                      DivisionCase{3, acWarning, 2, "FBI " + kWarning + ": Check it", 1, "Paper " + kWarning},
                      DivisionCase{3, acWarning, -1, "Paper " + kWarning + "/FBI " + kWarning + ": Check it", -1,
                                   "Paper " + kWarning + "/FBI " + kWarning},
                      DivisionCase{2, acEDIError, -1, "FBI #6010: Check it", 2, "FBI #6010"},
                      DivisionCase{4, acWarning, -1, kWarning + ": Check it", 4, kWarning}));

}  // namespace
