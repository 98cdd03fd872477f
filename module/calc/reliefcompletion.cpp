/*
 * Finishes the relief worksheet and arrives at the income tax and Class 4 contributions due.
 * ReliefsAndTaxDue takes the reliefs off the tax, with the basic rate tax on Gift Aid as a lower
 * bound, and TaxNotRepayable then uses those results to find the credits and notional tax that
 * cannot be repaid. CompleteReliefAdjustments subtracts that amount, applies the non-resident
 * limit where it holds, and adds Class 4. The steps share one sheet through TRelief, so their
 * order matters, and CalculateReliefAdjustments must have filled the first part of it.
 */
#include "module/calc/reliefcompletion.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/ir300.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150annuitiespayments.h"
#include "module/calc/fields/sa150capitalgains.h"
#include "module/calc/fields/sa150grantofoption.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/fields/sa150notionaltax.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/nonresidentlimit.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_reliefcompletion {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

namespace RA = SA150ReliefAdjustments;

// The relief at 22% on box 15.11 is at most 22.00 (22% of 100.00).
constexpr Amount kMaxBox1511Relief = WholeAmount(22);

constexpr std::int32_t kBox1511 = SA100::kBox15_11;  // SA100: relief claimed, box 15.11
constexpr std::int32_t kBox159 = SA100::kBox15_9;    // SA100: payments to a trade union or friendly society, box 15.9
// SA109 choices.
constexpr std::int32_t kNotResident = SA109::kBox9_2Choice;  // box 9.2
constexpr std::int32_t kSplitYear = SA109::kBox9_6Choice;    // box 9.6

class TRelief {
 public:
  explicit TRelief(TSingleGroup& ra) : ra_(ra) {}
  Amount operator[](std::int32_t field) { return ra_.GetNumber(field); }
  // Returns the figure the sheet holds after the write, and operator[] also reads the sheet
  // afresh, so later lines work from stored values.
  Amount Put(std::int32_t field, Amount value) { return RewriteAndRead(ra_, field, value); }
  Amount PutNN(std::int32_t field, Amount value) { return Put(field, NonNegativeCurrency(value)); }
  Amount Sum(const std::vector<std::int32_t>& fields) { return ra_.SumList(fields); }

 private:
  TSingleGroup& ra_;
};

Amount Box1511Relief(TSingleGroup& sa100) {
  const Amount claimed = sa100.GetNumber(kBox1511);
  // A claim of 30 gives 22, a claim of 15 gives 15, and a negative claim gives 0.
  return claimed == 0 ? 0 : MinCurrency(kMaxBox1511Relief, NonNegativeCurrency(claimed));
}

// Reliefs given as a reduction of tax and the tax after them, against the
// basic rate tax on Gift Aid and the capital gains tax.
void ReliefsAndTaxDue(const TCalculation& calc, TRelief& ra) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  ra.PutNN(RA::kForeignTaxCreditRelief, f.SA106Page3->GetNumber(SA106Page3::kBox6_9));
  ra.Put(RA::kReliefClaimedInBox1511, Box1511Relief(sa100));
  ra.PutNN(RA::kReliefForTaxPaidOnThe, f.SA150GrantOfOption->GetNumber(SA150GrantOfOption::kReliefForTaxPaidOnThe));
  // The foreign tax credit relief, the box 15.11 relief and the grant of option relief are written
  // just above; the other seven amounts come from CalculateReliefAdjustments. A relief missing
  // from this list would not reduce the tax.
  ra.PutNN(
      RA::kReliefsGivenAsAReductionOf,
      ra.Sum({RA::kTopSlicingRelief, RA::kReliefOnTheSubscriptionsAt20, RA::kReliefOnCommunityInvestmentAt5,
              RA::kReliefAt10, RA::kReliefAt22, RA::kNotionalTax, RA::kForeignTaxCreditRelief,
              RA::kReliefClaimedInBox1511, RA::kSpecialReliefForQualifyingDistributions, RA::kReliefForTaxPaidOnThe}));
  // Reliefs can bring the tax down to zero but no further: reliefs of 1,200 against tax of 1,000
  // leave 0 and create no repayment here.
  ra.PutNN(RA::kTaxAfterTheReliefs, ra[RA::kTaxDueOnIncome] - ra[RA::kReliefsGivenAsAReductionOf]);
  ra.PutNN(RA::kGiftAidPaymentsGrossedUp,
           f.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt));
  ra.PutNN(RA::kBasicRateTaxOnTheGift, PennyProduct(ra[RA::kGiftAidPaymentsGrossedUp], calc.Constants.BasicRate));
  ra.PutNN(RA::kCapitalGainsTax, f.SA150CapitalGains->GetNumber(SA150CapitalGains::kCapitalGainsTaxDue));
  // Capital gains tax covers the Gift Aid tax first. Gifts grossed up to 1,000 carry 220 at 22%;
  // with capital gains tax of 100, 120 remains to be covered by income tax.
  ra.PutNN(RA::kBasicRateTaxOnGiftAid, ra[RA::kBasicRateTaxOnTheGift] - ra[RA::kCapitalGainsTax]);
  // The larger amount wins, so reliefs cannot take the income tax below the uncovered Gift Aid
  // tax. With 50 of tax after the reliefs and 120 uncovered, 120 is due.
  ra.PutNN(RA::kIncomeTaxDueAfterTheReliefs, MaxCurrency(ra[RA::kTaxAfterTheReliefs], ra[RA::kBasicRateTaxOnGiftAid]));
  // Without an entry in box 15.9 the field is set to 0, whatever the annuities worksheet holds.
  ra.Put(RA::kReliefAtTheBasicRateOn,
         sa100.GetNumber(kBox159) != 0
             ? f.SA150AnnuitiesPayments->GetNumber(SA150AnnuitiesPayments::kReliefAtTheBasicRateOn)
             : 0);
  ra.PutNN(RA::kIncomeTaxDueWithTheAnnuities, ra.Sum({RA::kIncomeTaxDueAfterTheReliefs, RA::kReliefAtTheBasicRateOn}));
}

// The tax that cannot be repaid: the tax credits on dividends not covered
// by reliefs, and the notional tax.
void TaxNotRepayable(const TCalculation& calc, TRelief& ra) {
  const TRet2003Forms& f = calc.Forms;
  const Amount startingRate = calc.Constants.StartingRate;
  // Partnership box 4.70A is added up over the SA104 copies, so the partnership pages have to be
  // calculated before this.
  const Amount withCredit = f.SA100->SumList({SA100::kBox10_17, SA100::kBox10_20}) +
                            f.SA104->SumField(SA104::kBox4_70A) + f.SA106Page2->GetNumber(SA106Page2::kBox6_3A) +
                            f.SA107->SumList({SA107::kBox7_12, SA107::kBox7_30});
  ra.PutNN(RA::kDividendsAndTheLikeWithA, withCredit);
  ra.PutNN(RA::kTaxCreditsOnThemAt10, PennyProduct(ra[RA::kDividendsAndTheLikeWithA], startingRate));
  ra.PutNN(RA::kDividendsAfterDeductionsAndAllowances,
           f.SA150IncomeAfterDeductions->GetNumber(SA150IncomeAfterDeductions::kDividendsAfterDeductionsAndAllowances));
  // What is left are the dividends absorbed by deductions and allowances. With 1,000 of dividends,
  // 400 of them still taxable and no Gift Aid tax, this is 600; their credit at 10% is 60, and of
  // the 100 total credit 40 ends up as not repayable.
  ra.PutNN(RA::kDividendsWithATaxCreditLess,
           ra[RA::kDividendsAndTheLikeWithA] - ra[RA::kDividendsAfterDeductionsAndAllowances]);
  // This is the part of the tax due solely to the Gift Aid bound: 120 due against 50 after the
  // reliefs gives 70.
  ra.PutNN(RA::kTaxKeptBackByTheGift, ra[RA::kIncomeTaxDueAfterTheReliefs] - ra[RA::kTaxAfterTheReliefs]);
  ra.PutNN(RA::kReliefAt22AndNotionalTax, ra.Sum({RA::kReliefAt22, RA::kNotionalTax}));
  ra.PutNN(RA::kTheLesserOfTheTwo_33, MinCurrency(ra[RA::kTaxKeptBackByTheGift], ra[RA::kReliefAt22AndNotionalTax]));
  // Multiplying by ten turns an amount of tax into the dividends whose 10% credit equals it, so 70
  // of tax stands for 700 of dividends and 900 of dividends above would fall to 200.
  ra.PutNN(RA::kThatAmountGrossedUpTenfold_34, PennyProduct(ra[RA::kTheLesserOfTheTwo_33], WholeAmount(10)));
  ra.PutNN(RA::kDividendsWithACreditNotCovered,
           ra[RA::kDividendsWithATaxCreditLess] - ra[RA::kThatAmountGrossedUpTenfold_34]);
  // Gift Aid tax beyond even the tax due before reliefs uses up further dividends in the same way,
  // so these come off before the credit is worked out.
  ra.PutNN(RA::kGiftAidTaxAboveTheTax, ra[RA::kBasicRateTaxOnGiftAid] - ra[RA::kTaxDueOnIncome]);
  ra.PutNN(RA::kThatAmountGrossedUpTenfold_37, PennyProduct(ra[RA::kGiftAidTaxAboveTheTax], WholeAmount(10)));
  ra.PutNN(RA::kDividendsWithACreditLeft,
           ra[RA::kDividendsWithACreditNotCovered] - ra[RA::kThatAmountGrossedUpTenfold_37]);
  ra.PutNN(RA::kTheirTaxCreditAt10, PennyProduct(ra[RA::kDividendsWithACreditLeft], startingRate));
  ra.PutNN(RA::kTaxCreditsThatCannotBeRepaid, ra[RA::kTaxCreditsOnThemAt10] - ra[RA::kTheirTaxCreditAt10]);
  ra.PutNN(RA::kLloydsIncomeBearingNotionalTax, f.SA103L->GetNumber(SA103L::kBox3L_25));
  // Stored with its sign, unlike its neighbours. If it is negative the lesser amount below is
  // negative too, and PutNN turns that into zero, so no notional tax arises.
  ra.Put(RA::kBasicRateIncomeLeftAfterLloyds,
         f.SA150NotionalTax->GetNumber(SA150NotionalTax::kBasicRateIncomeLeftAfterLloyds));
  ra.PutNN(RA::kTheLesserOfTheTwo_43,
           MinCurrency(ra[RA::kLloydsIncomeBearingNotionalTax], ra[RA::kBasicRateIncomeLeftAfterLloyds]));
  ra.PutNN(RA::kNotionalTaxOnItAt10, PennyProduct(ra[RA::kTheLesserOfTheTwo_43], startingRate));
  ra.PutNN(RA::kTaxThatCannotBeRepaid, ra.Sum({RA::kTaxCreditsThatCannotBeRepaid, RA::kNotionalTaxOnItAt10}));
}

// A non-resident all year, without partnership savings income, with UK
// savings, dividend or other excluded income.
bool NonResidentLimitApplies(const TRet2003Forms& f) {
  // Both partnership amounts must be zero and at least one of the five income amounts nonzero. Box
  // 9.6 set to 1 rules the limit out even when 9.2 is chosen.
  TSingleGroup& income = *f.SA150Income;
  return f.SA109->GetChoice(kNotResident) == 1 && f.SA109->GetChoice(kSplitYear) != 1 &&
         income.GetNumber(SA150Income::kPartnershipSavingsIncome) == 0 &&
         income.GetNumber(SA150Income::kPartnershipDividends) == 0 &&
         (income.GetNumber(SA150Income::kBoxC1_17) != 0 || income.GetNumber(SA150Income::kBoxC1_18) != 0 ||
          income.GetNumber(SA150Income::kInterest) != 0 || income.GetNumber(SA150Income::kDividends) != 0 ||
          income.GetNumber(SA150Income::kPensionsAndBenefits) != 0);
}

}  // namespace calc_reliefcompletion
}  // namespace

void CompleteReliefAdjustments(TCalculation& calc) {
  using namespace calc_reliefcompletion;
  const TRet2003Forms& f = calc.Forms;
  TRelief ra(*f.SA150ReliefAdjustments);
  ReliefsAndTaxDue(calc, ra);
  TaxNotRepayable(calc, ra);
  // Tax that cannot be repaid can reduce the tax due to zero but not below it. Both amounts come
  // from the two calls above.
  const Amount due = NonNegativeCurrency(ra[SA150ReliefAdjustments::kIncomeTaxDueWithTheAnnuities] -
                                         ra[SA150ReliefAdjustments::kTaxThatCannotBeRepaid]);
  if (NonResidentLimitApplies(f)) {
    // The limit must be calculated before IR300 is read on the next line. It can only lower the
    // tax: with a limit of 800, tax of 1,200 becomes 800 and tax of 500 stays 500.
    CalculateNonResidentLimit(calc);
    ra.Put(SA150ReliefAdjustments::kIncomeTaxDue,
           MinCurrency(f.IR300->GetNumber(IR300::kLimitOnANonResidentsIncome), due));
  } else {
    ra.Put(SA150ReliefAdjustments::kIncomeTaxDue, due);
  }
  // Class 4 is added after the limit, so the non-resident limit does not reduce it. SA103 and
  // SA104 are summed over their copies, while SA103L gives a single figure.
  ra.Put(
      SA150ReliefAdjustments::kClass4NationalInsuranceContributions,
      f.SA103->SumField(SA103::kBox3_96) + f.SA103L->GetNumber(SA103L::kBox3L_94) + f.SA104->SumField(SA104::kBox4_25));
  // CalculatePaymentsOnAccount does not read this total alone: it combines it with the 22% relief,
  // the notional tax and the tax that cannot be repaid.
  ra.PutNN(SA150ReliefAdjustments::kIncomeTaxAndClass4Contributions,
           ra.Sum({RA::kIncomeTaxDue, RA::kClass4NationalInsuranceContributions}));
}
