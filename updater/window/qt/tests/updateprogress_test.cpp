#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <bitset>
#include <fstream>

#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/referenceshot.h"
#include "updater/window/qt/tests/windowfixture.h"
#include "updater/window/qt/updatedialogs.h"

namespace update::testing {
namespace {

using UpdateWindowTest = WindowFixture;

TEST_F(UpdateWindowTest, HeldErrorStaysUntilTheNextCheck) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  ASSERT_FALSE(window.HasCheckThread());

  service_->Available = false;
  window.CheckNow();
  ASSERT_TRUE(WaitForWork());
  const QString unavailable = QString::fromLatin1(kStateTexts[kStateServerUnavailable]);
  EXPECT_EQ(window.Model().State(), kStateServerUnavailable);
  EXPECT_EQ(window.StatusLabel()->text(), unavailable);
  EXPECT_EQ(window.TrayHint(), unavailable);
  EXPECT_FALSE(window.StatusImage()->isHidden());  // the error icon in place of the program's picture

  window.SetStatus(kStateCurrent);  // a later state of the same run
  EXPECT_EQ(window.Model().State(), kStateServerUnavailable);
  EXPECT_EQ(window.TrayHint(), unavailable);

  service_->Available = true;
  window.CheckNow();
  EXPECT_EQ(window.Model().ButtonSet(), kButtonsCheckRunning);
  ASSERT_TRUE(WaitForWork());
  EXPECT_EQ(window.Model().State(), kStateCurrent);
  EXPECT_TRUE(window.StatusImage()->isHidden());
  EXPECT_TRUE(IsShown(kButtonClose));
  EXPECT_FALSE(IsShown(kButtonCancel));
}

TEST_F(UpdateWindowTest, CommandsFromOtherProcesses) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  window.SetStatus(kStateUpdateReady);
  SendCommand("/exit");
  EXPECT_EQ(ends_, 0);  // an update waits to be installed
  SendCommand("/REMOVE");
  EXPECT_EQ(ends_, 1);

  TDlgUpdateProgress& busy = MakeWindow();
  busy.SetStatus(kStateCloseProgram);
  SendCommand("/check");
  EXPECT_FALSE(busy.HasCheckThread());
  EXPECT_EQ(dials_, 0);
  EXPECT_EQ(window_->WMCopyData(ipc::Frame{ids::kCopyDataOpenFile, 0, "/check"}), 0);
}

// A check hangs on a service that takes the call and never answers.
// "/remove" asks the user first and stays when refused; "/exit" (the main
// program has closed) ends the program asking no one, and the check is
// broken off at once rather than at its time-out.
TEST_F(UpdateWindowTest, ExitDuringAHangingCheckEndsWithoutAsking) {
  service_->Silent = true;
  TDlgUpdateProgress& window = MakeWindow();  // never checked: the start tick checks
  ASSERT_TRUE(window.HasCheckThread());
  ASSERT_TRUE(TTestHttpsServer::WaitFor([this] { return !service_->Requests().empty(); }, kWaitMs));

  qttesting::TModalDriver user;  // refuses every question
  const int& asked = user.Unexpected;

  SendCommand("/remove");
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return asked > 0; }, kWaitMs));
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(window.HasCheckThread());

  SendCommand("/exit");
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return ends_ > 0 || asked > 1; }, kWaitMs));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(TTestHttpsServer::WaitFor([&] { return !window.HasCheckThread(); }));
}

TEST_F(UpdateWindowTest, FourButtonsAreCentred) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  ASSERT_EQ(window.width(), 561);
  window.SetButtons(kButtonsYesNoCancel | kButtonClose);
  const std::vector<std::pair<ButtonBit, int>> expected = {
      {kButtonYes, 54}, {kButtonNo, 167}, {kButtonCancel, 280}, {kButtonClose, 393}};
  for (const auto& [bit, left] : expected) {
    EXPECT_TRUE(IsShown(bit));
    EXPECT_EQ(window.Button(bit)->x(), left);
    EXPECT_EQ(window.Button(bit)->width(), kButtonWidth);
  }
  EXPECT_FALSE(IsShown(kButtonOk));
  EXPECT_FALSE(IsShown(kButtonLaunch));
}

TEST_F(UpdateWindowTest, StartTickChecksWhenNeverCheckedAndAnAddressExists) {
  hasAddress_ = false;
  EXPECT_FALSE(MakeWindow().HasCheckThread());
  hasAddress_ = true;
  TDlgUpdateProgress& window = MakeWindow();
  EXPECT_TRUE(window.HasCheckThread());
  EXPECT_TRUE(window.isHidden());  // the timer checks without showing the window
  ASSERT_TRUE(WaitForWork());
  EXPECT_EQ(window.Model().State(), kStateCurrent);
  EXPECT_NE(ReadDateValue(kRegistryKey, kLastUpdateCheckValue), 0.0);
  const std::string log = ReadFile(LogFile());
  EXPECT_NE(log.find("Product name=KgylzgoF8(********)"), std::string::npos);
  EXPECT_EQ(log.find(kPassword), std::string::npos);
}

// The window stays a bare frame while it sits in the tray, through a
// background check too; its panels and buttons are built when it first
// shows, in the state the work left it in.
TEST_F(UpdateWindowTest, WidgetsAreBuiltOnlyWhenTheWindowShows) {
  hasAddress_ = true;
  TDlgUpdateProgress& window = MakeWindow();
  ASSERT_TRUE(window.HasCheckThread());
  ASSERT_TRUE(WaitForWork());
  EXPECT_EQ(window.Model().State(), kStateCurrent);
  EXPECT_TRUE(window.findChildren<QPushButton*>().isEmpty());
  EXPECT_TRUE(window.findChildren<QLabel*>().isEmpty());
  window.ShowStatusWindow();
  EXPECT_FALSE(window.findChildren<QPushButton*>().isEmpty());
  EXPECT_EQ(window.StatusLabel()->text().toStdString(), window.TrayHint().toStdString());
  EXPECT_TRUE(window.StatusLabel()->isVisibleTo(&window));
  std::size_t shownButtons = 0;
  for (QPushButton* button : window.findChildren<QPushButton*>()) shownButtons += button->isVisibleTo(&window) ? 1 : 0;
  EXPECT_EQ(shownButtons, std::bitset<8>(window.Model().ButtonSet()).count());
  EXPECT_GT(shownButtons, 0u);
}

TEST_F(UpdateWindowTest, ReadyUpdateOpensTheWindowInStateSix) {
  WriteLocalPatch("a.ba$", PatchBytes("New.dat", "new content"));
  MarkUpdateReady();
  TDlgUpdateProgress& window = MakeWindow();
  EXPECT_EQ(window.Model().State(), kStateUpdateReady);
  EXPECT_EQ(window.Model().UpdateReadyFlag(), 1);
  EXPECT_FALSE(window.isHidden());
  EXPECT_FALSE(window.HasCheckThread());
  EXPECT_TRUE(IsShown(kButtonInstallNow));
  EXPECT_TRUE(IsShown(kButtonClose));
  EXPECT_FALSE(IsShown(kButtonCheckNow));

  window.PopupMenu()->aboutToShow();
  EXPECT_TRUE(window.PopupMenu()->actions()[1]->isVisible());  // "Apply update"
}

TEST_F(UpdateWindowTest, CtrlShiftDialsEvenWithAnAddress) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  modifiers_ = Qt::ControlModifier | Qt::ShiftModifier;
  dialResult_ = 1;  // the dial fails: no check
  window.mnuCheckForUpdateNowClick();
  EXPECT_EQ(dials_, 1);
  EXPECT_FALSE(window.HasCheckThread());
  dialResult_ = 0;
  window.mnuCheckForUpdateNowClick();
  EXPECT_EQ(dials_, 2);
  EXPECT_TRUE(window.HasCheckThread());
  EXPECT_FALSE(window.isHidden());
  ASSERT_TRUE(WaitForWork());
}

TEST_F(UpdateWindowTest, StatusWithCtrlShiftWhileBusyShowsTheWindow) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  modifiers_ = Qt::ControlModifier | Qt::ShiftModifier;
  window.CheckNow();
  ASSERT_TRUE(window.HasCheckThread());
  window.mnuStatusClick();
  EXPECT_FALSE(window.isHidden());
  EXPECT_EQ(window.OpenDialog(), nullptr);
  ASSERT_TRUE(WaitForWork());

  // Not busy: the details dialog, with the password masked; OK takes both over.
  window.hide();
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgUpdateDetails>([](TDlgUpdateDetails& details) {
    EXPECT_EQ(details.edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(details.edtPassword->text(), kPassword);
    details.edtProduct->setText("OtherProduct");
    details.accept();
  });
  window.mnuStatusClick();
  EXPECT_EQ(dialogs.Answered(), 1u);
  EXPECT_EQ(window.Settings().ProductName, "OtherProduct");
  window_.reset();  // the settings are written when the window goes
  EXPECT_EQ(TRegIniFile(kRegistryKey).ReadString(patch::kUpdateSection, kProductNameValue, ""), "OtherProduct");
}

TEST_F(UpdateWindowTest, ConnectionHostAndPortFollowUseProxy) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgConfigureConnection>([](TDlgConfigureConnection& connection) {
    EXPECT_FALSE(connection.cbxUseProxy->isChecked());
    EXPECT_FALSE(connection.edtHost->isEnabled());
    EXPECT_FALSE(connection.udPort->isEnabled());
    EXPECT_EQ(connection.udPort->value(), kDefaultProxyPort);
    connection.cbxUseProxy->click();
    EXPECT_TRUE(connection.edtHost->isEnabled());
    EXPECT_TRUE(connection.udPort->isEnabled());
    connection.edtHost->setText("proxy.example");
    connection.udPort->setValue(8080);
    connection.accept();
  });
  window.mnuConnectionClick();
  EXPECT_EQ(dialogs.Answered(), 1u);
  EXPECT_TRUE(window.Settings().UseProxy);
  EXPECT_EQ(window.Settings().ProxyHost, "proxy.example");
  EXPECT_EQ(window.Settings().ProxyPort, 8080);
}

TEST_F(UpdateWindowTest, ReadyTextGivesTheLastInstallationAndTheNextCheck) {
  WriteDateValue(kRegistryKey, kLastUpdateCheckValue, 37700.625);  // 20/03/2003 15:00
  hasAddress_ = false;                                             // no check at start
  TDlgUpdateProgress& window = MakeWindow();
  EXPECT_EQ(window.StatusLabel()->text().toStdString(),
            "Fiscora will automatically check for an update on or after 22/03/2003 3PM\r\n\r\n"
            "To check for an update now, check the <Check now> button below.");
  WriteDateValue(kRegistryKey, kLastUpdateAppliedValue, 37690.25);  // 10/03/2003 06:00
  window.ResetStatus();
  EXPECT_TRUE(
      window.StatusLabel()->text().startsWith("The last Fiscora update was completed 10/03/2003 6AM\r\n\r\n"
                                              "Fiscora will automatically check"));
  EXPECT_EQ(window.ActionLabel()->text(), "Ready");
}

TEST_F(UpdateWindowTest, BeforeAnyCheckTheReadyTextNamesNoDate) {
  hasAddress_ = false;  // no check at start
  TDlgUpdateProgress& window = MakeWindow();
  EXPECT_EQ(window.StatusLabel()->text().toStdString(),
            "Fiscora has not checked for an update yet. It checks automatically while this computer is connected to "
            "a network.\r\n\r\nTo check for an update now, check the <Check now> button below.");
}

// The program ended while its window showed: the next start is hidden in
// the tray, in its place and size.
TEST_F(UpdateWindowTest, AStartAfterAnEndWhileShownIsHidden) {
  RecordCheckJustMade();
  TDlgUpdateProgress& shown = MakeWindow();
  shown.ShowStatusWindow();
  shown.resize(600, 450);
  ASSERT_TRUE(shown.isVisible());
  window_.reset();

  TDlgUpdateProgress& next = MakeWindow();
  QCoreApplication::processEvents();
  EXPECT_TRUE(next.isHidden());
  EXPECT_EQ(next.Model().State(), kStateReady);
  EXPECT_EQ(next.size(), QSize(600, 450));
}

// A patch file refused after its download: the window says why, and offers
// a new check and Close.
TEST_F(UpdateWindowTest, ARefusedPatchIsToldInWordsAUserUnderstands) {
  RecordCheckJustMade();
  const signing::Ed25519Signer stranger = signing::Ed25519Signer::Generate();
  const std::vector<std::uint8_t> bytes = PatchBytes("Help.txt", "help text", &stranger);
  service_->Records.push_back(RecordOf(PatchBytes("Help.txt", "help text"), service_->FileUrl("Help.ab$")));
  service_->Files["Help.ab$"].Bytes =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  TDlgUpdateProgress& window = MakeWindow();
  window.mnuCheckForUpdateNowClick();
  ASSERT_TRUE(WaitForWork());
  EXPECT_EQ(window.Model().State(), kStateError);
  EXPECT_EQ(window.StatusLabel()->text().toStdString(),
            "Unable to complete update (the downloaded update file Help.ab$ is not signed by the maker of Fiscora or "
            "was changed on its way, so it was deleted).");
  EXPECT_FALSE(window.isHidden());
  EXPECT_EQ(window.Model().ButtonSet(), kButtonsCheckClose);
  EXPECT_TRUE(IsShown(kButtonCheckNow));
  EXPECT_FALSE(IsShown(kButtonCancel));
  EXPECT_FALSE(fs::exists(PatchFolder() / "Help.ab$"));
}

TEST_F(UpdateWindowTest, ProgramFolderFromTheMainProgramOrTheInstallSwitch) {
  RecordCheckJustMade();
  EXPECT_EQ(MakeWindow().Patcher().ProgramDir(), Program().string() + "/");
  const fs::path other = home_.Root() / "other";
  fs::create_directories(other);  // a "/..." argument names a folder only when it exists
  TDlgUpdateProgress& window = MakeWindow({"-install", other.string()});
  EXPECT_EQ(window.Patcher().ProgramDir(), other.string() + "/");
  EXPECT_TRUE(window.HasCheckThread());  // the switch checks at once
  EXPECT_EQ(window.Patcher().PatchDir(), other.string() + "/Patch");
  ASSERT_TRUE(WaitForWork());
}

// A user who may not write the program folder (no one may create files in
// /proc) is told once that administrator access is required, with no
// message about the patch folder before it.
TEST_F(UpdateWindowTest, WithoutTheRightToChangeTheProgramFolderACheckSaysAdministratorAccessIsRequired) {
  RecordCheckJustMade();
  qttesting::TModalDriver dialogs;  // each message box is rejected and noted
  TDlgUpdateProgress& window = MakeWindow({"-install", "/proc"});
  const QStringList messages(dialogs.Rejected.begin(), dialogs.Rejected.end());
  EXPECT_EQ(window.Model().State(), kStateNeedsAdministrator);
  EXPECT_EQ(window.StatusLabel()->text().toStdString(), "Administrator access is required to apply a Freshline.");
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(window.HasCheckThread());
}

TEST_F(UpdateWindowTest, RemoveSwitchEndsWithoutChecking) {
  TDlgUpdateProgress& window = MakeWindow({"/remove"});
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(window.HasCheckThread());
  EXPECT_TRUE(window.isHidden());
}

TEST_F(UpdateWindowTest, LaunchStartsTheMainProgramByItsPath) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  // Nothing to start: the window says so and the updater stays.
  {
    qttesting::TModalDriver dialogs;
    dialogs.Then<QMessageBox>([this](QMessageBox& box) {
      EXPECT_TRUE(box.text().startsWith("Unable to launch " + QString::fromStdString(Program().string())));
      box.accept();
    });
    window.btnLaunchClick();
    EXPECT_EQ(dialogs.Answered(), 1u);
  }
  EXPECT_EQ(ends_, 0);

  const fs::path program = Program() / ids::kMainProgramName;
  const fs::path started = Program() / "started";
  std::ofstream(program) << "#!/bin/sh\ntouch '" << started.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  window.btnLaunchClick();
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(TTestHttpsServer::WaitFor([&started] { return fs::exists(started); }, kWaitMs));
}

TEST_F(UpdateWindowTest, CancelDuringACheckAsksAndAborts) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  window.ShowStatusWindow();
  window.CheckNow();
  ASSERT_TRUE(window.HasCheckThread());
  qttesting::TModalDriver dialogs;
  dialogs.Then<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.text(), "Do you wish to abort the update process?");
    box.button(QMessageBox::Yes)->click();
  });
  window.Button(kButtonCancel)->click();
  EXPECT_EQ(dialogs.Answered(), 1u);
  EXPECT_TRUE(window.Cancelled());
  EXPECT_TRUE(window.isHidden());
  ASSERT_TRUE(WaitForWork());
  EXPECT_EQ(window.Model().State(), kStateUserAborted);
  EXPECT_EQ(window.Model().ButtonSet(), kButtonsCheckClose);
  EXPECT_EQ(ends_, 0);
}

// The window as the user sees it, against the reference image beside this
// test (FISCORA_UPDATE_REFERENCES=1 writes it anew).
TEST_F(UpdateWindowTest, LooksAsItsReference) {
  RecordCheckJustMade();
  TDlgUpdateProgress& window = MakeWindow();
  window.SetStatus(kStateServerUnavailable);
  window.SetButtons(kButtonsCheckClose);
  window.ShowStatusWindow();
  ExpectLooksLikeReference(window, "updater/window/qt/tests/updatewindow.png");
}

}  // namespace
}  // namespace update::testing
