// Closing the main window while the module's objects live: only a program
// started for automation asks, and No keeps it open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "app/lib/start/comserver.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/qt/program/mainwindow.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/modaldriver.h"

namespace {

using shellwindowtest::App;

class ClosingTest : public ::testing::Test {
 protected:
  // Closes the window, answering the question (if one comes) with the button.
  bool Close(QMessageBox::StandardButton answer) {
    questions_.clear();
    // A question that does not come leaves the step unanswered.
    qttesting::TModalDriver dialogs;
    dialogs.Then<QMessageBox>([&](QMessageBox& box) {
      questions_.push_back(box.windowTitle());
      box.button(answer)->click();
    });
    const bool closed = window_->close();
    QApplication::processEvents();
    return closed;
  }

  QApplication& app_ = App();
  platform::testing::TempHome home_;
  std::unique_ptr<TComServer> server_;
  std::unique_ptr<TFrmFiscora2003Main> window_;
  std::vector<QString> questions_;
};

TEST_F(ClosingTest, ANormalStartClosesWithoutAsking) {
  window_ =
      std::make_unique<TFrmFiscora2003Main>(std::vector<std::string>{}, nullptr, std::string(), ProgramFeatures());
  window_->show();
  window_->Services().AddObjectReference(nullptr);
  window_->Services().AddObjectReference(nullptr);
  EXPECT_TRUE(Close(QMessageBox::No));
  EXPECT_TRUE(questions_.empty());
}

TEST_F(ClosingTest, AnAutomationStartWithLiveObjectsAsksAndNoKeepsTheWindow) {
  server_ = std::make_unique<TComServer>(std::vector<std::string>{"-Automation"}, "/opt/Fiscora2003", false);
  window_ = std::make_unique<TFrmFiscora2003Main>(std::vector<std::string>{"-Automation"}, nullptr, std::string(),
                                                  ProgramFeatures());
  window_->show();
  window_->Services().AddObjectReference(nullptr);
  window_->Services().AddObjectReference(nullptr);

  EXPECT_FALSE(Close(QMessageBox::No));
  EXPECT_EQ(questions_, std::vector<QString>{QString::fromLatin1(kComServerWarningCaption)});
  EXPECT_TRUE(window_->isVisible());

  EXPECT_TRUE(Close(QMessageBox::Yes));
  EXPECT_EQ(questions_.size(), 1u);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
