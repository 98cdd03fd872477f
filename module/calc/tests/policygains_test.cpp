// Gains on more than one life policy: rows that differ from their table's
// default row, counted over the four life-policy tables.
#include <gtest/gtest.h>

#include "module/calc/policygains.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

// The fake tables' number fields: the years of a policy and its gain.
constexpr std::int32_t kYears = 0, kGain = 1;

class PolicyGainsTest : public ::testing::Test {
 protected:
  PolicyGainsTest() {
    // The annuities table's rows start with a default of 1 year.
    client.AddDefault(0, kYears, kQRefNumber, 1 * kAmountScale);
    for (std::string_view name : kPolicyGainsTables) tables.push_back(client.AddTable(std::string(name), 6, 2, 0));
    client.AssignIndexes();
  }
  // A row of the table whose gain is set.
  void AddGain(std::size_t table) {
    const std::int32_t row = tables[table]->AddRow();
    tables[table]->SetCellNumber(row, kGain, 1000 * kAmountScale);
  }

  FakeClient client;
  std::vector<TExpandingGroup*> tables;
};

TEST_F(PolicyGainsTest, OneChangedRowInEachOfTwoTables) {
  AddGain(1);
  AddGain(3);
  EXPECT_TRUE(HasMultiplePolicyGains(client));
}

TEST_F(PolicyGainsTest, RowsEqualToTheDefaultRowDoNotCount) {
  tables[0]->SetRowCount(3);
  ASSERT_EQ(tables[0]->GetRow(2)->GetNumber(kYears), 1 * kAmountScale);
  EXPECT_FALSE(HasMultiplePolicyGains(client));
  AddGain(2);
  EXPECT_FALSE(HasMultiplePolicyGains(client));  // one policy
  AddGain(2);
  EXPECT_TRUE(HasMultiplePolicyGains(client));  // two in one table
}

TEST_F(PolicyGainsTest, ClientWithoutTheTablesRaises) {
  FakeClient other;
  other.AddPage("SA100", 1, 0, 0);
  other.AssignIndexes();
  EXPECT_THROW(HasMultiplePolicyGains(other), EInvalidFormNo);
}

}  // namespace
