// The capital gains tax worksheet over a return's client whose income, band
// and top slicing worksheets and capital gains summary are filled in by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/capitalgainstax.h"
#include "module/calc/stepslots.h"
#include "module/calc/steptable.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// An amount from its figure (pounds and pence, up to four decimals).
Amount M(double figure) { return std::llround(figure * kAmountScale); }

constexpr double kBasicRateBand = 27980;  // AllocatingIncome field 6 without an extension
constexpr double kAllowances = 4615;      // the personal allowance under 65

class CapitalGainsTaxTest : public ::testing::Test {
 protected:
  CapitalGainsTaxTest() {
    client.BeginCalculation();
    F().SA150AllocatingIncome->SetNumber(6, M(kBasicRateBand));
    F().SA150DeductionsAllowances->SetNumber(21, M(kAllowances));
  }

  const TRet2003Forms& F() { return client.Forms(); }
  TSingleGroup& CG() { return *F().SA150CapitalGains; }

  // The summary's copy Copy, made with those before it when missing.
  TSingleGroup& Summary(std::int32_t copy) {
    while (F().SA108Page8->GetCopyCount() <= copy) F().SA108Page8->AppendCopy(0);
    return static_cast<TSingleGroup&>(*F().SA108Page8->GetCopy(copy));
  }
  void EnterIncome(double total) { F().SA150Income->SetNumber(32, M(total)); }
  void EnterGains(double gains, double box89 = 0) {
    Summary(0).SetNumber(6, M(gains));
    Summary(0).SetNumber(7, M(box89));
  }

  void Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    CalculateCapitalGainsTax(calculation);
  }

  std::vector<Amount> Fields(std::int32_t first, std::int32_t last) {
    std::vector<Amount> values;
    for (std::int32_t i = first; i <= last; ++i) values.push_back(CG().GetNumber(i));
    return values;
  }

  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

TEST_F(CapitalGainsTaxTest, GainsFillTheBandsTheIncomeLeavesAtTenTwentyAndFortyPercent) {
  struct Case {
    const char* name;
    double income, gains, box89, relief;
    // CG 10 and 11: the bands left; 13 to 20: the gains at each rate and
    // their tax; 23: the tax due.
    double startingLeft, basicLeft, at10, tax10, at20, tax20, at40, tax40, tax, due;
  };
  const Case cases[] = {
      {"income below the allowances", 3000, 5000, 0, 0, 1920, 27980, 1920, 192, 3080, 616, 0, 0, 808, 808},
      {"income above the basic rate limit", 40000, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 2000, 2000, 2000},
      {"relief larger than the tax", 3000, 5000, 100, 1000, 1920, 27980, 1920, 192, 3080, 616, 0, 0, 808, 0},
      {"box 8.9 added, relief taken off", 3000, 5000, 250.50, 100, 1920, 27980, 1920, 192, 3080, 616, 0, 0, 808,
       958.50},
      {"income within the starting rate band", 5615, 1000, 0, 0, 920, 27980, 920, 92, 80, 16, 0, 0, 108, 108},
      {"gains through the basic rate band into the higher", 20000, 20000, 0, 0, 0, 14515, 0, 0, 14515, 2903, 5485, 2194,
       5097, 5097},
      // Half pennies of tax go up, where halves to even would keep them down.
      {"half a penny at 10%", 3000, 1000.05, 0, 0, 1920, 27980, 1000.05, 100.01, 0, 0, 0, 0, 100.01, 100.01},
      {"half a penny at 20%", 3000, 1930.025, 0, 0, 1920, 27980, 1920, 192, 10.025, 2.01, 0, 0, 194.01, 194.01},
      {"no gains", 20000, 0, 0, 0, 0, 14515, 0, 0, 0, 0, 0, 0, 0, 0},
      {"a negative box 8.9 and relief count as nothing", 3000, 5000, -300, -50, 1920, 27980, 1920, 192, 3080, 616, 0, 0,
       808, 808},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterIncome(c.income);
    EnterGains(c.gains, c.box89);
    F().SA106Page3->SetNumber(1, M(c.relief));
    Run();
    EXPECT_EQ(Fields(10, 11), (std::vector<Amount>{M(c.startingLeft), M(c.basicLeft)}));
    EXPECT_EQ(CG().GetNumber(12), M(c.gains));
    EXPECT_EQ(CG().GetNumber(15), M(c.gains - c.at10));
    EXPECT_EQ(Fields(13, 14), (std::vector<Amount>{M(c.at10), M(c.tax10)}));
    EXPECT_EQ(Fields(16, 20), (std::vector<Amount>{M(c.at20), M(c.tax20), M(c.at40), M(c.tax40), M(c.tax)}));
    EXPECT_EQ(Fields(21, 23), (std::vector<Amount>{M(std::fmax(c.box89, 0)), M(std::fmax(c.relief, 0)), M(c.due)}));
  }
}

// Life policy gains above their slices are left out of the income that uses
// the bands, but the starting rate band is used up by the whole income: the
// bands left all go at 20%.
TEST_F(CapitalGainsTaxTest, PolicyGainsBeyondTheirSlicesUseTheStartingRateBandOnly) {
  EnterIncome(12615);  // 10,000.00 of it a policy gain, sliced to 2,000.00
  F().SA150TopSlicing->SetNumber(33, M(10000));
  F().SA150TopSlicing->SetNumber(34, M(2000));
  EnterGains(10000);
  Run();
  EXPECT_EQ(Fields(0, 11), (std::vector<Amount>{M(12615), M(8000), M(4615), M(4615), 0, M(1920), M(27980), M(29900),
                                                M(29900), M(8000), 0, M(29900)}));
  EXPECT_EQ(Fields(13, 20), (std::vector<Amount>{0, 0, M(10000), M(10000), M(2000), 0, 0, M(2000)}));
}

TEST_F(CapitalGainsTaxTest, AnExtendedBasicRateBandTakesMoreGainsAtTwentyPercent) {
  F().SA150AllocatingIncome->SetNumber(6, M(kBasicRateBand + 1000));
  EnterIncome(32515);  // 27,900.00 taxable: 2,000.00 of the bands left
  EnterGains(3000);
  Run();
  EXPECT_EQ(Fields(7, 11), (std::vector<Amount>{M(30900), M(3000), M(27900), 0, M(3000)}));
  EXPECT_EQ(Fields(16, 20), (std::vector<Amount>{M(3000), M(600), 0, 0, M(600)}));
}

TEST_F(CapitalGainsTaxTest, OnlyTheSummarysFirstCopyIsRead) {
  Summary(1).SetNumber(6, M(9000));
  Summary(1).SetNumber(7, M(900));
  EnterIncome(3000);
  EnterGains(1000, 10);
  Run();
  EXPECT_EQ(CG().GetNumber(12), M(1000));
  EXPECT_EQ(CG().GetNumber(21), M(10));
  EXPECT_EQ(CG().GetNumber(23), M(110));
}

// Without the summary's first copy (the page steps not run) there are no
// gains: the figures of an earlier run are cleared and the bands are still
// worked out.
TEST_F(CapitalGainsTaxTest, NoSummaryCopyMeansNoGains) {
  F().SA106Page3->SetNumber(1, M(50));
  EnterIncome(3000);
  EnterGains(5000, 100);
  Run();
  ASSERT_EQ(CG().GetNumber(23), M(858));
  F().SA108Page8->DeleteCopy(0);
  Run();
  EXPECT_EQ(F().SA108Page8->GetCopyCount(), 0) << "the step makes no copy";
  EXPECT_EQ(Fields(10, 11), (std::vector<Amount>{M(1920), M(27980)}));
  EXPECT_EQ(Fields(12, 21), std::vector<Amount>(10, 0));
  EXPECT_EQ(Fields(22, 23), (std::vector<Amount>{M(50), 0}));
  for (std::int32_t i = 12; i <= 21; ++i) EXPECT_EQ(CG().GetNumberFlags(i) & ffCalculated, 0) << i;
  EXPECT_NE(CG().GetNumberFlags(10) & ffCalculated, 0);
}

// A band the user typed over flows on into the lines after it.
TEST_F(CapitalGainsTaxTest, AnOverriddenBandLeftFlowsOnIntoTheGainsAtEachRate) {
  EnterIncome(3000);
  EnterGains(5000);
  client.SetChangeSource(kSourceEntry);
  CG().SetNumber(10, M(500));
  CG().SetNumberFlagBits(10, -1, ofaOverride);
  client.SetChangeSource(kSourceCalculation);
  Run();
  EXPECT_EQ(Fields(10, 11), (std::vector<Amount>{M(500), M(29400)}));
  EXPECT_EQ(Fields(13, 17), (std::vector<Amount>{M(500), M(50), M(4500), M(4500), M(900)}));
  EXPECT_EQ(CG().GetNumber(23), M(950));
}

// From the employment page through the income, the allowances and the bands
// to the tax on gains, in the step's slot of both passes.
TEST_F(CapitalGainsTaxTest, SalaryOf30000LeavesPartOfTheBasicRateBandToTheGains) {
  static_cast<TSingleGroup&>(*F().SA101->AppendCopy(0)).SetNumber(2, M(30000));
  EnterGains(5000);
  for (bool secondPass : {false, true}) {
    SCOPED_TRACE(secondPass);
    CG().SetNumber(23, 0);
    TCalculation calculation{client, client.Forms(), *client.TaxConstants(), secondPass};
    RunSteps(CalculationSteps(), kStepSA150Income, kStepCapitalGainsTax, calculation);
    // 25,385.00 taxable leaves 4,515.00 of the bands: at 20%, the rest at 40%.
    EXPECT_EQ(Fields(8, 11), (std::vector<Amount>{M(4515), M(25385), 0, M(4515)}));
    EXPECT_EQ(Fields(16, 19), (std::vector<Amount>{M(4515), M(903), M(485), M(194)}));
    EXPECT_EQ(CG().GetNumber(23), M(1097));
  }
}

}  // namespace
