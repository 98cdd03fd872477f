// Links between groups: finding, linking and unlinking, link records read
// from a file and resolved, and pruning by mode.
#include <gtest/gtest.h>
#include <memory>

#include "framework/filer.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

// The names sort as Page, Second, Table, which makes them items 0, 1 and 2; the tests below use
// these numbers for forms and sums. The table has rows 0 to 3.
class LinksTest : public ::testing::Test {
 protected:
  LinksTest() {
    page = client.AddPage("Page", 2, 0, 0);
    second = client.AddPage("Second", 2, 0, 0);
    table = client.AddTable("Table", 2, 0, 0);
    client.AssignIndexes();
    table->SetRowCount(4);
  }

  TSingleGroup* Row(int i) { return table->GetRow(i); }

  FakeClient client;
  TSingleGroup* page;
  TSingleGroup* second;
  TExpandingGroup* table;
};

TEST_F(LinksTest, TableKeyFindsTheFirstLinkedRowOfThatTable) {
  page->LinkGroup(Row(2));
  EXPECT_EQ(page->FindLinkTo(*table), Row(2));
  EXPECT_EQ(Row(2)->FindLinkTo(*page), page);
  EXPECT_EQ(page->GetLinkCount(), 1);
  EXPECT_EQ(page->FindLinkTo(*second), nullptr);
}

// The outcome depends on the order of the rows. With row 3 linked, asking for row 2 raises and
// leaves both sides as they were; with row 1 linked, row 2 is accepted as a second link.
TEST_F(LinksTest, LinkingTwiceOrToAnotherRowOfTheSameTable) {
  page->LinkGroup(Row(3));
  page->LinkGroup(Row(3));
  EXPECT_EQ(page->GetLinkCount(), 1);
  EXPECT_EQ(Row(3)->GetLinkCount(), 1);
  EXPECT_THROW(page->LinkGroup(Row(2)), EInvalidLink);  // the search falls on row 3
  EXPECT_EQ(Row(2)->GetLinkCount(), 0);
  EXPECT_EQ(page->GetLinkCount(), 1);

  second->LinkGroup(Row(1));
  second->LinkGroup(Row(2));  // row 1 lies before: a second link
  EXPECT_EQ(second->GetLinkCount(), 2);
  EXPECT_THROW(page->LinkGroup(page), EInvalidLink);
}

TEST_F(LinksTest, UnlinkRemovesBothSidesAndReturnsTheLinkedGroup) {
  page->LinkGroup(Row(1));
  page->LinkGroup(second);
  // The table in the list stands for its linked row: row 1 loses its link too, although the group
  // returned is second. A group whose last link goes has no link list at all, hence the null
  // pointers.
  EXPECT_EQ(page->UnlinkGroups({second, table}), second);
  EXPECT_EQ(page->Links(), nullptr);
  EXPECT_EQ(Row(1)->Links(), nullptr);
  EXPECT_EQ(second->Links(), nullptr);
  EXPECT_EQ(page->UnlinkGroup(*second), nullptr);
}

TEST_F(LinksTest, GetOrAddLinkedRowAddsOnlyWhenNoneIsLinked) {
  TSingleGroup* row = page->GetOrAddLinkedRow(*table);
  // The fixture made rows 0 to 3 and none is linked, so a row is appended as number 4. The second
  // call finds that link and the count stays at 5.
  EXPECT_EQ(row, Row(4));
  EXPECT_EQ(page->GetOrAddLinkedRow(*table), row);
  EXPECT_EQ(table->GetRowCount(), 5);
}

TEST_F(LinksTest, FreeingAGroupRemovesItsBackLinks) {
  page->LinkGroup(Row(0));
  second->LinkGroup(Row(0));
  // Deleting the row destroys a group that two pages point to, so the links on their side have to
  // go with it or they would point to freed memory.
  table->DeleteRow(0);
  EXPECT_EQ(page->Links(), nullptr);
  EXPECT_EQ(second->Links(), nullptr);
}

TEST_F(LinksTest, NamedGroupIsTheFirstLinkedGroupOfThatItem) {
  page->LinkGroup(Row(2));
  page->LinkGroup(second);
  // A linked row answers to the name of its table, whatever the case of the letters. The cast
  // gives both sides of the comparison the same pointer type.
  EXPECT_EQ(page->GetNamedGroup("TABLE"), static_cast<IPrimativeGroup*>(Row(2)));
  EXPECT_EQ(page->GetNamedGroup("Second"), static_cast<IPrimativeGroup*>(second));
  EXPECT_EQ(page->GetNamedGroup("Missing"), nullptr);
  EXPECT_EQ(Row(3)->GetNamedGroup("Page"), nullptr);
}

TEST_F(LinksTest, LinkedGroupIndexFollowsTheFormsInOrder) {
  page->LinkGroup(Row(3));
  client.formGroups[40] = {1};  // Second only
  client.formGroups[41] = {2, 1};
  // The odd start values show that the call writes both results.
  std::int32_t copy = -9;
  std::int32_t row = -9;
  // Form 39 lists no groups and form 40 lists only item 1, which page is not linked to. Form 41
  // lists item 2, the table, whose row 3 is linked, so 41 is the answer.
  EXPECT_EQ(page->FindLinkedGroupIndex({39, 40, 41}, copy, row), 41);
  EXPECT_EQ(copy, 0);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(second->FindLinkedGroupIndex({41}, copy, row), -1);
}

TEST_F(LinksTest, SumOverLinkedGroupsTakesTheRowsOfOneItem) {
  page->LinkGroup(Row(0));
  page->LinkGroup(second);
  Row(0)->SetNumber(0, 5);
  Row(0)->SetNumber(1, 6);
  second->SetNumber(0, 100);
  // Only groups of item 2 count, so the 100 in second stays out: 5 + 6 = 11. Below, -1 as third
  // argument still takes the row, while 3 matches nothing and gives 0.
  EXPECT_EQ(SumOverLinkedGroups(*page, 2, 0, {0, 1}), 11);
  EXPECT_EQ(SumOverLinkedGroups(*page, 2, -1, {0}), 5);
  EXPECT_EQ(SumOverLinkedGroups(*page, 2, 3, {0}), 0);
  EXPECT_EQ(IndexOfGroup(client.groups, second), 1);
  EXPECT_EQ(IndexOfGroup(client.groups, Row(0)), -1);
}

TEST_F(LinksTest, LinkRecordsResolveAndUnknownNamesAreDropped) {
  // A group record with three link records, as read from a file.
  TKBFiler filer(std::make_unique<TMemoryStream>());
  // No amounts, texts or choices, then a link count of 3.
  for (std::int16_t count : {0, 0, 0, 3}) filer.WriteInt16(count);
  for (const char* name : {"Table", "Nowhere", "Second"}) {
    // A link record is the client number, the name, the copy and the row. Row 1 picks a row of the
    // table and makes no difference for the page "Second".
    filer.WriteInt16(0);
    filer.WriteString(name);
    filer.WriteInt16(0);
    filer.WriteInt16(1);
  }
  filer.WriteInt16(0);
  // Writing left the position at the end, so it has to go back before the load.
  filer.SetPosition(0);
  page->Load(filer, kFileFormatVersion);
  ASSERT_EQ(page->LinkFixUps()->Count(), 3);
  page->ResolveLinks();
  EXPECT_EQ(page->LinkFixUps(), nullptr);
  EXPECT_EQ(page->GetLinkCount(), 2);
  EXPECT_EQ(page->FindLinkTo(*table), Row(1));
  EXPECT_EQ(page->FindLinkTo(*second), second);
  EXPECT_EQ(Row(1)->Links(), nullptr);  // only this side changed
  // Resolving wrote to page alone, so neither of its two links has a partner on the other side and
  // this mode removes both.
  page->RemoveLinks(kRemoveOneSidedLinks);
  EXPECT_EQ(page->Links(), nullptr);
}

TEST(CoupleLinks, RemovingOtherClientLinksKeepsLinksWithinTheClient) {
  FakeClient first;
  FakeClient spouse(1);
  TSingleGroup* mine = first.AddPage("A", 1, 0, 0);
  TSingleGroup* own = first.AddPage("B", 1, 0, 0);
  TSingleGroup* theirs = spouse.AddPage("A", 1, 0, 0);
  first.AssignIndexes();
  spouse.AssignIndexes();
  mine->LinkGroup(theirs);
  mine->LinkGroup(own);
  EXPECT_EQ(mine->GetLinkCount(), 2);
  // The link into the other client goes from both sides, while the one to own keeps both of its
  // ends.
  mine->RemoveLinks(kRemoveOtherClientLinks);
  EXPECT_EQ(mine->GetLinkCount(), 1);
  EXPECT_EQ(mine->FindLinkTo(*own), own);
  EXPECT_EQ(theirs->Links(), nullptr);
  EXPECT_EQ(own->GetLinkCount(), 1);
}

TEST(CoupleLinks, LinkRecordsOfTheSecondClientResolveInTheFilesSecondClient) {
  FakeClient first;
  FakeClient spouse(1);
  TSingleGroup* mine = first.AddPage("A", 1, 0, 0);
  TSingleGroup* theirs = spouse.AddPage("A", 1, 0, 0);
  first.AssignIndexes();
  spouse.AssignIndexes();
  first.hasFile = true;
  first.fileClients[0] = &first;
  // The client number 1 in the link record is looked up among the clients of the file. Both
  // clients have a group "A", so the number alone tells them apart.
  first.fileClients[1] = &spouse;

  TKBFiler filer(std::make_unique<TMemoryStream>());
  for (std::int16_t v : {1, 0, 0}) filer.WriteInt16(v);
  filer.WriteInt64(0);
  filer.WriteInt32(0);
  filer.WriteInt16(1);
  filer.WriteInt16(1);  // the second client's
  filer.WriteString("A");
  filer.WriteInt16(0);
  filer.WriteInt16(0);
  filer.WriteInt16(0);
  filer.SetPosition(0);
  mine->Load(filer, kFileFormatVersion);
  mine->ResolveLinks();
  EXPECT_EQ(mine->FindLinkTo(*theirs), theirs);
  // Locals are destroyed in reverse order, so spouse and its group go while mine still exists. The
  // resolved link is known to mine only and has to be dropped first.
  mine->RemoveLinks(kRemoveAllLinks);
}

}  // namespace
