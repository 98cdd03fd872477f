// What File by internet checks first and when it files.
#include "app/finish/finishcommands.h"

#include <gtest/gtest.h>

#include "app/host/testing/fakereturn.h"
#include "platform/com/comptr.h"

namespace {

// Records the calls in the order they arrive and gives back the preset answers, so the list shows
// both the sequence and the step at which filing stopped.
class RecordingHost : public IFinishHost {
 public:
  bool UpdateAnswer = true;
  bool AuditAnswer = true;
  std::vector<std::string> Calls;

  bool ConfirmUpdateBeforeFiling() override {
    Calls.push_back("update");
    return UpdateAnswer;
  }
  bool CheckAuditBeforeOutput(IKBClient&) override {
    Calls.push_back("audit");
    return AuditAnswer;
  }
  void ShowFileByInternet(IKBFile&) override { Calls.push_back("filing"); }
};

using Calls = std::vector<std::string>;

TEST(FinishCommandsTest, FilingFollowsTheUpdateAnswerAndThePreFileWarning) {
  com::ComPtr<FakeFile> file{new FakeFile};
  FakeClient client{"Smith, Anne"};
  file->Hold(&client);
  RecordingHost host;
  TFinishCommands commands{host};
  commands.FileByInternet(file.Get());
  EXPECT_EQ(host.Calls, (Calls{"update", "audit", "filing"}));
  // The list keeps growing across calls, so each run starts from an empty one.
  host.Calls.clear();
  host.AuditAnswer = false;
  commands.FileByInternet(file.Get());
  EXPECT_EQ(host.Calls, (Calls{"update", "audit"}));
  host.Calls.clear();
  host.UpdateAnswer = false;  // Yes to the reminder: the check starts instead
  commands.FileByInternet(file.Get());
  // AuditAnswer is still false here, but the update answer stops the run before the audit is
  // asked.
  EXPECT_EQ(host.Calls, (Calls{"update"}));
  host.Calls.clear();
  // Without a file not even the update question may be asked.
  commands.FileByInternet(nullptr);
  EXPECT_TRUE(host.Calls.empty());
}

}  // namespace
