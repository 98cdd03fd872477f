// The order of the foreign tax credit rows: by the ratio of the amount
// chargeable to the foreign tax (four decimals), ties by country in byte
// order, rows without foreign tax last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/fieldflags.h"
#include "module/calc/foreigntaxorder.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

struct Row {
  std::string country;
  Amount foreignTax;
  Amount chargeable;
};

class ForeignTaxOrderTest : public ::testing::Test {
 protected:
  ForeignTaxOrderTest() {
    table = client.AddTable("SA106FTCRTable", 7, 1, 0);
    client.AssignIndexes();
    table->ClearChangeFlags(0, kSourceCalculation);
  }

  TSingleGroup* Add(const Row& values) {
    TSingleGroup* row = table->GetRow(table->AddRow());
    row->SetText(kForeignRowCountry, values.country);
    row->SetNumber(kForeignRowForeignTax, values.foreignTax);
    row->SetNumber(kForeignRowChargeable, values.chargeable);
    return row;
  }

  std::vector<std::string> SortedCountries() {
    table->SortRows([](void*, TSingleGroup* a, TSingleGroup* b) { return CompareForeignTaxRatio(*a, *b); }, nullptr);
    std::vector<std::string> countries;
    for (std::int32_t i = 0; i < table->GetRowCount(); ++i) {
      countries.push_back(table->GetRow(i)->GetText(kForeignRowCountry));
    }
    return countries;
  }

  FakeClient client;
  TExpandingGroup* table;
};

constexpr Amount kPound = kAmountScale;

TEST_F(ForeignTaxOrderTest, HighestRateOfForeignTaxFirstTiesByCountryNoForeignTaxLast) {
  Add({"Spain", 10 * kPound, 40 * kPound});   // ratio 4
  Add({"Zambia", 0, 50 * kPound});            // no ratio
  Add({"France", 25 * kPound, 50 * kPound});  // ratio 2
  Add({"Canada", 5 * kPound, 20 * kPound});   // ratio 4, before Spain
  Add({"Austria", 0, 10 * kPound});           // no ratio, before Zambia
  Add({"Japan", 30 * kPound, 45 * kPound});   // ratio 1.5
  EXPECT_EQ(SortedCountries(), (std::vector<std::string>{"Japan", "France", "Canada", "Spain", "Austria", "Zambia"}));
}

TEST_F(ForeignTaxOrderTest, ComparesRatiosToFourDecimalsThenCountryBytes) {
  struct Case {
    const char* what;
    Row first, second;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"lower ratio first", {"B", 2 * kPound, 3 * kPound}, {"A", 1 * kPound, 3 * kPound}, -1},
      {"higher ratio after", {"A", 1 * kPound, 3 * kPound}, {"B", 2 * kPound, 3 * kPound}, 1},
      // 10.0004 / 10 is 1.00004, which is 1.0000 to four decimals.
      {"equal to four decimals", {"B", 10 * kPound, 10 * kPound + 4}, {"A", 10 * kPound, 10 * kPound}, 1},
      {"thirds alike", {"A", 3 * kPound, 1 * kPound}, {"A", 30 * kPound, 10 * kPound}, 0},
      // 0xC9 sorts after 'Z' as a byte, whatever the locale.
      {"country by unsigned byte", {"\xC9quateur", 1 * kPound, 1 * kPound}, {"Zaire", 1 * kPound, 1 * kPound}, 1},
      {"without foreign tax last", {"A", 0, 1 * kPound}, {"B", 1 * kPound, 1 * kPound}, 1},
      {"both without: by country", {"A", 0, 5 * kPound}, {"B", 0, 1 * kPound}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSingleGroup* first = Add(c.first);
    TSingleGroup* second = Add(c.second);
    EXPECT_EQ(CompareForeignTaxRatio(*first, *second), c.expected);
  }
}

}  // namespace
