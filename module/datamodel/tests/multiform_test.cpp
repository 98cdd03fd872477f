// Multi-copy pages: copies, their numbering and change masks, and the copy
// family operations handed to the client.
#include <gtest/gtest.h>

#include "framework/module/fieldflags.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

// "Copies" sorts before "TableCopies" and becomes item 0, the item the default of 4 is stored for.
// The 7 is the group id under which the client is asked for family operations.
class MultiFormTest : public ::testing::Test {
 protected:
  MultiFormTest() {
    client.AddDefault(0, 0, kQRefNumber, 4 * kAmountScale);
    pages = client.AddMultiPage("Copies", 2, 1, 0, 7);
    tables = client.AddMultiTable("TableCopies", 1, 0, 0);
    client.AssignIndexes();
  }

  FakeClient client;
  TMultiForm* pages;
  TMultiForm* tables;
};

TEST_F(MultiFormTest, CopiesAreGroupsOfThePagesShape) {
  EXPECT_EQ(pages->GetKind(), 2);
  EXPECT_EQ(tables->GetKind(), 3);
  // The container is itself a group but neither a copy nor a row, so both numbers are -1.
  EXPECT_EQ(pages->CopyNo(), -1);
  EXPECT_EQ(pages->RowNo(), -1);
  auto* copy = dynamic_cast<TSingleGroup*>(pages->AppendCopy(kSourceEntry));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Copies");
  EXPECT_EQ(copy->GroupIndex(), 0);
  EXPECT_EQ(copy->RowNo(), -1);
  EXPECT_EQ(copy->GetNumber(0), 4 * kAmountScale);  // the defaults
  EXPECT_EQ(copy->GetNumberCount(), 2);
  EXPECT_EQ(client.groups.Count(), 2);  // copies do not register
  auto* tableCopy = dynamic_cast<TExpandingGroup*>(tables->AppendCopy(kSourceEntry));
  ASSERT_NE(tableCopy, nullptr);
  tableCopy->AddRow();
  EXPECT_EQ(tableCopy->GetRow(0)->CopyNo(), 0);
}

TEST_F(MultiFormTest, InsertingAtTheFrontShiftsTheCopies) {
  TPrimativeGroup* a = pages->AppendCopy(0);
  TPrimativeGroup* b = pages->AppendCopy(0);
  // The pointers to a and b stay good while their numbers move up by one, so a copy's number must
  // be read again after an insertion or deletion.
  TPrimativeGroup* front = pages->InsertCopy(0, 0);
  EXPECT_EQ(front->CopyNo(), 0);
  EXPECT_EQ(a->CopyNo(), 1);
  EXPECT_EQ(b->CopyNo(), 2);
  EXPECT_EQ(pages->GetCopy(2), b);
  EXPECT_THROW(pages->GetCopy(3), EInvalidFormNo);
  EXPECT_THROW(pages->GetSlip(-1), EInvalidFormNo);
  // There are three copies at this point, so position 5 lies beyond the end and is refused.
  EXPECT_THROW(pages->InsertCopy(5, 0), EInvalidFormNo);
  pages->DeleteCopy(0);
  EXPECT_EQ(a->CopyNo(), 0);
  EXPECT_EQ(pages->GetCopyCount(), 2);
}

TEST_F(MultiFormTest, ChangeMaskIsTheCopiesOnly) {
  // The first argument gives the change bits to clear, the second the source that later writes are
  // stamped with. A new copy takes that source over from its container.
  pages->ClearChangeFlags(kSourceEntry, kSourceEntry);
  TPrimativeGroup* copy = pages->AppendCopy(kSourceCalculation);
  EXPECT_EQ(copy->ChangeSource(), kSourceEntry);
  // The mask holds the source given to AppendCopy. The write below adds the copy's own source, so
  // both bits show.
  EXPECT_EQ(pages->GetChangeMask(), kSourceCalculation);
  static_cast<TSingleGroup*>(copy)->SetNumber(1, 1);
  EXPECT_EQ(pages->GetChangeMask(), kSourceCalculation | kSourceEntry);
  // Called on the container, this reaches the copies as well: their bits are cleared and their
  // source changes.
  pages->ClearChangeFlags(kSourceEntry | kSourceCalculation, kSourceCalculation);
  EXPECT_EQ(pages->GetChangeMask(), 0);
  EXPECT_EQ(copy->ChangeSource(), kSourceCalculation);
}

TEST_F(MultiFormTest, FamilyOperationsGoToTheClient) {
  client.familyCopies = 3;
  // The client is first asked for the number of copies, 3, and that becomes the position of the
  // new one, behind the last. The same number is returned.
  EXPECT_EQ(pages->AddCopy(kSourceEntry), 3);
  pages->DeleteFamilyCopy(1);
  ASSERT_EQ(client.family.size(), 3u);
  EXPECT_EQ(client.family[0].what, "count");
  EXPECT_EQ(client.family[0].groupId, 7);
  EXPECT_EQ(client.family[1].what, "insert");
  EXPECT_EQ(client.family[1].position, 3);
  EXPECT_EQ(client.family[1].source, kSourceEntry);
  EXPECT_TRUE(client.family[1].withSpouse);
  EXPECT_EQ(client.family[2].what, "delete");
  EXPECT_EQ(client.family[2].position, 1);
}

TEST_F(MultiFormTest, SumsAndCountsOverCopies) {
  for (int i = 0; i < 3; ++i) static_cast<TSingleGroup*>(pages->AppendCopy(0))->SetNumber(1, (i + 1) * kAmountScale);
  // The copies hold 1, 2 and 3 in field 1, which gives 6.
  EXPECT_EQ(pages->SumField(1), 6 * kAmountScale);
  auto* copy = static_cast<TExpandingGroup*>(tables->AppendCopy(0));
  copy->SetRowCount(2);
  copy->SetCellNumber(1, 0, 1);
  // One of the two rows was written, and only that one counts.
  EXPECT_EQ(tables->CountChangedRowsOfCopies(), 1);
  EXPECT_FALSE(tables->IsEmpty());
}

TEST(MultiFormAlone, CopiesNeedTheContainersIndex) {
  TMultiSingle loose(nullptr, "Loose", 1, 0, 0);
  // A copy takes its index from the container, so none can be made until the container has one.
  EXPECT_THROW(loose.AppendCopy(0), EInvalidFormNo);
  loose.SetGroupIndex(4);
  EXPECT_EQ(loose.AddCopy(0), 0);  // without a client the page acts alone
  EXPECT_EQ(loose.GetFamilyCopyCount(), 1);
  loose.DeleteFamilyCopy(0);
  EXPECT_EQ(loose.GetCopyCount(), 0);
}

}  // namespace
