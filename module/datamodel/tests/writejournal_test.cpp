// The write journal: every change its groups report is put back by Undo,
// in reverse, down to the row objects, link order, change sources and
// masks; a change it cannot undo is refused before it is made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "framework/module/fieldflags.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/testing/fakeclient.h"
#include "module/datamodel/writejournal.h"

namespace {

// A group and what lies under it: where each lives, its source and mask,
// its values and flag words, and the groups it links to, in order.
void Describe(TPrimativeGroup& group, std::ostream& out) {
  out << &group << " row " << group.RowNo() << " copy " << group.CopyNo() << " source " << group.ChangeSource()
      << " mask " << group.GetChangeMask() << " links";
  if (TLinkCollection* links = group.Links()) {
    for (std::int32_t i = 0; i < links->Count(); ++i) out << ' ' << links->Group(i);
  }
  if (TSingleGroup* page = AsPage(&group)) {
    for (std::int32_t i = 0; i < page->GetNumberCount(); ++i)
      out << " n" << page->GetNumber(i) << '/' << page->GetNumberFlags(i);
    for (std::int32_t i = 0; i < page->GetTextCount(); ++i)
      out << " t" << page->GetText(i) << '/' << page->GetTextFlags(i);
    for (std::int32_t i = 0; i < page->GetChoiceCount(); ++i) {
      out << " c" << int{page->GetChoice(i)} << '/' << page->GetChoiceFlags(i);
    }
  }
  out << '\n';
  if (TExpandingGroup* table = AsTable(&group)) {
    for (std::int32_t i = 0; i < table->GetRowCount(); ++i) Describe(*table->GetRow(i), out);
  } else if (TMultiForm* copies = AsCopies(&group)) {
    for (std::int32_t i = 0; i < copies->GetCopyCount(); ++i) Describe(*copies->GetCopy(i), out);
  }
}

class WriteJournalTest : public ::testing::Test {
 public:
  WriteJournalTest() {
    copies = client.AddMultiPage("Copies", 1, 0, 0);
    page = client.AddPage("Page", 2, 1, 1);
    second = client.AddPage("Second", 1, 0, 0);
    table = client.AddTable("Table", 2, 1, 0);
    client.AssignIndexes();
    copies->InsertCopy(0, kSourceEntry);
    table->SetRowCount(4);
    for (std::int32_t i = 0; i < 4; ++i) table->GetRow(i)->SetNumber(0, (i + 1) * kAmountScale);
    page->SetNumber(1, 7 * kAmountScale);
    page->SetText(0, "kept");
    page->LinkGroup(table->GetRow(0));
    second->LinkGroup(table->GetRow(3));
  }

  std::string State() {
    std::ostringstream state;
    for (std::int32_t i = 0; i < client.groups.Count(); ++i) Describe(*client.groups.Group(i), state);
    return state.str();
  }

  // Opens the journal on the client, as a run under it does.
  void Open() {
    for (std::int32_t i = 0; i < client.groups.Count(); ++i) journal.KeepGroupState(*client.groups.Group(i));
    client.SetJournal(&journal);
  }
  void CloseAndUndo() {
    client.SetJournal(nullptr);
    journal.Undo();
  }

  FakeClient client;
  TMultiForm* copies;
  TSingleGroup* page;
  TSingleGroup* second;
  TExpandingGroup* table;
  TWriteJournal journal;
};

TEST_F(WriteJournalTest, UndoPutsBackEveryChangeOfValuesFlagsRowsAndLinks) {
  const std::string before = State();
  TSingleGroup* lastRow = table->GetRow(3);
  Open();
  for (TPrimativeGroup* group : {static_cast<TPrimativeGroup*>(page), static_cast<TPrimativeGroup*>(table)}) {
    group->ClearChangeFlags(0, kSourceCalculation);
  }
  page->SetNumber(0, 5 * kAmountScale);
  page->SetNumber(0, 6 * kAmountScale);  // a second write to the same field
  page->SetText(0, "a longer text than the one kept");
  page->SetChoice(0, 3);
  page->SetNumberFlags(1, ofaOverride);
  page->SetTextFlagBits(0, -1, ffCalculated);
  table->InsertRow(1);
  table->GetRow(1)->SetNumber(1, kAmountScale);
  page->LinkGroup(table->GetRow(1));
  page->UnlinkGroup(*table->GetRow(0));
  table->DeleteRow(4);  // the last row, linked to Second
  EXPECT_EQ(second->GetLinkCount(), 0);
  table->SortRows(
      [](void*, TSingleGroup* a, TSingleGroup* b) -> std::int32_t {
        return static_cast<std::int32_t>(b->GetNumber(0) - a->GetNumber(0));
      },
      nullptr);
  table->SetRowCount(1);
  ASSERT_NE(State(), before);

  CloseAndUndo();
  EXPECT_EQ(State(), before);
  EXPECT_EQ(table->GetRow(3), lastRow);
  EXPECT_EQ(second->FindLinkTo(*table), lastRow);
  // Under no journal, writes go on as before.
  page->SetNumber(0, kAmountScale);
  EXPECT_EQ(page->GetNumber(0), kAmountScale);
}

TEST_F(WriteJournalTest, AChangeItCannotUndoIsRefusedBeforeItIsMade) {
  const struct {
    const char* what;
    std::function<void(WriteJournalTest&)> change;
  } refused[] = {
      {"a copy added", [](WriteJournalTest& t) { t.copies->InsertCopy(1, kSourceCalculation); }},
      {"a copy deleted", [](WriteJournalTest& t) { t.copies->DeleteCopy(0); }},
      {"a page cleared", [](WriteJournalTest& t) { t.page->ClearValues(); }},
      {"a table cleared", [](WriteJournalTest& t) { t.table->ClearValues(); }},
      {"flag bits cleared", [](WriteJournalTest& t) { t.page->ClearFlagBits(ofaOverride); }},
      {"an attachment added",
       [](WriteJournalTest& t) {
         auto attachment = std::make_unique<TAttachment>(0, kQRefNumber);
         t.page->AddAttachment(attachment.get());
         attachment.release();
       }},
  };
  const std::string before = State();
  for (const auto& change : refused) {
    TWriteJournal fresh;
    client.SetJournal(&fresh);
    EXPECT_THROW(change.change(*this), TJournalRefusal) << change.what;
    EXPECT_TRUE(fresh.Refused()) << change.what;
    client.SetJournal(nullptr);
    EXPECT_EQ(State(), before) << change.what;
  }
}

TEST_F(WriteJournalTest, ARowDeletedAndNeverPutBackIsFreedWithTheJournal) {
  {
    TWriteJournal dropped;
    client.SetJournal(&dropped);
    table->DeleteRow(2);
    client.SetJournal(nullptr);
  }
  // The sanitizer run finds the row freed; the table goes on without it.
  EXPECT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(table->GetRow(2)->RowNo(), 2);
}

}  // namespace
