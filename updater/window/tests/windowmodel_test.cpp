/*
 * Checks the window's rules on UpdateWindowModel and its helper functions alone, with no widgets,
 * threads or registry. Most tests walk a table of cases and make a new model for each row, because
 * a held state would carry over into the next. Between them they cover states and buttons, looks,
 * texts, commands, the timer and the answers to a close request.
 */
#include "updater/window/windowmodel.h"

#include <gtest/gtest.h>

namespace update {
namespace {

// Each row runs a sequence of reports from the state Start and checks where
// the window ends.
struct StatusCase {
  const char* name;
  // The set in force before the first report. Some states keep it and others replace it, so a row
  // needs it to tell the two apart.
  std::uint8_t startButtons;
  std::vector<UpdateState> reports;
  std::uint8_t state;
  std::uint8_t buttons;
  // Expected to be 1 only in the row that reaches kStateUpdateReady.
  std::uint8_t updateReady;
  // With a check running, an error keeps the Cancel set instead of offering a new check; only the
  // held error row needs this.
  bool checkRunning = false;
};

TEST(UpdateWindowModelTest, StatusSequences) {
  const StatusCase cases[] = {
      {"ready sets check and close", 0, {kStateReady}, kStateReady, kButtonsCheckClose, 0},
      {"a check's steps keep the cancel set",
       kButtonsCheckRunning,
       {kStateGathering, kStateChecking, kStateDownloadingFile},
       kStateDownloadingFile,
       kButtonsCheckRunning,
       0},
      {"update ready",
       kButtonsCheckRunning,
       {kStateChecking, kStateUpdateReady},
       kStateUpdateReady,
       kButtonsInstallClose,
       1},
      {"current", kButtonsCheckRunning, {kStateChecking, kStateCurrent}, kStateCurrent, kButtonsClose, 0},
      {"complete",
       kButtonsClose,
       {kStateInstallingFile, kStateUpdateComplete},
       kStateUpdateComplete,
       kButtonsLaunchClose,
       0},
      {"a held error ignores the run's later states",
       kButtonsCheckRunning,
       {kStateChecking, kStateServerUnavailable, kStateCurrent, kStateUpdateReady},
       kStateServerUnavailable,
       kButtonsCheckRunning,
       0,
       true},
      {"user aborted is held with check and close",
       kButtonsCheckRunning,
       {kStateUserAborted, kStateReady},
       kStateUserAborted,
       kButtonsCheckClose,
       0},
      {"the installation's steps offer cancel, not the question's OK",
       kButtonsOkCancel,
       {kStateBackingUpFile, kStateInstallingFile},
       kStateInstallingFile,
       kButtonsCheckRunning,
       0},
      {"a failed installation offers a new check, not the question's OK",
       kButtonsOkCancel,
       {kStateBackingUpFile, kStateInstallingFile, kStateCannotComplete},
       kStateCannotComplete,
       kButtonsCheckClose,
       0},
      {"a backup folder that cannot be made after the question",
       kButtonsOkCancel,
       {kStateCannotComplete},
       kStateCannotComplete,
       kButtonsCheckClose,
       0},
      {"waiting for the main program to close offers close only",
       kButtonsInstallClose,
       {kStateCloseProgram},
       kStateCloseProgram,
       kButtonsClose,
       0},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateWindowModel model;
    model.checkRunning = c.checkRunning;
    model.SetButtons(c.startButtons);
    // The result of SetStatus is not checked here, since some rows send reports the model is meant
    // to refuse.
    for (UpdateState report : c.reports) model.SetStatus(report);
    EXPECT_EQ(model.State(), c.state);
    EXPECT_EQ(model.ButtonSet(), c.buttons);
    EXPECT_EQ(model.UpdateReadyFlag(), c.updateReady);
  }
}

// An error during a check must not offer a new check while the old one still runs. The buttons
// therefore change in two steps: Cancel stays until CheckEnded, and then Check now and Close
// appear.
TEST(UpdateWindowModelTest, AHeldErrorOffersANewCheckOnceTheCheckEnds) {
  UpdateWindowModel model;
  model.checkRunning = true;
  ASSERT_TRUE(model.SetStatus(kStateServerUnavailable));
  EXPECT_EQ(model.ButtonSet(), kButtonsCheckRunning);
  model.CheckEnded();
  EXPECT_FALSE(model.checkRunning);
  EXPECT_EQ(model.ButtonSet(), kButtonsCheckClose);

  // The counterpart: kStateCurrent chooses its own buttons although the check still runs, and
  // CheckEnded must leave them alone.
  UpdateWindowModel current;
  current.SetButtons(kButtonsCheckRunning);
  current.checkRunning = true;
  current.SetStatus(kStateCurrent);
  current.CheckEnded();
  EXPECT_EQ(current.ButtonSet(), kButtonsClose);  // not an error: its own buttons stay
}

// SetStatus returns false when a held state refuses the report. ResetStatus lifts the hold, and
// the last line proves that reports are accepted again.
TEST(UpdateWindowModelTest, ResetClearsAHeldState) {
  UpdateWindowModel model;
  ASSERT_TRUE(model.SetStatus(kStateServerUnavailable));
  EXPECT_FALSE(model.SetStatus(kStateCurrent));
  model.ResetStatus();
  EXPECT_EQ(model.State(), kStateReady);
  EXPECT_EQ(model.ButtonSet(), kButtonsCheckClose);
  EXPECT_TRUE(model.SetStatus(kStateChecking));
}

// The panel and the icon are independent of each other: kStateNoConnection shows an error icon on
// the progress panel, while kStateServerUnavailable shows the same icon on the status panel.
TEST(UpdateWindowModelTest, LooksOfStates) {
  EXPECT_EQ(LookOf(kStateReady).panel, Panel::Status);
  EXPECT_EQ(LookOf(kStateReady).icon, StateIcon::Application);
  EXPECT_EQ(LookOf(kStateDownloadingFile).panel, Panel::Progress);
  EXPECT_EQ(LookOf(kStateUpdateReady).icon, StateIcon::Information);
  EXPECT_EQ(LookOf(kStateCloseProgram).icon, StateIcon::Information);
  EXPECT_EQ(LookOf(kStateNoConnection).panel, Panel::Progress);
  EXPECT_EQ(LookOf(kStateNoConnection).icon, StateIcon::Error);
  EXPECT_EQ(LookOf(kStateServerUnavailable).panel, Panel::Status);
  EXPECT_EQ(LookOf(kStateServerUnavailable).icon, StateIcon::Error);
  EXPECT_EQ(LookOf(kStateUpdateComplete).icon, StateIcon::Application);
}

// The expected positions fit a centred row with 113 for each button. Four buttons give (561 - 452)
// / 2 = 54, two give (561 - 226) / 2 = 167 and one gives (561 - 113) / 2 = 224.
TEST(UpdateWindowModelTest, ButtonLayout) {
  struct Case {
    std::uint8_t set;
    int width;
    std::vector<int> lefts;
  };
  const Case cases[] = {
      {kButtonsYesNoCancel | kButtonClose, 561, {54, 167, 280, 393}},
      {kButtonsCheckClose, 561, {167, 280}},
      {kButtonsClose, 561, {224}},
      {kButtonsCheckClose, 200, {-13, 100}},  // narrower than the row: truncated toward zero
      {0, 561, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.set));
    std::vector<int> lefts;
    // Only the left edges are compared here; which button stands at which place is checked below.
    for (const ButtonPlace& place : LayOutButtons(c.set, c.width)) lefts.push_back(place.left);
    EXPECT_EQ(lefts, c.lefts);
  }
  const auto places = LayOutButtons(kButtonsLaunchClose, 561);
  // Stops the test when the count is wrong, since the next lines index the result.
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].bit, kButtonLaunch);
  EXPECT_EQ(places[1].bit, kButtonClose);
}

// The name is inserted as plain text: one containing %d and %s comes out unchanged and is not read
// as a format. A state whose text has no place for arguments ignores them.
TEST(UpdateWindowModelTest, StateTextsTakeTheirArguments) {
  EXPECT_EQ(FormatStateText(kStateDownloadingFile, "a.ba$", 2, 5), "Downloading a.ba$ (2 of 5)...");
  EXPECT_EQ(FormatStateText(kStateDownloadFailed, "x%dy%s", 0, 0), "Unable to download x%dy%s");
  EXPECT_EQ(FormatStateText(kStateCurrent, "ignored", 1, 1), "Fiscora version is current.");
  // A reason that ends its own sentence is not closed twice.
  EXPECT_EQ(FormatStateText(kStateError, "The file a.pem could not be read.", 0, 0),
            "Unable to complete update (The file a.pem could not be read).");
}

// Busy can come from the state or from either running flag. The flags are tested one at a time in
// the ready state, so each has to be enough alone.
TEST(UpdateWindowModelTest, Busy) {
  UpdateWindowModel model;
  model.SetStatus(kStateReady);
  EXPECT_FALSE(model.IsBusy());
  for (UpdateState busy : {kStateCloseProgram, kStateInstallingFile, kStateDeletingFile, kStateBackingUpFile}) {
    UpdateWindowModel m;
    m.SetStatus(busy);
    EXPECT_TRUE(m.IsBusy()) << static_cast<int>(busy);
  }
  model.checkRunning = true;
  EXPECT_TRUE(model.IsBusy());
  model.checkRunning = false;
  model.closeRunning = true;
  EXPECT_TRUE(model.IsBusy());
}

// Commands are matched without regard to case. A waiting update holds off /exit but not /remove,
// which asks the user first. While the main program is being asked to close both are ignored, but
// /check is still accepted.
TEST(UpdateWindowModelTest, Commands) {
  struct Case {
    const char* text;
    UpdateState state;
    bool closeRunning;
    bool abortAndEnd;
    bool askFirst;
    bool check;
  };
  const Case cases[] = {
      {"/exit", kStateReady, false, true, false, false},         // the main program has closed: no one to ask
      {"/EXIT", kStateUpdateReady, false, false, false, false},  // an update waits: stay to install it
      {"/remove", kStateUpdateReady, false, true, true, false},
      {"/Remove", kStateReady, true, false, false, false},  // ignored while the main program is asked to close
      {"/exit", kStateReady, true, false, false, false},
      {"/check", kStateReady, false, false, false, true},
      {"/check", kStateReady, true, false, false, true},
      {"/other", kStateReady, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UpdateWindowModel model;
    model.SetStatus(c.state);
    model.closeRunning = c.closeRunning;
    const CommandAction action = model.Command(c.text);
    EXPECT_EQ(action.abortAndEnd, c.abortAndEnd);
    EXPECT_EQ(action.askFirst, c.askFirst);
    EXPECT_EQ(action.check, c.check);
  }
}

// The second argument is the time of the last check, with 0 for none. The fourth must be true for
// a check to start, and a true third argument ends the program instead.
TEST(UpdateWindowModelTest, Timer) {
  UpdateWindowModel model;
  model.SetStatus(kStateReady);
  // Noon of a day. Subtracting 2.0 is exact in a double, so the case of exactly two days really
  // tests the limit; 2.01 lies just beyond it.
  const double now = 40000.5;
  EXPECT_EQ(model.OnTimer(now, 0, false, true), TimerAction::Check);  // never checked
  EXPECT_EQ(model.OnTimer(now, 0, false, false), TimerAction::Nothing);
  EXPECT_EQ(model.OnTimer(now, now - 2.0, false, true), TimerAction::Nothing);  // exactly two days: not later
  EXPECT_EQ(model.OnTimer(now, now - 2.01, false, true), TimerAction::Check);
  EXPECT_EQ(model.OnTimer(now, now, true, true), TimerAction::EndProgram);
  // A running check comes before everything else: the same true third argument that ended the
  // program above now does nothing.
  model.checkRunning = true;
  EXPECT_EQ(model.OnTimer(now, 0, true, true), TimerAction::Nothing);
}

// The answer to the close request decides the next step: no main program leads to a question to
// the user, one that is closing leads straight to the installation, and a refusal keeps the update
// ready.
TEST(UpdateWindowModelTest, CloseAnswersAndCancelledQuestion) {
  EXPECT_EQ(UpdateWindowModel::AfterCloseRequest(kNoMainProgram), CloseOutcome::AskUser);
  EXPECT_EQ(UpdateWindowModel::AfterCloseRequest(ids::kMayInstallClosing), CloseOutcome::Install);
  EXPECT_EQ(UpdateWindowModel::AfterCloseRequest(ids::kMayInstallRefused), CloseOutcome::KeepReady);
  UpdateWindowModel model;
  EXPECT_EQ(model.StateAfterCancelledQuestion(), kStateUserAborted);
  // With the flag set, cancelling the question goes back to the ready update, which can then be
  // offered again; without it the state is user aborted.
  model.SetUpdateReadyFlag(1);
  EXPECT_EQ(model.StateAfterCancelledQuestion(), kStateUpdateReady);
}

}  // namespace
}  // namespace update
