// What the print and file commands check first and what they pass on.
#include <gtest/gtest.h>

#include "app/finish/finishcommands.h"
#include "app/finish/testing/fakereturn.h"
#include "app/print/schedule/qt/viewer/rsipagesource.h"
#include "platform/com/comptr.h"

namespace {

class RecordingHost : public IFinishHost {
 public:
  bool Commits = true;
  bool UpdateAnswer = true;
  bool AuditAnswer = true;
  bool Printed = true;
  std::optional<TPagePosition> Position;
  TFormPrintChoice Choice;
  std::vector<std::string> Calls;
  TFormPrintJob Job;
  std::string Shown;

  bool CommitField() override {
    Calls.push_back("commit");
    return Commits;
  }
  bool ConfirmUpdateBeforeFiling() override {
    Calls.push_back("update");
    return UpdateAnswer;
  }
  bool CheckAuditBeforeOutput(IKBClient&) override {
    Calls.push_back("audit");
    return AuditAnswer;
  }
  bool PrintReturns(IKBClient&) override {
    Calls.push_back("returns");
    return Printed;
  }
  std::optional<TPagePosition> FrontViewPosition() override { return Position; }
  TFormPrintChoice AskFormPrint() override {
    Calls.push_back("dialog");
    return Choice;
  }
  int PrinterIndex() override { return 2; }
  void PrintOneForm(IKBClient&, const TFormPrintJob& job) override {
    Calls.push_back("form");
    Job = job;
  }
  void ShowInformation(const std::string& text) override { Shown = text; }
  void ShowFileByInternet(IKBFile&) override { Calls.push_back("filing"); }
};

using Calls = std::vector<std::string>;

class FinishCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file->Hold(&client);
    TPagePosition position;
    position.FormNo = 11;
    position.Slip = 1;
    host.Position = position;
    host.Choice.Confirmed = true;
  }
  com::ComPtr<FakeFile> file{new FakeFile};
  FakeClient client{"Smith, Anne"};
  RecordingHost host;
  TFinishCommands commands{host};
};

TEST_F(FinishCommandsTest, AFormPrintedWholeTakesPagesZeroToThirty) {
  host.Choice.Copies = 3;
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Calls, (Calls{"commit", "dialog", "form"}));
  EXPECT_EQ(host.Job.FormNo, 11);
  EXPECT_EQ(host.Job.Slip, 1);
  EXPECT_EQ(host.Job.Pages.From, 0);
  EXPECT_EQ(host.Job.Pages.To, 30);
  EXPECT_EQ(host.Job.Copies, 3);
  EXPECT_EQ(host.Job.PrinterIndex, 2);
  EXPECT_EQ(host.Job.Mode, fcoNone);
  EXPECT_EQ(file->Recalculations, 1);
}

TEST_F(FinishCommandsTest, TheChosenPagesArePrinted) {
  host.Choice.Pages = {1, 2};  // pages 2 to 3 chosen
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Job.Pages.From, 1);
  EXPECT_EQ(host.Job.Pages.To, 2);
}

TEST_F(FinishCommandsTest, ShiftAndCtrlTogetherPrintTheSecondMode) {
  const struct {
    bool shift, ctrl;
    std::uint8_t mode;
  } cases[] = {{true, true, fcoFieldCode}, {true, false, fcoNone}, {false, true, fcoNone}};
  for (const auto& c : cases) {
    commands.FormPrint(&client, c.shift, c.ctrl);
    EXPECT_EQ(host.Job.Mode, c.mode) << c.shift << c.ctrl;
  }
}

TEST_F(FinishCommandsTest, AFormIsNotPrintedWithoutViewerClientOrConfirmation) {
  host.Choice.Confirmed = false;
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Calls, (Calls{"commit", "dialog"}));
  host.Calls.clear();
  host.Position.reset();
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Calls, (Calls{"commit"}));
  EXPECT_EQ(file->Recalculations, 1);
}

TEST_F(FinishCommandsTest, TheScheduleViewShowsThePrintBlockInsteadOfPrinting) {
  client.PrintBlock = "Not yet";
  commands.FormPrint(&client, false, false);  // the form's own page prints
  EXPECT_EQ(host.Calls.back(), "form");
  host.Calls.clear();
  host.Position->ViewFlags = 1;
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Shown, "Not yet");
  EXPECT_EQ(host.Calls, (Calls{"commit"}));
}

TEST_F(FinishCommandsTest, FilingFollowsTheUpdateAnswerAndThePreFileWarning) {
  commands.FileByInternet(file.Get());
  EXPECT_EQ(host.Calls, (Calls{"update", "audit", "filing"}));
  host.Calls.clear();
  host.AuditAnswer = false;
  commands.FileByInternet(file.Get());
  EXPECT_EQ(host.Calls, (Calls{"update", "audit"}));
  host.Calls.clear();
  host.UpdateAnswer = false;  // Yes to the reminder: the check starts instead
  commands.FileByInternet(file.Get());
  EXPECT_EQ(host.Calls, (Calls{"update"}));
  host.Calls.clear();
  commands.FileByInternet(nullptr);
  EXPECT_TRUE(host.Calls.empty());
}

TEST_F(FinishCommandsTest, ThePageActionPrintsTheFilesReturnsAndSaysWhetherTheyPrinted) {
  EXPECT_TRUE(commands.PrintFileReturns(file.Get()));
  host.Printed = false;
  EXPECT_FALSE(commands.PrintFileReturns(file.Get()));
  EXPECT_FALSE(commands.PrintFileReturns(nullptr));
  EXPECT_EQ(host.Calls, (Calls{"returns", "returns"}));
}

TEST_F(FinishCommandsTest, TheInterviewsFormPrintsWholeAfterItsEditIsKept) {
  host.Choice.Pages = {1, 2};  // the interview's form prints all its pages
  TPagePosition location;
  location.FormNo = 12;
  location.Slip = 2;
  commands.PrintLocationForm(&client, location, true, true);
  EXPECT_EQ(host.Calls, (Calls{"commit", "dialog", "form"}));
  EXPECT_EQ(host.Job.FormNo, 12);
  EXPECT_EQ(host.Job.Slip, 2);
  EXPECT_EQ(host.Job.Pages.From, 0);
  EXPECT_EQ(host.Job.Pages.To, 30);
  EXPECT_EQ(host.Job.Mode, fcoFieldCode);
}

TEST_F(FinishCommandsTest, AFormAskedForByMessagePrintsOnceWholeWithItsModeAndViewWithoutADialog) {
  TPagePosition position;
  position.FormNo = 14;
  position.Slip = 3;
  position.ViewFlags = kScheduleViewFlag;
  host.Choice.Copies = 4;  // the dialog's choice plays no part
  commands.PrintAskedForm(&client, position, fcoFieldCode);
  EXPECT_EQ(host.Calls, (Calls{"commit", "form"}));
  EXPECT_EQ(host.Job.FormNo, 14);
  EXPECT_EQ(host.Job.Slip, 3);
  EXPECT_EQ(host.Job.Copies, 1);
  EXPECT_EQ(host.Job.Pages.From, 0);
  EXPECT_EQ(host.Job.Pages.To, 30);
  EXPECT_EQ(host.Job.Mode, fcoFieldCode);
  EXPECT_EQ(host.Job.ViewFlags, kScheduleViewFlag);
  EXPECT_EQ(host.Job.PrinterIndex, -1) << "each form on its category's printer";
  host.Calls.clear();
  commands.PrintAskedForm(nullptr, position, fcoNone);
  EXPECT_EQ(host.Calls, (Calls{"commit"}));
}

}  // namespace
