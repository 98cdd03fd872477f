// The order of the return's box numbers.
#include "tools/lib/modc/boxorder.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxOrder, NumbersCompareAsNumbersAndALetterFollowsItsNumber) {
  // Each box comes before the next one of its line.
  const std::vector<std::vector<std::string>> runs = {
      {"1.8", "1.9", "1.10", "1.39", "1.39A", "1.40"},
      {"13.1", "13.1A", "13.2"},
      {"15.2", "15.2A", "15.3", "15.12", "15A.1", "15A.5", "16.1"},
      {"18.2", "18.2A", "18.3"},
      {"8.13", "8.13A", "8.13B", "8.14"},
      {"3L.5", "3L.5A", "3L.5B", "3L.6", "3L.58", "3L.58A", "3L.59"},
      {"1M.9", "1M.10", "1M.52"},
      {"F1", "F2", "F10"},
      {"9", "9.1", "10"},
  };
  // Each neighbouring pair is compared in both directions, so the comparison must also reverse its
  // sign when its arguments are swapped. Comparing 1.9 with 1.10 as plain text would put 1.10
  // first, because the character 1 sorts before 9; here 9 and 10 are compared as numbers.
  for (const auto& run : runs) {
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
      EXPECT_LT(modc::CompareBoxNumbers(run[i], run[i + 1]), 0) << run[i] << " before " << run[i + 1];
      EXPECT_GT(modc::CompareBoxNumbers(run[i + 1], run[i]), 0) << run[i + 1] << " after " << run[i];
    }
  }
}

TEST(BoxOrder, TheSamePlaceWrittenAlikeIsEqual) {
  EXPECT_EQ(modc::CompareBoxNumbers("18.2A", "18.2a"), 0);
  // A leading zero adds nothing, since 09 and 9 have the same value.
  EXPECT_EQ(modc::CompareBoxNumbers("1.09", "1.9"), 0);
  EXPECT_EQ(modc::CompareBoxNumbers("", ""), 0);
  EXPECT_LT(modc::CompareBoxNumbers("", "1.1"), 0);
}

}  // namespace
