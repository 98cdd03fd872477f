// Print jobs built from the module's definitions for one return.
#include <gtest/gtest.h>

#include "module/client/testing/clientfixture.h"

using namespace clienttest;

namespace {

class PrintJobsTest : public ::testing::Test {
 protected:
  // Sets up one job definition with a slip item at position 1 and a page item at position 2, and
  // the two condition expressions the tests use.
  PrintJobsTest() {
    auto job = std::make_unique<TPrintJob>();
    job->Name = "SAPaper";
    job->JobCondition = "JOB";
    job->Settings[psPrintColumn].Current = 11;
    job->Settings[psRSIColumn].Current = 12;
    job->Settings[psFrenchColumn].Current = 17;
    AddItem(*job, kSlipForm, 1, 0, 0x0102);
    AddItem(*job, kPageForm, 2, 3, 0x0105);
    // The definitions take over the job below; this pointer stays good because only the ownership
    // moves, and lets a test alter the definition later.
    definition = job.get();
    defs.printJobs.push_back(std::move(job));
    file.expressions.values["JOB"] = [](std::int32_t) { return Pounds(1); };
    // Zero for copy 1 and an amount for the others, so as a form's condition it leaves out just
    // that copy.
    file.expressions.values["NOT1"] = [](std::int32_t copy) { return copy == 1 ? 0 : Pounds(1); };
  }
  static void AddItem(TPrintJob& job, std::int16_t form, std::int32_t position, std::int32_t copyBits,
                      std::int16_t selection) {
    auto* item = NewRecord<TPrintJobItem>();
    item->FormNo = form;
    item->Position = position;
    item->CopyBits = copyBits;
    item->Selection = selection;
    job.Insert(item);
  }

  // The order matters: the file is built on the definitions and the client is a reference into the
  // file.
  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
  TPrintJob* definition;
};

TEST_F(PrintJobsTest, JobHoldsTheApplicableCopiesOfItsForms) {
  for (int i = 0; i < 3; ++i) client.AddFormCopy(kSlipCombination, kSourceEntry);
  // Of the three slip copies, 0 and 2 now apply. Together with the page they make the three
  // entries expected below.
  defs.slip->ConditionExpression = "NOT1";
  client.SetFormIncluded(MakeFormRef(kSlipForm, 2, 0), true);

  // The name is found whatever its case. With no job passed in, a new one is made, which the
  // caller must free.
  std::unique_ptr<TClientPrintJob> job(client.CreatePrintJob("sapaper", nullptr));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->Name, "SAPaper");
  EXPECT_EQ(job->Active, 1);
  EXPECT_EQ(job->Settings[0], 11);
  EXPECT_EQ(job->Settings[1], 0);  // no RSI column for this client
  EXPECT_EQ(job->Settings[6], 17);
  ASSERT_EQ(job->Count(), 3);
  // In sequence: the page (2), slip copy 0 (1), slip copy 2 (1 + 512).
  EXPECT_EQ(job->Entry(0)->FormNo, kSlipForm);
  EXPECT_EQ(job->Entry(0)->CopyNo, 0);
  EXPECT_EQ(job->Entry(0)->EntryByteA, 0);  // not in use
  EXPECT_EQ(job->Entry(0)->EntryByteB, 0x02);
  EXPECT_EQ(job->Entry(1)->FormNo, kPageForm);
  EXPECT_EQ(job->Entry(1)->EntryFlags, 1);
  EXPECT_EQ(job->Entry(1)->EntryValue, 3);
  EXPECT_EQ(job->Entry(2)->CopyNo, 2);
  // The sequence is the item's position plus 256 for each copy number. Slip copy 0 gives 1 and
  // copy 2 gives 513, so the page at 2 sorts between them.
  EXPECT_EQ(job->Entry(2)->Sequence, 1 + 2 * 256);
  EXPECT_EQ(job->Entry(2)->EntryByteA, 0x02);  // in use

  EXPECT_EQ(client.CreatePrintJob("Unknown", nullptr), nullptr);
  file.expressions.values["JOB"] = [](std::int32_t) -> Amount { throw std::runtime_error("bad"); };
  // A job passed in is filled again and returned itself, so the unique_ptr still owns it. The
  // failing condition makes the job inactive and the exception does not come out.
  EXPECT_EQ(client.CreatePrintJob("", job.get()), job.get());
  EXPECT_EQ(job->Active, 0);
}

TEST_F(PrintJobsTest, ListKeepsJobsWithEntriesAndRebuildsTheRest) {
  definition->StatusAfter = 6;
  TClientPrintJobList& list = client.GetPrintJobs(false);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.OptionA, 1);
  EXPECT_EQ(list.MaxLevel, 6);
  ASSERT_EQ(list.Job(0)->Count(), 1);  // the page only: no slips yet

  client.AddFormCopy(kSlipCombination, kSourceEntry);
  // True keeps a job that has entries, so the new slip is not seen; false builds it again and
  // finds the page and the slip.
  EXPECT_EQ(client.GetPrintJobs(true).Job(0)->Count(), 1);  // kept as it was
  EXPECT_EQ(client.GetPrintJobs(false).Job(0)->Count(), 2);

  // With this set, a rebuilt job comes back inactive.
  client.HasPrintJobs = true;
  EXPECT_EQ(client.GetPrintJobs(false).Job(0)->Active, 0);
}

}  // namespace
