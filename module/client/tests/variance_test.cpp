// Snapshots and the variance check of the calculation's end.
#include <gtest/gtest.h>

#include "framework/moduledef/fieldindexes.h"
#include "module/client/snapshottemplate.h"
#include "module/client/testing/clientfixture.h"
#include "module/client/testing/hostoptions.h"

using namespace clienttest;

namespace {

const TQReference kBox1 = MakeQReference(kPageGroup, 0, 0, 0, kQRefNumber);
const TQReference kText = MakeQReference(kPageGroup, 0, 0, 0, kQRefText);

class VarianceTest : public ::testing::Test {
 protected:
  // Takes a snapshot of box 1 holding Old, then compares New against it.
  std::vector<std::string> Compare(Amount old, Amount now) {
    client.Page()->SetNumber(0, old);
    TSnapShot* snap = client.AddSnapShot(3);
    client.Page()->SetNumber(0, now);
    client.AuditList().FreeAll();
    client.CompareSnapShot(snap);
    std::vector<std::string> details;
    for (std::int32_t i = 0; i < client.AuditList().Count(); ++i) {
      EXPECT_EQ(client.AuditList().Entry(i)->Category, acVariance);
      details.push_back(client.AuditList().Entry(i)->Detail);
    }
    return details;
  }

  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
};

TEST_F(VarianceTest, BothThresholdsMustBeExceeded) {
  defs.minimumDollar = Pounds(100);
  defs.minimumPercent = Pounds(10);
  EXPECT_TRUE(Compare(Pounds(2000), Pounds(2150)).empty());  // above 100.00, not above 200
  EXPECT_EQ(client.Page()->GetNumberFlags(0) & ffSnapShotDifference, 0);

  const std::vector<std::string> details = Compare(Pounds(2000), Pounds(2250));
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0],
            "Snapshot #2: \xA3"
            "2,000.00\r\n(increase of \xA3"
            "250.00 / 12.5%)");
  EXPECT_NE(client.Page()->GetNumberFlags(0) & ffSnapShotDifference, 0);
  const TAuditRef* entry = client.AuditList().Entry(0);
  EXPECT_EQ(entry->Ref, kBox1);
  EXPECT_EQ(entry->FormNo, kPageForm);
  EXPECT_EQ(entry->FieldKey, defs.Field(kPageGroup, 0, kQRefNumber).LineKey);
  EXPECT_EQ(entry->Unkeyed, 0);
  EXPECT_EQ(entry->Text, "Field 0.0.0");
  EXPECT_EQ(client.FormSelection().Find(kPageForm, 0)->AuditMarks, 1 << acVariance);
}

TEST_F(VarianceTest, LimitCases) {
  // From nothing: no percentage.
  const std::vector<std::string> fromZero = Compare(0, Pounds(50));
  ASSERT_EQ(fromZero.size(), 1u);
  EXPECT_EQ(fromZero[0],
            "Snapshot #1: \xA3"
            "0.00\r\n(increase of \xA3"
            "50.00)");

  // 10% of 19.99 is cut to a limit of 1.
  defs.minimumPercent = Pounds(10);
  EXPECT_EQ(Compare(Pounds(19.99), Pounds(21.00)).size(), 1u);
  EXPECT_TRUE(Compare(Pounds(19.99), Pounds(20.99)).empty());

  // A decrease to nothing (the group still there) reports the old amount.
  defs.minimumPercent = 0;
  const std::vector<std::string> emptied = Compare(Pounds(80), 0);
  ASSERT_EQ(emptied.size(), 1u);
  EXPECT_NE(emptied[0].find("\xA3"
                            "80.00\r\n(decrease of \xA3"
                            "80.00 / 100.0%)"),
            std::string::npos);
}

TEST_F(VarianceTest, TextsAndChoices) {
  client.Page()->SetText(0, "Smith");
  client.Page()->SetChoice(0, 2);
  TSnapShot* snap = client.AddSnapShot(3);

  client.Page()->SetText(0, "SMITH");
  client.CompareSnapShot(snap);
  EXPECT_EQ(client.AuditList().Count(), 0);  // a change of case only

  client.Page()->SetText(0, "Jones");
  client.Page()->SetChoice(0, 1);
  client.CompareSnapShot(snap);
  ASSERT_EQ(client.AuditList().Count(), 2);
  std::vector<std::string> details;
  for (std::int32_t i = 0; i < 2; ++i) details.push_back(client.AuditList().Entry(i)->Detail);
  std::sort(details.begin(), details.end());
  EXPECT_EQ(details, (std::vector<std::string>{"Snapshot #1: Married", "Snapshot #1: Smith"}));
  EXPECT_NE(client.Page()->GetTextFlags(0) & ffSnapShotDifference, 0);
}

TEST_F(VarianceTest, EmptySnapshotIsNeverComparedAgainst) {
  client.Page()->SetNumber(0, Pounds(10));
  client.CompareSnapShot(client.GetSnapShot(0));
  client.CompareSnapShot(nullptr);
  EXPECT_EQ(client.AuditList().Count(), 0);
}

TEST_F(VarianceTest, SnapshotsAreNamedInTurnAndHoldOnlyValues) {
  client.Page()->SetNumber(1, Pounds(3));
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.SlipCopy(0)->SetText(0, "copy text");
  TSnapShot* first = client.AddSnapShot(3);
  TSnapShot* second = client.AddSnapShot(3);
  EXPECT_EQ(first->Caption, "Snapshot #1");
  EXPECT_EQ(second->Caption, "Snapshot #2");
  EXPECT_EQ(second->Number, 1);
  ASSERT_EQ(second->Count(), 2);
  EXPECT_EQ(second->FindItemByKey(defs.Field(kPageGroup, 1, kQRefNumber).LineKey).Amount, Pounds(3));
  EXPECT_EQ(second->FindItemByRef(MakeQReference(kSlipGroup, 0, 0, 0, kQRefText)).Text, "copy text");
  EXPECT_EQ(client.AddSnapShot(kSnapKindFiled)->Caption.rfind("As filed (", 0), 0u);
}

TEST_F(VarianceTest, ChoosingTheComparedSnapshotRecalculates) {
  client.AddSnapShot(3);
  client.SetCurrentSnapShot(1);
  client.SetCurrentSnapShot(1);
  client.SetCurrentSnapShot(5);
  EXPECT_EQ(client.GetCurrentSnapShot(), 1);
  EXPECT_EQ(file.recalculations, 1);

  // The end of a calculation compares against it.
  client.Page()->SetNumber(0, Pounds(10));
  client.BeginCalculation();
  client.EndCalculation();
  ASSERT_EQ(client.AuditList().Count(), 1);
  EXPECT_EQ(client.AuditList().Entry(0)->Category, acVariance);
}

// A snapshot written in another client's layout: a field without a line key
// keeps its index under the template's group of the same name (and is left
// out when that group has no such field); a keyed field takes the reference
// of the template's line entry first placed on the template's form of the
// same template name, with the copy kept.
TEST_F(VarianceTest, SnapshotInATemplatesLayoutCarriesTheTemplatesReferences) {
  auto* keyed = new TFieldDictionaryItem();
  keyed->Field = MakeQReference(kSlipGroup, 0, 0, 1, kQRefNumber);
  keyed->Links.push_back({kXRefMainPlace, static_cast<std::int16_t>(kSlipForm), 1});
  keyed->LineKey = MakeFieldKeyFromCode(static_cast<std::int16_t>(kSlipForm), "9.1");
  keyed->CategoryMask = -1;
  defs.dictionary.push_back(keyed);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.SlipCopy(1)->SetNumber(0, Pounds(12));
  client.SlipCopy(1)->SetNumber(1, Pounds(34));
  client.SlipCopy(1)->SetText(0, "no place in the template");

  TDataStructure structure;
  for (const char* name : {"AOTHER", "AFIRST", "BSLIP"}) {
    auto* group = NewRecord<TDataStructureItem>();
    group->Name = name;
    group->Attributes.NumberCount = 1;
    structure.Insert(group);
  }
  constexpr std::int16_t kTemplateSlipForm = 40;
  TFieldDictionaryItem elsewhere;  // the same key first placed on another form
  elsewhere.Field = MakeQReference(0, 0, 0, 7, kQRefNumber);
  elsewhere.LineKey = keyed->LineKey;
  elsewhere.Links.push_back({kXRefMainPlace, 77, 0});
  TFieldDictionaryItem placed = elsewhere;
  placed.Field = MakeQReference(1, 0, 0, 3, kQRefNumber);
  placed.Links.front().Form = kTemplateSlipForm;
  TLineInformationList lines;
  lines.SetDuplicates(kDuplicatesAllow);
  lines.Insert(&elsewhere);
  lines.Insert(&placed);
  const TSnapShotTemplate layout{&structure, &lines,
                                 [](const std::string& name) { return name == "SLIP" ? kTemplateSlipForm : -1; }};

  TSnapShot* snap = client.AddSnapShot(3);
  client.FillSnapShot(*snap, 3, &layout);
  ASSERT_EQ(snap->Count(), 2);
  EXPECT_EQ(snap->FindItemByRef(MakeQReference(2, 1, 0, 0, kQRefNumber)).Amount, Pounds(12));
  EXPECT_EQ(snap->FindItemByRef(MakeQReference(1, 1, 0, 3, kQRefNumber)).Amount, Pounds(34));

  // A template without the form's template name places no keyed field.
  const TSnapShotTemplate unnamed{&structure, &lines, [](const std::string&) { return -1; }};
  client.FillSnapShot(*snap, 3, &unnamed);
  ASSERT_EQ(snap->Count(), 1);
  EXPECT_EQ(snap->FindItemByRef(MakeQReference(2, 1, 0, 0, kQRefNumber)).Amount, Pounds(12));
}

// A snapshot records the preparer of the host's options, when it has them.
TEST_F(VarianceTest, SnapshotCommentIsThePreparerOfTheHostsOptions) {
  HostOptionsServices services;
  HostOptions options;
  client.SetHost({nullptr, &services, nullptr});
  EXPECT_EQ(client.AddSnapShot(3)->Comment, "");
  services.options = &options;
  EXPECT_EQ(client.AddSnapShot(3)->Comment, "A. Preparer");
}

}  // namespace
