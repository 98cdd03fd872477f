// Print lists built from a return's print jobs.
#include "app/print/run/printlist.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/print/run/jobfields.h"
#include "framework/moduledef/printjob.h"
#include "framework/object.h"

namespace {

// A client's print job and job list as the host sees them, without a client:
// entries ordered by Sequence, jobs owned in their order.
class TTestPrintJob : public TClientPrintJobAbstract {
 public:
  TTestPrintJob() {
    SetOwnership(kOwnsRecords);
    // A second entry with the same Sequence is an error here, which is why AddEntry numbers
    // entries by the job's count.
    SetDuplicates(kDuplicatesError);
  }
  IKBClient* GetClient() override { return nullptr; }
  int Compare(Key key1, Key key2) override {
    const std::int32_t a = static_cast<const TClientPrintJobEntry*>(key1)->Sequence;
    const std::int32_t b = static_cast<const TClientPrintJobEntry*>(key2)->Sequence;
    return a < b ? -1 : a > b ? 1 : 0;
  }
};

class TTestPrintJobList : public TClientPrintJobListAbstract {
 public:
  // The list frees its jobs, so a reference from AddJob holds as long as the fixture.
  TTestPrintJobList() { SetOwnership(kOwnsObjects); }
  IKBClient* GetClient() override { return nullptr; }
  std::int32_t Checksum() override { return 0; }
  void RecalcFlags() override {}
};

class PrintListTest : public ::testing::Test {
 protected:
  // A definition titled by string index and named copies for sets 0 to 5
  // (empty: no name).
  TPrintJob& Define(const std::string& name, std::int32_t title, const std::vector<std::string>& copies) {
    auto def = std::make_unique<TPrintJob>();
    def->Name = name;
    def->CaptionString = title;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      if (!copies[i].empty()) def->CopyNames.SetString(static_cast<std::int32_t>(i), copies[i]);
    }
    // The definitions are held by pointer, so a reference returned earlier stays valid when the
    // vector grows.
    definitions.push_back(std::move(def));
    return *definitions.back();
  }

  TClientPrintJobAbstract& AddJob(const std::string& name, std::int32_t printSets, bool selected = true) {
    auto* job = new TTestPrintJob();
    job->Name = name;
    job->Active = selected ? 1 : 0;
    // Bit n stands for print set n: 0x05 prints sets 0 and 2.
    job->Settings[psPrintColumn] = printSets;
    jobs.Insert(ObjectItem(job));
    return *job;
  }

  // Both selected and available are bit masks over the print sets. The list is built from selected
  // normally and from available when allSets is true.
  static void AddEntry(TClientPrintJobAbstract& job, std::int32_t form, std::uint8_t selected,
                       std::uint8_t available = 0) {
    auto* entry = NewRecord<TClientPrintJobEntry>();
    entry->FormNo = form;
    entry->Sequence = job.Count();
    entry->EntryByteA = selected;
    entry->EntryByteB = available;
    job.Insert(entry);
  }

  std::unique_ptr<TPrintList> Build(bool merge, bool allSets = false) {
    TPrintJobSource source;
    // Null means that the job has no definition; JobWithoutDefinitionIsSkipped relies on it.
    source.FindPrintJob = [this](const std::string& name) -> TPrintJob* {
      for (auto& def : definitions)
        if (def->Name == name) return def.get();
      return nullptr;
    };
    source.GetString = [this](std::int32_t index) { return strings[index]; };
    return std::unique_ptr<TPrintList>(BuildPrintList(jobs, source, merge, allSets));
  }

  // (print set, form, set number) of every item in list order.
  static std::vector<std::tuple<int, int, int>> Items(const TPrintList& list) {
    std::vector<std::tuple<int, int, int>> items;
    for (std::int32_t i = 0; i < list.Count(); ++i)
      items.emplace_back(list.Item(i)->PrintSet, list.Item(i)->FormNumber, list.Item(i)->SetNumber);
    return items;
  }

  std::vector<std::unique_ptr<TPrintJob>> definitions;
  std::map<std::int32_t, std::string> strings{{1, "Paper"}, {2, "Internet"}};
  TTestPrintJobList jobs;
};

TEST_F(PrintListTest, UnselectedJobsGiveAnEmptyList) {
  Define("Paper", 1, {"Client"});
  AddEntry(AddJob("Paper", 0x3F, false), 10, 0x3F);
  jobs.OptionB = kEvenPages;
  jobs.MaxLevel = 8;
  jobs.AnyFlag = 1;

  // No item and no print set comes out, yet the run's options are still carried over: OptionB to
  // PageChoice, MaxLevel to StatusAfter, AnyFlag to TakeSnapShot.
  auto list = Build(true);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(list->PrintSets.empty());
  EXPECT_EQ(list->PageChoice, kEvenPages);
  EXPECT_EQ(list->StatusAfter, 8);
  EXPECT_TRUE(list->TakeSnapShot);
}

TEST_F(PrintListTest, OneJobMakesSixSetsInSetOrderAndSortsItemsBySet) {
  TPrintJob& def = Define("Paper", 1, {"Client", "", "File"});
  def.Settings[psIRMarkColumn].Current = 0x04;
  TClientPrintJobAbstract& job = AddJob("Paper", 0x05);  // sets 0 and 2 print
  job.Settings[psFourPerPage] = 0x04;
  job.Settings[psRSIColumn] = 0x01;
  AddEntry(job, 10, 0x07);  // selected in 0, 1, 2: set 1 is not printed
  AddEntry(job, 11, 0x04);
  AddEntry(job, 12, 0x00);  // selected nowhere

  auto list = Build(false);
  // A job yields six sets whether or not they print or have a name, so for the first job a set's
  // index in the list equals its number.
  ASSERT_EQ(list->PrintSets.size(), 6U);
  EXPECT_EQ(list->PrintSets[0].SetName, "Client");
  EXPECT_EQ(list->PrintSets[1].SetName, "");
  EXPECT_EQ(list->PrintSets[2].SetName, "File");
  EXPECT_EQ(list->PrintSets[2].Caption, "Paper");
  EXPECT_EQ(list->PrintSets[5].Sources.at(0).SetNumber, 5);
  EXPECT_FALSE(list->PrintSets[0].IRMark);
  EXPECT_TRUE(list->PrintSets[2].IRMark);
  using T = std::tuple<int, int, int>;
  // An entry's selection is cut down by the job's sets: 0x07 and 0x05 leave sets 0 and 2 for form
  // 10, 0x04 leaves set 2 for form 11, and form 12 drops out. The items then sort by set before
  // form.
  EXPECT_EQ(Items(*list), (std::vector<T>{{0, 10, 0}, {2, 10, 2}, {2, 11, 2}}));
  // The per-set settings become item flags by bit: 0x01 gives set 0 the RSI flag, and 0x04 gives
  // set 2 four per page.
  EXPECT_EQ(list->Item(0)->Flags, kPrintRSIColumn);
  EXPECT_EQ(list->Item(1)->Flags, kPrintFourPerPage);
}

TEST_F(PrintListTest, MergedSetsJoinByNameIgnoringCaseButNeverByEmptyName) {
  Define("Paper", 1, {"Client", "", "File"});
  TPrintJob& second = Define("Internet", 2, {"CLIENT", ""});
  second.Settings[psIRMarkColumn].Current = 0x01;
  AddEntry(AddJob("Paper", 0x05), 10, 0x05);
  AddEntry(AddJob("Internet", 0x03), 20, 0x03);

  auto list = Build(true);
  // Paper's six sets, then Internet's sets 1 to 5 (set 0 joined "Client").
  ASSERT_EQ(list->PrintSets.size(), 11U);
  EXPECT_EQ(list->PrintSets[0].Caption, "Paper/Internet");
  // Paper asks for no IR mark; the one definition that does, Internet, is enough to mark the
  // joined set.
  EXPECT_TRUE(list->PrintSets[0].IRMark);
  ASSERT_EQ(list->PrintSets[0].Sources.size(), 2U);
  EXPECT_EQ(list->PrintSets[0].Sources[1].SetNumber, 0);
  // The unnamed set 1 cannot join Paper's unnamed sets and is appended at index 6. Its item
  // therefore carries print set 6 but set number 1.
  EXPECT_EQ(list->PrintSets[6].Caption, "Internet");  // Internet's unnamed set 1
  using T = std::tuple<int, int, int>;
  // The second job's item of set 0 sorts after the first job's, before set 2.
  EXPECT_EQ(Items(*list), (std::vector<T>{{0, 10, 0}, {0, 20, 0}, {2, 10, 2}, {6, 20, 1}}));

  auto unmerged = Build(false);
  // Without merging nothing joins, so there are 6 + 6 = 12 sets, and Internet's set 0 stands at
  // index 6 by itself.
  EXPECT_EQ(unmerged->PrintSets.size(), 12U);
  EXPECT_EQ(unmerged->PrintSets[6].Caption, "Internet");
}

TEST_F(PrintListTest, AllSetsListsNamedSetsAndAvailableForms) {
  Define("Paper", 1, {"Client", "", "File"});
  TClientPrintJobAbstract& job = AddJob("Paper", 0x00);
  AddEntry(job, 10, 0x00, 0x07);  // may print in 0, 1, 2; set 1 has no name
  AddEntry(job, 11, 0x01, 0x00);  // selected but not available

  using T = std::tuple<int, int, int>;
  // The job's own column is 0x00 and is ignored here. Form 10's 0x07 loses set 1 for want of a
  // name, and form 11 drops out because selection does not count.
  EXPECT_EQ(Items(*Build(false, true)), (std::vector<T>{{0, 10, 0}, {2, 10, 2}}));
  EXPECT_EQ(Build(false, false)->Count(), 0) << "no sets chosen for the run";
}

TEST_F(PrintListTest, JobWithoutDefinitionIsSkipped) {
  Define("Paper", 1, {"Client"});
  AddEntry(AddJob("Gone", 0x01), 30, 0x01);
  AddEntry(AddJob("Paper", 0x01), 10, 0x01);

  auto list = Build(false);
  // Six sets and not twelve: the job without a definition adds none, so the remaining job starts
  // at set 0.
  EXPECT_EQ(list->PrintSets.size(), 6U);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Item(0)->FormNumber, 10);
}

TEST(PrintItemKindText, NamesTheFlagBitsInOrder) {
  const std::vector<std::pair<std::uint8_t, std::string>> cases = {
      {0, "Standard"},
      {9, "RSI forms/Four per page"},
      {31, "RSI forms/French/Review marks/Four per page/Duplex"},
      {16, "Duplex"}};
  // The value 9 is 1 + 8, the first and fourth names; 31 sets the five bits. The cast prints the
  // flags as a number, since a std::uint8_t would stream as a character.
  for (const auto& [flags, text] : cases) EXPECT_EQ(PrintItemKindText(flags), text) << int(flags);
}

}  // namespace
