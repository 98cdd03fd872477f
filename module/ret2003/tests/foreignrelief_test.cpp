// The foreign tax credit relief: rows gathered from the foreign pages,
// taken highest rate of foreign tax first, each given relief on its own
// working copy from the income the rows before it left; the working
// copies come and go with their rows, as one copy family.
#include "module/calc/foreignrelief.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

constexpr std::int16_t kFamily = 104;

// Definitions that know one copy family: the working sheet and its
// companions, as the module data makes them.
class FamilyDefinitions : public ret2003test::NoDefinitions {
 public:
  void SetFamily(const std::vector<std::int16_t>& groups) {
    combination_.GroupIds.assign(groups.begin(), groups.end());
    item_.Attributes.GroupId = kFamily;
  }
  TCombinationGroup* GetCombination(std::int32_t index) override { return index == kFamily ? &combination_ : nullptr; }
  const TDataStructureItem* GetDataStructureItem(std::int32_t index) override {
    for (std::int16_t group : combination_.GroupIds) {
      if (group == index) return &item_;
    }
    return nullptr;
  }

 private:
  TCombinationGroup combination_;
  TDataStructureItem item_;
};

class ForeignReliefTest : public ::testing::Test {
 protected:
  ForeignReliefTest() : client(definitions, &information, nullptr) {
    client.Initialize();
    const TRet2003Forms& f = F();
    definitions.SetFamily({f.SA106WS->GroupIndex(), f.ARA->GroupIndex(), f.MCA->GroupIndex(), f.CTC->GroupIndex()});
    client.BeginCalculation();
    // Savings of 20,000.00 and no allowances: 1,920.00 at 10% and the rest
    // at 20%, 3,808.00 of tax before the relief.
    f.SA150Income->SetNumber(28, Pounds(20000));
    f.SA150Income->SetNumber(32, Pounds(20000));
    f.SA150AllocatingIncome->SetNumber(6, Pounds(27980));
    f.SA150ReliefAdjustments->SetNumber(0, Pounds(3808));
  }

  const TRet2003Forms& F() { return client.Forms(); }
  void Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    ComputeForeignTaxCreditRelief(calculation);
  }
  // Foreign savings of 10,000.00 with the foreign tax given, relief claimed.
  TSingleGroup& AddSavings(const std::string& country, Amount foreignTax) {
    TExpandingGroup& table = *F().SA106ForeignInterestEtcTable;
    TSingleGroup& row = *table.GetRow(table.AddRow());
    row.SetText(0, country);
    row.SetNumber(0, Pounds(10000));
    row.SetNumber(1, foreignTax);
    row.SetNumber(2, Pounds(10000));
    row.SetChoice(1, 1);
    return row;
  }
  std::vector<std::string> Countries() {
    std::vector<std::string> countries;
    TExpandingGroup& rows = *F().SA106FTCRTable;
    for (std::int32_t i = 0; i < rows.GetRowCount(); ++i) countries.push_back(rows.GetRow(i)->GetText(0));
    return countries;
  }
  TSingleGroup& WorkingCopyOfRow(std::int32_t row) {
    return dynamic_cast<TSingleGroup&>(*F().SA106FTCRTable->GetRow(row)->FindLinkTo(*F().SA106WS));
  }

  FamilyDefinitions definitions;
  TClientInformation information{nullptr};
  TRet2003Client client;
};

TEST_F(ForeignReliefTest, HighestRateOfForeignTaxIsRelievedFirstAgainstTheFullIncome) {
  AddSavings("United States", Pounds(1000));  // 10%
  AddSavings("France", Pounds(3000));         // 30%
  Run();

  ASSERT_EQ(Countries(), (std::vector<std::string>{"France", "United States"}));
  TSingleGroup& first = WorkingCopyOfRow(0);
  TSingleGroup& second = WorkingCopyOfRow(1);
  EXPECT_EQ(first.GetNumber(7), Pounds(20000));   // the full income
  EXPECT_EQ(first.GetNumber(110), Pounds(1808));  // tax on the 10,000.00 left
  EXPECT_EQ(first.GetNumber(114), Pounds(2000));  // UK tax it bore, under its foreign tax
  EXPECT_EQ(second.GetNumber(7), Pounds(10000));  // what the first row left
  EXPECT_EQ(second.GetNumber(111), Pounds(1808));
  EXPECT_EQ(second.GetNumber(114), Pounds(1000));  // its foreign tax, under the UK tax
  // Taken the other way round the total would be 2,808.00.
  EXPECT_EQ(F().SA106Page3->GetNumber(0), Pounds(3000));
  EXPECT_EQ(F().ARA->GetCopyCount(), 2);
  EXPECT_EQ(F().MCA->GetCopyCount(), 2);
  EXPECT_EQ(F().CTC->GetCopyCount(), 2);
}

TEST_F(ForeignReliefTest, EqualRatesAreTakenInCountryOrder) {
  AddSavings("Spain", Pounds(1500));
  AddSavings("France", Pounds(1500));
  AddSavings("Belgium", 0);  // no foreign tax: no relief row
  Run();
  EXPECT_EQ(Countries(), (std::vector<std::string>{"France", "Spain"}));
}

TEST_F(ForeignReliefTest, ClearedClaimDropsTheRowItsWorkingCopiesAndItsRelief) {
  AddSavings("United States", Pounds(1000));
  TSingleGroup& france = AddSavings("France", Pounds(3000));
  Run();
  ASSERT_EQ(F().SA106WS->GetCopyCount(), 2);

  france.SetChoice(1, 0);
  Run();
  EXPECT_EQ(Countries(), (std::vector<std::string>{"United States"}));
  for (TMultiForm* copies : {static_cast<TMultiForm*>(F().SA106WS), static_cast<TMultiForm*>(F().ARA),
                             static_cast<TMultiForm*>(F().MCA), static_cast<TMultiForm*>(F().CTC)}) {
    EXPECT_EQ(copies->GetCopyCount(), 1);
  }
  // Alone, the row is relieved against the full income: its foreign tax.
  EXPECT_EQ(WorkingCopyOfRow(0).GetNumber(7), Pounds(20000));
  EXPECT_EQ(F().SA106Page3->GetNumber(0), Pounds(1000));
}

TEST_F(ForeignReliefTest, TablesGiveTheirColumnsAndKindOfIncome) {
  // A foreign pension: before tax, UK tax, foreign tax, chargeable.
  TExpandingGroup& pensions = *F().SA106ForeignPensionTable;
  TSingleGroup& pension = *pensions.GetRow(pensions.AddRow());
  pension.SetText(0, "Canada");
  pension.SetNumber(0, Pounds(800));
  pension.SetNumber(1, Pounds(20));
  pension.SetNumber(2, Pounds(80));
  pension.SetNumber(3, Pounds(800));
  pension.SetChoice(1, 1);
  // Income of another page: foreign tax and chargeable, its country in text 1.
  TExpandingGroup& other = *F().SA106TCRIncomeTable;
  TSingleGroup& trade = *other.GetRow(other.AddRow());
  trade.SetText(1, "Germany");
  trade.SetNumber(0, Pounds(50));
  trade.SetNumber(1, Pounds(100));
  trade.SetChoice(0, 1);
  Run();

  ASSERT_EQ(Countries(), (std::vector<std::string>{"Germany", "Canada"}));
  TSingleGroup& germany = *F().SA106FTCRTable->GetRow(0);
  EXPECT_EQ(germany.GetNumber(2), Pounds(50));
  EXPECT_EQ(germany.GetNumber(3), Pounds(100));
  EXPECT_EQ(germany.GetNumber(5), Pounds(1));
  TSingleGroup& canada = *F().SA106FTCRTable->GetRow(1);
  EXPECT_EQ(canada.GetNumber(1), Pounds(20));
  EXPECT_EQ(canada.GetNumber(2), Pounds(80));
  EXPECT_EQ(canada.GetNumber(5), Pounds(1));
  // Non-savings income is taken out of its own line.
  EXPECT_EQ(WorkingCopyOfRow(1).GetNumber(8), Pounds(800));
}

}  // namespace
