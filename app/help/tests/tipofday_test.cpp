/*
 * Checks on which days the tip dialog asks to be shown and what closing it stores, and spot-checks
 * the table of texts. The fixture's tests put values into settings_, load them with ReadSettings
 * for a fixed day and then take show requests. Taking a request changes the state, so the second
 * of two calls can answer differently.
 */
#include "app/help/tipofday.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/help/tips.h"
#include "base/regini.h"
#include "platform/testing/temphome.h"

namespace help {
namespace {

constexpr char kKey[] = "\\Software\\Orvane\\TipTest";
constexpr std::int32_t kToday = 37700;

class TipOfTheDayTest : public ::testing::Test {
 protected:
  // Declared before settings_, so the temporary home is set up before the settings are opened and
  // goes away after them.
  platform::testing::TempHome home_;
  TRegIniFile settings_{kKey};
  TTipOfTheDay tips_;
};

TEST_F(TipOfTheDayTest, FreshSettingsShowTheTipsOnceAtStart) {
  tips_.ReadSettings(settings_, kToday);
  EXPECT_TRUE(tips_.StartupState());
  EXPECT_TRUE(tips_.TakeShowRequest());
  EXPECT_FALSE(tips_.TakeShowRequest());
}

// Shown today: nothing at start, the menu shows them all the same, and
// closing stores today again together with the check box.
TEST_F(TipOfTheDayTest, ShownTodayOnlyTheMenuShowsThemAndClosingStoresToday) {
  settings_.WriteBool(kTipSection, kTipShowOnStartupValue, true);
  settings_.WriteInteger(kTipSection, kTipShowTodayValue, kToday);
  tips_.ReadSettings(settings_, kToday);
  EXPECT_TRUE(tips_.ShownToday());
  EXPECT_FALSE(tips_.TakeShowRequest());
  EXPECT_TRUE(tips_.TakeMenuRequest());

  // An old day is written first, so the later check passes only if Closed itself stored kToday +
  // 1.
  settings_.WriteInteger(kTipSection, kTipShowTodayValue, kToday - 5);
  tips_.Closed(false, settings_, kToday + 1);
  // A second object reads the values back from the store.
  TRegIniFile reread(kKey);
  EXPECT_EQ(reread.ReadInteger(kTipSection, kTipShowTodayValue, 0), kToday + 1);
  EXPECT_FALSE(reread.ReadBool(kTipSection, kTipShowOnStartupValue, true));
}

TEST_F(TipOfTheDayTest, ShownOnAnEarlierDayShowsAgain) {
  settings_.WriteInteger(kTipSection, kTipShowTodayValue, kToday - 1);
  tips_.ReadSettings(settings_, kToday);
  EXPECT_FALSE(tips_.ShownToday());
  EXPECT_TRUE(tips_.TakeShowRequest());
}

TEST(TipTextsTest, TableOrderAndEscapes) {
  EXPECT_EQ(kTipsOfTheDay.front().Id, 65055);
  // The table follows the order of display, not of the numbers: 65039 at index 16 is followed by
  // 65008.
  EXPECT_EQ(kTipsOfTheDay[17].Id, 65008);
  EXPECT_EQ(kTipsOfTheDay.back().Id, 65019);
  EXPECT_NE(std::strstr(kTipsOfTheDay[6].Text, "displayed.\n\r\n\rCAUTION"), nullptr);
  EXPECT_NE(std::strstr(kTipsOfTheDay[1].Text, "The \"Review Mark\" option"), nullptr);
}

}  // namespace
}  // namespace help
