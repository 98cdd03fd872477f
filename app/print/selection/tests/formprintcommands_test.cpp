// What the one-form print commands check first and the request they pass on.
#include "app/print/selection/formprintcommands.h"

#include <gtest/gtest.h>

#include "app/host/testing/fakereturn.h"
#include "app/viewer/frames/fieldviewer.h"
#include "platform/com/comptr.h"

namespace {

// The printer the dialog leaves current.
constexpr std::int16_t kChosenPrinter = 2;

// Stands in for the program around the one-form print commands: it prints nothing and records what
// it is asked to do. A command has the open field committed, takes the form from the front view or
// from its argument, may let the dialog set pages, copies and printer, and then hands over the
// finished request. The tests set the host's answers beforehand, then compare the order of calls
// and the last request received. PrintFileReturns is the exception, passing the file's client to
// the host without a commit or dialog.
class RecordingHost : public IFormPrintHost {
 public:
  bool Printed = true;
  bool Confirmed = true;
  // Empty stands for no form view in front.
  std::optional<TPagePosition> Position;
  // What the dialog chooses: pages from 0 and copies.
  std::int16_t PageFrom = 0, PageTo = kOneFormLastPage, Copies = 1;
  // Holds commits, dialogs and prints in the order they came. Position lookups and information
  // messages are not entered, so a blocked print shows up as "commit" alone.
  std::vector<std::string> Calls;
  // Keeps the last request only, and clearing Calls does not reset it.
  TFormPrintRequest Job;
  std::string Shown;

  bool CommitField() override {
    Calls.push_back("commit");
    return true;
  }
  bool PrintReturns(IKBClient&) override {
    Calls.push_back("returns");
    return Printed;
  }
  std::optional<TPagePosition> FrontViewPosition() override { return Position; }
  std::optional<TFormPrintRequest> AskFormPrint(const TFormPrintRequest& request) override {
    Calls.push_back("dialog");
    if (!Confirmed) return std::nullopt;
    // Starting from the request passed in keeps what the dialog does not choose, such as the form
    // number, the copy and the field code option.
    TFormPrintRequest chosen = request;
    chosen.PageFrom = PageFrom;
    chosen.PageTo = PageTo;
    chosen.Copies = Copies;
    chosen.PrinterIndex = kChosenPrinter;
    return chosen;
  }
  void PrintOneForm(IKBClient&, const TFormPrintRequest& request) override {
    Calls.push_back("form");
    Job = request;
  }
  void ShowInformation(const std::string& text) override { Shown = text; }
};

using Calls = std::vector<std::string>;

class FormPrintCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ties the client to the file. The commands are given only the client, yet the tests count the
    // recalculations on this file.
    file->Hold(&client);
    TPagePosition position;
    position.FormNo = 11;
    position.Slip = 1;
    host.Position = position;
  }
  com::ComPtr<FakeFile> file{new FakeFile};
  FakeClient client{"Smith, Anne"};
  RecordingHost host;
  TFormPrintCommands commands{host};
};

TEST_F(FormPrintCommandsTest, AFormPrintedWholeTakesPagesZeroToThirty) {
  host.Copies = 3;
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Calls, (Calls{"commit", "dialog", "form"}));
  EXPECT_EQ(host.Job.FormNumber, 11);
  EXPECT_EQ(host.Job.Copy, 1);
  EXPECT_EQ(host.Job.PageFrom, 0);
  EXPECT_EQ(host.Job.PageTo, 30);
  EXPECT_EQ(host.Job.Copies, 3);
  EXPECT_EQ(host.Job.PrinterIndex, kChosenPrinter);
  EXPECT_EQ(host.Job.FieldCodeOption, fcoNone);
  // The return is recalculated once for one print.
  EXPECT_EQ(file->Recalculations, 1);
}

TEST_F(FormPrintCommandsTest, TheChosenPagesArePrinted) {
  // Counted from 0, so these values must reach the job unchanged, with no second subtraction.
  host.PageFrom = 1;  // pages 2 to 3 chosen
  host.PageTo = 2;
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Job.PageFrom, 1);
  EXPECT_EQ(host.Job.PageTo, 2);
}

TEST_F(FormPrintCommandsTest, ShiftAndCtrlTogetherPrintTheFieldCodes) {
  const struct {
    // The case with both keys comes first, so the later ones also show that the mode is set back
    // to fcoNone in each request.
    bool shift, ctrl;
    std::uint8_t mode;
  } cases[] = {{true, true, fcoFieldCode}, {true, false, fcoNone}, {false, true, fcoNone}};
  for (const auto& c : cases) {
    commands.FormPrint(&client, c.shift, c.ctrl);
    EXPECT_EQ(host.Job.FieldCodeOption, c.mode) << c.shift << c.ctrl;
  }
}

TEST_F(FormPrintCommandsTest, AFormIsNotPrintedWithoutViewerClientOrConfirmation) {
  host.Confirmed = false;
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Calls, (Calls{"commit", "dialog"}));
  host.Calls.clear();
  // Without a front view the command stops after the commit and the dialog is not opened.
  host.Position.reset();
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Calls, (Calls{"commit"}));
  // Counts both calls together: they add one recalculation between them, although neither printed.
  EXPECT_EQ(file->Recalculations, 1);
}

TEST_F(FormPrintCommandsTest, TheScheduleViewShowsThePrintBlockInsteadOfPrinting) {
  client.PrintBlock = "Not yet";
  // The block text is already set, but without the schedule view flag it does not hold up the
  // print.
  commands.FormPrint(&client, false, false);  // the form's own page prints
  EXPECT_EQ(host.Calls.back(), "form");
  host.Calls.clear();
  host.Position->ViewFlags = kScheduleViewFlag;
  commands.FormPrint(&client, false, false);
  EXPECT_EQ(host.Shown, "Not yet");
  // The block is tested before the dialog, so the user is not asked for pages that cannot be
  // printed.
  EXPECT_EQ(host.Calls, (Calls{"commit"}));
}

TEST_F(FormPrintCommandsTest, ThePageActionPrintsTheFilesReturnsAndSaysWhetherTheyPrinted) {
  EXPECT_TRUE(commands.PrintFileReturns(file.Get()));
  host.Printed = false;
  EXPECT_FALSE(commands.PrintFileReturns(file.Get()));
  EXPECT_FALSE(commands.PrintFileReturns(nullptr));
  // Three calls but two entries: a null file returns false without reaching the host.
  EXPECT_EQ(host.Calls, (Calls{"returns", "returns"}));
}

TEST_F(FormPrintCommandsTest, TheInterviewsFormPrintsWholeAfterItsEditIsKept) {
  // The dialog returns pages 1 to 2, and the command must replace them with 0 to 30 while keeping
  // the copies and the printer chosen.
  host.PageFrom = 1;  // the interview's form prints all its pages
  host.PageTo = 2;
  host.Copies = 2;
  TPagePosition location;
  location.FormNo = 12;
  location.Slip = 2;
  location.ViewFlags = kScheduleViewFlag;
  commands.PrintLocationForm(&client, location, true, true);
  EXPECT_EQ(host.Calls, (Calls{"commit", "dialog", "form"}));
  // Form 12 comes from the location passed in, not form 11 of the front view that SetUp provides.
  EXPECT_EQ(host.Job.FormNumber, 12);
  EXPECT_EQ(host.Job.Copy, 2);
  EXPECT_EQ(host.Job.ViewFlags, 0) << "the form itself, not its view";
  EXPECT_EQ(host.Job.PageFrom, 0);
  EXPECT_EQ(host.Job.PageTo, 30);
  EXPECT_EQ(host.Job.Copies, 2);
  EXPECT_EQ(host.Job.PrinterIndex, kChosenPrinter);
  EXPECT_EQ(host.Job.FieldCodeOption, fcoFieldCode);
}

TEST_F(FormPrintCommandsTest, AFormAskedForByMessagePrintsOnceWholeWithItsModeAndViewWithoutADialog) {
  TPagePosition position;
  position.FormNo = 14;
  position.Slip = 3;
  position.ViewFlags = kScheduleViewFlag;
  host.Copies = 4;  // the dialog's choice plays no part
  // The mode is passed in directly here, not worked out from Shift and Ctrl.
  commands.PrintAskedForm(&client, position, fcoFieldCode);
  EXPECT_EQ(host.Calls, (Calls{"commit", "form"}));
  EXPECT_EQ(host.Job.FormNumber, 14);
  EXPECT_EQ(host.Job.Copy, 3);
  EXPECT_EQ(host.Job.Copies, 1);
  EXPECT_EQ(host.Job.PageFrom, 0);
  EXPECT_EQ(host.Job.PageTo, 30);
  EXPECT_EQ(host.Job.FieldCodeOption, fcoFieldCode);
  EXPECT_EQ(host.Job.ViewFlags, kScheduleViewFlag);
  // No dialog has chosen a printer, so the index stays at -1.
  EXPECT_EQ(host.Job.PrinterIndex, -1) << "each form on its category's printer";
  host.Calls.clear();
  // A null client still has the open field committed, but nothing is printed.
  commands.PrintAskedForm(nullptr, position, fcoNone);
  EXPECT_EQ(host.Calls, (Calls{"commit"}));
}

}  // namespace
