// Rates of the year's record that share a figure with a fixed share of the
// calculation: the dividend ordinary rate (10%, like the starting rate), the
// payments-on-account test (20%, like the lower rate) and the half taken as
// each payment on account (50%, like the age allowance taper). Changing the
// record's rate changes none of them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "module/calc/calculation.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/fields/sa150paymentsonaccount.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/fields/sa150taxdueonincome.h"
#include "module/calc/paymentsdue.h"
#include "module/calc/taxconstants.h"
#include "module/calc/taxdue.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

namespace AI = fields::SA150AllocatingIncome;
namespace TD = fields::SA150TaxDueOnIncome;
namespace OA = fields::SA150OtherAdjustments;
namespace RA = fields::SA150ReliefAdjustments;
namespace POA = fields::SA150PaymentsOnAccount;

Amount M(double figure) { return std::llround(figure * kAmountScale); }

// The dividend tax and the payments-on-account figures of one small return
// worked with Constants: 1,000.00 of dividends in the basic rate band, tax
// of 5,000.00 on which payments on account are due and 800.00 of it
// deducted at source.
std::vector<Amount> SharedFigures(const T2003TaxConstants& constants) {
  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
  client.BeginCalculation();
  const TRet2003Forms& f = client.Forms();
  f.SA150AllocatingIncome->SetNumber(AI::kDividendsInTheBasicRateBand, M(1000));
  f.SA150OtherAdjustments->SetNumber(OA::kTotalIncomeTaxClass4Contributions, M(5000));
  f.SA150ReliefAdjustments->SetNumber(RA::kReliefAt22, M(800));
  TCalculation calculation{client, f, constants};
  CalculateTaxDueOnIncome(calculation);
  CalculatePaymentsOnAccount(calculation);
  TSingleGroup& poa = *f.SA150PaymentsOnAccount;
  return {f.SA150TaxDueOnIncome->GetNumber(TD::kTaxOnDividendsAtTheOrdinary),
          poa.GetNumber(POA::kTaxDeductedAtSourceAtThe), poa.GetNumber(POA::kFirstPaymentOnAccountFor2003)};
}

TEST(RateMeanings, DividendAndPaymentOnAccountSharesDoNotFollowTheRecordsRates) {
  const std::vector<Amount> expected{M(100), M(160), M(2500)};
  const T2003TaxConstants& record = ModuleTaxConstants();
  ASSERT_EQ(SharedFigures(record), expected);

  const struct {
    const char* name;
    Amount T2003TaxConstants::*rate;
  } rates[] = {{"StartingRate", &T2003TaxConstants::StartingRate},
               {"LowerRate", &T2003TaxConstants::LowerRate},
               {"AgeAllowanceTaper", &T2003TaxConstants::AgeAllowanceTaper}};
  for (const auto& [name, rate] : rates) {
    T2003TaxConstants changed = record;
    changed.*rate += kAmountScale / 100;
    EXPECT_EQ(SharedFigures(changed), expected) << name << " moved a fixed share";
  }
}

}  // namespace
