/*
 * Fills the first part of the relief worksheet from results already calculated on other sheets and
 * from boxes of SA100. Amounts go through TReliefWriter, which stores each one and returns what
 * the sheet then holds, so a relief is worked from the stored figure. MarriedAllowanceGiven and
 * ChildrensCreditGiven each pick one amount from several candidates, and these join the other
 * reliefs totalled at the starting rate. CompleteReliefAdjustments later adds up the reliefs left
 * here, so this step has to run before it.
 */
#include "module/calc/reliefadjustments.h"

#include <cstdint>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150childrenstaxcredit.h"
#include "module/calc/fields/sa150marriedallowance.h"
#include "module/calc/fields/sa150notionaltax.h"
#include "module/calc/fields/sa150qualifyingdistributions.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/fields/sa150taxdueonincome.h"
#include "module/calc/fields/sa150topslicing.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_reliefadjustments {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SA100 boxes.
constexpr std::int32_t kMaintenance = SA100::kBox15_2;           // 15.2
constexpr std::int32_t kVentureCapitalTrust = SA100::kBox15_3;   // 15.3
constexpr std::int32_t kEnterpriseInvestment = SA100::kBox15_4;  // 15.4
constexpr std::int32_t kCommunityInvestment = SA100::kBox15_7;   // 15.7
constexpr std::int32_t kSurplusAllowance = SA100::kBox16_32;     // 16.32
constexpr std::int32_t kSurplusCredit = SA100::kBox16_33;        // 16.33
constexpr std::int32_t kClaimedCredit = SA100::kBox16_26;        // 16.26
// SAInfo choice 3, the gender.
constexpr std::int32_t kGender = SAInfo::kGenderChoice;
using SAInfo::CodesOfGenderChoice::kFemale;
using SAInfo::CodesOfGenderChoice::kMale;

// SA150ReliefAdjustments.
constexpr std::int32_t kTaxDue = SA150ReliefAdjustments::kTaxDueOnIncome;
constexpr std::int32_t kTopSlicing = SA150ReliefAdjustments::kTopSlicingRelief;
constexpr std::int32_t kInvestments = SA150ReliefAdjustments::kVentureCapitalTrustAndEnterpriseInvestment;
constexpr std::int32_t kInvestmentsRelief = SA150ReliefAdjustments::kReliefOnTheSubscriptionsAt20;
// This field and the next four, up to kSurplusCreditUsed, are summed as one range for the 10%
// reliefs, so their field numbers must stay consecutive and in this order.
constexpr std::int32_t kMarriedAllowance = SA150ReliefAdjustments::kMarriedCouplesAllowance;
constexpr std::int32_t kSurplusAllowanceUsed = SA150ReliefAdjustments::kSurplusMarriedCouplesAllowance;
constexpr std::int32_t kMaintenanceRelief = SA150ReliefAdjustments::kMaintenanceOrAlimonyPayments;
constexpr std::int32_t kChildrensCredit = SA150ReliefAdjustments::kChildrensTaxCredit;
constexpr std::int32_t kSurplusCreditUsed = SA150ReliefAdjustments::kSurplusChildrensTaxCredit;
constexpr std::int32_t kTenPercentTotal = SA150ReliefAdjustments::kReliefsGivenAt10;
constexpr std::int32_t kTenPercentRelief = SA150ReliefAdjustments::kReliefAt10;
constexpr std::int32_t kLastKindIncome = SA150ReliefAdjustments::kIncomeOfBoxC436Given;
constexpr std::int32_t kLastKindRelief = SA150ReliefAdjustments::kReliefAt22;
constexpr std::int32_t kNotionalTax = SA150ReliefAdjustments::kNotionalTax;
constexpr std::int32_t kDistributionsRelief = SA150ReliefAdjustments::kSpecialReliefForQualifyingDistributions;
constexpr std::int32_t kCommunity = SA150ReliefAdjustments::kCommunityInvestment;
constexpr std::int32_t kCommunityRelief = SA150ReliefAdjustments::kReliefOnCommunityInvestmentAt5;

class TReliefWriter {
 public:
  explicit TReliefWriter(TSingleGroup& ra) : ra_(ra) {}
  // Writes a field and reads it back, so an overridden value flows on.
  Amount Put(std::int32_t field, Amount value) {
    SetRewrittenNumber(ra_, field, value);
    return ra_.GetNumber(field);
  }
  // Turns a negative amount into zero before it is stored. Put alone keeps the sign, and is used
  // for amounts that are stored as they come.
  Amount PutNN(std::int32_t field, Amount value) { return Put(field, NonNegativeCurrency(value)); }

 private:
  // Held by reference, so the sheet must outlive the writer.
  TSingleGroup& ra_;
};

}  // namespace calc_reliefadjustments
}  // namespace

// The married couple's allowance given: the husband's share left after a
// transfer, else what the wife was given, else the husband's allowance.
Amount MarriedAllowanceGiven(std::uint8_t gender, TSingleGroup& ma) {
  using namespace calc_reliefadjustments;
  // The candidates are tried from the most specific to the most general, and the first one above
  // zero wins. A husband with 1,500 left after a transfer gets 1,500 even when his full allowance
  // is 2,000. A gender code that is neither male nor female matches no test and gives 0.
  const bool male = gender == kMale;
  if (male && ma.GetNumber(SA150MarriedAllowance::kMarriedCouplesAllowanceLeftAfterThe) > 0)
    return NonNegativeCurrency(ma.GetNumber(SA150MarriedAllowance::kMarriedCouplesAllowanceLeftAfterThe));
  // This is the one amount a wife can receive here. If it is zero, the tests below require a
  // husband and she gets 0.
  if (gender == kFemale && ma.GetNumber(SA150MarriedAllowance::kTransferredAllowanceAfterTheMonthsLost) > 0)
    return NonNegativeCurrency(ma.GetNumber(SA150MarriedAllowance::kTransferredAllowanceAfterTheMonthsLost));
  if (male && ma.GetNumber(SA150MarriedAllowance::kAllowanceForTheYearOfMarriageAfterTheMonthsLost) > 0)
    return NonNegativeCurrency(ma.GetNumber(SA150MarriedAllowance::kAllowanceForTheYearOfMarriageAfterTheMonthsLost));
  if (male && ma.GetNumber(SA150MarriedAllowance::kMarriedCouplesAllowanceAtLeastThe) > 0)
    return NonNegativeCurrency(ma.GetNumber(SA150MarriedAllowance::kMarriedCouplesAllowanceAtLeastThe));
  return 0;
}

// The children's tax credit given: tapered where income was taxed at the
// higher rates, else the share, the full credit or the amount claimed.
Amount ChildrensCreditGiven(TSingleGroup& ctc, TSingleGroup& sa100) {
  using namespace calc_reliefadjustments;
  // The test reads the credit before the taper but returns the credit after it. A credit of 500
  // tapered down to 0 therefore gives 0 and does not fall through to the untapered amounts below.
  if (ctc.GetNumber(SA150ChildrensTaxCredit::kChildrensTaxCreditBeforeTheTaper) > 0)
    return ctc.GetNumber(SA150ChildrensTaxCredit::kChildrensTaxCreditAfterTheTaper);
  if (ctc.GetNumber(SA150ChildrensTaxCredit::kShareOfTheChildrensTaxCredit) > 0)
    return ctc.GetNumber(SA150ChildrensTaxCredit::kShareOfTheChildrensTaxCredit);
  if (ctc.GetNumber(SA150ChildrensTaxCredit::kChildrensTaxCreditForTheChild) > 0)
    return ctc.GetNumber(SA150ChildrensTaxCredit::kChildrensTaxCreditForTheChild);
  // The SA100 box serves only to show that a claim was made; the amount given comes from the
  // worksheet and can differ from the figure claimed.
  if (NonNegativeCurrency(sa100.GetNumber(kClaimedCredit)) > 0)
    return ctc.GetNumber(SA150ChildrensTaxCredit::kChildrensTaxCreditClaimedAfterSeparating);
  return 0;
}

void CalculateReliefAdjustments(TCalculation& calc) {
  using namespace calc_reliefadjustments;
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  TReliefWriter w(ra);

  w.PutNN(kTaxDue, f.SA150TaxDueOnIncome->GetNumber(SA150TaxDueOnIncome::kTaxDueOnIncome));
  w.PutNN(kTopSlicing, f.SA150TopSlicing->GetNumber(SA150TopSlicing::kTopSlicingRelief));
  // Boxes 15.3 and 15.4 are summed as a range and share one relief at the lower rate: 600 and 400
  // invested give 1,000, and at 20% a relief of 200.
  const Amount investments = w.PutNN(kInvestments, sa100.SumRange(kVentureCapitalTrust, kEnterpriseInvestment));
  w.PutNN(kInvestmentsRelief, PennyProduct(investments, k.LowerRate));
  // The community investment is kept apart from the two above because it has its own rate: 1,000
  // at 5% gives 50.
  const Amount community = w.Put(kCommunity, sa100.GetNumber(kCommunityInvestment));
  w.Put(kCommunityRelief, PennyProduct(community, k.CommunityInvestmentRate));
  // Stored well before the other 10% reliefs, but still part of their range, so it must stay ahead
  // of the total taken below.
  w.PutNN(kSurplusAllowanceUsed, sa100.GetNumber(kSurplusAllowance));
  w.PutNN(kDistributionsRelief, f.SA150QualifyingDistributions->GetNumber(
                                    SA150QualifyingDistributions::kSpecialReliefOnTheQualifyingDistribution));

  // Reliefs given at 10%.
  w.Put(kMarriedAllowance, MarriedAllowanceGiven(f.SAInfo->GetChoice(kGender), *f.SA150MarriedAllowance));
  w.PutNN(kMaintenanceRelief, sa100.GetNumber(kMaintenance));
  w.Put(kChildrensCredit, ChildrensCreditGiven(*f.SA150ChildrensTaxCredit, sa100));
  w.PutNN(kSurplusCreditUsed, sa100.GetNumber(kSurplusCredit));
  // All five amounts of the range have to be written by now. A married couple's allowance of 2,000
  // and maintenance of 500 total 2,500, and at 10% the relief on the next line is 250.
  const Amount tenPercent = w.PutNN(kTenPercentTotal, ra.SumRange(kMarriedAllowance, kSurplusCreditUsed));
  w.PutNN(kTenPercentRelief, PennyProduct(tenPercent, k.StartingRate));

  // Policy gains whose tax is treated as already paid get relief at the basic rate, so 1,000 of
  // such gains at 22% reduces the tax by 220.
  const Amount lastKind =
      w.PutNN(kLastKindIncome,
              f.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidTaxable));
  w.PutNN(kLastKindRelief, PennyProduct(lastKind, k.BasicRate));
  // The notional tax is already an amount of tax, so it is copied without a rate. Completion
  // counts it among the reductions and again when it limits what can be repaid.
  w.Put(kNotionalTax, f.SA150NotionalTax->GetNumber(SA150NotionalTax::kTotalNotionalTax));
}
