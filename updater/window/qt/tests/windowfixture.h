// Tests of the update window: the check's fixture (program folder, test
// release key, local update service) with the window made as the program
// makes it, its surroundings replaced: the network test, the dialling,
// the keys held down and the end of the program.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "base/regini.h"
#include "platform/identifiers.h"
#include "platform/ipc/channelclient.h"
#include "updater/check/testing/checkfixture.h"
#include "updater/patch/newerfiles.h"
#include "updater/window/qt/testing/updaterhome.h"
#include "updater/window/qt/updateprogress.h"

namespace update::testing {

inline QApplication& WindowTestApplication() {
  static int argc = 1;
  static char name[] = "updatewindow_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline constexpr int kWaitMs = 60000;

class WindowFixture : public CheckFixture {
 protected:
  static void SetUpTestSuite() {
    WindowTestApplication();
    CheckFixture::SetUpTestSuite();
  }

  WindowFixture() {
    RecordMainProgramPath(Program());
    TRegIniFile registry(kRegistryKey);
    registry.WriteString(patch::kUpdateSection, kServiceAddressValue, service_->Address());
    registry.WriteString(patch::kUpdateSection, ids::kExtraCaFileValue, trusted_.CaFile.toStdString());
  }

  ~WindowFixture() override {
    answers_.clear();
    window_.reset();
    for (auto& process : mainPrograms_) {
      process->kill();
      process->waitForFinished();
    }
  }

  TDlgUpdateProgress& MakeWindow(std::vector<std::string> arguments = {}) {
    UpdateWindowOptions options;
    options.Arguments = std::move(arguments);
    options.OwnFolder = (home_.Root() / "elsewhere").string();
    options.UpdateKey = signer_.Public();
    options.Listen = false;
    options.HasLocalAddress = [this] { return hasAddress_; };
    options.Dial = [this](std::uint32_t) {
      ++dials_;
      return dialResult_;
    };
    options.Modifiers = [this] { return modifiers_; };
    options.TrayAvailable = [this] { return trayAvailable_; };
    options.EndProgram = [this] { ++ends_; };
    options.CloseRetryPauseMs = 20;
    window_ = std::make_unique<TDlgUpdateProgress>(std::move(options));
    window_->Patcher().OwnFileName = kUpdaterFile;
    return *window_;
  }

  // Lets the window's events run until the check or the close request ends.
  bool WaitForWork() {
    return TTestHttpsServer::WaitFor([this] { return !window_->HasCheckThread() && !window_->HasCloseThread(); },
                                     kWaitMs);
  }

  // A command from another process, as the channel hands it over.
  void SendCommand(const std::string& text) {
    EXPECT_EQ(window_->WMCopyData(ipc::Frame{ids::kCopyDataUpdater, 0, text}), 1);
    QCoreApplication::processEvents();
  }

  // A stand-in main program that agrees to close or refuses.
  void StartMainProgram(bool agree) {
    const std::size_t before = ipc::WindowsOfClass(ids::kMainWindowClass).size();
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(FAKE_MAIN_PROGRAM), {agree ? "agree" : "refuse"});
    ASSERT_TRUE(TTestHttpsServer::WaitFor(
        [before] { return ipc::WindowsOfClass(ids::kMainWindowClass).size() == before + 1; }, kWaitMs));
    mainPrograms_.push_back(std::move(process));
  }

  void MarkUpdateReady() {
    TRegIniFile(kRegistryKey).WriteString(patch::kUpdateSection, patch::kUpdateReadyValue, kDefaultProductName);
  }

  // Presses Answer once the window shows the set Asked.
  void AnswerWhenAsked(std::uint8_t asked, ButtonBit answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [this, timer, asked, answer] {
      if (window_->Model().ButtonSet() != asked || window_->isHidden()) return;
      ++questions_;
      timer->stop();
      window_->Button(answer)->click();
    });
    timer->start(10);
    answers_.emplace_back(timer);
  }

  std::string Installed(const std::string& name) const { return ReadFile(Program() / name); }
  bool IsShown(update::ButtonBit bit) const { return !window_->Button(bit)->isHidden(); }

  static constexpr char kUpdaterFile[] = "QFUpdate";

  bool hasAddress_ = true;
  int dialResult_ = 1;
  int dials_ = 0;
  int ends_ = 0;
  Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
  bool trayAvailable_ = true;
  int questions_ = 0;
  std::vector<std::unique_ptr<QTimer>> answers_;
  std::unique_ptr<TDlgUpdateProgress> window_;
  std::vector<std::unique_ptr<QProcess>> mainPrograms_;
};

}  // namespace update::testing
