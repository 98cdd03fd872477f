/*
 * Works out three reliefs, each on its own SA150 sheet: tax on annuity payments at the basic rate,
 * the special relief on a qualifying distribution, and relief for tax paid on an option grant.
 * Each function tests one trigger box, clears its sheet and stops if that box is zero or less, and
 * otherwise fills the fields from top to bottom. Later steps read earlier figures back out of the
 * sheet, so the order of the Set calls matters. The income, deductions and allocation sheets read
 * here have to be up to date before these functions run.
 */
#include "module/calc/reliefsheets.h"

#include <cstdint>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa102page3.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150annuitiespayments.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150grantofoption.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/fields/sa150qualifyingdistributions.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_reliefsheets {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Used purely as a switch: the amount relieved comes from the grossed-up figure on the deductions
// sheet, not from this box.
constexpr std::int32_t kAnnuitiesBox = SA100::kBox15_9;            // SA100 box 15.9
// Serves twice, as the switch for the sheet and as the ceiling on the final relief.
constexpr std::int32_t kDistributionBox = SA100::kBox15_12;        // SA100 box 15.12
constexpr std::int32_t kOptionGrantTax = SA102Page1::kBox2_42;     // SA102Page1
constexpr std::int32_t kOptionGrantRelief = SA102Page3::kBox2_76;  // SA102Page3, each copy

// One worksheet of Count figures, each at least 0.
class TReliefSheet {
 public:
  // Count has to match the number of figures on the sheet, since Clear walks fields 0 to Count - 1
  // and a smaller count would leave old figures behind.
  TReliefSheet(TSingleGroup& sheet, std::int32_t count) : sheet_(sheet), count_(count) {}

  // Because the floor is applied before storing, a later step that reads the field sees 0 and not
  // the negative result.
  void Set(std::int32_t field, Amount value) { SetCalculatedNumber(sheet_, field, false, NonNegativeCurrency(value)); }
  Amount operator[](std::int32_t field) { return sheet_.GetNumber(field); }
  void Clear() {
    for (std::int32_t field = 0; field < count_; ++field) Set(field, 0);
  }

 private:
  TSingleGroup& sheet_;
  std::int32_t count_;
};

// Rounding happens per call, so where several rates apply each band's relief is already in whole
// pence before the bands are added.
Amount TaxAt(Amount value, Amount rate) { return RoundToPenny(MultiplyCurrency(value, rate)); }

}  // namespace calc_reliefsheets
}  // namespace

// The relief is limited by the income left to pay from. With income of 30,000, deductions of
// 28,500 and grossed-up payments of 2,000, 1,500 is left, so 1,500 is relieved at the basic rate.
void CalculateAnnuitiesPayments(TCalculation& calc) {
  using namespace calc_reliefsheets;
  const TRet2003Forms& f = calc.Forms;
  TReliefSheet ap(*f.SA150AnnuitiesPayments, 6);
  if (f.SA100->GetNumber(kAnnuitiesBox) <= 0) {
    ap.Clear();
    return;
  }
  ap.Set(SA150AnnuitiesPayments::kTotalIncome, f.SA150Income->GetNumber(SA150Income::kTotalIncome));
  ap.Set(SA150AnnuitiesPayments::kTotalDeductions,
         f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductions));
  ap.Set(SA150AnnuitiesPayments::kAnnuitiesAndAnnualPaymentsGrossedUp,
         f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kAnnuitiesAndAnnualPaymentsGrossedUp));
  // Deductions larger than income store 0 here, which makes the payments relieved and the relief 0
  // as well.
  ap.Set(SA150AnnuitiesPayments::kIncomeAfterAllowances,
         ap[SA150AnnuitiesPayments::kTotalIncome] - ap[SA150AnnuitiesPayments::kTotalDeductions]);
  ap.Set(SA150AnnuitiesPayments::kPaymentsRelieved,
         MinCurrency(ap[SA150AnnuitiesPayments::kAnnuitiesAndAnnualPaymentsGrossedUp],
                     ap[SA150AnnuitiesPayments::kIncomeAfterAllowances]));
  ap.Set(SA150AnnuitiesPayments::kReliefAtTheBasicRateOn,
         TaxAt(ap[SA150AnnuitiesPayments::kPaymentsRelieved], calc.Constants.BasicRate));
}

// Takes the lower of two figures twice. If 5,000 of dividends lie above the basic rate limit and
// the return shows 3,000, 3,000 is relieved; at an assumed rate of 10% that is 300, and a box
// 15.12 of 250 then cuts the relief to 250.
void CalculateQualifyingDistributions(TCalculation& calc) {
  using namespace calc_reliefsheets;
  const TRet2003Forms& f = calc.Forms;
  TReliefSheet qd(*f.SA150QualifyingDistributions, 6);
  if (f.SA100->GetNumber(kDistributionBox) <= 0) {
    qd.Clear();
    return;
  }
  qd.Set(SA150QualifyingDistributions::kAllocatedIncomeTheReliefIsSet,
         f.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kDividendsAboveTheBasicRateLimit));
  qd.Set(SA150QualifyingDistributions::kDividends, f.SA100->SumList({SA100::kBox10_17, SA100::kBox10_26}));
  qd.Set(SA150QualifyingDistributions::kDistributionsRelieved,
         MinCurrency(qd[SA150QualifyingDistributions::kAllocatedIncomeTheReliefIsSet],
                     qd[SA150QualifyingDistributions::kDividends]));
  qd.Set(SA150QualifyingDistributions::kReliefAtTheQualifyingDistributionRate,
         TaxAt(qd[SA150QualifyingDistributions::kDistributionsRelieved], calc.Constants.QualifyingDistributionRate));
  qd.Set(SA150QualifyingDistributions::kQualifyingDistributionOnRedemptionOfBonus,
         f.SA100->GetNumber(kDistributionBox));
  qd.Set(SA150QualifyingDistributions::kSpecialReliefOnTheQualifyingDistribution,
         MinCurrency(qd[SA150QualifyingDistributions::kReliefAtTheQualifyingDistributionRate],
                     qd[SA150QualifyingDistributions::kQualifyingDistributionOnRedemptionOfBonus]));
}

// The tax on the grant, relieved at the higher, basic and starting rates in
// turn on the income it displaced, up to the relief claimed on the options.
void CalculateGrantOfOption(TCalculation& calc) {
  using namespace calc_reliefsheets;
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TReliefSheet go(*f.SA150GrantOfOption, 15);
  if (f.SA102Page1->GetNumber(kOptionGrantTax) <= 0) {
    go.Clear();
    return;
  }
  go.Set(SA150GrantOfOption::kTaxPaidOnTheGrantOf, f.SA102Page1->GetNumber(kOptionGrantTax));
  go.Set(SA150GrantOfOption::kIncomeAfterDeductionsTheReliefIs,
         f.SA150IncomeAfterDeductions->GetNumber(SA150IncomeAfterDeductions::kNonSavingsIncomeTaxable));
  // This cap also bounds the three bands below, which share out this figure and nothing more.
  go.Set(SA150GrantOfOption::kTaxOnTheGrantThatCan,
         MinCurrency(go[SA150GrantOfOption::kTaxPaidOnTheGrantOf],
                     go[SA150GrantOfOption::kIncomeAfterDeductionsTheReliefIs]));
  go.Set(SA150GrantOfOption::kIncomeTaxedAtTheHigherRate,
         f.SA150AllocatingIncome->GetNumber(
             SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheBasicRateLimit));
  // The bands are used up from the top. With 5,000 to relieve, 2,000 of higher rate income and
  // 2,500 of basic rate income, 2,000 goes at the higher rate, 2,500 at the basic rate and the
  // last 500 at the starting rate.
  go.Set(
      SA150GrantOfOption::kRelievedAtTheHigherRate,
      MinCurrency(go[SA150GrantOfOption::kTaxOnTheGrantThatCan], go[SA150GrantOfOption::kIncomeTaxedAtTheHigherRate]));
  go.Set(SA150GrantOfOption::kReliefAtTheHigherRate,
         TaxAt(go[SA150GrantOfOption::kRelievedAtTheHigherRate], k.HigherRate));
  go.Set(SA150GrantOfOption::kLeftAfterTheHigherRate,
         go[SA150GrantOfOption::kTaxOnTheGrantThatCan] - go[SA150GrantOfOption::kRelievedAtTheHigherRate]);
  go.Set(SA150GrantOfOption::kIncomeTaxedAtTheBasicRate,
         f.SA150AllocatingIncome->GetNumber(
             SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheBasicRateBand));
  go.Set(SA150GrantOfOption::kRelievedAtTheBasicRate, MinCurrency(go[SA150GrantOfOption::kLeftAfterTheHigherRate],
                                                                  go[SA150GrantOfOption::kIncomeTaxedAtTheBasicRate]));
  go.Set(SA150GrantOfOption::kReliefAtTheBasicRate,
         TaxAt(go[SA150GrantOfOption::kRelievedAtTheBasicRate], k.BasicRate));
  go.Set(SA150GrantOfOption::kLeftAfterTheBasicRate,
         go[SA150GrantOfOption::kLeftAfterTheHigherRate] - go[SA150GrantOfOption::kRelievedAtTheBasicRate]);
  // Whatever the two upper bands did not absorb is taken here without comparing it with a starting
  // rate band.
  go.Set(SA150GrantOfOption::kReliefAtTheStartingRate,
         TaxAt(go[SA150GrantOfOption::kLeftAfterTheBasicRate], k.StartingRate));
  go.Set(SA150GrantOfOption::kTotalReliefAtTheThreeRates,
         f.SA150GrantOfOption->SumList({SA150GrantOfOption::kReliefAtTheHigherRate,
                                        SA150GrantOfOption::kReliefAtTheBasicRate,
                                        SA150GrantOfOption::kReliefAtTheStartingRate}));
  // Page 3 can have several copies, so the claim is summed over them; with no claim on any copy
  // the final relief is 0, however much tax was paid.
  go.Set(SA150GrantOfOption::kReliefClaimedOnOptionAcquisitions, f.SA102Page3->SumField(kOptionGrantRelief));
  go.Set(SA150GrantOfOption::kReliefForTaxPaidOnThe,
         MinCurrency(go[SA150GrantOfOption::kTotalReliefAtTheThreeRates],
                     go[SA150GrantOfOption::kReliefClaimedOnOptionAcquisitions]));
}
