// The set-up dialog's boxes as the import takes them, and the status bar's bounce.
#include <gtest/gtest.h>

#include "app/import/importsetup.h"

namespace {

TEST(ImportSetup, BoxesGiveThePeriodAndTheChoices) {
  // The texts are start day, start year, end day and end year. The two months are list indexes
  // counted from 0, so 3 gives month 4. The final 1 selects the question for each line.
  TSetupBoxes boxes{"6", "2001", "5", "2002", 3, 3, false, 1};
  const TImportSetup setup = ImportSetupOf(boxes);
  EXPECT_EQ(setup.Start.Day, 6);
  EXPECT_EQ(setup.Start.Month, 4);
  EXPECT_EQ(setup.Start.Year, 2001);
  EXPECT_EQ(setup.End.Day, 5);
  EXPECT_EQ(setup.End.Month, 4);
  EXPECT_FALSE(setup.UseFiscalYear);
  EXPECT_TRUE(setup.AskEachLine);
}

TEST(ImportSetup, TextsThatAreNoNumbersTakeTheDefaults) {
  // A text must be a number as a whole: "3rd" gives the default 31, not 3.
  const TImportSetup setup = ImportSetupOf(TSetupBoxes{"x", "", "3rd", "y2k", 0, 11, true, 0});
  EXPECT_EQ(setup.Start.Day, 1);
  EXPECT_EQ(setup.Start.Year, 2002);
  EXPECT_EQ(setup.End.Day, 31);
  EXPECT_EQ(setup.End.Year, 2002);
  EXPECT_FALSE(setup.AskEachLine);
}

TEST(ImportSetup, TheBarBouncesBetweenItsEnds) {
  TBounce bar;
  // The direction turns on arrival at 50, not one step later, so the bar never stays at an end for
  // two steps.
  for (int i = 0; i < 50; ++i) bar.Advance();
  EXPECT_EQ(bar.Position, 50);
  EXPECT_TRUE(bar.RightToLeft);
  bar.Advance();
  EXPECT_EQ(bar.Position, 49);
  for (int i = 0; i < 49; ++i) bar.Advance();
  EXPECT_EQ(bar.Position, 0);
  EXPECT_FALSE(bar.RightToLeft);
  bar.Advance();
  EXPECT_EQ(bar.Position, 1);
}

}  // namespace
