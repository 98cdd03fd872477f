// The settings kept while the program runs: a change is written once after
// the delay that gathers a series of them, a window the window system moves
// counts as a change, and settings written by the window itself are not
// written again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMoveEvent>
#include <QTest>
#include <QWidget>

#include "app/shell/window/qt/settingskeeper.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/postedevents.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class SettingsKeeperTest : public ::testing::Test {
 protected:
  // Waits until the keeper has written something; false when it never does.
  bool WaitForAWrite() {
    return qttesting::WaitUntil([this] { return !written_.empty(); });
  }

  QApplication& application_ = TestWidgetApplication();
  QWidget window_;
  std::string settings_ = "first";
  std::vector<std::string> written_;
  TSettingsKeeper* keeper_ = new TSettingsKeeper(
      window_, [this] { return settings_; }, [this] { written_.push_back(settings_); });
};

TEST_F(SettingsKeeperTest, ASeriesOfChangesIsWrittenOnceAfterTheDelay) {
  keeper_->Check();
  EXPECT_FALSE(keeper_->Pending()) << "nothing changed yet";
  for (const char* value : {"second", "third", "fourth"}) {
    settings_ = value;
    keeper_->Check();
    ASSERT_TRUE(HandlePostedEvents());  // the event loop turns between changes, as between a user's moves
  }
  EXPECT_TRUE(written_.empty()) << "written before the changes ended";
  EXPECT_TRUE(keeper_->Pending());
  ASSERT_TRUE(WaitForAWrite());
  EXPECT_EQ(written_, std::vector<std::string>{"fourth"});
  // No write waits: the same settings are never written twice.
  keeper_->Check();
  EXPECT_FALSE(keeper_->Pending());
  EXPECT_EQ(written_.size(), 1u);
}

TEST_F(SettingsKeeperTest, TheWindowMovedOrSizedIsAChangeAndTheWindowsOwnWriteIsNone) {
  settings_ = "moved";
  // The window system moved the window: no activity of the program's own.
  QMoveEvent moved(QPoint(40, 30), QPoint(0, 0));
  QApplication::sendEvent(&window_, &moved);
  EXPECT_TRUE(keeper_->Pending());
  ASSERT_TRUE(WaitForAWrite());
  EXPECT_EQ(written_, std::vector<std::string>{"moved"});

  settings_ = "closing";
  keeper_->Check();
  EXPECT_TRUE(keeper_->Pending());
  keeper_->Written();  // the window wrote them as it closed: no write waits
  EXPECT_FALSE(keeper_->Pending());
  keeper_->Check();
  EXPECT_FALSE(keeper_->Pending());
  EXPECT_EQ(written_.size(), 1u);
}

}  // namespace
