#include "app/help/qt/dlgtip.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/help/tips.h"
#include "base/regini.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace help {
namespace {

constexpr char kKey[] = "\\Software\\Orvane\\TipDialogTest";
constexpr std::int32_t kToday = 37700;

class TipDialogTest : public ::testing::Test {
 protected:
  // First: the owner needs the application.
  QApplication& app_ = TestWidgetApplication();
  platform::testing::TempHome home_;
  QWidget owner_;
  TTipOfTheDayController tips_{&owner_, kKey, [] { return kToday; }};
};

// With tips on at startup and shown today: none at start, the menu shows
// the dialog, and closing it stores today and the check box.
TEST_F(TipDialogTest, ShownTodayOnlyTheMenuShowsItAndClosingStoresToday) {
  TRegIniFile(kKey).WriteBool(kTipSection, kTipShowOnStartupValue, true);
  TRegIniFile(kKey).WriteInteger(kTipSection, kTipShowTodayValue, kToday);
  tips_.ReadTipSettings();
  tips_.ShowAtStart();
  EXPECT_EQ(tips_.Dialog(), nullptr);

  TRegIniFile(kKey).WriteInteger(kTipSection, kTipShowTodayValue, kToday - 3);
  tips_.ShowFromMenu();
  TTipDialog* dialog = tips_.Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->StartupState());
  EXPECT_EQ(dialog->TipText().text(), QString::fromUtf8(kTipsOfTheDay[0].Text));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("NextButton")), Qt::LeftButton);
  EXPECT_EQ(dialog->TipText().text(), QString::fromUtf8(kTipsOfTheDay[1].Text));
  QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("ShowAtStartup")), Qt::LeftButton);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
  EXPECT_EQ(tips_.Dialog(), nullptr);
  EXPECT_EQ(TRegIniFile(kKey).ReadInteger(kTipSection, kTipShowTodayValue, 0), kToday);
  EXPECT_FALSE(TRegIniFile(kKey).ReadBool(kTipSection, kTipShowOnStartupValue, true));
}

// The dialog is fixed at the size of what it shows: the window system
// offers no resizing, so no resizing strip runs along its foot.
TEST_F(TipDialogTest, TheDialogIsFixedAtTheSizeOfWhatItShows) {
  tips_.ShowFromMenu();
  TTipDialog* dialog = tips_.Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(qttesting::WaitForWindowExposed(dialog));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  EXPECT_EQ(dialog->size(), dialog->sizeHint());
  dialog->reject();
}

TEST_F(TipDialogTest, FreshSettingsShowTheTipsAtStartOnce) {
  tips_.ReadTipSettings();
  tips_.ShowAtStart();
  ASSERT_NE(tips_.Dialog(), nullptr);
  tips_.Dialog()->reject();
  EXPECT_EQ(tips_.Dialog(), nullptr);
  tips_.ShowTips();
  EXPECT_EQ(tips_.Dialog(), nullptr);
  EXPECT_EQ(TRegIniFile(kKey).ReadInteger(kTipSection, kTipShowTodayValue, 0), kToday);
}

TEST(TipDialogPagingTest, NextWrapsRoundAfterTheLastTip) {
  TestWidgetApplication();
  TTipDialog dialog;
  dialog.ShowTip(kTipCount - 1);
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("NextButton")), Qt::LeftButton);
  EXPECT_EQ(dialog.TipIndex(), 0u);
}

}  // namespace
}  // namespace help
