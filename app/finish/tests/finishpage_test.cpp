// The Finish page's text, radio buttons and lock box, read from the client,
// and the two changes the page makes.
#include <gtest/gtest.h>

#include "app/finish/finishpage.h"
#include "app/finish/finishtexts.h"
#include "app/host/testing/fakereturn.h"
#include "platform/com/comptr.h"

namespace {

std::string Reminder() { return UpdateReminder(); }

// One row of the table: the inputs to ReadFinishPage and the state expected back. The name becomes
// the suffix of the test's name, so it must be unique and hold only letters and digits.
struct PageCase {
  const char* name;
  bool withClient;
  bool reminderDue;
  bool noAuditMessages;
  std::int64_t method;
  std::string text;
  bool paperChecked;
  bool internetChecked;
};

class FinishPageTable : public ::testing::TestWithParam<PageCase> {};

TEST_P(FinishPageTable, ShowsTheClientsReadiness) {
  const PageCase& c = GetParam();
  FakeClient client("Smith, Anne");
  client.NoAuditMessages = c.noAuditMessages;
  // Set for the rows without a client too; there the page gets a null pointer, so neither this
  // method nor NoAuditMessages can show.
  client.Info.Item(kInfoFilingMethod).SetInteger(c.method);
  const TFinishPageState state = ReadFinishPage(c.withClient ? &client : nullptr, c.reminderDue, true);
  EXPECT_EQ(state.StatusText, c.text);
  EXPECT_EQ(state.PaperChecked, c.paperChecked);
  EXPECT_EQ(state.InternetChecked, c.internetChecked);
}

// Errors give the same text for either method, while the text of a client without messages depends
// on the method: 0 reads as paper, 1 and 2 as internet. A due reminder comes before the sentence,
// and stands alone without a client.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishPageTable,
    ::testing::Values(PageCase{"ErrorsOnPaper", true, false, false, 0, finish_text::kHasErrors, true, false},
                      PageCase{"ErrorsByInternet", true, false, false, 1, finish_text::kHasErrors, false, true},
                      PageCase{"ErrorsAfterTheReminder", true, true, false, 1, Reminder() + finish_text::kHasErrors,
                               false, true},
                      PageCase{"NoClientReminderOnly", false, true, true, 0, Reminder(), false, false},
                      PageCase{"NoClientNothing", false, false, true, 0, "", false, false},
                      PageCase{"ReadyByInternet", true, false, true, 1, finish_text::kReadyForInternet, false, true},
                      PageCase{"ReadyOnPaper", true, false, true, 0, finish_text::kReadyForPaper, true, false},
                      // Another method checks neither button but counts as not paper.
                      PageCase{"OtherMethod", true, false, true, 2, finish_text::kReadyForInternet, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The reminder names the Help menu's item as the menu reads it, and ends
// with an empty line before the readiness sentence.
TEST(FinishPage, TheReminderNamesTheHelpMenusItem) {
  // Spelled out in full because the table compares against UpdateReminder() itself and would
  // follow any change of its wording.
  EXPECT_EQ(Reminder(), "Please select 'Check for updates now' from the Help menu prior to filing this return.\r\r");
}

TEST(FinishPage, PaperIsOfferedByTheCapabilityAndTheLockIsTheClients) {
  FakeClient client("Smith, Anne");
  client.SetLocked(kWordTrue);
  // The third argument alone decides PaperEnabled: the same client gives false here and true
  // below.
  EXPECT_FALSE(ReadFinishPage(&client, false, false).PaperEnabled);
  const TFinishPageState state = ReadFinishPage(&client, false, true);
  EXPECT_TRUE(state.PaperEnabled);
  EXPECT_TRUE(state.Locked);
}

TEST(FinishPage, ReadingChangesNothingAndRecalculatesNothing) {
  com::ComPtr<FakeFile> file(new FakeFile);
  FakeClient client("Smith, Anne");
  file->Hold(&client);
  client.Info.Item(kInfoFilingMethod).SetInteger(1);
  // The reminder is passed as due, so that path is held to the rule as well.
  ReadFinishPage(&client, true, true);
  EXPECT_EQ(file->Recalculations, 0);
  EXPECT_EQ(client.Info.Item(kInfoFilingMethod).GetInteger(), 1);
}

TEST(FinishPage, ChoosingAMethodOrTheLockStoresItAndRecalculates) {
  com::ComPtr<FakeFile> file(new FakeFile);
  FakeClient client("Smith, Anne");
  // Recalculations are counted on the file, so the client is attached to it before any change.
  file->Hold(&client);
  ChooseFilingMethod(&client, TFilingMethod::Internet);
  EXPECT_EQ(client.Info.Item(kInfoFilingMethod).GetInteger(), 1);
  LockClient(&client, true);
  EXPECT_TRUE(client.GetLocked());
  LockClient(&client, false);
  EXPECT_FALSE(client.GetLocked());
  // One recalculation for each of the three changes: the method, the lock and the unlock.
  EXPECT_EQ(file->Recalculations, 3);
  ChooseFilingMethod(nullptr, TFilingMethod::Paper);  // no client: nothing
  EXPECT_EQ(file->Recalculations, 3);
}

}  // namespace
