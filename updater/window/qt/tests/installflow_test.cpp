#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "updater/install/testing/otheruser.h"
#include "updater/install/testing/patchfolders.h"
#include "updater/window/qt/tests/windowfixture.h"

namespace update::testing {
namespace {

using patch::testing::PatchVersion;
using patch::testing::ThreadAsOtherUser;
using patch::testing::VersionWords;

// Adds to the window fixture what an installation needs: patches and installed files with version
// numbers, a window with an update ready, and one call that installs and waits.
class InstallFlowTest : public WindowFixture {
 protected:
  // The check recorded as just made keeps the start from checking, so a test's window has no check
  // running unless the test starts one.
  InstallFlowTest() { RecordCheckJustMade(); }

  // A signed patch that delivers Content as Name at Version (a, b, c, d).
  std::vector<std::uint8_t> VersionedPatch(const std::string& name, const std::string& content,
                                           std::pair<std::uint32_t, std::uint32_t> version) const {
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    // The version and the content go into the patch together, and Finish signs with the fixture's
    // own key, the one the tests treat as the maker's.
    patch::TSignedPatchWriter writer;
    writer.AddFile(PatchVersion(name, bytes, version), bytes);
    return writer.Finish(signer_);
  }

  // An installed file with a version number beside it.
  void InstallFile(const std::string& name, const std::string& content, const std::string& version) const {
    std::ofstream(Program() / name, std::ios::binary) << content;
    std::ofstream(Program() / (name + ".version")) << version << "\n";
  }

  // Starts the installation as the Install now button does and waits for
  // its end; answers not given by then are dropped.
  void InstallNow() {
    // The click goes through the real button, so the tests cover the window's own handler. Answers
    // have to be queued before this call, as it returns only when the work is over.
    window_->Button(kButtonInstallNow)->click();
    EXPECT_TRUE(WaitForWork());
    // An answer left over here would otherwise meet a question of the next installation in the
    // same test.
    answers_.clear();
  }

  // Makes a window that opens with one patch ready, which delivers New.dat. The patch and the mark
  // must come first, as the window takes its state from them when it starts.
  TDlgUpdateProgress& ReadyWindow() {
    WriteLocalPatch("a.ba$", PatchBytes("New.dat", "new content"));
    MarkUpdateReady();
    TDlgUpdateProgress& window = MakeWindow();
    EXPECT_EQ(window.Model().State(), kStateUpdateReady);
    return window;
  }
};

// With no main window to answer, the highest answer stays 0 and the update program asks its own
// OK/Cancel question. Cancel hides the window but keeps the patch, so the update can still be
// installed later.
TEST_F(InstallFlowTest, NoMainProgramAsksAndCancelKeepsTheUpdateReady) {
  TDlgUpdateProgress& window = ReadyWindow();
  AnswerWhenAsked(kButtonsOkCancel, kButtonCancel);
  InstallNow();
  EXPECT_EQ(questions_, 1);
  EXPECT_EQ(window.Model().State(), kStateUpdateReady);
  EXPECT_TRUE(window.isHidden());
  EXPECT_TRUE(fs::exists(PatchFolder() / "a.ba$"));
  EXPECT_FALSE(fs::exists(Program() / "New.dat"));
}

// The same question answered with OK. Success also clears the ready flag and records the time of
// the installation, and the window stays open to offer Launch and Close.
TEST_F(InstallFlowTest, NoMainProgramAndOkInstalls) {
  TDlgUpdateProgress& window = ReadyWindow();
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  InstallNow();
  EXPECT_EQ(window.Model().State(), kStateUpdateComplete);
  EXPECT_EQ(Installed("New.dat"), "new content");
  EXPECT_FALSE(window.isHidden());
  EXPECT_TRUE(IsShown(kButtonLaunch));
  EXPECT_TRUE(IsShown(kButtonClose));
  EXPECT_EQ(window.Model().UpdateReadyFlag(), 0);
  EXPECT_NE(ReadDateValue(kRegistryKey, kLastUpdateAppliedValue), 0.0);
}

// A user who may not change the program folder, where the owner has
// downloaded an update: Install now asks nothing (neither the user nor a
// main program) and says administrator access is required.
TEST_F(InstallFlowTest, AUserWhoMayNotInstallIsNotAskedAndIsToldWhy) {
  if (!ThreadAsOtherUser::Possible()) GTEST_SKIP() << "only root can act as another user";
  // The window and its patch are made while the thread still acts as the owner; the other user
  // comes in only for the installation.
  TDlgUpdateProgress& window = ReadyWindow();
  ThreadAsOtherUser::OpenWayTo(PatchFolder());
  ThreadAsOtherUser::GiveAway(home_.Config());
  // This answer is not expected to be used. If the question came after all, OK would let the
  // installation go on and the checks below would fail.
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  {
    // The inner block limits the other user to the installation, so the file checks after it do
    // not run under that user's rights.
    ThreadAsOtherUser other;
    InstallNow();
  }
  EXPECT_EQ(questions_, 0);
  EXPECT_EQ(window.Model().State(), kStateNeedsAdministrator);
  EXPECT_EQ(window.StatusLabel()->text().toStdString(), "Administrator access is required to apply a Freshline.");
  EXPECT_FALSE(fs::exists(Program() / "New.dat"));
  EXPECT_TRUE(fs::exists(PatchFolder() / "a.ba$"));
}

// A refusal is the answer 2. The asking thread then returns without polling, so nothing is
// installed and the main programs keep running.
TEST_F(InstallFlowTest, RefusalsKeepTheUpdateReady) {
  struct Case {
    const char* name;
    std::vector<bool> mainPrograms;  // oldest first: agrees?
  };
  // In the second case the round of asking stops once the refusing program has answered 2, which
  // is the highest answer there is, so no later window gets the message.
  const Case cases[] = {
      {"the main program refuses", {false}},
      {"the first of two refuses: the second is not asked", {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool agree : c.mainPrograms) StartMainProgram(agree);
    TDlgUpdateProgress& window = ReadyWindow();
    InstallNow();
    EXPECT_EQ(window.Model().State(), kStateUpdateReady);
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(fs::exists(Program() / "New.dat"));
    for (const auto& process : mainPrograms_) EXPECT_EQ(process->state(), QProcess::Running);
    answers_.clear();
    window_.reset();
    // The programs of this case must be gone before the next one starts, or they would answer its
    // question too.
    for (auto& process : mainPrograms_) process->kill(), process->waitForFinished();
    mainPrograms_.clear();
  }
}

TEST_F(InstallFlowTest, NewerInstalledFileAnsweredNoIsNotAskedAgainUntilANewPatchVersion) {
  InstallFile("Data.dat", "installed 3.0", "3.0.0.0");
  WriteLocalPatch("a.ba$", VersionedPatch("Data.dat", "patch 2.0", VersionWords(2, 0, 0, 0)));
  TDlgUpdateProgress& window = MakeWindow();
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  AnswerWhenAsked(kButtonsYesNoCancel, kButtonNo);
  InstallNow();
  // One question to start the installation and one about the newer file.
  EXPECT_EQ(questions_, 2);
  EXPECT_EQ(Installed("Data.dat"), "installed 3.0");
  ASSERT_EQ(window.NewerFilesList()->topLevelItemCount(), 1);
  const QTreeWidgetItem* row = window.NewerFilesList()->topLevelItem(0);
  EXPECT_EQ(row->text(0), "Data.dat");
  // Column 2 holds the installed version and column 3 the patch's version.
  EXPECT_EQ(row->text(2), "3.0.0.0");
  EXPECT_EQ(row->text(3), "2.0.0.0");

  // The same patch again: no question about the newer file.
  questions_ = 0;
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  // Queued although no such question should come: if it did, it would be answered and counted, and
  // questions_ would be 2 instead of 1.
  AnswerWhenAsked(kButtonsYesNoCancel, kButtonNo);
  InstallNow();
  EXPECT_EQ(questions_, 1);
  EXPECT_EQ(window.NewerFilesList()->topLevelItemCount(), 0);

  // A new patch version is listed again; Yes overwrites after a backup.
  fs::remove(PatchFolder() / "a.ba$");
  // The old patch is removed first, so 2.1 is the only version of Data.dat on offer.
  WriteLocalPatch("b.ba$", VersionedPatch("Data.dat", "patch 2.1", VersionWords(2, 1, 0, 0)));
  questions_ = 0;
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  AnswerWhenAsked(kButtonsYesNoCancel, kButtonYes);
  InstallNow();
  EXPECT_EQ(questions_, 2);
  EXPECT_EQ(window.Model().State(), kStateUpdateComplete);
  EXPECT_EQ(Installed("Data.dat"), "patch 2.1") << ReadFile(LogFile());
  EXPECT_EQ(ReadFile(Program() / "Backup" / "Data.dat"), "installed 3.0");
}

TEST_F(InstallFlowTest, CancelOnTheNewerFilesQuestionInstallsNothing) {
  InstallFile("Data.dat", "installed 3.0", "3.0.0.0");
  WriteLocalPatch("a.ba$", VersionedPatch("Data.dat", "patch 2.0", VersionWords(2, 0, 0, 0)));
  // This second patch has no conflict of its own. That New.dat is missing afterwards shows that
  // Cancel stops the whole installation and not just the file asked about.
  WriteLocalPatch("b.ba$", PatchBytes("New.dat", "new content"));
  MarkUpdateReady();
  TDlgUpdateProgress& window = MakeWindow();
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  AnswerWhenAsked(kButtonsYesNoCancel, kButtonCancel);
  InstallNow();
  EXPECT_EQ(window.Model().State(), kStateUpdateReady);
  EXPECT_FALSE(fs::exists(Program() / "New.dat"));
  EXPECT_FALSE(fs::exists(Program() / "Backup" / "Data.dat"));
}

// The same button has two outcomes, depending on the step it interrupts: during the backup the
// user has aborted, during the install the update cannot be completed. In both cases the installed
// file keeps its old content.
TEST_F(InstallFlowTest, CancelDuringTheBackupAbortsAndDuringTheInstallFails) {
  const std::pair<UpdateState, UpdateState> cases[] = {
      {kStateBackingUpFile, kStateUserAborted},
      {kStateInstallingFile, kStateCannotComplete},
  };
  for (const auto& [step, outcome] : cases) {
    SCOPED_TRACE(static_cast<int>(step));
    InstallFile("Data.dat", "installed 1.0", "1.0.0.0");
    WriteLocalPatch("a.ba$", VersionedPatch("Data.dat", "patch 2.0", VersionWords(2, 0, 0, 0)));
    MarkUpdateReady();
    TDlgUpdateProgress& window = MakeWindow();
    ASSERT_EQ(window.Model().State(), kStateUpdateReady);
    AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
    QTimer cancel;
    // A timer of 0 ms fires on every pass of the event loop, so it can catch a step that lasts
    // only briefly. The step is copied into the lambda by name because it is a structured binding.
    QObject::connect(&cancel, &QTimer::timeout, [&window, step = step, &cancel] {
      if (window.Model().State() != step) return;
      // Stopped before the click, so that the timer cannot click a second time if handling the
      // click runs the event loop.
      cancel.stop();
      window.Button(kButtonCancel)->click();
    });
    cancel.start(0);
    InstallNow();
    EXPECT_EQ(window.Model().State(), outcome);
    EXPECT_EQ(Installed("Data.dat"), "installed 1.0");
    window_.reset();
  }
}

// A single menu click leads through check, download, the main program's consent, backup and
// installation. No answer is queued, because a main program that agrees takes the place of the
// update program's own question.
TEST_F(InstallFlowTest, EndToEndFromTheServiceToTheInstalledFile) {
  InstallFile("Data.dat", "installed 1.0", "1.0.0.0");
  const std::vector<std::uint8_t> bytes = VersionedPatch("Data.dat", "patch 2.0", VersionWords(2, 0, 0, 0));
  service_->Records.push_back(RecordOf(bytes, service_->FileUrl("d.ba$")));
  service_->Files["d.ba$"].Bytes =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  StartMainProgram(true);

  TDlgUpdateProgress& window = MakeWindow();
  window.mnuCheckForUpdateNowClick();
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&window] { return window.Model().State() == kStateUpdateComplete; }, kWaitMs));
  // The main program's channel can fall silent shortly before its process is over, so the state is
  // read only after this wait.
  mainPrograms_.front()->waitForFinished(kWaitMs);
  EXPECT_EQ(mainPrograms_.front()->state(), QProcess::NotRunning);  // it agreed and closed
  EXPECT_EQ(Installed("Data.dat"), "patch 2.0");
  EXPECT_EQ(ReadFile(Program() / "Backup" / "Data.dat"), "installed 1.0");
  EXPECT_TRUE(IsShown(kButtonLaunch));
  EXPECT_NE(ReadDateValue(kRegistryKey, kLastUpdateAppliedValue), 0.0);
  EXPECT_NE(ReadDateValue(kRegistryKey, kLastUpdateCheckValue), 0.0);
}

// A patch refused for its signature, then published again under the same
// name, correctly signed, with the same contents: the next check fetches
// and installs it.
TEST_F(InstallFlowTest, APatchRefusedForItsSignatureIsInstalledOnceSignedAgain) {
  const signing::Ed25519Signer stranger = signing::Ed25519Signer::Generate();
  const auto serve = [this](const std::vector<std::uint8_t>& bytes) {
    service_->Files["d.ba$"].Bytes =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  };
  // The record describes the correctly signed patch and stays the same throughout; only the bytes
  // served under its address change.
  service_->Records.push_back(RecordOf(PatchBytes("Help.txt", "help text"), service_->FileUrl("d.ba$")));
  serve(PatchBytes("Help.txt", "help text", &stranger));
  TDlgUpdateProgress& window = MakeWindow();
  window.mnuCheckForUpdateNowClick();
  ASSERT_TRUE(WaitForWork());
  ASSERT_EQ(window.Model().State(), kStateError);
  EXPECT_NE(window.StatusLabel()->text().toStdString().find("not signed by the maker"), std::string::npos);

  serve(PatchBytes("Help.txt", "help text"));
  // No main program runs here, so the installation that follows the second check asks its own
  // question.
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  window.Button(kButtonCheckNow)->click();
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&window] { return window.Model().State() == kStateUpdateComplete; }, kWaitMs))
      << window.StatusLabel()->text().toStdString();
  EXPECT_EQ(Installed("Help.txt"), "help text");
  // One request for each check: the second check downloaded the file again instead of relying on
  // the refused one.
  EXPECT_EQ(service_->RequestsFor("d.ba$").size(), 2u);
}

TEST_F(InstallFlowTest, PatchChangedOnTheServerInstallsNothing) {
  InstallFile("Data.dat", "installed 1.0", "1.0.0.0");
  std::vector<std::uint8_t> bytes = VersionedPatch("Data.dat", "patch 2.0", VersionWords(2, 0, 0, 0));
  service_->Records.push_back(RecordOf(bytes, service_->FileUrl("d.ba$")));
  // One bit is flipped after the record was made from the intact bytes. The length stays the same,
  // so the size alone cannot give the change away.
  bytes[bytes.size() / 2] ^= 0x01;
  service_->Files["d.ba$"].Bytes =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));

  TDlgUpdateProgress& window = MakeWindow();
  window.mnuCheckForUpdateNowClick();
  ASSERT_TRUE(WaitForWork());
  // The exact state is left open; what counts is that the changed patch is neither offered nor
  // installed.
  EXPECT_NE(window.Model().State(), kStateUpdateReady);
  EXPECT_NE(window.Model().State(), kStateUpdateComplete);
  EXPECT_EQ(Installed("Data.dat"), "installed 1.0");
}

// The update program does not overwrite its own file while it runs. The new version is put beside
// it with the ending _upd, together with a .sig file, and the program ends on the next timer tick.
TEST_F(InstallFlowTest, OwnFileIsStagedAndTheNextTickEndsTheProgram) {
  InstallFile(kUpdaterFile, "updater 1.0", "1.0.0.0");
  WriteLocalPatch("q.ba$", VersionedPatch(kUpdaterFile, "updater 2.0", VersionWords(2, 0, 0, 0)));
  MarkUpdateReady();
  TDlgUpdateProgress& window = MakeWindow();
  ASSERT_EQ(window.Model().State(), kStateUpdateReady);
  StartMainProgram(true);
  InstallNow();
  EXPECT_EQ(window.Model().State(), kStateUpdateComplete);
  EXPECT_EQ(Installed(kUpdaterFile), "updater 1.0");
  EXPECT_EQ(Installed(std::string(kUpdaterFile) + "_upd"), "updater 2.0");
  EXPECT_TRUE(fs::exists(Program() / (std::string(kUpdaterFile) + "_upd.sig")));
  EXPECT_EQ(TRegIniFile(kRegistryKey).ReadString(patch::kUpdateSection, patch::kUpdateReadyValue, "?"), "");
  EXPECT_EQ(ends_, 0);
  // The tick is called directly instead of waiting for the timer, which shows that the tick, and
  // not the installation, ends the program.
  window.tmrUpdateTimer();
  EXPECT_EQ(ends_, 1);
}

// A failed installation after the question: the window says which file
// stopped it and why, and that nothing was changed; it offers a new check
// and Close, the buttons that act; none of the question's is left over.
TEST_F(InstallFlowTest, AFailedInstallationSaysWhichFileAndShowsOnlyTheButtonsThatAct) {
  // A folder that is not empty stands where the file should go, so New.dat cannot be put in place.
  fs::create_directories(Program() / "New.dat" / "in the way");
  TDlgUpdateProgress& window = ReadyWindow();
  AnswerWhenAsked(kButtonsOkCancel, kButtonOk);
  InstallNow();
  ASSERT_EQ(window.Model().State(), kStateError) << ReadFile(LogFile());
  const std::string said = window.StatusLabel()->text().toStdString();
  // Finding the text at position 0 makes this a test of the beginning; together with the ending
  // below it leaves the system's own reason in between open.
  EXPECT_EQ(said.rfind("Unable to complete update (New.dat could not be installed: ", 0), 0u) << said;
  EXPECT_TRUE(said.ends_with("; nothing was changed).")) << said;
  EXPECT_TRUE(fs::is_directory(Program() / "New.dat" / "in the way"));
  for (const ButtonBit gone : {kButtonYes, kButtonNo, kButtonOk, kButtonCancel, kButtonInstallNow, kButtonLaunch})
    EXPECT_FALSE(IsShown(gone)) << static_cast<int>(gone);
  EXPECT_TRUE(IsShown(kButtonCheckNow));
  EXPECT_TRUE(IsShown(kButtonClose));

  // Check now acts: a new check clears the error.
  fs::remove(PatchFolder() / "a.ba$");
  // With the patch gone the new check finds nothing to install, so it can end in the current
  // state.
  window.Button(kButtonCheckNow)->click();
  EXPECT_TRUE(window.HasCheckThread());
  ASSERT_TRUE(WaitForWork());
  EXPECT_EQ(window.Model().State(), kStateCurrent);
  EXPECT_EQ(window.Model().ButtonSet(), kButtonsClose);
}

// The real main window in a process of its own (journey_tests on its one
// disabled journey), with a changed return, asked by the installation as
// the update program asks it.
class RealMainProgramTest : public InstallFlowTest {
 protected:
  // Cleans up when a test stopped before its own clean-up. The process is first asked to end
  // through the file "end" and is killed only if it is still there after kWaitMs.
  ~RealMainProgramTest() override {
    if (mainProgram_ == nullptr) return;
    std::ofstream(Exchange() / "end").flush();
    if (!mainProgram_->waitForFinished(kWaitMs)) mainProgram_->kill();
    mainProgram_->waitForFinished();
  }

  // The folder both processes share: the test writes "answers" and "end" there and reads "report"
  // and "output".
  fs::path Exchange() const { return home_.Root() / "main-program"; }
  std::string Report() const { return ReadFile(Exchange() / "report"); }

  // Starts the window on its changed return; it answers its message boxes
  // in turn with Answers.
  void StartRealMainProgram(const std::vector<std::string>& answers) {
    fs::create_directories(Exchange());
    std::ofstream list(Exchange() / "answers");
    for (const std::string& answer : answers) list << answer << "\n";
    // Closed before the process starts, so that the whole list is on disk when it is read.
    list.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The one journey runs whatever share of this program's cases CTest gave this run.
    environment.remove("GTEST_TOTAL_SHARDS");
    environment.remove("GTEST_SHARD_INDEX");
    environment.insert("FISCORA_TEST_MAIN_RUNTIME", QString::fromStdString(home_.Runtime().string()));
    environment.insert("FISCORA_TEST_MAIN_EXCHANGE", QString::fromStdString(Exchange().string()));
    mainProgram_ = std::make_unique<QProcess>();
    mainProgram_->setProcessEnvironment(environment);
    mainProgram_->setStandardOutputFile(QString::fromStdString((Exchange() / "output").string()));
    mainProgram_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // GoogleTest skips tests with the DISABLED_ prefix unless told otherwise, so the journey needs
    // both the switch and the filter that picks it alone.
    mainProgram_->start(
        QStringLiteral(JOURNEY_TESTS),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=Journey.DISABLED_MainProgramAnswersTheUpdateProgram"});
    // The wait also ends when the process does, so a failed start is reported at once with its
    // output instead of after the full three minutes.
    ASSERT_TRUE(TTestHttpsServer::WaitFor(
        [this] { return Report().find("ready") != std::string::npos || mainProgram_->state() == QProcess::NotRunning; },
        kMainProgramStartMs));
    ASSERT_NE(Report().find("ready"), std::string::npos)
        << "the main program ended: " << Report() << ReadFile(Exchange() / "output");
    // Exactly one main window must be found; a second one would be asked as well and could change
    // the highest answer.
    ASSERT_EQ(ipc::WindowsOfClass(ids::kMainWindowClass).size(), 1u);
  }

  static constexpr int kMainProgramStartMs = 180000;
  std::unique_ptr<QProcess> mainProgram_;
};

// Each case follows the main program's user box by box. With "OK" and "Cancel", the user agrees to
// exit but cancels the saving, so the answer is 2 and the window stays. Only "OK" and "Yes" lets
// it close and the installation run.
TEST_F(RealMainProgramTest, TheMainProgramAsksItsUserAndAnswersAcrossProcesses) {
  constexpr char kQuestion[] = "asked: Exit Fiscora and install update now?";
  constexpr char kSaveQuestion[] = "asked: Save file Update.S03";
  struct Case {
    const char* name;
    std::vector<std::string> answers;  // the main program's user, box by box
    UpdateState state;                 // the update window's at the end
    bool closes;                       // the main window closes and the update is installed
    bool asksToSave;
  };
  const Case cases[] = {
      {"Cancel answers 2: nothing installed", {"Cancel"}, kStateUpdateReady, false, false},
      {"OK, then Cancel on saving the return answers 2", {"OK", "Cancel"}, kStateUpdateReady, false, true},
      {"OK and the return saved: the window closes, 1, installed", {"OK", "Yes"}, kStateUpdateComplete, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A report left from the case before would already contain "ready" and the old questions, so
    // it has to go before the process starts.
    fs::remove_all(Exchange());
    StartRealMainProgram(c.answers);
    TDlgUpdateProgress& window = ReadyWindow();
    // The update program's own question comes only when no main program answers.
    AnswerWhenAsked(kButtonsOkCancel, kButtonCancel);
    InstallNow();
    EXPECT_EQ(questions_, 0);
    EXPECT_EQ(window.Model().State(), c.state);
    EXPECT_NE(Report().find(kQuestion), std::string::npos) << Report();
    // The save question must appear exactly in the cases that expect it; after Cancel on the first
    // box it must not come at all.
    EXPECT_EQ(Report().find(kSaveQuestion) != std::string::npos, c.asksToSave) << Report();
    EXPECT_EQ(fs::exists(Program() / "New.dat"), c.closes);
    if (c.closes) {
      // The process has to be over before its report is checked for the last lines, the closing
      // and the stored amount.
      EXPECT_TRUE(mainProgram_->waitForFinished(kWaitMs));
      EXPECT_NE(Report().find("closed\nstored 4700.00"), std::string::npos) << Report();
    } else {
      EXPECT_EQ(mainProgram_->state(), QProcess::Running);
      EXPECT_TRUE(window.isHidden());
    }
    window_.reset();
    std::ofstream(Exchange() / "end").flush();
    if (!mainProgram_->waitForFinished(kWaitMs)) mainProgram_->kill();
    mainProgram_.reset();
    // The installed file is removed so that the next case starts without it, whatever the order of
    // the cases.
    fs::remove(Program() / "New.dat");
  }
}

}  // namespace
}  // namespace update::testing
