// The approved mileage rates stand on their own: the worksheet's amounts
// follow the car and cycle rates per mile, and stay the same when the tax
// rates of the same figures (40% and 20%) are changed in the year's record.
#include <gtest/gtest.h>

#include "framework/module/fieldflags.h"
#include "module/calc/copyaccess.h"
#include "module/calc/employmentsheets.h"
#include "module/calc/fields/ir124.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

namespace sheet = fields::IR124;

// Choices of the sheet: the first 10,000 miles' rate and the rate above.
constexpr std::uint8_t kFirstCar = 0, kFirstCycle = 3, kAboveCycle = 2;

struct MileageCase {
  const char* name;
  std::uint8_t firstRate;
  std::uint8_t aboveRate;
  Amount first;  // approved amount for the first 10,000 miles
  Amount above;  // and for the 2,000 above them
};

class MileageRatesTest : public ::testing::TestWithParam<MileageCase> {
 protected:
  MileageRatesTest() {
    sheets = static_cast<TMultiSingle*>(
        client.AddMultiPage("IR124", sheet::kShape.Numbers, sheet::kShape.Texts, sheet::kShape.Choices));
    client.AssignIndexes();
    sheets->AppendCopy(kSourceEntry);
  }

  // The approved amounts of 12,000 business miles worked with Constants.
  std::pair<Amount, Amount> Approved(const T2003TaxConstants& constants) {
    TSingleGroup& page = PageCopy(*sheets, 0);
    page.SetNumber(sheet::kTotalBusinessMiles, 12000 * kAmountScale);
    page.SetChoice(sheet::kRateForTheFirst10000Choice, GetParam().firstRate);
    page.SetChoice(sheet::kRateForTheMilesAbove10Choice, GetParam().aboveRate);
    CalculateMileageAllowance(*sheets, constants);
    return {page.GetNumber(sheet::kApprovedAmountForTheFirst10),
            page.GetNumber(sheet::kApprovedAmountForTheMilesAbove)};
  }

  FakeClient client;
  TMultiSingle* sheets = nullptr;
};

TEST_P(MileageRatesTest, AmountsFollowTheMileageRatesNotTheTaxRates) {
  const MileageCase& c = GetParam();
  const auto record = Approved(ModuleTaxConstants());
  EXPECT_EQ(record.first, c.first);
  EXPECT_EQ(record.second, c.above);

  T2003TaxConstants changed = ModuleTaxConstants();
  changed.HigherRate += kAmountScale / 100;
  changed.LowerRate += kAmountScale / 100;
  EXPECT_EQ(Approved(changed), record);
}

// 10,000 miles at 40p or 20p, 2,000 at 25p or 20p.
INSTANTIATE_TEST_SUITE_P(Rates, MileageRatesTest,
                         ::testing::Values(MileageCase{"Car", kFirstCar, 0, 4000 * kAmountScale, 500 * kAmountScale},
                                           MileageCase{"Cycle", kFirstCycle, kAboveCycle, 2000 * kAmountScale,
                                                       400 * kAmountScale}),
                         [](const ::testing::TestParamInfo<MileageCase>& test) { return test.param.name; });

}  // namespace
