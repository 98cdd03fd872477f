// Copies of multi-copy forms on one client and on a couple, and table rows.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/module/windowmessages.h"
#include "module/client/testing/clientfixture.h"

using namespace clienttest;

namespace {

class CopiesTest : public ::testing::Test {
 protected:
  CopiesTest() {
    defs.combinations[kSlipCombination].Shared = 1;
    spouse = file.AddSpouse();
    for (int i = 0; i < 3; ++i) client.AddFormCopy(kSlipCombination, kSourceEntry);
    for (int i = 0; i < 3; ++i) {
      client.SlipCopy(i)->SetNumber(0, Pounds(10 * (i + 1)));
      spouse->SlipCopy(i)->SetNumber(0, Pounds(100 * (i + 1)));
    }
  }

  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
  TestClient* spouse;
};

TEST_F(CopiesTest, AddingACopyOfASharedFormAddsItOnBothClients) {
  EXPECT_EQ(client.GetFormCopyCount(kSlipCombination), 3);
  EXPECT_EQ(spouse->GetFormCopyCount(kSlipCombination), 3);
  // Each addition announces the copy on both places of the form, per client.
  int added = 0;
  for (const Notice& n : file.notices) added += n.msg == msg::kCopyAdded ? 1 : 0;
  EXPECT_EQ(added, 3 * 2 * 2);
  EXPECT_EQ(client.AddFormCopy(kSlipCombination, kSourceEntry), 3);
}

// Deleting copy 1 of 3 renumbers copy 2 on both clients, and drops that
// copy's form records, topics and snapshot items.
TEST_F(CopiesTest, DeletingCopyOneOfThreeOnACouple) {
  for (int copy = 0; copy < 3; ++copy) {
    client.SetFormIncluded(MakeFormRef(kSlipForm, static_cast<std::int16_t>(copy), 0), true);
    spouse->SetFormIncluded(MakeFormRef(kSlipForm, static_cast<std::int16_t>(copy), 0), true);
    client.TopicStack().Push({kSlipForm, static_cast<std::int16_t>(copy), 7});
  }
  client.TopicStack().Push({kPageForm, 1, 0});
  TSnapShot* snap = client.AddSnapShot(3);
  ASSERT_EQ(snap->Count(), 3);
  file.notices.clear();

  client.DeleteFormCopy(kSlipCombination, 1, true);

  for (TestClient* c : {&client, spouse}) {
    ASSERT_EQ(c->Slip()->GetCopyCount(), 2);
    EXPECT_EQ(c->SlipCopy(1)->CopyNo(), 1);
    ASSERT_NE(c->FormSelection().Find(kSlipForm, 1), nullptr);
    EXPECT_EQ(c->FormSelection().Find(kSlipForm, 2), nullptr);
    EXPECT_EQ(c->FormOrder().Count(), c->FormSelection().Count());
  }
  EXPECT_EQ(client.SlipCopy(1)->GetNumber(0), Pounds(30));
  EXPECT_EQ(spouse->SlipCopy(1)->GetNumber(0), Pounds(300));

  ASSERT_EQ(client.TopicStack().Count(), 3);
  EXPECT_EQ(client.TopicStack().Topic(0)->CopyNo, 0);
  EXPECT_EQ(client.TopicStack().Topic(1)->CopyNo, 1);  // was copy 2
  EXPECT_EQ(client.TopicStack().Topic(2)->FormNo, kPageForm);
  EXPECT_EQ(client.TopicStack().Topic(2)->CopyNo, 1);  // another form keeps its copy

  ASSERT_EQ(snap->Count(), 2);
  EXPECT_EQ(snap->FindItemByRef(MakeQReference(kSlipGroup, 1, 0, 0, kQRefNumber)).Amount, Pounds(30));

  // Each client announces its copy's two places and the whole combination.
  int deleting = 0;
  for (const Notice& n : file.notices) deleting += n.msg == msg::kCopyDeleting ? 1 : 0;
  EXPECT_EQ(deleting, 2 * 2);
  // Each names its client by the interface the program's windows hold.
  EXPECT_EQ(file.notices.front().info.Client, &client.Interface());
  EXPECT_EQ(file.notices.front().info.Slip, 1);
  EXPECT_EQ(file.notices.back().info.Client, &spouse->Interface());
  EXPECT_EQ(file.notices.back().info.FormNo, kWholeCombination);
  EXPECT_EQ(file.notices.back().info.Group, kSlipCombination);
  EXPECT_EQ(file.recalculations, 1);
}

TEST_F(CopiesTest, AFormThatIsNotSharedLosesTheCopyOnOneClientOnly) {
  defs.combinations[kSlipCombination].Shared = 0;
  client.DeleteFormCopy(kSlipCombination, 0, false);
  EXPECT_EQ(client.Slip()->GetCopyCount(), 2);
  EXPECT_EQ(spouse->Slip()->GetCopyCount(), 3);
  EXPECT_EQ(file.recalculations, 0);
}

TEST_F(CopiesTest, DeleteGroupCopyRefusesANegativeIndexAndLeavesPagesAlone) {
  EXPECT_THROW(client.DeleteGroupCopy(-1, 0), EInvalidFormNo);
  client.DeleteGroupCopy(kPageGroup, 0);
  EXPECT_EQ(client.GetGroupCopyCount(kSlipGroup), 3);
}

TEST_F(CopiesTest, EnsuringCopiesAndSettingTheFormCount) {
  EXPECT_EQ(client.EnsureFormCopy(kSlipForm, 2), 2);
  EXPECT_EQ(file.recalculations, 0);
  EXPECT_EQ(client.EnsureFormCopy(kSlipForm, 7), 3);
  EXPECT_EQ(file.recalculations, 1);
  EXPECT_EQ(client.EnsureFormCopy(kPageForm, 0), 0);

  EXPECT_EQ(client.EnsureFormCopyByIndex(kSlipGroup, 5), 5);
  EXPECT_EQ(client.GetFormCopyCount(kSlipCombination), 6);
  EXPECT_EQ(client.EnsureFormCopyByIndex(kSlipGroup, -1), 6);
  EXPECT_EQ(client.EnsureFormCopyByIndex(kPageGroup, 3), 0);

  client.SetFormCount(kSlipForm, 2);
  EXPECT_EQ(client.GetFormCopyCount(kSlipCombination), 2);
  EXPECT_EQ(spouse->GetFormCopyCount(kSlipCombination), 2);  // shared
  EXPECT_EQ(client.SlipCopy(1)->GetNumber(0), Pounds(20));   // the last copies went
}

// A saved return whose copies disagree asks for a copy or group that is not
// there: its rows count 0, as for any group without rows.
TEST_F(CopiesTest, RowCountsOfAMissingCopyOrGroupAreNought) {
  for (std::int32_t copy : {3, 200, -1}) {
    EXPECT_EQ(client.GetRowCount(kSlipGroup, copy), 0) << copy;
    EXPECT_EQ(client.GetUsedRowCount(kSlipGroup, copy), 0) << copy;
  }
  EXPECT_EQ(client.GetUsedRowCount(kSlipGroup, 2), 1);  // an existing copy with a figure
  for (std::int32_t group : {-1, 999}) {
    EXPECT_EQ(client.GetRowCount(group, 0), 0) << group;
    EXPECT_EQ(client.GetUsedRowCount(group, 0), 0) << group;
  }
}

TEST_F(CopiesTest, UsedRowsOfAPage) {
  EXPECT_EQ(client.GetUsedRowCount(kPageGroup, 0), 0);
  client.Page()->SetText(1, "x");
  EXPECT_EQ(client.GetUsedRowCount(kPageGroup, 0), 1);
  EXPECT_EQ(client.GetUsedRowCount(kPageGroup, kWholeFormCopy), 0);
  EXPECT_FALSE(client.InsertRow(kPageGroup, 0, 0));  // not a table
}

}  // namespace
