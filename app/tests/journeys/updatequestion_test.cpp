// The main program as the update program meets it: the real window, with a
// changed return, in a process of its own. The update window's tests start
// this test program on this one journey (disabled otherwise) and ask the
// window, across processes, whether they may install
// (updater/window/qt/tests/installflow_test.cpp). The window listens in the
// runtime folder they name, and answers each message box that comes up with
// the next button of their list, telling them what it was asked:
//   FISCORA_TEST_MAIN_RUNTIME   the update program's runtime folder
//   FISCORA_TEST_MAIN_EXCHANGE  a folder holding "answers" (a button caption
//                               a line); the journey writes "report": "ready"
//                               once the return is changed, "asked: <text>"
//                               for each message box, "closed" and "stored
//                               <value of the changed box>" once the window
//                               has closed. The file "end" there ends it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
namespace SA100 = fields::SA100;

constexpr char kRuntimeVariable[] = "FISCORA_TEST_MAIN_RUNTIME";
constexpr char kExchangeVariable[] = "FISCORA_TEST_MAIN_EXCHANGE";
// The longest the window waits for the update program.
constexpr int kLifetimeMs = 240000;

class Exchange {
 public:
  explicit Exchange(fs::path folder) : folder_(std::move(folder)) {
    std::ifstream file(folder_ / "answers");
    for (std::string line; std::getline(file, line);) answers_.push_back(QString::fromStdString(line));
  }

  void Report(const std::string& line) const { std::ofstream(folder_ / "report", std::ios::app) << line << std::endl; }
  bool Ended() const { return fs::exists(folder_ / "end"); }

  // The journey answers the next dialog with the next button of the list;
  // once that is done, the one after it is armed.
  void ArmNextAnswer(Journey& journey) {
    if (next_ >= answers_.size()) return;
    const QString wanted = answers_[next_++];
    journey.ArmDialog("the message box answered " + wanted.toStdString(), [this, &journey, wanted](QWidget& dialog) {
      Answer(dialog, wanted);
      QTimer::singleShot(0, [this, &journey] { ArmNextAnswer(journey); });
    });
  }

 private:
  void Answer(QWidget& dialog, const QString& wanted) const {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    Report("asked: " + (box != nullptr ? box->text() : dialog.windowTitle()).toStdString());
    if (box == nullptr) return;
    for (QAbstractButton* button : box->buttons()) {
      if (button->text().remove(QLatin1Char('&')) != wanted) continue;
      button->click();
      return;
    }
    Report("no button " + wanted.toStdString());
  }

  fs::path folder_;
  std::vector<QString> answers_;
  std::size_t next_ = 0;
};

TEST_F(Journey, DISABLED_MainProgramAnswersTheUpdateProgram) {
  const char* runtime = std::getenv(kRuntimeVariable);
  const char* exchangeFolder = std::getenv(kExchangeVariable);
  if (runtime == nullptr || exchangeFolder == nullptr) GTEST_SKIP() << "started by the update window's tests";
  // Where the update program looks for the main program's window.
  ::setenv("XDG_RUNTIME_DIR", runtime, 1);
  Exchange exchange{fs::path(exchangeFolder)};

  const TBox box = NumberBox(SA100::kShape, SA100::kBox11_1);
  MakeReturn("Update.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Update.S03"), Navigate("Tax return (SA100)"), TypeInto(box, "4700")});
  ASSERT_FALSE(HasFatalFailure());
  exchange.ArmNextAnswer(*this);
  exchange.Report("ready");

  [[maybe_unused]] const bool over =
      qttesting::WaitUntil([&] { return !Window().isVisible() || exchange.Ended(); }, kLifetimeMs);
  if (Window().isVisible()) return;
  exchange.Report("closed");
  exchange.Report("stored " + StoredValue("Update.S03", box));
}

}  // namespace
}  // namespace journeys
