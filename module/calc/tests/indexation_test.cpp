// The indexation factors built into the module, month by month against the
// committed table they were built from.
#include "module/calc/indexation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/daycount.h"
#include "indexationtable.h"
#include "module/calc/taxconstants.h"

namespace indexation_test {

Amount Date(int year, int month, int day) { return DayCountOfDate(year, month, day) * kAmountScale; }

Amount Factor(int year, int month, int day) { return IndexationFactor(ModuleTaxConstants(), Date(year, month, day)); }

TEST(IndexationFactor, EveryMonthOfTheCommittedTableOnItsFirstAndLastDay) {
  std::ifstream file(INDEXATION_TABLE_PATH);
  ASSERT_TRUE(file) << INDEXATION_TABLE_PATH;
  std::string line;
  int months = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int year = 0;
    int month = 0;
    std::string factor;
    ASSERT_TRUE(fields >> year >> month >> factor) << line;
    // "1.047": the factor in thousandths, read as its digits.
    ASSERT_EQ(factor.size(), 5u) << line;
    const Amount expected = std::stoll(factor.substr(0, 1) + factor.substr(2)) * (kAmountScale / 1000);
    EXPECT_EQ(Factor(year, month, 1), expected) << line;
    EXPECT_EQ(Factor(year, month, DaysInMonth(year, month)), expected) << line;
    ++months;
  }
  EXPECT_EQ(months, 15 * 12 + 10 + 3);  // March 1982 to March 1998
}

TEST(IndexationFactor, DatesOutsideTheTable) {
  struct Case {
    int year, month, day;
    Amount factor;
  };
  const Case cases[] = {
      {1982, 2, 28, 10470},                                           // before March 1982: March's factor
      {1982, 1, 1, 10470},  {1965, 7, 14, 10470}, {1899, 12, 30, 0},  // day 0: no date at all, no allowance
      {1982, 4, 1, 10060},  {1998, 3, 31, 110},   {1998, 4, 1, 0},    // frozen from April 1998
      {1998, 12, 31, 0},    {2002, 6, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Factor(c.year, c.month, c.day), c.factor) << c.year << "-" << c.month;
}

}  // namespace indexation_test
