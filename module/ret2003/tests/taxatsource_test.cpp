// The SA150 worksheets of tax paid at source, of the fixed-rate reliefs
// (annuities, qualifying distributions, share option grants) and of
// notional tax.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/reliefsheets.h"
#include "module/calc/taxatsource.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Runs the steps for tax paid at source, the fixed-rate reliefs and notional tax on figures
// entered by hand, then compares whole worksheets in one go. Fields copies the numbers from 0 up
// to but not including count, so an amount that lands in the wrong field shows up as well as a
// wrong total. TaxAtSourceTest keeps one client, and its Run wraps that client in a TCalculation
// for the step passed to it. The relief test creates a client for each case and runs the step
// twice on it, once with the box filled and once with it emptied.
std::vector<Amount> Fields(TSingleGroup& group, std::int32_t count) {
  std::vector<Amount> values;
  for (std::int32_t field = 0; field < count; ++field) values.push_back(group.GetNumber(field));
  return values;
}

class TaxAtSourceTest : public ::testing::Test {
 protected:
  TaxAtSourceTest() { client.BeginCalculation(); }

  const TRet2003Forms& Forms() { return client.Forms(); }
  TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }
  // Takes the step as a plain function pointer, so one helper serves the steps of both headers.
  void Run(void (*step)(TCalculation&)) {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    step(calculation);
  }

  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

// Amounts differ from page to page, so a page left out or counted twice changes the result. Copies
// are added together within a field: 1,000.00, 200.00 and 30.00 make the 1,230.00 of field 0, and
// the business page's 20.00 and 2.00 make 22.00. Field 13 is the sum of the thirteen before it,
// 1,441.00.
TEST_F(TaxAtSourceTest, TaxDeductedIsTotalledPageByPageOverEveryCopy) {
  const TRet2003Forms& f = Forms();
  // Employments: two employment copies and a Scottish Parliament member.
  NewCopy(*f.SA101).SetNumber(5, Pounds(1000));
  NewCopy(*f.SA101).SetNumber(23, Pounds(200));
  NewCopy(*f.SA101MSP).SetNumber(30, Pounds(30));
  NewCopy(*f.SA101M).SetNumber(50, Pounds(11));
  TSingleGroup& business = NewCopy(*f.SA103);
  business.SetNumber(78, Pounds(20));
  business.SetNumber(79, Pounds(2));
  f.SA103L->SetNumber(44, Pounds(13));
  NewCopy(*f.SA104).SetNumber(27, Pounds(14));
  f.SA105->SetNumber(20, Pounds(15));
  f.SA106Page2->SetNumber(0, Pounds(16));
  f.SA107->SetNumber(19, Pounds(17));
  f.SA109->SetNumber(6, Pounds(18));
  f.SA100->SetNumber(4, Pounds(19));
  // Added to the 19.00 of field 4, which makes the first of the two totals of 20.00.
  f.SA100->SetNumber(14, Pounds(1));
  // Joined by the -1.00 of field 35 below: 21.00 - 1.00 gives the other 20.00, where a negative
  // stopped at zero would leave 21.00.
  f.SA100->SetNumber(38, Pounds(21));
  f.SA100->SetNumber(47, Pounds(22));
  f.SA100->SetNumber(54, Pounds(23));
  // A negative figure is totalled as it stands.
  f.SA100->SetNumber(35, -Pounds(1));
  Run(CalculateTaxPaidAtSource);
  EXPECT_EQ(
      Fields(*f.SA150TaxPaidAtSource, 14),
      (std::vector<Amount>{Pounds(1230), Pounds(11), Pounds(22), Pounds(13), Pounds(14), Pounds(15), Pounds(16),
                           Pounds(17), Pounds(18), Pounds(20), Pounds(20), Pounds(22), Pounds(23), Pounds(1441)}));
}

// The second run uses the same client and leaves the other inputs in place, so zeros can come only
// from the step clearing its own worksheet when its box is empty.
TEST_F(TaxAtSourceTest, EachReliefWorksheetFollowsItsBoxAndClearsWhenTheBoxIsEmptied) {
  struct Case {
    const char* sheet;
    void (*step)(TCalculation&);
    TSingleGroup* TRet2003Forms::*group;
    std::function<void(const TRet2003Forms&)> enter, removeBox;
    std::vector<Amount> expected;
  };
  const Case cases[] = {
      {"annuities (15.9)",
       CalculateAnnuitiesPayments,
       &TRet2003Forms::SA150AnnuitiesPayments,
       [](const TRet2003Forms& f) {
         // The box opens the worksheet, but its 1.00 appears in none of the expected fields; the
         // figures come from the other worksheets.
         f.SA100->SetNumber(78, Pounds(1));
         // Income of 20,000.00 less 5,000.00 leaves 15,000.00. The 800.00 of payments is the
         // smaller figure, so relief is 22% of it, 176.00.
         f.SA150Income->SetNumber(32, Pounds(20000));
         f.SA150DeductionsAllowances->SetNumber(15, Pounds(5000));
         f.SA150DeductionsAllowances->SetNumber(9, Pounds(800));
       },
       [](const TRet2003Forms& f) { f.SA100->SetNumber(78, 0); },
       {Pounds(20000), Pounds(5000), Pounds(800), Pounds(15000), Pounds(800), Pounds(176)}},
      {"qualifying distribution (15.12)",
       CalculateQualifyingDistributions,
       &TRet2003Forms::SA150QualifyingDistributions,
       [](const TRet2003Forms& f) {
         // The box holds 100.00. Income of 1,000.00 less 300.00 and 200.00 leaves 500.00, and
         // 22.5% of that is 112.50; the lower of the two, 100.00, is given.
         f.SA100->SetNumber(81, Pounds(100));
         f.SA150AllocatingIncome->SetNumber(25, Pounds(1000));
         f.SA100->SetNumber(18, Pounds(300));
         f.SA100->SetNumber(27, Pounds(200));
       },
       [](const TRet2003Forms& f) { f.SA100->SetNumber(81, 0); },
       {Pounds(1000), Pounds(500), Pounds(500), Pounds(112, 50), Pounds(100), Pounds(100)}},
      {"grant of option",
       CalculateGrantOfOption,
       &TRet2003Forms::SA150GrantOfOption,
       [](const TRet2003Forms& f) {
         // The 5,000.00 is limited to the 4,000.00 of income, which is used up from the highest
         // rate down: 400.00 at 40%, 440.00 at 22% and 100.00 at 10% make 940.00. The 900.00 from
         // the third page is lower and becomes the result.
         f.SA102Page1->SetNumber(15, Pounds(5000));
         f.SA150IncomeAfterDeductions->SetNumber(17, Pounds(4000));
         f.SA150AllocatingIncome->SetNumber(11, Pounds(1000));
         f.SA150AllocatingIncome->SetNumber(10, Pounds(2000));
         static_cast<TSingleGroup&>(*f.SA102Page3->AppendCopy(0)).SetNumber(10, Pounds(900));
       },
       [](const TRet2003Forms& f) { f.SA102Page1->SetNumber(15, 0); },
       // Higher rate on 1,000.00, basic on 2,000.00, starting on 1,000.00.
       {Pounds(5000), Pounds(4000), Pounds(4000), Pounds(1000), Pounds(1000), Pounds(400), Pounds(3000), Pounds(2000),
        Pounds(2000), Pounds(440), Pounds(1000), Pounds(100), Pounds(940), Pounds(900), Pounds(900)}},
  };
  for (const Case& c : cases) {
    ret2003test::ReturnClient own;
    own.client->BeginCalculation();
    const TRet2003Forms& forms = own.client->Forms();
    TCalculation calculation{*own.client, forms, *own.client->TaxConstants()};
    // The worksheet is found through a pointer to member, which lets the table name a group before
    // the case's client exists.
    TSingleGroup& sheet = *(forms.*c.group);
    c.enter(forms);
    c.step(calculation);
    EXPECT_EQ(Fields(sheet, static_cast<std::int32_t>(c.expected.size())), c.expected) << c.sheet;
    c.removeBox(forms);
    c.step(calculation);
    EXPECT_EQ(Fields(sheet, static_cast<std::int32_t>(c.expected.size())), std::vector<Amount>(c.expected.size(), 0))
        << c.sheet;
  }
}

// Deductions of 4,615.00 exceed the income of 3,000.00. The income left stops at 0, and as the
// lower figure it also brings the relief on the 800.00 down to 0; a negative one would turn the
// relief into a charge.
TEST_F(TaxAtSourceTest, AnnuityReliefIsLimitedToTheIncomeLeft) {
  const TRet2003Forms& f = Forms();
  f.SA100->SetNumber(78, Pounds(1));
  f.SA150Income->SetNumber(32, Pounds(3000));
  f.SA150DeductionsAllowances->SetNumber(15, Pounds(4615));
  f.SA150DeductionsAllowances->SetNumber(9, Pounds(800));
  Run(CalculateAnnuitiesPayments);
  EXPECT_EQ(f.SA150AnnuitiesPayments->GetNumber(3), 0);  // not -1,615.00
  EXPECT_EQ(f.SA150AnnuitiesPayments->GetNumber(5), 0);
}

// Foreign 300.00 and trust 200.00 come off 1,200.00 and leave 700.00, which covers part of the
// 1,500.00; the other 800.00 bears 10%, 80.00. The remaining kinds give 22% of 300.00, 10% of
// 250.00 and 20% of 150.00, so 66.00, 25.00 and 30.00, and field 24 adds the four to 201.00.
TEST_F(TaxAtSourceTest, NotionalTaxOnEachKindOfIncomeAtItsRate) {
  const TRet2003Forms& f = Forms();
  NewCopy(*f.SA104).SetNumber(80, Pounds(50));  // grossed by ten: 500.00
  f.SA100->SetNumber(24, Pounds(1000));
  f.SA150IncomeAfterDeductions->SetNumber(21, Pounds(1200));
  f.SA106Page1->SetNumber(1, Pounds(300));
  f.SA107->SetNumber(20, Pounds(200));
  f.SA150IncomeAfterDeductions->SetNumber(24, Pounds(600));
  f.SA107->SetNumber(23, Pounds(100));
  f.SA100->SetNumber(52, Pounds(200));
  f.SA103L->SetNumber(33, Pounds(250));
  f.SA150AllocatingIncome->SetNumber(14, Pounds(400));
  f.SA107->SetNumber(26, Pounds(150));
  Run(CalculateNotionalTax);
  EXPECT_EQ(
      Fields(*f.SA150NotionalTax, 25),
      (std::vector<Amount>{Pounds(50),  Pounds(500), Pounds(1000), Pounds(1500), Pounds(1200), Pounds(500), Pounds(700),
                           Pounds(800), Pounds(80),  Pounds(600),  Pounds(100),  Pounds(200),  Pounds(300), Pounds(300),
                           Pounds(66),  Pounds(300), Pounds(250),  Pounds(250),  Pounds(25),   Pounds(50),  Pounds(400),
                           Pounds(150), Pounds(150), Pounds(30),   Pounds(201)}));

  // Foreign and trust income above the allocated figure leaves nothing to
  // set against: NT[6] stops at 0 and the whole 1,500.00 bears 10%.
  f.SA150IncomeAfterDeductions->SetNumber(21, Pounds(100));
  Run(CalculateNotionalTax);
  EXPECT_EQ(f.SA150NotionalTax->GetNumber(6), 0);
  EXPECT_EQ(f.SA150NotionalTax->GetNumber(8), Pounds(150));
}

}  // namespace
