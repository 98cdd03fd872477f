// Tables: rows, shared tables of a couple, cells and columns, sorting and
// the table record.
#include <gtest/gtest.h>
#include <memory>

#include "framework/filer.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixture with two groups on one client: the page becomes group 0 and the table group 1. The table
// has three number fields, one text and one choice, and a default of 3.0000 in number field 1.
class TableTest : public ::testing::Test {
 protected:
  TableTest() {
    // The default is addressed by group index and field, so its first 1 matches the index the
    // table gets as the second group added. It is registered before AssignIndexes, after which the
    // tests find the first row already present.
    client.AddDefault(1, 1, kQRefNumber, 3 * kAmountScale);
    page = client.AddPage("Page", 1, 0, 0);
    table = client.AddTable("Table", 3, 1, 1);
    client.AssignIndexes();
  }

  FakeClient client;
  TSingleGroup* page;
  TExpandingGroup* table;
};

TEST_F(TableTest, ItemWithDefaultsStartsWithOneRowHoldingThem) {
  ASSERT_EQ(table->GetRowCount(), 1);
  TSingleGroup* row = table->GetRow(0);
  EXPECT_EQ(row->GetNumber(1), 3 * kAmountScale);
  EXPECT_EQ(row->RowNo(), 0);
  EXPECT_EQ(row->GroupIndex(), 1);
  EXPECT_EQ(row->Name(), "");
  EXPECT_EQ(table->RowNo(), -1);
  EXPECT_EQ(page->GetKind(), 0);
  EXPECT_EQ(table->GetKind(), 1);
  // Built for group index 0, which has no default registered, so no first row is created.
  TExpandingGroup bare(&client, "", 0, 1, 0, 0);  // an item without defaults
  EXPECT_EQ(bare.GetRowCount(), 0);
}

TEST_F(TableTest, RowCountGrowsAndShrinksAtTheEnd) {
  table->SetRowCount(4);
  EXPECT_EQ(table->GetRowCount(), 4);
  EXPECT_EQ(table->GetRow(3)->RowNo(), 3);
  // EnsureRow only grows a table: row 2 already exists among the four, so nothing is added or cut.
  table->EnsureRow(2);
  EXPECT_EQ(table->GetRowCount(), 4);
  // A negative count empties the table. Rows go from the end, so the client is told 3, 2, 1, 0 and
  // no remaining row has to be renumbered on the way.
  table->SetRowCount(-3);
  EXPECT_EQ(table->GetRowCount(), 0);
  EXPECT_EQ(client.deletedRows, (std::vector<std::int16_t>{3, 2, 1, 0}));
}

// The row object itself moves up: the pointer taken at index 2 is found at index 1 with its RowNo
// corrected. The client hears only of the deleted row 1, not of the renumbered one.
TEST_F(TableTest, DeletingRowOneOfThreeRenumbersTheRest) {
  table->SetRowCount(3);
  TSingleGroup* last = table->GetRow(2);
  table->ClearChangeFlags(kSourceEntry, kSourceEntry);
  table->DeleteRow(1);
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(table->GetRow(1), last);
  EXPECT_EQ(last->RowNo(), 1);
  EXPECT_EQ(client.deletedRows, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(table->GetChangeMask(), kSourceEntry);
  table->DeleteRow(5);  // beyond the rows: nothing deleted
  table->DeleteRow(-1);
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(client.deletedRows.size(), 1u);
}

// The second argument of ClearChangeFlags becomes the source for later changes, and an inserted
// row takes it over from the table.
TEST_F(TableTest, InsertedRowsTakeTheSourceAndShiftTheLaterRows) {
  table->ClearChangeFlags(kSourceCalculation, kSourceCalculation);
  TSingleGroup* first = table->GetRow(0);
  table->InsertRow(0);
  EXPECT_EQ(table->GetRow(1), first);
  EXPECT_EQ(first->RowNo(), 1);
  EXPECT_EQ(table->GetRow(0)->ChangeSource(), kSourceCalculation);
  // With two rows, 3 lies past the end even for appending, and 2 is no existing row to exchange.
  // Both calls throw and leave the count at 2.
  EXPECT_THROW(table->InsertRow(3), EListError);
  EXPECT_THROW(table->ExchangeRows(0, 2), EListError);
  EXPECT_EQ(table->GetRowCount(), 2);
}

// The three lists name the number, text and choice columns to look at. A row is added only when
// the last row uses one of them, so repeated calls leave a single blank row at the end; a table
// without rows stays empty.
TEST_F(TableTest, AddRowIfLastUsedLooksOnlyAtTheListedColumns) {
  TExpandingGroup empty(&client, "", 0, 3, 1, 1);
  empty.AddRowIfLastUsed({0}, {0}, {0});
  EXPECT_EQ(empty.GetRowCount(), 0);

  table->GetRow(0)->SetNumber(2, 1);  // an unlisted field
  table->AddRowIfLastUsed({0}, {0}, {0});
  EXPECT_EQ(table->GetRowCount(), 1);
  table->GetRow(0)->SetText(0, "x");
  table->AddRowIfLastUsed({0}, {0}, {0});
  EXPECT_EQ(table->GetRowCount(), 2);
  table->AddRowIfLastUsed({0}, {0}, {0});
  EXPECT_EQ(table->GetRowCount(), 2);
}

// A bad row gives EInvalidSlipNo and a bad column EInvalidIndex. The limits are exclusive: row 1
// fails with one row, and number column 3 fails with three columns.
TEST_F(TableTest, CellErrorsAreTranslated) {
  table->SetCellNumber(0, 0, 8);
  EXPECT_EQ(table->GetCellNumber(0, 0), 8);
  table->SetCellText(0, 0, "t");
  EXPECT_EQ(table->GetCellText(0, 0), "t");
  EXPECT_EQ(table->GetCellChoice(0, 0), 0);
  EXPECT_THROW(table->GetCellNumber(1, 0), EInvalidSlipNo);  // the row count
  EXPECT_THROW(table->SetCellText(-1, 0, "x"), EInvalidSlipNo);
  EXPECT_THROW(table->GetCellNumber(0, 3), EInvalidIndex);
  EXPECT_THROW(table->SumColumn(9), EInvalidIndex);
}

TEST_F(TableTest, ColumnsAndChangedRows) {
  table->SetRowCount(3);
  table->SetCellNumber(0, 0, 2 * kAmountScale);
  table->SetCellNumber(2, 0, 5 * kAmountScale);
  table->SetCellText(1, 0, "a");
  table->SetCellNumber(1, 1, 3 * kAmountScale);  // equal to the template's default
  EXPECT_EQ(table->SumColumn(0), 7 * kAmountScale);
  // The count of filled texts comes back as an Amount, so one text gives 1.0000, not 1.
  EXPECT_EQ(table->CountTextColumn(0), 1 * kAmountScale);
  // Rows 0 and 2 differ from the template in number 0. Row 1 is left out: its 3.0000 equals the
  // default, and its text does not make it count.
  EXPECT_EQ(table->CountChangedRows(), 2);
  EXPECT_EQ(table->CountRowsUsingColumns({0}), 2);
  // Use of a column means it holds a value, not that it differs from the template: the default
  // 3.0000 makes all three rows count.
  EXPECT_EQ(table->CountRowsUsingColumns({1}), 3);
}

// IsEmpty looks for any content, while IsEmptyRow compares with the template's defaults. Its
// argument decides whether number flags count too, so an override flag alone matters only with
// true.
TEST_F(TableTest, RowsMatchingTheTemplateAreEmptyRows) {
  TSingleGroup* row = table->GetRow(0);
  EXPECT_FALSE(row->IsEmpty());  // it holds the default 3.0000
  EXPECT_TRUE(row->IsEmptyRow(false));
  row->SetNumberFlagBits(0, 0, ofaOverride);
  EXPECT_TRUE(row->IsEmptyRow(false));
  EXPECT_FALSE(row->IsEmptyRow(true));
  row->SetChoice(0, 1);
  EXPECT_FALSE(row->IsEmptyRow(false));
  EXPECT_FALSE(table->IsEmpty());
}

// Comparisons give the sign, so no difference of two Amounts has to fit into the 32-bit result.
// The context pointer is not needed here.
std::int32_t ByFirstAmount(void*, TSingleGroup* a, TSingleGroup* b) {
  Amount x = a->GetNumber(0);
  Amount y = b->GetNumber(0);
  return x < y ? -1 : x > y ? 1 : 0;
}

TEST_F(TableTest, SortRowsOrdersAndRenumbers) {
  const Amount values[] = {5, 1, 4, 2, 3};
  table->SetRowCount(5);
  for (int i = 0; i < 5; ++i) table->SetCellNumber(i, 0, values[i]);
  // Filling the cells has already marked the table, so the flags are cleared to show that the mask
  // after sorting comes from the sort itself.
  table->ClearChangeFlags(kSourceCalculation, kSourceCalculation);
  table->SortRows(ByFirstAmount, nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table->GetCellNumber(i, 0), i + 1);
    EXPECT_EQ(table->GetRow(i)->RowNo(), i);
  }
  EXPECT_EQ(table->GetChangeMask(), kSourceCalculation);
}

TEST_F(TableTest, RowsNotLinkedAreDeleted) {
  table->SetRowCount(3);
  page->LinkGroup(table->GetRow(1));
  TSingleGroup* linked = table->GetRow(1);
  table->DeleteRowsNotLinkedTo(page);
  ASSERT_EQ(table->GetRowCount(), 1);
  EXPECT_EQ(table->GetRow(0), linked);
  EXPECT_EQ(linked->RowNo(), 0);
  EXPECT_EQ(page->FindLinkTo(*table), linked);  // the link survives the renumbering
  table->AddRow();
  // A null entry in the list is passed over; the row linked to the page stays and the newly added
  // one goes.
  table->DeleteRowsNotLinkedToAny({nullptr, page});
  EXPECT_EQ(table->GetRowCount(), 1);
  table->AddRow();
  // A null group does not turn the call into a no-op: one of the two rows is still deleted.
  table->DeleteRowsNotLinkedTo(nullptr);
  EXPECT_EQ(table->GetRowCount(), 1);
}

// The table's mask includes its rows' changes, and clearing reaches down into them: the row's
// number flags drop to 0 and the row takes the new source.
TEST_F(TableTest, ChangeMaskIsTheTablesAndItsRows) {
  table->ClearChangeFlags(kSourceEntry, kSourceEntry);
  table->GetRow(0)->SetNumber(0, 1);
  EXPECT_EQ(table->GetChangeMask(), kSourceEntry);
  table->ClearChangeFlags(kSourceEntry, kSourceCalculation);
  EXPECT_EQ(table->GetChangeMask(), 0);
  EXPECT_EQ(table->GetRow(0)->GetNumberFlags(0), 0);
  EXPECT_EQ(table->GetRow(0)->ChangeSource(), kSourceCalculation);
}

// --- a couple's shared table ---------------------------------------------------

class SharedTableTest : public ::testing::Test {
 protected:
  SharedTableTest() : spouse(1) {
    for (FakeClient* c : {&first, &spouse}) {
      c->AddTable("Shared", 1, 0, 0, kMarkerSharedTable);
      c->AssignIndexes();
    }
    first.spouse = &spouse;
    spouse.spouse = &first;
    mine = static_cast<TExpandingGroup*>(first.groups.Group(0));
    theirs = static_cast<TExpandingGroup*>(spouse.groups.Group(0));
    // Cleared last, so that a test sees only the changes it makes itself, entered under
    // kSourceEntry.
    mine->ClearChangeFlags(kSourceEntry, kSourceEntry);
    theirs->ClearChangeFlags(kSourceEntry, kSourceEntry);
  }

  FakeClient first;
  FakeClient spouse;
  TExpandingGroup* mine;
  TExpandingGroup* theirs;
};

// The repeated row belongs to the spouse's client and has the building source, so the spouse's
// table does not count as changed; only the side where the row was added does.
TEST_F(SharedTableTest, RowAddedOnOneClientAppearsInBoth) {
  EXPECT_EQ(mine->AddRow(), 0);
  ASSERT_EQ(theirs->GetRowCount(), 1);
  EXPECT_EQ(theirs->GetRow(0)->ChangeSource(), kSourceBuilding);
  EXPECT_EQ(theirs->GetRow(0)->ClientNo(), 1);
  EXPECT_EQ(theirs->GetChangeMask(), 0);
  EXPECT_EQ(mine->GetChangeMask(), kSourceEntry);
  EXPECT_EQ(mine->GetRow(0)->ChangeSource(), kSourceEntry);
}

TEST_F(SharedTableTest, RowOperationsAreRepeatedOnTheSpouse) {
  mine->SetRowCount(3);
  EXPECT_EQ(theirs->GetRowCount(), 3);
  theirs->GetRow(0)->SetNumber(0, 10);
  mine->ExchangeRows(0, 2);
  // The spouse's own value moves with the exchange, from row 0 to row 2, so both tables keep the
  // same row order.
  EXPECT_EQ(theirs->GetCellNumber(2, 0), 10);
  mine->DeleteRow(2);
  EXPECT_EQ(theirs->GetRowCount(), 2);
  EXPECT_EQ(spouse.deletedRows, (std::vector<std::int16_t>{2}));
  mine->SetMarker(0);  // no longer shared
  mine->AddRow();
  EXPECT_EQ(theirs->GetRowCount(), 2);
}

TEST_F(SharedTableTest, NewTableTakesTheSpousesRowCount) {
  theirs->SetRowCount(2);
  FakeClient late;
  late.spouse = &spouse;
  // On its own this default would give the new table one row; the spouse's count of 2 must win.
  late.AddDefault(0, 0, kQRefNumber, 1);
  late.AddTable("Shared", 1, 0, 0, kMarkerSharedTable);
  auto* table = static_cast<TExpandingGroup*>(late.groups.Group(0));
  // Both spouse pointers have to be in place before AssignIndexes, where the row count is taken
  // over.
  spouse.spouse = &late;
  late.AssignIndexes();
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(theirs->GetRowCount(), 2);
  // The late client is destroyed when the test ends, before the fixture's spouse, which must not
  // keep a pointer to it.
  spouse.spouse = &first;
}

// --- the table record ------------------------------------------------------------

TEST_F(TableTest, OlderTableRecordIsRewrittenInTheNewestLayout) {
  TKBFiler old(std::make_unique<TMemoryStream>());
  old.WriteInt32(2);  // version 298: no marker byte
  for (int row = 0; row < 2; ++row) {
    // Each row states a single number field, so one value with its flags follows. Row 1 stores 1 +
    // 7 = 8, and loading must fill the row up to the table's three numbers.
    old.WriteInt16(1);
    old.WriteInt16(0);
    old.WriteInt16(0);
    old.WriteInt64(row + 7);
    old.WriteInt32(0x40);
    old.WriteInt16(0);  // links
    old.WriteInt16(0);  // attachments
  }
  Bytes v298 = static_cast<TMemoryStream*>(old.Stream())->Bytes();
  // Version 298 holds no marker, so the one set here must survive the load and appear as the first
  // byte saved.
  table->SetMarker(kMarkerWriteWhenEmpty);
  TKBFiler reader(std::make_unique<TMemoryStream>(v298));
  table->Load(reader, 298);
  ASSERT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(table->GetCellNumber(1, 0), 8);
  EXPECT_EQ(table->GetRow(1)->GetNumberCount(), 3);  // extended to the defined count

  TKBFiler writer(std::make_unique<TMemoryStream>());
  table->Save(writer);
  Bytes saved = static_cast<TMemoryStream*>(writer.Stream())->Bytes();
  // Guards the slice below, which needs the marker byte and the four bytes of the row count,
  // lowest byte first.
  ASSERT_GT(saved.size(), 5u);
  EXPECT_EQ(saved[0], kMarkerWriteWhenEmpty);
  EXPECT_EQ(Bytes(saved.begin() + 1, saved.begin() + 5), (Bytes{2, 0, 0, 0}));

  // Starts with the same field counts but no marker set, so the marker must come from the record.
  // Saving again must give identical bytes.
  TExpandingGroup again(&client, "", 1, 3, 1, 1);
  TKBFiler rereader(std::make_unique<TMemoryStream>(saved));
  again.Load(rereader, kFileFormatVersion);
  EXPECT_EQ(again.GetMarker(), kMarkerWriteWhenEmpty);
  TKBFiler rewriter(std::make_unique<TMemoryStream>());
  again.Save(rewriter);
  EXPECT_EQ(static_cast<TMemoryStream*>(rewriter.Stream())->Bytes(), saved);
}

TEST_F(TableTest, TableRecordCountsAreChecked) {
  // A negative count, 65538 rows, and a count of 1000 with no row data behind it must each make
  // Load throw.
  for (std::int32_t count : {-1, 0x10002, 1000}) {
    TKBFiler filer(std::make_unique<TMemoryStream>());
    filer.WriteUInt8(0);
    filer.WriteInt32(count);
    Bytes bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
    TKBFiler reader(std::make_unique<TMemoryStream>(bytes));
    EXPECT_THROW(table->Load(reader, kFileFormatVersion), Exception) << count;
  }
}

}  // namespace
