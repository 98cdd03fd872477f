/*
 * Checks what recording a printed return leaves in its client: a history entry, and on request a
 * new status and a snapshot. PrintedClient keeps its status and history in the client information,
 * where the tests read them back, and collects snapshot kinds in a list. A fake file holding the
 * client counts the recalculations. Each case in the table gets a fresh file and client, so
 * nothing carries over between cases.
 */
#include "app/print/run/printrecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/host/testing/fakereturn.h"
#include "framework/header/history.h"

namespace {

class PrintedClient : public FakeClient {
 public:
  PrintedClient() : FakeClient("Smith, Anne") {}
  std::int32_t Get_ClientStatus() override { return static_cast<std::int32_t>(Info.Item(ciClientStatus).GetInteger()); }
  TSnapShotAbstract* AddSnapShot(std::uint8_t kind) override {
    Snapshots.push_back(kind);
    return nullptr;
  }
  // The actions recorded, in action order (the history keeps its own).
  std::vector<std::uint8_t> History() {
    std::vector<std::uint8_t> actions;
    for (std::int32_t i = 0; i < Info.History().Count(); ++i)
      actions.push_back(static_cast<TClientHistoryRecord*>(Info.History().At(i))->Action);
    // Sorted by value, so the expected lists need not follow the order of recording; caPrinted
    // therefore stands after the review actions and before caCompleted.
    std::sort(actions.begin(), actions.end());
    return actions;
  }
  std::vector<std::uint8_t> Snapshots;
};

// The "Printed" entry always; a new status with its own entry and a
// recalculation; the snapshot when the list asked for one.
TEST(RecordPrinted, AddsPrintedThenTheNewStatusWithItsEntryAndRecalculates) {
  struct Case {
    std::int32_t before;
    std::uint8_t after;
    std::vector<std::uint8_t> history;
    int recalculated;
  };
  const std::vector<Case> cases = {
      {csCompleted, csCompleted, {caPrinted}, 0},
      {csWorkInProcess, 0, {caPrinted}, 0},
      {csWorkInProcess, csInPreparerReview, {caInPreparerReview, caPrinted}, 1},
      {csWorkInProcess, csInPartnerReview, {caInPartnerReview, caPrinted}, 1},
      {csWorkInProcess, csCompleted, {caPrinted, caCompleted}, 1},
      {csWorkInProcess, csReadyToPrint, {caPrinted}, 1},
  };
  for (const Case& c : cases) {
    com::ComPtr<FakeFile> file(new FakeFile);
    PrintedClient client;
    file->Hold(&client);
    client.Info.Item(ciClientStatus).SetInteger(c.before);
    RecordPrinted({&client, c.after, false}, 0);
    EXPECT_EQ(client.History(), c.history) << int(c.after);
    EXPECT_EQ(file->Recalculations, c.recalculated) << int(c.after);
    // A status after of 0 leaves the client's own status as it was.
    EXPECT_EQ(client.Get_ClientStatus(), c.after != 0 ? c.after : c.before);
    EXPECT_TRUE(client.Snapshots.empty());
  }
  PrintedClient client;
  // The null client is passed over without a failure; the other return still gets its entry and
  // snapshot.
  RecordPrintedReturns({{&client, 0, true}, {nullptr, csCompleted, true}});
  EXPECT_EQ(client.Snapshots, (std::vector<std::uint8_t>{2}));
  EXPECT_EQ(client.History(), (std::vector<std::uint8_t>{caPrinted}));
}

}  // namespace
