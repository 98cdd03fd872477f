/*
 * Fills two SA150 worksheets from the figures entered on the return's pages.
 * CalculateTaxPaidAtSource collects the tax already deducted into consecutive fields and totals
 * them. CalculateNotionalTax runs TNotionalTax, which works in stages: each finds the income that
 * carries a credit, limits it by the income left after deductions or allocated to a rate, and
 * taxes the result. The stages pass figures to each other through the worksheet group itself, so
 * their order matters. SA150IncomeAfterDeductions and SA150AllocatingIncome are read here and not
 * computed, so they must be filled before the notional tax is worked out.
 */
#include "module/calc/taxatsource.h"

#include <cstdint>
#include <initializer_list>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa101mla.h"
#include "module/calc/fields/sa101mp.h"
#include "module/calc/fields/sa101msp.h"
#include "module/calc/fields/sa101wam.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/fields/sa150notionaltax.h"
#include "module/calc/fields/sa150taxpaidatsource.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_taxatsource {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// The total of Fields over every copy of Form.
Amount SumOfCopies(TMultiForm& form, std::initializer_list<std::int32_t> fields) {
  Amount total = 0;
  for (std::int32_t field : fields) total += form.SumField(field);
  return total;
}

// Five kinds of employment page hold the same two sorts of tax, on pay and on lump sums, under
// different field names, so each kind is summed with its own pair. The forms are dereferenced
// unchecked and must all exist. SA101M is not part of this sum; it has its own line in the
// worksheet.
Amount EmploymentsTax(const TRet2003Forms& f) {
  return SumOfCopies(*f.SA101, {SA101::kBox1_11, SA101::kBox1_30}) +
         SumOfCopies(*f.SA101MP, {SA101MP::kTaxDeductedFromPay, SA101MP::kTaxTakenOffLumpSumsAnd}) +
         SumOfCopies(*f.SA101WAM, {SA101WAM::kBox1_11, SA101WAM::kTaxTakenOffLumpSumsAnd}) +
         SumOfCopies(*f.SA101MLA, {SA101MLA::kBox1_11, SA101MLA::kTaxTakenOffLumpSumsAnd}) +
         SumOfCopies(*f.SA101MSP, {SA101MSP::kBox1_11, SA101MSP::kTaxTakenOffLumpSumsAnd});
}

// RoundToPenny(Value × Rate), not below 0.
Amount TaxAt(Amount value, Amount rate) { return NonNegativeCurrency(RoundToPenny(MultiplyCurrency(value, rate))); }

// Holds references into the calculation and copies nothing, so the calculation must outlive the
// object and its notional tax group must exist.
class TNotionalTax {
 public:
  explicit TNotionalTax(TCalculation& calc) : f_(calc.Forms), k_(calc.Constants), nt_(*calc.Forms.SA150NotionalTax) {}

  // Dividends must run before Lloyds, which starts from the basic rate income that Dividends
  // leaves unused. The total comes last because it adds the four tax fields the stages have just
  // written.
  void Calculate() {
    Partnerships();
    Dividends();
    Lloyds();
    Trusts();
    Set(SA150NotionalTax::kTotalNotionalTax,
        nt_.SumList({SA150NotionalTax::kNotionalTaxAtTheStartingRate, SA150NotionalTax::kNotionalTaxAtTheBasicRate,
                     SA150NotionalTax::kNotionalTaxOnLloydsIncome, SA150NotionalTax::kNotionalTaxAtTheLowerRate}));
  }

 private:
  // Every figure of the worksheet is at least 0.
  void Set(std::int32_t field, Amount value) { SetCalculatedNumber(nt_, field, false, NonNegativeCurrency(value)); }
  // Reads a figure back from the worksheet, so a later step sees the value after Set has raised a
  // negative to 0. A field read before its Set in this run would give whatever the group held
  // earlier.
  Amount N(std::int32_t field) { return nt_.GetNumber(field); }

  // Partnership savings income (4.78) grossed by ten, with the dividends of
  // boxes 10.23 and 10.26, less the dividends beyond the foreign and trust
  // income: tax at the starting rate.
  void Partnerships() {
    Set(SA150NotionalTax::kPartnershipSavingsIncomeWithACredit, f_.SA104->SumField(SA104::kBox4_78));
    // The factor has to be a fixed-point Amount: a bare 10 would count as ten of the smallest
    // units, 0.0010, not as ten.
    Set(SA150NotionalTax::kTheSameGrossedUpByTen,
        RoundToPenny(MultiplyCurrency(N(SA150NotionalTax::kPartnershipSavingsIncomeWithACredit), WholeAmount(10))));
    Set(SA150NotionalTax::kDividends, f_.SA100->SumList({SA100::kBox10_23, SA100::kBox10_26}));
    // The sum runs over consecutive field numbers, so the grossed-up income and the dividends must
    // stay next to each other in the group. The trust and scrip dividend sum in Dividends relies
    // on the same thing.
    Set(SA150NotionalTax::kIncomeCarryingACreditAtThe,
        nt_.SumRange(SA150NotionalTax::kTheSameGrossedUpByTen, SA150NotionalTax::kDividends));
    Set(SA150NotionalTax::kSavingsAndDividendIncomeAfterDeductions,
        f_.SA150IncomeAfterDeductions->GetNumber(
            SA150IncomeAfterDeductions::kDeductionsAndAllowancesLeftAfterTheSavingsIncome));
    Set(SA150NotionalTax::kForeignDividendsAndTrustDividendIncome, f_.SA106Page1->GetNumber(SA106Page1::kBox6_2) +
                                                                       f_.SA106Page2->GetNumber(SA106Page2::kBox6_4A) +
                                                                       f_.SA107->GetNumber(SA107::kBox7_21));
    // When the foreign and trust dividends are the larger figure this becomes 0, not negative, and
    // the whole of the income carrying a credit then bears notional tax.
    Set(SA150NotionalTax::kAllocatedDividendsLessForeignAndTrust,
        N(SA150NotionalTax::kSavingsAndDividendIncomeAfterDeductions) -
            N(SA150NotionalTax::kForeignDividendsAndTrustDividendIncome));
    // Only the credit income not covered by allocated income is taxed. With 100.00 in box 4.78 and
    // dividends of 200.00, the credit income is 1,200.00; if 850.00 is allocated, 350.00 remains
    // and the tax at 10% is 35.00. If the allocated income is larger, the result is 0.
    Set(SA150NotionalTax::kIncomeThatBearsNotionalTaxAtTheStartingRate,
        N(SA150NotionalTax::kIncomeCarryingACreditAtThe) - N(SA150NotionalTax::kAllocatedDividendsLessForeignAndTrust));
    Set(SA150NotionalTax::kNotionalTaxAtTheStartingRate,
        TaxAt(N(SA150NotionalTax::kIncomeThatBearsNotionalTaxAtTheStartingRate), k_.StartingRate));
  }

  // Trust and scrip dividends (7.24, 12.12) at the basic rate.
  void Dividends() {
    Set(SA150NotionalTax::kIncomeAllocatedAtTheBasicRate,
        f_.SA150IncomeAfterDeductions->GetNumber(
            SA150IncomeAfterDeductions::
                kLloydsInterestAndDividendsTrustIncomeAndPolicyGainsAfterDeductionsAndAllowances));
    Set(SA150NotionalTax::kTrustIncomeWithANonRepayable, f_.SA107->GetNumber(SA107::kBox7_24));
    Set(SA150NotionalTax::kScripDividends, f_.SA100->GetNumber(SA100::kBox12_12));
    Set(SA150NotionalTax::kIncomeWithABasicRateCredit,
        nt_.SumRange(SA150NotionalTax::kTrustIncomeWithANonRepayable, SA150NotionalTax::kScripDividends));
    // The smaller figure is taken so that notional tax is not charged on credit income that
    // deductions and allowances have already absorbed.
    Set(SA150NotionalTax::kIncomeThatBearsNotionalTaxAtTheBasicRate,
        MinCurrency(N(SA150NotionalTax::kIncomeAllocatedAtTheBasicRate),
                    N(SA150NotionalTax::kIncomeWithABasicRateCredit)));
    Set(SA150NotionalTax::kNotionalTaxAtTheBasicRate,
        TaxAt(N(SA150NotionalTax::kIncomeThatBearsNotionalTaxAtTheBasicRate), k_.BasicRate));
  }

  // Lloyd's (3L.39) at the starting rate.
  void Lloyds() {
    // Trust and scrip dividends use up the basic rate income first, and Lloyd's income gets the
    // rest. With 500.00 allocated and 300.00 of trust and scrip dividends, tax at 22% is 66.00 and
    // 200.00 is left; Lloyd's income of 150.00 then bears 15.00 at 10%, leaving 50.00.
    Set(SA150NotionalTax::kBasicRateIncomeLeft, N(SA150NotionalTax::kIncomeAllocatedAtTheBasicRate) -
                                                    N(SA150NotionalTax::kIncomeThatBearsNotionalTaxAtTheBasicRate));
    Set(SA150NotionalTax::kLloydsIncomeWithACredit, f_.SA103L->GetNumber(SA103L::kBox3L_39));
    Set(SA150NotionalTax::kLloydsIncomeThatBearsNotionalTax,
        MinCurrency(N(SA150NotionalTax::kBasicRateIncomeLeft), N(SA150NotionalTax::kLloydsIncomeWithACredit)));
    Set(SA150NotionalTax::kNotionalTaxOnLloydsIncome,
        TaxAt(N(SA150NotionalTax::kLloydsIncomeThatBearsNotionalTax), k_.StartingRate));
    Set(SA150NotionalTax::kBasicRateIncomeLeftAfterLloyds,
        N(SA150NotionalTax::kBasicRateIncomeLeft) - N(SA150NotionalTax::kLloydsIncomeThatBearsNotionalTax));
  }

  // Trust income (7.27) at the lower rate.
  void Trusts() {
    Set(SA150NotionalTax::kIncomeAllocatedAtTheLowerRate,
        f_.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kSavingsIncomeTaxable));
    Set(SA150NotionalTax::kTrustIncomeWithALowerRate, f_.SA107->GetNumber(SA107::kBox7_27));
    // Limited as in the stages above, but against taxable savings income: with 400.00 taxable and
    // 250.00 of trust income, 250.00 is taxed at 20%, giving 50.00.
    Set(SA150NotionalTax::kTrustIncomeThatBearsNotionalTax,
        MinCurrency(N(SA150NotionalTax::kIncomeAllocatedAtTheLowerRate),
                    N(SA150NotionalTax::kTrustIncomeWithALowerRate)));
    Set(SA150NotionalTax::kNotionalTaxAtTheLowerRate,
        TaxAt(N(SA150NotionalTax::kTrustIncomeThatBearsNotionalTax), k_.LowerRate));
  }

  const TRet2003Forms& f_;
  const T2003TaxConstants& k_;
  TSingleGroup& nt_;
};

}  // namespace calc_taxatsource
}  // namespace

void CalculateTaxPaidAtSource(TCalculation& calc) {
  using namespace calc_taxatsource;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& tps = *f.SA150TaxPaidAtSource;
  // The position in this list is the worksheet field number, from 0 for employments to 12 for box
  // 13.2. Adding, removing or moving an entry shifts the ones after it, so the order must match
  // the SA150TaxPaidAtSource fields.
  const Amount paid[] = {
      EmploymentsTax(f),
      f.SA101M->SumField(SA101M::kBox1M_50),
      SumOfCopies(*f.SA103, {SA103::kBox3_97, SA103::kBox3_98}),
      f.SA103L->SumList({SA103L::kBox3L_12, SA103L::kBox3L_50, SA103L::kBox3L_53}),
      SumOfCopies(*f.SA104, {SA104::kBox4_74, SA104::kBox4_75, SA104::kBox4_75A}),
      f.SA105->GetNumber(SA105::kBox5_21),
      f.SA106Page2->GetNumber(SA106Page2::kBox6_3),
      f.SA107->SumList(
          {SA107::kBox7_2, SA107::kBox7_5, SA107::kBox7_8, SA107::kBox7_14, SA107::kBox7_17, SA107::kBox7_20}),
      f.SA109->GetNumber(SA109::kBox9_35),
      f.SA100->SumList({SA100::kBox10_3, SA100::kBox10_6, SA100::kBox10_10, SA100::kBox10_13}),
      f.SA100->SumList({SA100::kBox11_8, SA100::kBox11_11}),
      f.SA100->GetNumber(SA100::kBox12_7),
      f.SA100->GetNumber(SA100::kBox13_2),
  };
  std::int32_t field = 0;
  // Values are stored as summed, without the floor at 0 that the notional tax worksheet applies.
  for (Amount value : paid) SetCalculatedNumber(tps, field++, false, value);
  // After the loop the counter stands at 13, one past the last value, which is the field of the
  // total; the sum therefore covers 0 to 12 and leaves the total itself out.
  SetCalculatedNumber(tps, field, false, tps.SumRange(SA150TaxPaidAtSource::kTaxDeductedFromEmployments, field - 1));
}

void CalculateNotionalTax(TCalculation& calc) { calc_taxatsource::TNotionalTax(calc).Calculate(); }
