// The Foreign section of the filing document, read back from the written
// document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/testing/pounds.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa106foreigninterestetctable.h"
#include "module/calc/fields/sa106foreignpensiontable.h"
#include "module/calc/fields/sa106incomefromlandetcabroadtable.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa106page4.h"
#include "module/calc/fields/sa106page5.h"
#include "module/calc/fields/sa106tcrcapitalgainstable.h"
#include "module/calc/fields/sa106tcrincometable.h"
#include "module/ret2003/tests/sectiondocument.h"

namespace {

using ret2003test::FilingRows;

// The distinct fill of a page or row from a base of its own: amount i holds
// base + i + 1.00, text i holds "T", base + i.
std::string N(std::int32_t base, std::int32_t field) { return std::to_string(base + field + 1) + ".00"; }
// Unlike N this adds no 1: with base 110, text 0 is "T110" and amount 0 is "111.00".
std::string S(std::int32_t base, std::int32_t field) { return "T" + std::to_string(base + field); }

// Goes by the field counts of the page, so a field added to a form is filled without a change
// here. The 1 added to each amount keeps the first field of base 0 from being 0.00, which the
// writer would leave out. Choices are not touched.
void FillDistinct(TSingleGroup& page, std::int32_t base) {
  for (std::int32_t field = 0; field < page.GetNumberCount(); ++field) page.SetNumber(field, Pounds(base + field + 1));
  for (std::int32_t field = 0; field < page.GetTextCount(); ++field) page.SetText(field, S(base, field));
}

// The tests fill forms through Forms() and Return(), then compare the text of the whole section,
// or of one named element in it, with an exact outline. A changed order, a lost element or an
// extra one therefore fails, not just a wrong value.
class ForeignSectionTest : public ret2003test::SectionDocumentTest {
 protected:
  // Without this choice the whole section is missing, whatever the foreign forms hold, so every
  // test starts from the ticked box.
  void SetUp() override { Return().SetChoice(fields::SA100::kForeignPagesChoice, 1); }

  // A row with a country and the amounts, in order from field 0.
  static TSingleGroup& AddRow(TExpandingGroup& table, const std::string& country,
                              std::initializer_list<double> amounts) {
    // Fields past the end of the list keep their defaults. An empty list gives a row with a
    // country and nothing else, which the tests use to tell a changed row from a default one.
    TSingleGroup& row = NewRow(table);
    row.SetText(0, country);
    std::int32_t field = 0;
    for (double amount : amounts) row.SetNumber(field++, Pounds(amount));
    return row;
  }
};

// Nothing is entered, yet the container is written because its yes/no element always has an
// answer.
TEST_F(ForeignSectionTest, TheBoxAloneWritesForeignIncomeOther) {
  EXPECT_EQ(Outline("Foreign"),
            "Foreign\n"
            "  ForeignIncomeOther\n"
            "    OmittingIncome: no\n");
  // With the box cleared the 10.00 on page 2 is not enough to bring the section back.
  Return().SetChoice(fields::SA100::kForeignPagesChoice, 0);
  Forms().SA106Page2->SetNumber(fields::SA106Page2::kBox6_5, Pounds(10));
  EXPECT_EQ(Outline("Foreign"), "");
}

// A table writes only when some row differs from the default row; then
// every row with a country is written, whether it changed or not.
TEST_F(ForeignSectionTest, RowsNeedACountryAndTablesAChangedRow) {
  TExpandingGroup& interest = *Forms().SA106ForeignInterestEtcTable;
  AddRow(interest, "France", {100, 15, 85});
  // Has an amount but no country, so it changes the table and is still left out, and its 50.00
  // appears nowhere.
  AddRow(interest, "", {50});
  // The reverse case: no amounts, but written because the France row changed the table. Its zero
  // amounts have no elements, while its yes/no answers do.
  AddRow(interest, "Spain", {});
  AddRow(*Forms().SA106ForeignDividendsTable, "Italy", {});  // default amounts only
  Forms().SA106Page1->SetNumber(fields::SA106Page1::kBox6_1, Pounds(85));
  // This total is expected to be missing: a country alone does not count as a change, so the
  // dividends table is not written and the 7.00 goes with it.
  Forms().SA106Page1->SetNumber(fields::SA106Page1::kBox6_2, Pounds(7));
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
  // An interest total without a changed interest row, entered to show that it is left out together
  // with its table.
  Forms().SA106Page1->SetNumber(fields::SA106Page1::kBox6_1, Pounds(3));
  Forms().SA106Page1->SetNumber(fields::SA106Page1::kBox6_2, Pounds(40));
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
    // Four amounts go into each table although the interest layout writes three; the 4.00 in its
    // field 3 must not appear.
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
  // The same choice 0 means something else here: this layout has no Unremittable element, and its
  // first box is the relief claim.
  EXPECT_EQ(Outline("Foreign", "ForeignLandProperty"),
            "ForeignLandProperty\n"
            "  Country: Chile\n"
            "  Gross: 1.00\n"
            "  UKtax: 2.00\n"
            "  ForeignTax: 3.00\n"
            "  AmountChargeable: 4.00\n"
            "  TaxCreditRelief: yes\n");
  // Shares the amounts of the land and property layout, with UKtax second, but has the
  // Unremittable element of the interest rows, so choice 0 is that element again.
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
  // Neither row has a country, so no row is written, but their amounts are changes and that is
  // enough for the totals of both containers.
  AddRow(*Forms().SA106ForeignPensionTable, "", {500});
  AddRow(*Forms().SA106ForeignDividendIncomeTable, "", {20});
  TSingleGroup& page = *Forms().SA106Page2;
  // Fields 0 to 3 get 1.00 to 4.00. The outline below shows the split: fields 0 and 1 belong to
  // the pensions container, 2 and 3 to the trust dividends.
  for (std::int32_t field = 0; field < 4; ++field) page.SetNumber(field, Pounds(field + 1));
  page.SetChoice(fields::SA106Page2::kBox6_5AChoice, 1);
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
  // 3 and 2.5 are written without padding to two decimals; 99 is the last value within the range,
  // and 0.5 and 100 lie just outside it on either side.
  const std::vector<Case> cases = {{3, "3"}, {2.5, "2.5"}, {99, "99"}, {0.5, ""}, {100, ""}};
  for (const Case& c : cases) {
    Forms().SA106Page2->SetNumber(fields::SA106Page2::kBox6_6, Pounds(c.years));
    // An outline line ends in a line break, so the expected text needs one too; an element that is
    // not written gives an empty outline.
    const std::string expected = c.written.empty() ? "" : "NumberOfYears: " + c.written + "\n";
    EXPECT_EQ(Outline("Foreign", "NumberOfYears"), expected) << c.years;
  }
  // The loop left 100 in the box, which is out of range anyway. A valid 3 makes the two gains the
  // only reason for the missing element.
  Forms().SA106Page2->SetNumber(fields::SA106Page2::kBox6_6, Pounds(3));
  // One gain in each of two tables, one from the main return's forms and one from the foreign
  // ones: the limit counts them together.
  AddRow(*Forms().SA100WSGainsAnnuitiesTable, "", {1000});
  AddRow(*Forms().SA106WSLifeInsuranceTable, "", {2000});
  EXPECT_EQ(Outline("Foreign", "NumberOfYears"), "") << "two life-policy gains";
}

// The container comes with a changed row or the total of box 6.9; a row
// needs its page number.
TEST_F(ForeignSectionTest, IncomeTaxCreditRelief) {
  TExpandingGroup& table = *Forms().SA106TCRIncomeTable;
  NewRow(table).SetNumber(fields::SA106TCRIncomeTable::kAmountChargeable, Pounds(30));  // no page number
  // The row without a page number is dropped, but its 30.00 changes the table, so the container is
  // written empty.
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefIncomes"), "TaxCreditReliefIncomes\n");
  TSingleGroup& row = NewRow(table);
  // This row carries the text the first one lacks. The outline then has one row, and the first
  // stays out even though the container is there.
  row.SetText(fields::SA106TCRIncomeTable::kPageTheIncomeIsOnText, "page 3");
  row.SetNumber(fields::SA106TCRIncomeTable::kForeignTax, Pounds(12));
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefIncomes"),
            "TaxCreditReliefIncomes\n"
            "  TaxCreditReliefIncome\n"
            "    PageNumber: page 3\n"
            "    ForeignTax: 12.00\n"
            "    TaxCreditRelief: no\n");
  // With no rows left, the total alone has to bring the container.
  table.SetRowCount(0);
  Forms().SA106Page3->SetNumber(fields::SA106Page3::kBox6_9, Pounds(9));
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefIncomes"), "TaxCreditReliefIncomes\n  TotalTaxCreditRelief: 9.00\n");
}

// Every row is written once one has changed; the day counts always, in
// the general number format.
TEST_F(ForeignSectionTest, CapitalGainsReliefDays) {
  TExpandingGroup& table = *Forms().SA106TCRCapitalGainsTable;
  // A row left at its defaults must not bring the container; it is kept for the second check
  // below.
  NewRow(table);
  EXPECT_EQ(Outline("Foreign", "TaxCreditReliefCapitalGains"), "") << "a default row alone";
  // Once this row changes the table, the default row is written as well. Its day counts show as 0,
  // whereas its ForeignTaxPaid of 0 has no element.
  TSingleGroup& gain = NewRow(table);
  // Day counts are stored as amounts like the tax, but written as 365 and 2.5 instead of 365.00
  // and 2.50.
  gain.SetNumber(fields::SA106TCRCapitalGainsTable::kDaysTheUKGainAccrued, Pounds(365));
  gain.SetNumber(fields::SA106TCRCapitalGainsTable::kDaysTheForeignGainAccrued, Pounds(2.5));
  gain.SetNumber(fields::SA106TCRCapitalGainsTable::kForeignTaxPaid, Pounds(80));
  gain.SetChoice(fields::SA106TCRCapitalGainsTable::kTaxCreditReliefClaimedChoice, 1);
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
  // The country is what makes the copy count, yet it has no element of its own here: the property
  // is written with an empty Address and its three yes/no answers.
  property.SetText(fields::SA106Page4::kCountryThePropertyIsInText,
                   "Portugal");  // the country alone counts as something on the copy
  Forms().SA106Page5->SetNumber(fields::SA106Page5::kBox6_28, Pounds(1200));
  // A filled row in the country table, there to show that a single copy does not write it: the
  // outline has SingleLetting and no MultipleLettings.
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
  // Dropped for want of a country, as in the other tables.
  AddRow(lettings, "", {100});
  // Shared by both outlines below: the lettings part must be the same with and without copies of
  // page 4.
  const std::string multiple =
      "  MultipleLettings\n"
      "    MultipleLetting\n"
      "      Country: Greece\n"
      "      TaxableProfitOrLoss: 300.00\n"
      "      ForeignTax: 45.00\n"
      "      AmountChargeable: 255.00\n";
  EXPECT_EQ(Outline("Foreign", "IncomeLandEtcAbroad"), "IncomeLandEtcAbroad\n" + multiple);

  // Left empty on purpose. It gets no element of its own but still counts, so that the return has
  // two copies and writes multiple lettings instead of a single one.
  NewCopy(*Forms().SA106Page4);
  NewCopy(*Forms().SA106Page4)
      .SetNumber(fields::SA106Page4::kBox6_27, Pounds(-40));  // box 6.27: a negative writes 0.00
  // One property element for two copies, the one for the second copy. Its loss of −40.00 comes out
  // as 0.00 but is not left out.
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
  // 1,760 characters with no blank between them, more than the expected lines are meant to hold,
  // so the count below is the limit and not the length of the text.
  Forms().SA106Page5->SetText(fields::SA106Page5::kAdditionalInformationAboutYourForeignIncomeText,
                              std::string(110 * 16, 'y'));
  const TXmlNode* information = Section("Foreign")->FindNode("AdditionalInformation", false);
  // An assertion rather than an expectation, because the next line reads through the pointer.
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->ChildCount(), 15);
}

// Every amount and text of the pages and of one row of each table a value
// of its own; each element written must carry the field the table names
// for its path. The bases keep the pages and tables apart.
TEST_F(ForeignSectionTest, EveryForeignValue) {
  const TRet2003Forms& f = Forms();
  // The bases must lie further apart than a page has fields. If two ranges overlapped, a field
  // read from the wrong page could hold the expected value and pass unnoticed.
  FillDistinct(*f.SA106Page1, 10);
  FillDistinct(*f.SA106Page2, 0);  // box 6.6 holds 6 years
  FillDistinct(*f.SA106Page3, 20);
  // Two copies are needed for the numbered second property and for the multiple lettings; with one
  // copy the section would take the single letting path instead.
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
  // Filling the texts gives each row its country or page number, without which it would not be
  // written.
  for (const Table& t : tables) FillDistinct(NewRow(*t.table), t.base);

  FilingRows rows;
  // Turns (element, field) pairs into rows: the path with the element's name, and the value
  // FillDistinct gave that field. Base 10 and field 0, for example, give "11.00".
  const auto add = [&rows](const std::string& path, std::int32_t base,
                           std::initializer_list<std::pair<std::string_view, std::int32_t>> amounts) {
    for (const auto& [name, field] : amounts) rows.emplace_back(path + std::string(name), N(base, field));
  };
  // Layout A: Gross, ForeignTax, AmountChargeable; B and C add UKtax second.
  const auto rowA = [&](const std::string& path, std::int32_t base) {
    // The page 4 constants serve only as field indices in these two helpers; the values come from
    // the table filled at the given base. For base 110 the row reads "T110", 111.00, 112.00 and
    // 113.00.
    rows.emplace_back(path + "Country", S(base, fields::SA106Page4::kAddressOfThePropertyFirstLineText));
    add(path, base,
        {{"Gross", fields::SA106Page4::kBox6_11},
         {"ForeignTax", fields::SA106Page4::kBox6_12},
         {"AmountChargeable", fields::SA106Page4::kBox6_13}});
  };
  // UKtax takes the second field and moves the other two on by one: base 170 gives Gross 171.00,
  // UKtax 172.00, ForeignTax 173.00 and AmountChargeable 174.00.
  const auto rowBC = [&](const std::string& path, std::int32_t base) {
    rows.emplace_back(path + "Country", S(base, fields::SA106Page4::kAddressOfThePropertyFirstLineText));
    add(path, base,
        {{"Gross", fields::SA106Page4::kBox6_11},
         {"UKtax", fields::SA106Page4::kBox6_12},
         {"ForeignTax", fields::SA106Page4::kBox6_13},
         {"AmountChargeable", fields::SA106Page4::kBox6_14}});
  };
  // Paths start below the Foreign element. Each base has to be the one its table was filled with
  // above, since that number alone ties an element to its table.
  rowA("ForeignIncomeSavings/InterestEtc/InterestEtcRow/", 110);
  rowA("ForeignIncomeSavings/Dividends/DividendsRow/", 130);
  add("ForeignIncomeSavings/", 10,
      {{"TotalChargeableOnInterestEtc", fields::SA106Page1::kBox6_1},
       {"TotalChargeableOnDividends", fields::SA106Page1::kBox6_2}});
  const std::string other = "ForeignIncomeOther/";
  const std::string inc = other + "ForeignInc/";
  rowA(inc + "ForeignDividends/", 150);
  rowBC(inc + "ForeignPensions/", 170);
  rowA(inc + "ForeignBenefits/", 190);
  rowBC(inc + "ForeignLandProperty/", 210);
  rowBC(inc + "ForeignChargeablePremiums/", 230);
  rowBC(inc + "ForeignTrustInterest/", 250);
  // Base 0 is page 2. Its fields are spread over three containers: these totals, those of the
  // trust dividends and the boxes directly under ForeignIncomeOther.
  add(inc, 0,
      {{"TotalUKtaxOnPensionsEtc", fields::SA106Page2::kBox6_3},
       {"TotalChargeableOnPensionsEtc", fields::SA106Page2::kBox6_4}});
  rowBC(other + "ForeignIncTrustDividend/ForeignTrustDividend/", 270);
  add(other + "ForeignIncTrustDividend/", 0,
      {{"TotalUKtaxOnTrustDividends", fields::SA106Page2::kBox6_3A},
       {"ChargeableOnDividendsOverseas", fields::SA106Page2::kBox6_4A}});
  add(other, 0,
      {{"OffshoreFundsEtc", fields::SA106Page2::kBox6_5},
       {"NotionalIncomeTax", fields::SA106Page2::kBox6_7},
       {"Gains", fields::SA106Page2::kBox6_8}});
  // Field 5 of base 0 holds 6.00 but is written as a plain number, so it cannot go through add,
  // which expects two decimals. The life policy tables stay empty here; two gains would suppress
  // the element.
  rows.emplace_back(other + "NumberOfYears", "6");

  const std::string income = "TaxCreditReliefIncomes/TaxCreditReliefIncome/";
  // This table has two texts that are both written, so a swap of page number and country shows as
  // two wrong values.
  rows.emplace_back(income + "PageNumber", S(290, fields::SA106TCRIncomeTable::kPageTheIncomeIsOnText));
  rows.emplace_back(income + "Country", S(290, fields::SA106TCRIncomeTable::kCountryText));
  add(income, 290,
      {{"ForeignTax", fields::SA106TCRIncomeTable::kForeignTax},
       {"AmountChargeable", fields::SA106TCRIncomeTable::kAmountChargeable}});
  add("TaxCreditReliefIncomes/", 20, {{"TotalTaxCreditRelief", fields::SA106Page3::kBox6_9}});
  const std::string gain = "TaxCreditReliefCapitalGains/TaxCreditReliefCapitalGain/";
  add(gain, 310,
      {{"AmountOfGainUKtaxRules", fields::SA106TCRCapitalGainsTable::kGainUnderUKRules},
       {"AmountOfGainForeignTaxRules", fields::SA106TCRCapitalGainsTable::kGainUnderForeignRules},
       {"ForeignTaxPaid", fields::SA106TCRCapitalGainsTable::kForeignTaxPaid}});
  // Day counts are written without decimals, hence the literals: base 310 gives 312 for field 1
  // and 314 for field 3.
  rows.emplace_back(gain + "PeriodUKgainAccruedDays", "312");
  rows.emplace_back(gain + "PeriodOfForeignGain", "314");
  add("TaxCreditReliefCapitalGains/", 20, {{"TotalTaxCreditReliefGains", fields::SA106Page3::kBox6_10}});

  // The second copy has the same element name, so its path carries "#2", the numbering
  // CollectValues gives a repeated name. Its values start from base 60 instead of 30.
  for (const auto& [path, base] : {std::pair{std::string("IncomeLandAndPropertyAbroad/"), 30},
                                   std::pair{std::string("IncomeLandAndPropertyAbroad#2/"), 60}}) {
    const std::string property = "IncomeLandEtcAbroad/" + path;
    // The first three address lines share one element name and are told apart by their order
    // alone; the fourth has a name of its own. The property's country is filled too but has no
    // row, since no element carries it.
    rows.emplace_back(property + "Address/Line", S(base, fields::SA106Page4::kAddressOfThePropertyFirstLineText));
    rows.emplace_back(property + "Address/Line#2", S(base, fields::SA106Page4::kAddressOfThePropertySecondLineText));
    rows.emplace_back(property + "Address/Line#3", S(base, fields::SA106Page4::kAddressOfThePropertyThirdLineText));
    rows.emplace_back(property + "Address/ShortLine", S(base, fields::SA106Page4::kAddressOfThePropertyFourthLineText));
    rows.emplace_back(property + "Address/PostCode", S(base, fields::SA106Page4::kPostcodeOrAreaCodeOfTheText));
    // Totals are expected as they were filled, not as sums: the writer copies TotalExpenditure and
    // the others from their boxes. Profit and loss both appear because both were given positive
    // amounts, which a calculated page would not have.
    add(property, base,
        {{"TotalRentsEtc", fields::SA106Page4::kBox6_11},
         {"RentRatesEtc", fields::SA106Page4::kBox6_12},
         {"RepairsAndRenewals", fields::SA106Page4::kBox6_13},
         {"FinanceCharges", fields::SA106Page4::kBox6_14},
         {"LegalAndProfessionalCosts", fields::SA106Page4::kBox6_15},
         {"CostOfServices", fields::SA106Page4::kBox6_16},
         {"OtherExpenses", fields::SA106Page4::kBox6_17},
         {"TotalExpenditure", fields::SA106Page4::kBox6_18},
         {"NetProfitLoss", fields::SA106Page4::kBox6_19},
         {"PrivateUse", fields::SA106Page4::kBox6_20},
         {"BalancingCharges", fields::SA106Page4::kBox6_21},
         {"TotalAdditions", fields::SA106Page4::kBox6_22},
         {"CapitalAllowances", fields::SA106Page4::kBox6_23},
         {"WearAndTear", fields::SA106Page4::kBox6_24},
         {"TotalDeductions", fields::SA106Page4::kBox6_25},
         {"AdjustedProfit", fields::SA106Page4::kBox6_26},
         {"AdjustedLoss", fields::SA106Page4::kBox6_27}});
  }
  const std::string letting = "IncomeLandEtcAbroad/MultipleLettings/MultipleLetting/";
  // Comes from the one row filled at base 330, not from the two copies of page 4: those decide
  // only that lettings are written as multiple.
  rows.emplace_back(letting + "Country", S(330, fields::SA106IncomeFromLandEtcAbroadTable::kCountryText));
  add(letting, 330,
      {{"TaxableProfitOrLoss", fields::SA106IncomeFromLandEtcAbroadTable::kTaxableProfitOrLoss},
       {"ForeignTax", fields::SA106IncomeFromLandEtcAbroadTable::kForeignTax},
       {"AmountChargeable", fields::SA106IncomeFromLandEtcAbroadTable::kAmountChargeable}});
  // Only boxes 6.33 to 6.38 of page 5 are listed. Box 6.28 was filled as well, but it belongs to
  // the single letting, which two copies rule out.
  add("IncomeLandEtcAbroad/", 90,
      {{"TotalTaxableProfit", fields::SA106Page5::kBox6_33},
       {"ForeignRentalIncomeLossBF", fields::SA106Page5::kBox6_34},
       {"ForeignRentalTotalTaxableProfit", fields::SA106Page5::kBox6_35},
       {"ForeignRentalTotalForeignTax", fields::SA106Page5::kBox6_36},
       {"ForeignRentalAmountChargeable", fields::SA106Page5::kBox6_37},
       {"ForeignRentalLossToCarryForward", fields::SA106Page5::kBox6_38}});
  // A short text makes a single Line, so its path needs no number.
  rows.emplace_back("AdditionalInformation/Line",
                    S(90, fields::SA106Page5::kAdditionalInformationAboutYourForeignIncomeText));
  // The yes/no answers have no rows, although the section writes several, such as OmittingIncome;
  // the tests above cover them.
  ExpectEveryValue("Foreign", rows);
}

}  // namespace
