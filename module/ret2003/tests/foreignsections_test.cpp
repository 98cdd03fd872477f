// The Foreign section of the filing document, read back from the written
// document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/ret2003/tests/sectiondocument.h"

namespace {

using ret2003test::FilingRows;

constexpr std::int32_t kForeignPages = 15;

constexpr Amount Pounds(double value) { return static_cast<Amount>(value * kAmountScale + (value < 0 ? -0.5 : 0.5)); }

// The distinct fill of a page or row from a base of its own: amount i holds
// base + i + 1.00, text i holds "T", base + i.
std::string N(std::int32_t base, std::int32_t field) { return std::to_string(base + field + 1) + ".00"; }
std::string S(std::int32_t base, std::int32_t field) { return "T" + std::to_string(base + field); }

void FillDistinct(TSingleGroup& page, std::int32_t base) {
  for (std::int32_t field = 0; field < page.GetNumberCount(); ++field) page.SetNumber(field, Pounds(base + field + 1));
  for (std::int32_t field = 0; field < page.GetTextCount(); ++field) page.SetText(field, S(base, field));
}

class ForeignSectionTest : public ret2003test::SectionDocumentTest {
 protected:
  void SetUp() override { Return().SetChoice(kForeignPages, 1); }

  // A row with a country and the amounts, in order from field 0.
  static TSingleGroup& AddRow(TExpandingGroup& table, const std::string& country,
                              std::initializer_list<double> amounts) {
    TSingleGroup& row = NewRow(table);
    row.SetText(0, country);
    std::int32_t field = 0;
    for (double amount : amounts) row.SetNumber(field++, Pounds(amount));
    return row;
  }
};

TEST_F(ForeignSectionTest, TheBoxAloneWritesForeignIncomeOther) {
  EXPECT_EQ(Outline("Foreign"),
            "Foreign\n"
            "  ForeignIncomeOther\n"
            "    OmittingIncome: no\n");
  Return().SetChoice(kForeignPages, 0);
  Forms().SA106Page2->SetNumber(4, Pounds(10));
  EXPECT_EQ(Outline("Foreign"), "");
}

// A table writes only when some row differs from the default row; then
// every row with a country is written, whether it changed or not.
TEST_F(ForeignSectionTest, RowsNeedACountryAndTablesAChangedRow) {
  TExpandingGroup& interest = *Forms().SA106ForeignInterestEtcTable;
  AddRow(interest, "France", {100, 15, 85});
  AddRow(interest, "", {50});
  AddRow(interest, "Spain", {});
  AddRow(*Forms().SA106ForeignDividendsTable, "Italy", {});  // default amounts only
  Forms().SA106Page1->SetNumber(0, Pounds(85));
  Forms().SA106Page1->SetNumber(1, Pounds(7));
  EXPECT_EQ(Outline("Foreign", "ForeignIncomeSavings"),
            "ForeignIncomeSavings\n"
            "  InterestEtc\n"
            "    InterestEtcRow\n"
            "      Country: France\n"
            "      Unremittable: no\n"
            "      Gross: 100.00\n"
            "      ForeignTax: 15.00\n"
            "      AmountChargeable: 85.00\n"
            "      TaxCreditRelief: no\n"
            "    InterestEtcRow\n"
            "      Country: Spain\n"
            "      Unremittable: no\n"
            "      TaxCreditRelief: no\n"
            "  TotalChargeableOnInterestEtc: 85.00\n");
}

TEST_F(ForeignSectionTest, DividendsAloneWriteNoInterest) {
  AddRow(*Forms().SA106ForeignDividendsTable, "Japan", {40});
  Forms().SA106Page1->SetNumber(0, Pounds(3));
  Forms().SA106Page1->SetNumber(1, Pounds(40));
  EXPECT_EQ(Outline("Foreign", "ForeignIncomeSavings"),
            "ForeignIncomeSavings\n"
            "  Dividends\n"
            "    DividendsRow\n"
            "      Country: Japan\n"
            "      Unremittable: no\n"
            "      Gross: 40.00\n"
            "      TaxCreditRelief: no\n"
            "  TotalChargeableOnDividends: 40.00\n");
}

// The three row layouts, each with its first yes/no box ticked.
TEST_F(ForeignSectionTest, RowLayouts) {
  for (TExpandingGroup* table : {Forms().SA106ForeignInterestEtcTable, Forms().SA106ForeignLandAndPropertyTable,
                                 Forms().SA106ForeignPensionTable}) {
    AddRow(*table, "Chile", {1, 2, 3, 4}).SetChoice(0, 1);
  }
  EXPECT_EQ(Outline("Foreign", "InterestEtcRow"),
            "InterestEtcRow\n"
            "  Country: Chile\n"
            "  Unremittable: yes\n"
            "  Gross: 1.00\n"
            "  ForeignTax: 2.00\n"
            "  AmountChargeable: 3.00\n"
            "  TaxCreditRelief: no\n");
  EXPECT_EQ(Outline("Foreign", "ForeignLandProperty"),
            "ForeignLandProperty\n"
            "  Country: Chile\n"
            "  Gross: 1.00\n"
            "  UKtax: 2.00\n"
            "  ForeignTax: 3.00\n"
            "  AmountChargeable: 4.00\n"
            "  TaxCreditRelief: yes\n");
  EXPECT_EQ(Outline("Foreign", "ForeignPensions"),
            "ForeignPensions\n"
            "  Country: Chile\n"
            "  Unremittable: yes\n"
            "  Gross: 1.00\n"
            "  UKtax: 2.00\n"
            "  ForeignTax: 3.00\n"
            "  AmountChargeable: 4.00\n"
            "  TaxCreditRelief: no\n");
}

// Boxes 6.3 and 6.4 follow any changed table of page 2, with or without a
// country; the trust dividends make a container of their own.
TEST_F(ForeignSectionTest, OtherIncomeTotalsFollowAnyChangedTable) {
  AddRow(*Forms().SA106ForeignPensionTable, "", {500});
  AddRow(*Forms().SA106ForeignDividendIncomeTable, "", {20});
  TSingleGroup& page = *Forms().SA106Page2;
  for (std::int32_t field = 0; field < 4; ++field) page.SetNumber(field, Pounds(field + 1));
  page.SetChoice(0, 1);
  EXPECT_EQ(Outline("Foreign", "ForeignIncomeOther"),
            "ForeignIncomeOther\n"
            "  ForeignInc\n"
            "    TotalUKtaxOnPensionsEtc: 1.00\n"
            "    TotalChargeableOnPensionsEtc: 2.00\n"
            "  ForeignIncTrustDividend\n"
            "    TotalUKtaxOnTrustDividends: 3.00\n"
            "    ChargeableOnDividendsOverseas: 4.00\n"
            "  OmittingIncome: yes\n");
}

// Box 6.6 within 1 to 99 years, in the general number format, and only
// while the return holds fewer than two life-policy gains.
TEST_F(ForeignSectionTest, NumberOfYears) {
  struct Case {
    double years;
    std::string written;
  };
  const std::vector<Case> cases = {{3, "3"}, {2.5, "2.5"}, {99, "99"}, {0.5, ""}, {100, ""}};
  for (const Case& c : cases) {
    Forms().SA106Page2->SetNumber(5, Pounds(c.years));
    const std::string expected = c.written.empty() ? "" : "NumberOfYears: " + c.written + "\n";
    EXPECT_EQ(Outline("Foreign", "NumberOfYears"), expected) << c.years;
  }
  Forms().SA106Page2->SetNumber(5, Pounds(3));
  AddRow(*Forms().SA100WSGainsAnnuitiesTable, "", {1000});
  AddRow(*Forms().SA106WSLifeInsuranceTable, "", {2000});
  EXPECT_EQ(Outline("Foreign", "NumberOfYears"), "") << "two life-policy gains";
}

// The container comes with a changed row or the total of box 6.9; a row
// needs its page number.
TEST_F(ForeignSectionTest, IncomeTaxCreditRelief) {
  TExpandingGroup& table = *Forms().SA106TCRIncomeTable;
  NewRow(table).SetNumber(1, Pounds(30));  // no page number
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefIncomes"), "TaxCreditReliefIncomes\n");
  TSingleGroup& row = NewRow(table);
  row.SetText(0, "page 3");
  row.SetNumber(0, Pounds(12));
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefIncomes"),
            "TaxCreditReliefIncomes\n"
            "  TaxCreditReliefIncome\n"
            "    PageNumber: page 3\n"
            "    ForeignTax: 12.00\n"
            "    TaxCreditRelief: no\n");
  table.SetRowCount(0);
  Forms().SA106Page3->SetNumber(0, Pounds(9));
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefIncomes"), "TaxCreditReliefIncomes\n  TotalTaxCreditRelief: 9.00\n");
}

// Every row is written once one has changed; the day counts always, in
// the general number format.
TEST_F(ForeignSectionTest, CapitalGainsReliefDays) {
  TExpandingGroup& table = *Forms().SA106TCRCapitalGainsTable;
  NewRow(table);
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefCapitalGains"), "") << "a default row alone";
  TSingleGroup& gain = NewRow(table);
  gain.SetNumber(1, Pounds(365));
  gain.SetNumber(3, Pounds(2.5));
  gain.SetNumber(4, Pounds(80));
  gain.SetChoice(0, 1);
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefCapitalGains"),
            "TaxCreditReliefCapitalGains\n"
            "  TaxCreditReliefCapitalGain\n"
            "    PeriodUKgainAccruedDays: 0\n"
            "    PeriodOfForeignGain: 0\n"
            "    TaxCreditRelief: no\n"
            "  TaxCreditReliefCapitalGain\n"
            "    PeriodUKgainAccruedDays: 365\n"
            "    PeriodOfForeignGain: 2.5\n"
            "    ForeignTaxPaid: 80.00\n"
            "    TaxCreditRelief: yes\n");
}

TEST_F(ForeignSectionTest, OneCopyOfPage4IsASingleLetting) {
  TSingleGroup& property = NewCopy(*Forms().SA106Page4);
  property.SetText(5, "Portugal");  // the country alone counts as something on the copy
  Forms().SA106Page5->SetNumber(0, Pounds(1200));
  AddRow(*Forms().SA106IncomeFromLandEtcAbroadTable, "Portugal", {1200});
  EXPECT_EQ(Outline("Foreign", "IncomeLandEtcAbroad"),
            "IncomeLandEtcAbroad\n"
            "  IncomeLandAndPropertyAbroad\n"
            "    Address\n"
            "    MultipleProperties: no\n"
            "    IncomeUnremittable: no\n"
            "    EnhancedCapitalAllowances: no\n"
            "  SingleLetting\n"
            "    TaxableProfitOrAllowableLoss: 1200.00\n");
}

// Two copies (only the second holding something) write the lettings from
// the country table; a copy of page 4 is not needed for them.
TEST_F(ForeignSectionTest, TwoCopiesOfPage4AreMultipleLettings) {
  TExpandingGroup& lettings = *Forms().SA106IncomeFromLandEtcAbroadTable;
  AddRow(lettings, "Greece", {300, 45, 255});
  AddRow(lettings, "", {100});
  const std::string multiple =
      "  MultipleLettings\n"
      "    MultipleLetting\n"
      "      Country: Greece\n"
      "      TaxableProfitOrLoss: 300.00\n"
      "      ForeignTax: 45.00\n"
      "      AmountChargeable: 255.00\n";
  EXPECT_EQ(Outline("Foreign", "IncomeLandEtcAbroad"), "IncomeLandEtcAbroad\n" + multiple);

  NewCopy(*Forms().SA106Page4);
  NewCopy(*Forms().SA106Page4).SetNumber(16, Pounds(-40));  // box 6.27: a negative writes 0.00
  EXPECT_EQ(Outline("Foreign", "IncomeLandEtcAbroad"),
            "IncomeLandEtcAbroad\n"
            "  IncomeLandAndPropertyAbroad\n"
            "    Address\n"
            "    MultipleProperties: no\n"
            "    IncomeUnremittable: no\n"
            "    EnhancedCapitalAllowances: no\n"
            "    AdjustedLoss: 0.00\n" +
                multiple);
}

TEST_F(ForeignSectionTest, AdditionalInformationIsFifteenLines) {
  Forms().SA106Page5->SetText(0, std::string(110 * 16, 'y'));
  const TXmlNode* information = Section("Foreign")->FindNode("AdditionalInformation", false);
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->ChildCount(), 15);
}

// Every amount and text of the pages and of one row of each table a value
// of its own; each element written must carry the field the table names
// for its path. The bases keep the pages and tables apart.
TEST_F(ForeignSectionTest, EveryForeignValue) {
  const TRet2003Forms& f = Forms();
  FillDistinct(*f.SA106Page1, 10);
  FillDistinct(*f.SA106Page2, 0);  // box 6.6 holds 6 years
  FillDistinct(*f.SA106Page3, 20);
  FillDistinct(NewCopy(*f.SA106Page4), 30);
  FillDistinct(NewCopy(*f.SA106Page4), 60);
  FillDistinct(*f.SA106Page5, 90);
  struct Table {
    TExpandingGroup* table;
    std::int32_t base;
  };
  const Table tables[] = {
      {f.SA106ForeignInterestEtcTable, 110},        {f.SA106ForeignDividendsTable, 130},
      {f.SA106ForeignDividendsInterestTable, 150},  {f.SA106ForeignPensionTable, 170},
      {f.SA106ForeignBenefitsTable, 190},           {f.SA106ForeignLandAndPropertyTable, 210},
      {f.SA106ForeignChargeablePremiumsTable, 230}, {f.SA106ForeignTrustInterestTable, 250},
      {f.SA106ForeignDividendIncomeTable, 270},     {f.SA106TCRIncomeTable, 290},
      {f.SA106TCRCapitalGainsTable, 310},           {f.SA106IncomeFromLandEtcAbroadTable, 330},
  };
  for (const Table& t : tables) FillDistinct(NewRow(*t.table), t.base);

  FilingRows rows;
  const auto add = [&rows](const std::string& path, std::int32_t base,
                           std::initializer_list<std::pair<std::string_view, std::int32_t>> amounts) {
    for (const auto& [name, field] : amounts) rows.emplace_back(path + std::string(name), N(base, field));
  };
  // Layout A: Gross, ForeignTax, AmountChargeable; B and C add UKtax second.
  const auto rowA = [&](const std::string& path, std::int32_t base) {
    rows.emplace_back(path + "Country", S(base, 0));
    add(path, base, {{"Gross", 0}, {"ForeignTax", 1}, {"AmountChargeable", 2}});
  };
  const auto rowBC = [&](const std::string& path, std::int32_t base) {
    rows.emplace_back(path + "Country", S(base, 0));
    add(path, base, {{"Gross", 0}, {"UKtax", 1}, {"ForeignTax", 2}, {"AmountChargeable", 3}});
  };
  rowA("ForeignIncomeSavings/InterestEtc/InterestEtcRow/", 110);
  rowA("ForeignIncomeSavings/Dividends/DividendsRow/", 130);
  add("ForeignIncomeSavings/", 10, {{"TotalChargeableOnInterestEtc", 0}, {"TotalChargeableOnDividends", 1}});
  const std::string other = "ForeignIncomeOther/";
  const std::string inc = other + "ForeignInc/";
  rowA(inc + "ForeignDividends/", 150);
  rowBC(inc + "ForeignPensions/", 170);
  rowA(inc + "ForeignBenefits/", 190);
  rowBC(inc + "ForeignLandProperty/", 210);
  rowBC(inc + "ForeignChargeablePremiums/", 230);
  rowBC(inc + "ForeignTrustInterest/", 250);
  add(inc, 0, {{"TotalUKtaxOnPensionsEtc", 0}, {"TotalChargeableOnPensionsEtc", 1}});
  rowBC(other + "ForeignIncTrustDividend/ForeignTrustDividend/", 270);
  add(other + "ForeignIncTrustDividend/", 0, {{"TotalUKtaxOnTrustDividends", 2}, {"ChargeableOnDividendsOverseas", 3}});
  add(other, 0, {{"OffshoreFundsEtc", 4}, {"NotionalIncomeTax", 6}, {"Gains", 7}});
  rows.emplace_back(other + "NumberOfYears", "6");

  const std::string income = "TaxCreditReliefIncomes/TaxCreditReliefIncome/";
  rows.emplace_back(income + "PageNumber", S(290, 0));
  rows.emplace_back(income + "Country", S(290, 1));
  add(income, 290, {{"ForeignTax", 0}, {"AmountChargeable", 1}});
  add("TaxCreditReliefIncomes/", 20, {{"TotalTaxCreditRelief", 0}});
  const std::string gain = "TaxCreditReliefCapitalGains/TaxCreditReliefCapitalGain/";
  add(gain, 310, {{"AmountOfGainUKtaxRules", 0}, {"AmountOfGainForeignTaxRules", 2}, {"ForeignTaxPaid", 4}});
  rows.emplace_back(gain + "PeriodUKgainAccruedDays", "312");
  rows.emplace_back(gain + "PeriodOfForeignGain", "314");
  add("TaxCreditReliefCapitalGains/", 20, {{"TotalTaxCreditReliefGains", 1}});

  for (const auto& [path, base] : {std::pair{std::string("IncomeLandAndPropertyAbroad/"), 30},
                                   std::pair{std::string("IncomeLandAndPropertyAbroad#2/"), 60}}) {
    const std::string property = "IncomeLandEtcAbroad/" + path;
    rows.emplace_back(property + "Address/Line", S(base, 0));
    rows.emplace_back(property + "Address/Line#2", S(base, 1));
    rows.emplace_back(property + "Address/Line#3", S(base, 2));
    rows.emplace_back(property + "Address/ShortLine", S(base, 3));
    rows.emplace_back(property + "Address/PostCode", S(base, 4));
    add(property, base,
        {{"TotalRentsEtc", 0},
         {"RentRatesEtc", 1},
         {"RepairsAndRenewals", 2},
         {"FinanceCharges", 3},
         {"LegalAndProfessionalCosts", 4},
         {"CostOfServices", 5},
         {"OtherExpenses", 6},
         {"TotalExpenditure", 7},
         {"NetProfitLoss", 8},
         {"PrivateUse", 9},
         {"BalancingCharges", 10},
         {"TotalAdditions", 11},
         {"CapitalAllowances", 12},
         {"WearAndTear", 13},
         {"TotalDeductions", 14},
         {"AdjustedProfit", 15},
         {"AdjustedLoss", 16}});
  }
  const std::string letting = "IncomeLandEtcAbroad/MultipleLettings/MultipleLetting/";
  rows.emplace_back(letting + "Country", S(330, 0));
  add(letting, 330, {{"TaxableProfitOrLoss", 0}, {"ForeignTax", 1}, {"AmountChargeable", 2}});
  add("IncomeLandEtcAbroad/", 90,
      {{"TotalTaxableProfit", 5},
       {"ForeignRentalIncomeLossBF", 6},
       {"ForeignRentalTotalTaxableProfit", 7},
       {"ForeignRentalTotalForeignTax", 8},
       {"ForeignRentalAmountChargeable", 9},
       {"ForeignRentalLossToCarryForward", 10}});
  rows.emplace_back("AdditionalInformation/Line", S(90, 0));
  ExpectEveryValue("Foreign", rows);
}

}  // namespace
