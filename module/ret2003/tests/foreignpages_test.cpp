// The foreign pages step: amounts chargeable of the income tables, the
// property pages 4 and 5 with the land and property row they feed, the life
// policy totals and the checklist's foreign indicators.
#include "module/calc/foreignpages.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/client/formsetdefinitions.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/testing/moduleserver.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Definitions that carry the module string the land and property row shows
// for several properties.
class StringDefinitions : public ret2003test::NoDefinitions {
 public:
  // Number 41 is the one string the step's results are compared with; the module data test at the
  // end of the file checks that the real definitions give the same text.
  std::string GetModuleString(std::int32_t number) override {
    return number == 41 ? "See foreign page 5" : std::string();
  }
};

class ForeignPagesTest : public ::testing::Test {
 protected:
  // The client takes the definitions by reference and the information by pointer, so both are
  // declared before it and destroyed after it.
  ForeignPagesTest() : client(definitions, &information, nullptr) {
    client.Initialize();
    client.BeginCalculation();
  }

  const TRet2003Forms& F() { return client.Forms(); }
  // Each run starts from a new calculation, so whatever carries over from one Run to the next in a
  // test is held by the forms alone.
  void Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    CalculateForeign(calculation);
  }
  TSingleGroup& AddRow(TExpandingGroup& table) { return *table.GetRow(table.AddRow()); }
  // Appends a copy of page 4 as a user's entry: country in text 5, rents in number 0, one expense
  // in number 1. Copies keep the order of the calls, which the tests rely on when they delete by
  // index. The cast to a reference throws if the copy is of another type.
  TSingleGroup& AddProperty(const std::string& country, Amount rents, Amount expenses) {
    auto& page = dynamic_cast<TSingleGroup&>(*F().SA106Page4->AppendCopy(kSourceEntry));
    page.SetText(5, country);
    page.SetNumber(0, rents);
    page.SetNumber(1, expenses);
    return page;
  }

  StringDefinitions definitions;
  TClientInformation information{nullptr};
  TRet2003Client client;
};

TEST_F(ForeignPagesTest, AmountChargeableDeductsForeignTaxOnlyWithoutACreditClaim) {
  struct Case {
    bool claim;
    Amount exempt, chargeable;
  };
  // Before tax 1,000.00, UK tax 50.00, foreign tax 150.00.
  const Case cases[] = {
      {false, 0, Pounds(850)},
      {true, 0, Pounds(1000)},
      {false, Pounds(100), Pounds(750)},  // before tax − exempt − foreign tax
      {true, Pounds(100), Pounds(900)},
  };
  // The 50.00 of UK tax is totalled on page 2 but not deducted from the row: 1,000.00 − 100.00
  // exempt − 150.00 foreign tax gives 750.00, and a claim leaves the 150.00 in, giving 900.00.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "claim " << c.claim << " exempt " << c.exempt);
    TExpandingGroup& pensions = *F().SA106ForeignPensionTable;
    // Empties the table so that the page totals hold this case's row only.
    pensions.SetRowCount(0);
    TSingleGroup& row = AddRow(pensions);
    row.SetNumber(0, Pounds(1000));
    row.SetNumber(1, Pounds(50));
    row.SetNumber(2, Pounds(150));
    row.SetNumber(7, c.exempt);
    row.SetChoice(1, c.claim ? 1 : 0);
    Run();
    EXPECT_EQ(row.GetNumber(3), c.chargeable);
    EXPECT_EQ(F().SA106Page2->GetNumber(0), Pounds(50));  // UK tax total
    EXPECT_EQ(F().SA106Page2->GetNumber(1), c.chargeable);
  }
}

TEST_F(ForeignPagesTest, PageTotalsTakeOnlyPositiveAmountsAndKeepDividendsApart) {
  // The column layouts differ: in the interest and benefits tables field 1 is the foreign tax and
  // field 2 the amount chargeable, while the dividend row below has UK tax in 1, foreign tax in 2
  // and the amount chargeable in 3.
  TSingleGroup& interest = AddRow(*F().SA106ForeignInterestEtcTable);
  interest.SetNumber(0, Pounds(200));
  interest.SetNumber(1, Pounds(30));
  TSingleGroup& loss = AddRow(*F().SA106ForeignBenefitsTable);
  loss.SetNumber(0, Pounds(10));
  loss.SetNumber(1, Pounds(40));  // chargeable −30.00 stays out of the total
  TSingleGroup& benefit = AddRow(*F().SA106ForeignBenefitsTable);
  benefit.SetNumber(0, Pounds(100));
  benefit.SetNumber(1, Pounds(20));
  benefit.SetChoice(1, 1);
  TSingleGroup& dividend = AddRow(*F().SA106ForeignDividendIncomeTable);
  dividend.SetNumber(0, Pounds(400));
  dividend.SetNumber(1, Pounds(5));
  dividend.SetNumber(2, Pounds(60));
  Run();
  EXPECT_EQ(interest.GetNumber(2), Pounds(170));
  EXPECT_EQ(F().SA106Page1->GetNumber(0), Pounds(170));
  EXPECT_EQ(loss.GetNumber(2), Pounds(-30));
  EXPECT_EQ(benefit.GetNumber(2), Pounds(100));
  // The loss row keeps its −30.00 but the total is the 100.00 of the other row, not 70.00.
  EXPECT_EQ(F().SA106Page2->GetNumber(1), Pounds(100));
  // The 5.00 of UK tax on the dividend goes to field 2 of the page, so this total stays at
  // nothing.
  EXPECT_EQ(F().SA106Page2->GetNumber(0), 0);
  EXPECT_EQ(dividend.GetNumber(3), Pounds(340));
  EXPECT_EQ(F().SA106Page2->GetNumber(2), Pounds(5));
  EXPECT_EQ(F().SA106Page2->GetNumber(3), Pounds(340));
}

TEST_F(ForeignPagesTest, OnePropertyWithALossFillsPageFiveAndTheLandAndPropertyRow) {
  TSingleGroup& page = AddProperty("France", Pounds(1000), Pounds(1500));
  page.SetNumber(9, Pounds(100));   // adjustments
  page.SetNumber(12, Pounds(100));  // allowances
  Run();
  EXPECT_EQ(page.GetNumber(7), Pounds(1500));
  EXPECT_EQ(page.GetNumber(8), Pounds(-500));
  EXPECT_EQ(page.GetNumber(11), Pounds(100));
  EXPECT_EQ(page.GetNumber(14), Pounds(100));
  // −500.00 + 100.00 adjustments − 100.00 allowances is −500.00: the profit field holds 0 and the
  // loss goes to the next field as a positive amount.
  EXPECT_EQ(page.GetNumber(15), 0);
  EXPECT_EQ(page.GetNumber(16), Pounds(500));
  TSingleGroup& f5 = *F().SA106Page5;
  EXPECT_EQ(f5.GetNumber(0), Pounds(-500));
  EXPECT_EQ(f5.GetNumber(1), Pounds(100));
  EXPECT_EQ(f5.GetNumber(2), 0);
  // The loss is held as a positive 600.00, the 500.00 and the 100.00 of the fields above together,
  // while field 2 stays 0.
  EXPECT_EQ(f5.GetNumber(3), Pounds(600));
  // A single property bypasses the lettings table; its country goes straight to the land and
  // property row, where a loss shows as 0.
  EXPECT_EQ(F().SA106IncomeFromLandEtcAbroadTable->GetRowCount(), 0);
  TExpandingGroup& property = *F().SA106ForeignLandAndPropertyTable;
  ASSERT_EQ(property.GetRowCount(), 1);
  EXPECT_EQ(property.GetRow(0)->GetText(0), "France");
  EXPECT_EQ(property.GetRow(0)->GetNumber(0), 0);
}

TEST_F(ForeignPagesTest, OnePropertyWithAProfitIsChargeableLessForeignTaxWithoutAClaim) {
  AddProperty("Spain", Pounds(3000), Pounds(1000));
  F().SA106Page5->SetNumber(4, Pounds(300));  // box 6.32, the foreign tax
  Run();
  // The step makes this row, so it can be fetched only after the first run.
  TSingleGroup& row = *F().SA106ForeignLandAndPropertyTable->GetRow(0);
  EXPECT_EQ(F().SA106Page5->GetNumber(2), Pounds(2000));
  EXPECT_EQ(row.GetNumber(0), Pounds(2000));
  EXPECT_EQ(row.GetNumber(2), Pounds(300));
  EXPECT_EQ(row.GetNumber(3), Pounds(1700));
  // In this table the claim is choice 0, not choice 1 as in the pension table. The second run has
  // to keep the row and its claim: 2,000.00 − 300.00 = 1,700.00 becomes the full 2,000.00.
  row.SetChoice(0, 1);
  Run();
  EXPECT_EQ(row.GetNumber(3), Pounds(2000));
  EXPECT_EQ(F().SA106Page2->GetNumber(1), Pounds(2000));
}

TEST_F(ForeignPagesTest, SeveralPropertiesGoThroughTheLettingsTable) {
  TSingleGroup& france = AddProperty("France", Pounds(1000), Pounds(400));
  france.SetNumber(17, Pounds(90));
  TSingleGroup& spain = AddProperty("Spain", Pounds(500), Pounds(800));
  spain.SetChoice(4, 1);
  TSingleGroup& holiday = AddProperty("Italy", Pounds(700), 0);
  holiday.SetChoice(1, 1);  // a furnished holiday letting is not listed
  F().SA106Page5->SetNumber(11, Pounds(100));
  Run();
  TExpandingGroup& lettings = *F().SA106IncomeFromLandEtcAbroadTable;
  ASSERT_EQ(lettings.GetRowCount(), 2);
  EXPECT_EQ(lettings.GetRow(0)->GetText(0), "France");
  // France: 1,000.00 − 400.00 = 600.00, less the foreign tax of 90.00 gives 510.00. Spain has no
  // foreign tax, so its loss of 300.00 stands in both columns.
  EXPECT_EQ(lettings.GetRow(0)->GetNumber(0), Pounds(600));
  EXPECT_EQ(lettings.GetRow(0)->GetNumber(2), Pounds(510));
  EXPECT_EQ(lettings.GetRow(1)->GetNumber(0), Pounds(-300));
  EXPECT_EQ(lettings.GetRow(1)->GetNumber(2), Pounds(-300));
  TSingleGroup& f5 = *F().SA106Page5;
  // 600.00 − 300.00 = 300.00; the 100.00 entered in field 11 comes back in field 6 and leaves
  // 200.00, which is also the amount in the land and property row. The chargeable total is 510.00
  // − 300.00 = 210.00.
  EXPECT_EQ(f5.GetNumber(5), Pounds(300));
  EXPECT_EQ(f5.GetNumber(6), Pounds(100));
  EXPECT_EQ(f5.GetNumber(7), Pounds(200));
  EXPECT_EQ(f5.GetNumber(8), Pounds(90));
  EXPECT_EQ(f5.GetNumber(9), Pounds(210));
  TSingleGroup& row = *F().SA106ForeignLandAndPropertyTable->GetRow(0);
  EXPECT_EQ(row.GetText(0), "See foreign page 5");
  EXPECT_EQ(row.GetNumber(0), Pounds(200));

  // A property that becomes a holiday letting leaves the table; a run
  // again does not add rows.
  spain.SetChoice(1, 1);
  Run();
  Run();
  // France is the only property listed, but page 4 still has three copies, so the lettings table
  // stays in use; it empties below once a single copy is left.
  ASSERT_EQ(lettings.GetRowCount(), 1);
  EXPECT_EQ(lettings.GetRow(0)->GetText(0), "France");

  // Once one property is left its lettings row goes: no figures of the
  // properties removed stay on page 5.
  F().SA106Page4->DeleteCopy(2);
  // Deleted from the end, 2 before 1, so that the second index still means Spain and France stays
  // copy 0.
  F().SA106Page4->DeleteCopy(1);
  Run();
  EXPECT_EQ(lettings.GetRowCount(), 0);
  EXPECT_EQ(f5.GetNumber(0), Pounds(600));
  EXPECT_EQ(f5.GetNumber(5), 0);
  // Back to 0 although the test has not cleared the 100.00 it entered in field 11.
  EXPECT_EQ(f5.GetNumber(6), 0);
  // Read through the reference taken before the deletions: the step reuses the row and replaces
  // the module string with the country.
  EXPECT_EQ(row.GetText(0), "France");

  // Without properties the land and property table is emptied.
  F().SA106Page4->DeleteCopy(0);
  Run();
  EXPECT_EQ(F().SA106ForeignLandAndPropertyTable->GetRowCount(), 0);
  EXPECT_EQ(f5.GetNumber(0), 0);
}

TEST_F(ForeignPagesTest, LifePolicyTotalsAndTheTableKeepsABlankRow) {
  TExpandingGroup& policies = *F().SA106WSLifeInsuranceTable;
  TSingleGroup& first = AddRow(policies);
  first.SetNumber(0, Pounds(20));
  first.SetNumber(1, Pounds(3));
  first.SetNumber(2, Pounds(100));
  Run();
  // One policy gives two rows, the second one blank. Filling that blank row below makes it the
  // second policy and brings a third row.
  EXPECT_EQ(policies.GetRowCount(), 2);
  EXPECT_EQ(F().SA106Page2->GetNumber(5), Pounds(3));  // years: one policy only
  EXPECT_EQ(F().SA106Page2->GetNumber(6), Pounds(20));
  EXPECT_EQ(F().SA106Page2->GetNumber(7), Pounds(100));
  policies.GetRow(1)->SetNumber(2, Pounds(50));
  Run();
  EXPECT_EQ(policies.GetRowCount(), 3);
  // With two policies the years of the first are no longer shown, while the gains add up to 100.00
  // + 50.00.
  EXPECT_EQ(F().SA106Page2->GetNumber(5), 0);
  EXPECT_EQ(F().SA106Page2->GetNumber(7), Pounds(150));
}

TEST_F(ForeignPagesTest, ChecklistMarksEachTableInUseAndTheForeignPages) {
  struct Case {
    TExpandingGroup* table;
    std::int32_t indicator;
  };
  const Case cases[] = {
      {F().SA106ForeignInterestEtcTable, 105},
      {F().SA106ForeignDividendsTable, 106},
      {F().SA106ForeignPensionTable, 107},
      {F().SA106ForeignBenefitsTable, 108},
      {F().SA106ForeignTrustInterestTable, 110},
      {F().SA106ForeignDividendIncomeTable, 110},
      {F().SA106TCRIncomeTable, 112},
  };
  TSingleGroup& list = *F().SAChecklist;
  // Run on empty tables first, so that a mark seen in the loop comes from the row just added.
  Run();
  EXPECT_EQ(list.GetChoice(17), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indicator);
    AddRow(*c.table).SetNumber(0, Pounds(1));
    Run();
    EXPECT_EQ(list.GetChoice(c.indicator), 1);
    EXPECT_EQ(list.GetChoice(17), 1);
    // Each table is emptied again before the next: two of them share indicator 110, and choice 17
    // would stay on if any row were left.
    c.table->SetRowCount(0);
    Run();
    EXPECT_EQ(list.GetChoice(c.indicator), 0);
    EXPECT_EQ(list.GetChoice(17), 0);
  }
  AddRow(*F().SA106TCRIncomeTable).SetNumber(0, Pounds(1));
  Run();
  // A row in this table answers choice 0 of page 3 and leaves choice 1 alone.
  EXPECT_EQ(F().SA106Page3->GetChoice(0), 1);
  EXPECT_EQ(F().SA106Page3->GetChoice(1), 0);
}

// The country the land and property row shows for several properties is a
// string of the module's own data.
TEST(ForeignPagesModuleData, TheModulesDefinitionsGiveItsStrings) {
  // Uses the module's real definitions where the fixture has its own string class; a change of
  // string 41 fails here while the tests above still pass. An unknown number gives an empty
  // string.
  ret2003test::ModuleServer server;
  TFormSetDefinitions definitions(server.Object());
  EXPECT_EQ(definitions.GetModuleString(41), "See foreign page 5");
  EXPECT_EQ(definitions.GetModuleString(9999), "");
}

}  // namespace
