// The audit message definitions carried in moduledata/audit and the AUDIT
// resource built from them.
#include "tools/lib/auditdata/auditdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/fieldref.h"
#include "framework/filer.h"
#include "framework/stream.h"
#include "platform/testing/groupnames.h"
#include "platform/testing/temphome.h"
#include "testpaths.h"

namespace {

using auditdata::EAuditDataError;
using auditdata::SourceText;

// The path starts from the source tree's own root, so the tests read the committed definitions
// whatever directory they run in.
const std::filesystem::path kAuditFolder = std::filesystem::path(FISCORA_SOURCE_DIR) / "moduledata" / "audit";

// A group's place in this list is its number, so the order of kGroupNames matters: inserting a
// name ahead of SA100 would move it off 28 and change the references packed for it and for the
// groups after it.
std::vector<std::string> GroupNames() { return {kGroupNames.begin(), kGroupNames.end()}; }

// Builds the same kind of lookup the loader is given and asks it for one name. A name that is not
// in the list comes back as -1, and no exception is thrown.
std::int32_t GroupNumber(const std::string& name) { return auditdata::GroupNumbersFromNames(GroupNames())(name); }

// Gives the number a record should hold for one field mark. The two zeros between group and field
// are fixed, because a mark in a definition names just a group, a kind and an index. The name is
// not checked here, so a misspelt group goes in as -1 and shows up as a failed comparison.
std::int32_t Packed(const std::string& group, std::uint8_t kind, std::int16_t field) {
  const TQReference ref = MakeQReference(static_cast<std::int16_t>(GroupNumber(group)), 0, 0, field, kind);
  return static_cast<std::int32_t>(PackQReference(ref));
}

// Reads resource bytes back with the framework's own reader; every byte
// must be used.
void ReadBack(const std::vector<std::uint8_t>& bytes, TAuditCollection& audits) {
  // The filer takes ownership of the stream it reads, so nothing has to be released here.
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  audits.Load(filer);
  // A reader that stops early could still fill plausible records; bytes left over show that the
  // written layout and the read layout have drifted apart.
  EXPECT_EQ(filer.Remaining(), 0);
}

// Builds the resource from the committed folder once for the suite, then loads it afresh for each
// test. The tests share just the bytes, so one that changed its records could not affect another.
class AuditResourceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = new std::vector<std::uint8_t>(
        auditdata::BuildAuditResource(kAuditFolder, auditdata::GroupNumbersFromNames(GroupNames())));
  }
  static void TearDownTestSuite() {
    delete bytes_;
    bytes_ = nullptr;
  }
  void SetUp() override { ReadBack(*bytes_, audits_); }

  // Static because the suite's set-up runs before there is any fixture object. The tests read
  // through it but do not replace it.
  static std::vector<std::uint8_t>* bytes_;
  TAuditCollection audits_;
};

std::vector<std::uint8_t>* AuditResourceTest::bytes_ = nullptr;

TEST_F(AuditResourceTest, GroupNumbersAreThePositionsTheAuditRulesName) {
  // The positions the audit engine quotes for its forms.
  EXPECT_EQ(GroupNumber("SA100"), 28);
  EXPECT_EQ(GroupNumber("SA101"), 66);
  EXPECT_EQ(GroupNumber("SA103"), 79);
  EXPECT_EQ(GroupNumber("SA103L"), 80);
  EXPECT_EQ(GroupNumber("SA104"), 81);
  EXPECT_EQ(GroupNumber("SAInfo"), 149);
  // The loader depends on this -1 to recognise a mark whose group does not exist, which it reports
  // as an unknown group.
  EXPECT_EQ(GroupNumber("NoSuchGroup"), -1);
}

TEST_F(AuditResourceTest, HoldsTheCaptionsAndOnePlacePerMessageNumber) {
  EXPECT_EQ(audits_.CategoryCaptions->Count(), 4);
  // The mask picks captions by bit and joins them with slashes. 0x0F sets bits 0 to 3, so all four
  // appear, lowest bit first.
  EXPECT_EQ(audits_.GetCategoryNames(0x0F), "Paper %s/FBI %s/Guidepost/Tax Tip");
  // The count is of places, not of defined messages: numbers 0 to 972 make 973. A message's number
  // is its index, so gaps have to be kept or later messages would shift. ASSERT stops the test
  // before the loop walks a collection of the wrong size.
  ASSERT_EQ(audits_.Count(), 973);

  int defined = 0;
  for (std::int32_t i = 0; i < audits_.Count(); ++i) {
    const TAuditRecord* record = audits_.Items(i);
    // An empty label is what marks an unused place. Such a place must have no text either, and the
    // checks for defined messages are skipped.
    if (record->Label.empty()) {
      EXPECT_TRUE(record->Text.empty()) << i;
      continue;
    }
    ++defined;
    EXPECT_FALSE(record->Text.empty()) << i;
    EXPECT_EQ(record->DefaultCategory, 0) << i;  // no tax tip among them
    // A definition line has six columns (number, name, mask, category, marks, text), none of which
    // supplies these three, so they stay empty after loading.
    EXPECT_TRUE(record->Links.empty() && record->Values.empty() && record->EDICode.empty()) << i;
  }
  // A lower bound, so messages can be added without touching the test, while losing a whole source
  // file is likely to fail it. With 973 places, it allows at most 83 gaps.
  EXPECT_GE(defined, 890);
}

// One message as the loaded record should hold it. The mask is compared with Divisions, and the
// references are compared in order, so the same fields listed in another order do not match.
struct Expected {
  std::int32_t number;
  const char* name;
  std::int16_t mask;
  std::vector<std::int32_t> fieldRefs;
  const char* text;  // Windows-1252
};

TEST_F(AuditResourceTest, DefinitionsEqualTheRuleTables) {
  // Texts are compared character for character, including spelling, double spaces and the ending
  // of this shared tail. A wording change in the data needs the same change here.
  const std::string ec =
      " The name provided contains & or ' characters which the Inland Revenue cannot process. Fiscora will replace "
      "these with acceptable characters that expand into 4 and 5 characters respectively. This may result in the "
      "text exceeding the numbers of characters that the IR will accept.t..";
  // The sample below keeps just a pointer into this string, so it must stay a named variable that
  // outlives the list; a temporary would leave the pointer dangling.
  const std::string surnameEC = "The taxpayer's last name cannot be more than 28 characters in length." + ec;
  // Where a digit follows the pound sign, the literal is closed and reopened, because a hex escape
  // takes in all the hex digits after it: \xA3 directly followed by 100 would be read as one
  // oversized escape. The \x92 before an s needs no split, since s is not a hex digit.
  const std::vector<Expected> samples = {
      // personal information
      {9, "adPleaseEnterUTR", 3, {Packed("SAInfo", kQRefText, 0)}, "Please enter a Unique Tax Reference."},
      {22, "adInfoSurnameToLongEC", 2, {}, surnameEC.c_str()},
      {52, "adInfoProvideGender", 3, {Packed("SAInfo", kQRefChoice, 3)}, "Please select a gender."},
      {55,
       "adInfoEmployerReference",
       2,
       {Packed("SAInfo", kQRefText, 14)},
       "An Employer Reference can only contain alphabetical, numerical and space characters. If your Employer "
       "Reference constains a slash character(s), replace it with a space."},
      // main return, income and reliefs
      {131,
       "adMainTickboxGreencapitalallowances",
       3,
       {Packed("SA100", kQRefNumber, 53), Packed("SA100", kQRefNumber, 55)},
       "Tick box - Green capital allowances (Box 13.1A) is checked. Please provide values for boxes 13.1 and 13.3."},
      // main return, allowances, calculation and guided-interview notes
      {255, "adMainProvideIAuthoriseName", 3, {}, "Please enter the I authorise name of your Nominee/Agent."},
      {948,
       "adGuidepostPB2",
       4,
       {Packed("SA100", kQRefNumber, 34)},
       "You have provided a value for Statutory Sick Pay, Statutory Maternity Pay and Statutory Paternity Pay paid "
       "by the Inland Revenue (box 11.7). It is unusal to provide a value for this box. Please check your entries."},
      {961,
       "adGuidepostR8_3",
       4,
       {Packed("SA100", kQRefNumber, 80)},
       "The maximum payment for which you can claim relief in box 15.11 is \xA3"
       "100."},
      // employment
      {279,
       "adEmpCompanyDirector",
       3,
       {Packed("SA101", kQRefChoice, 0), Packed("SA101", kQRefChoice, 1)},
       "You have indicated that you are employed by a close company (box 1.7). This can only be checked if you are "
       "a director of the company (box 1.6)."},
      {328,
       "adMinParlFinishedDate",
       0,
       {Packed("SA101MP", kQRefNumber, 1)},
       "The date your membership finished must be the same or later than the date your membership started."},
      // share schemes
      {364,
       "adSSPage1TotalTaxable",
       3,
       {Packed("SA102Page1", kQRefNumber, 15)},
       "Total taxable amount must equal the result of boxe 2.40 minus 2.41."},
      {365,
       "adSSP2OneTaxableEventPerPage",
       3,
       {Packed("SA102Page2", kQRefText, 0), Packed("SA102Page2", kQRefText, 1), Packed("SA102Page2", kQRefText, 2),
        Packed("SA102Page2", kQRefText, 3)},
       "You are only permitted to enter one Taxable Event per copy of page 2.  To add additional taxable events, "
       "create a new SA102 Page 2 form."},
      // self-employment
      {2,
       "adClass4NICSingleSetSelf",
       2,
       {Packed("SA103", kQRefChoice, 9), Packed("SA103", kQRefNumber, 76), Packed("SA103", kQRefNumber, 77)},
       "Only one set of Class 4 NIC pages can be completed for Internet filing. Please check your entries. If these "
       "are correct, you may not be able to file your Return over the Internet depending on the precise data "
       "entered."},
      {5,
       "adClass4NICDueSelf",
       7,
       {Packed("SA103", kQRefNumber, 77)},
       "Class 4 National Insurance contributions exception or deferment applies. Class 4 National Insurance "
       "contributions due must be absent."},
      {431,
       "adSelfMultiAccountsLatestFirst",
       1,
       {},
       "You have multiple sets of accounts during the basis period. Please ensure that your latest accounting "
       "period is on the first set of accounts pages. Your accounting periods (boxes 3.4 and 3.5) cannot overlap."},
      // self-employment, second set of accounts
      {454,
       "adSelfRelevant2",
       3,
       {Packed("SA103", kQRefChoice, 2), Packed("SA103", kQRefNumber, 118), Packed("SA103", kQRefNumber, 163)},
       "You have said that you entered details for all relevant accounting periods on last year\x92s Tax Return "
       "(box 3.10). Boxes 3.14 to 3.73 and 3.99 to 3.115 must be absent."},
      // Lloyd's underwriters
      {525,
       "adLloydsTotalForeignTaxDeducted",
       3,
       {},
       "Total foreign tax deducted (box 3L.51) must equal the sum of boxes 3L.41, 3L.45 and 3L.49."},
      {963,
       "adGuidepostLU2",
       4,
       {Packed("SA103L", kQRefNumber, 0), Packed("SA103L", kQRefNumber, 1)},
       "It is unusual for both boxes 3L.1 and 3L.2 to be present at the same time. Please check your entries."},
      // partnership
      {4,
       "adClass4NICSingleSetPS",
       2,
       {Packed("SA104", kQRefChoice, 0), Packed("SA104", kQRefNumber, 81), Packed("SA104", kQRefNumber, 22)},
       "Only one set of Class 4 NIC pages can be completed for Internet filing. Please check your entries. If these "
       "are correct, you may not be able to file your Return over the Internet depending on the precise data "
       "entered."},
      {584,
       "adPartnershipProfitAfterAdjustments2",
       3,
       {},
       "The sum of boxes 4.44 and 4.46 less the sum of boxes 4.47 and 4.38 is zero or less. Taxable profit after "
       "adjustment and losses (box 4.50) must be zero."},
      // land and property
      {602,
       "adLandAndPropertyClaimingRentRelief",
       3,
       {Packed("SA105", kQRefChoice, 0)},
       "If you are claiming rent a room relief for gross rents of \xA3"
       "4,250 or less you don't need to provide land "
       "and property details."},
      // foreign income tables
      {642,
       "adForeignP1InterestEnterFigures",
       3,
       {Packed("SA106ForeignInterestEtcTable", kQRefText, 0), Packed("SA106ForeignInterestEtcTable", kQRefNumber, 0),
        Packed("SA106ForeignInterestEtcTable", kQRefNumber, 1), Packed("SA106ForeignInterestEtcTable", kQRefNumber, 2)},
       "Please complete foreign savings interest and income from overseas savings."},
      // foreign property
      {690,
       "adForeignP4CannotFileLosses",
       2,
       {Packed("SA106Page4", kQRefNumber, 16)},
       "The Inland Revenue does not support Internet filing for multiple foreign properties (Foreign page 4) where "
       "a loss has arisen on any of these properties."},
      // trusts
      {738,
       "adTrustTaxedAtRate1",
       3,
       {Packed("SA107", kQRefNumber, 0), Packed("SA107", kQRefNumber, 1), Packed("SA107", kQRefNumber, 2)},
       "Income taxed at the rate applicable to  trusts boxes 7.1 through 7.3 do not equal."},
      // capital gains
      {761,
       "adCGPage1CannotFile",
       2,
       {Packed("SA108P1Table", kQRefText, 0)},
       "Inland Revenue only allows for a single copy of capital gains page 1 (CG1) with no more than 8 'quoted "
       "shares' and 'other securities disposed of' to be filed by Internet."},
      // non-residence and collection through the tax code
      {0,
       "adPAYEPaper",
       1,
       {},
       "You have asked to have the tax you owe collected through your PAYE code. As this is more than the limit of "
       "\xA3"
       "2,000 the Inland Revenue will not accept this. If you still wish to request this method of payment "
       "it may result in your return being rejected by the Revenue and/or you may incur interest and surcharges."},
      {869,
       "adNonResClaimingPersonalAllowances2",
       3,
       {Packed("SA109", kQRefChoice, 0)},
       "Claiming personal allowances (box 9.7) is checked. Not resident in the UK (box 9.2) must also be checked."},
  };
  for (const Expected& want : samples) {
    SCOPED_TRACE(want.number);
    // The number is used as an index next, so a sample beyond the last place must end the test
    // here and not read past the collection.
    ASSERT_LT(want.number, audits_.Count());
    const TAuditRecord* record = audits_.Items(want.number);
    EXPECT_EQ(record->Label, want.name);
    EXPECT_EQ(record->Divisions, want.mask);
    EXPECT_EQ(record->FieldRefs, want.fieldRefs);
    EXPECT_EQ(record->Text, want.text);
  }
}

TEST_F(AuditResourceTest, MessagesTheRulesNameWithoutTextHaveOurs) {
  // These numbers are listed apart from the samples because the check is simply that a text
  // exists; its wording is free to change.
  for (std::int32_t number : {333, 940, 941, 942, 943, 944}) {
    EXPECT_FALSE(audits_.Items(number)->Text.empty()) << number;
  }
  EXPECT_EQ(audits_.Items(333)->Label, "adSSMissingFirstPage");
  EXPECT_EQ(audits_.Items(944)->Label, "adGuidepostSE7_ClaimingOverlapRelief");
  // The same mask, 4, as the other adGuidepost samples, 948, 961 and 963.
  EXPECT_EQ(audits_.Items(944)->Divisions, 4);
}

TEST_F(AuditResourceTest, NumbersNoRuleAddsStayEmpty) {
  // 972 is the last place, so this also shows that unused numbers at the end are kept, not
  // trimmed.
  for (std::int32_t number : {8, 39, 50, 493, 957, 972}) {
    const TAuditRecord* record = audits_.Items(number);
    EXPECT_TRUE(record->Label.empty() && record->Text.empty() && record->FieldRefs.empty()) << number;
    // A mask of 0 does not by itself mean an unused place: message 328 is defined with 0. The
    // empty label is what tells them apart.
    EXPECT_EQ(record->Divisions, 0) << number;
  }
}

// ---- the loader on small sources ----

const SourceText kResource{"resource.txt", "places 10\ncaption 0 \"Paper %s\"\ncaption 2 \"Guidepost\"\n"};

// Runs the loader on texts held in memory, with the real group names. Unless a test passes its own
// settings, there are ten places, 0 to 9, and captions for bits 0 and 2, leaving bit 1 without
// one.
void Load(const std::vector<SourceText>& files, TAuditCollection& audits, const SourceText& resource = kResource) {
  auditdata::LoadAuditDefinitions(resource, files, auditdata::GroupNumbersFromNames(GroupNames()), audits);
}

// Turns a refusal into its message so tests can compare text. A load that succeeds returns a
// marker that matches no expected message. Other exception types are not caught, so they fail the
// test instead of passing as a refusal.
std::string LoadError(const std::vector<SourceText>& files, const SourceText& resource = kResource) {
  TAuditCollection audits;
  try {
    Load(files, audits, resource);
  } catch (const EAuditDataError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(AuditLoaderTest, ReadsCommentsCrLfAndRepeatedIdenticalListings) {
  // The same definition twice: once with CR LF ends and loose blanks.
  const SourceText first{"a.txt",
                         "# comment\r\n\r\n"
                         "3 | adThree | 3 | 1 | SAInfo.S[0], SA100[125] ,SA100.B[49] | "
                         "\"Say \"this\" exactly:  \xC2\xA3"
                         "5\"\r\n"};
  // Once blanks around the columns and marks are dropped, this equals the first listing, so it is
  // accepted as a repeat. Blanks inside the quotes count as text, which is why both listings have
  // two spaces before the pound sign.
  const SourceText second{"b.txt",
                          "3|adThree|3|1|SAInfo.S[0],SA100[125],SA100.B[49]|\"Say \"this\" exactly:  \xC2\xA3"
                          "5\"\n"};
  TAuditCollection audits;
  Load({first, second}, audits);

  // Ten comes from the places line; the sources define a single message.
  ASSERT_EQ(audits.Count(), 10);
  const TAuditRecord* record = audits.Items(3);
  EXPECT_EQ(record->Label, "adThree");
  EXPECT_EQ(record->DefaultCategory, 1);
  // Just the outermost quotes delimit the text, so the inner pair survives. The two UTF-8 bytes C2
  // A3 become the single Windows-1252 byte A3.
  EXPECT_EQ(record->Text,
            "Say \"this\" exactly:  \xA3"
            "5");
  // The letter after the dot selects the kind: S for text, B for choice, and no letter for a
  // number. The order is that of the line.
  const std::vector<std::int32_t> refs = {Packed("SAInfo", kQRefText, 0), Packed("SA100", kQRefNumber, 125),
                                          Packed("SA100", kQRefChoice, 49)};
  EXPECT_EQ(record->FieldRefs, refs);
  EXPECT_EQ(UnpackQReference(static_cast<std::uint32_t>(refs[0])).Form, 149);
  EXPECT_TRUE(audits.Items(9)->Label.empty());
  // 0x05 is bits 0 and 2, the two captions that kResource sets.
  EXPECT_EQ(audits.GetCategoryNames(0x05), "Paper %s/Guidepost");

  // The written collection reads back whole.
  auto owned = std::make_unique<TMemoryStream>();
  // The writer is about to take ownership, so this plain pointer is kept to reach the bytes
  // afterwards. It is valid only while the writer lives.
  TMemoryStream* stream = owned.get();
  TKBFiler writer(std::move(owned));
  audits.Save(writer);
  TAuditCollection again;
  // ReadBack wraps the bytes in a new stream, so reading starts at the beginning wherever the
  // writer stopped.
  ReadBack(stream->Bytes(), again);
  ASSERT_EQ(again.Count(), 10);
  EXPECT_EQ(again.Items(3)->Text, record->Text);
  EXPECT_EQ(again.Items(3)->FieldRefs, refs);
}

TEST(AuditLoaderTest, RefusesMalformedDefinitionLinesNamingFileAndLine) {
  // Most cases break one part of an otherwise good line, several of them just past a limit: number
  // 10 with ten places, 65536 for a 16-bit mask, index 40000 above the signed 16-bit maximum of
  // 32767. A dash means no marks; an empty column is refused.
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"3 | adX | 3 | 0 | -", "expected 6 columns"},
      {"x3 | adX | 3 | 0 | - | \"t\"", "bad message number"},
      {"-3 | adX | 3 | 0 | - | \"t\"", "bad message number"},
      {"10 | adX | 3 | 0 | - | \"t\"", "not below the place count 10"},
      {"3 | ad-X | 3 | 0 | - | \"t\"", "bad message name"},
      {"3 | adX | 65536 | 0 | - | \"t\"", "bad division mask"},
      {"3 | adX | 3 | 32 | - | \"t\"", "bad category"},
      {"3 | adX | 3 | 0 |  | \"t\"", "marks column is empty"},
      {"3 | adX | 3 | 0 | SA999[1] | \"t\"", "unknown group \"SA999\""},
      {"3 | adX | 3 | 0 | SA100.X[1] | \"t\"", "bad field kind"},
      {"3 | adX | 3 | 0 | SA100[1 | \"t\"", "bad field"},
      {"3 | adX | 3 | 0 | SA100[40000] | \"t\"", "bad field index"},
      {"3 | adX | 3 | 0 | SA100[1], | \"t\"", "bad field"},
      {"3 | adX | 3 | 0 | - | t", "between double quotes"},
      {"3 | adX | 3 | 0 | - | \"\"", "is empty"},
      {"3 | adX | 3 | 0 | - | \"a \xE2\x89\xA0 b\"", "Windows-1252 cannot store"},
      {"3 | adX | 3 | 0 | - | \"a \xFF b\"", "not valid UTF-8"},
      {"3 | adX | 3 | 0 | - | \"a\tb\"", "control character"},
  };
  for (const auto& c : cases) {
    const std::string message = LoadError({{"defs.txt", "# one\n\n" + std::string(c.line) + "\n"}});
    // Searching backwards from position 0 can match only at the start, so 0 means the message
    // begins with the file and line.
    EXPECT_EQ(message.rfind("defs.txt:3: ", 0), 0u) << c.line << " -> " << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.line << " -> " << message;
  }
}

TEST(AuditLoaderTest, RefusesConflictingDefinitionsAcrossFiles) {
  const SourceText first{"a.txt", "3 | adThree | 3 | 0 | - | \"Text.\"\n"};
  std::string message = LoadError({first, {"b.txt", "\n3 | adThree | 2 | 0 | - | \"Text.\"\n"}});
  EXPECT_EQ(message, "b.txt:2: message 3 differs from its definition at a.txt:1");

  // The reverse conflict: a new number, 4, under a name that message 3 already has. Names must be
  // unique as well as numbers.
  message = LoadError({first, {"b.txt", "4 | adThree | 3 | 0 | - | \"Text.\"\n"}});
  EXPECT_EQ(message, "b.txt:1: name adThree is already message 3 (a.txt:1)");
}

TEST(AuditLoaderTest, RefusesBadResourceSettings) {
  // A valid definition, so any refusal comes from the resource settings.
  const std::vector<SourceText> files = {{"a.txt", "3 | adThree | 3 | 0 | - | \"Text.\"\n"}};
  const struct {
    const char* resource;
    const char* expected;  // the start of the message
  } cases[] = {
      {"caption 0 \"Paper %s\"\n", "resource.txt: no places line"},
      {"places 10\nplaces 11\n", "resource.txt:2: a second places line"},
      {"places 0\n", "resource.txt:1: the place count must be at least 1"},
      {"places 70000\n", "resource.txt:1: bad place count"},
      {"places 10\ncaption 1 \"A\"\ncaption 1 \"B\"\n", "resource.txt:3: a second caption for bit 1"},
      {"places 10\ncaption 16 \"A\"\n", "resource.txt:2: bad category bit"},
      {"places 10\ncaption 1\n", "resource.txt:2: expected: caption BIT"},
      {"places 10\nlimit 3\n", "resource.txt:2: unknown line"},
  };
  for (const auto& c : cases) {
    const std::string message = LoadError(files, {"resource.txt", c.resource});
    // Only the start is compared, which leaves the rest of a longer message free to change. A
    // missing places line has no position to report, so that message names the file alone.
    EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
  }
}

TEST(AuditLoaderTest, RefusesAMissingFolderOrResourceFile) {
  platform::testing::TempHome home;
  // Must be a folder with nothing in it, since the second check needs one that exists but lacks
  // the resource file.
  const std::filesystem::path empty = home.Temp();
  const auto groups = auditdata::GroupNumbersFromNames(GroupNames());
  // Both failures must arrive as the loader's own exception type; a filesystem exception escaping
  // from the folder scan would fail the test.
  EXPECT_THROW(auditdata::BuildAuditResource(empty / "missing", groups), EAuditDataError);
  EXPECT_THROW(auditdata::BuildAuditResource(empty, groups), EAuditDataError);
}

}  // namespace
