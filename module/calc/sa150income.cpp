/*
 * Gathers income from the supplementary pages and the main return onto one sheet, sorts it by kind
 * and adds it up. The sources are written first and Totals then reads them back from the same
 * sheet, so it must run last. Each source lands in exactly one of the six totals by kind, so
 * nothing on the sheet is added twice. Lloyd's profits and foreign policy gains are split before
 * they are stored, because their parts belong to different kinds. Sources are made non-negative
 * one at a time, so a loss on one does not reduce another.
 */
#include "module/calc/sa150income.h"

#include <cstdint>
#include <vector>

#include "framework/amount.h"
#include "module/calc/amountsteps.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa101mla.h"
#include "module/calc/fields/sa101mp.h"
#include "module/calc/fields/sa101msp.h"
#include "module/calc/fields/sa101wam.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_sa150income {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// An employment page: the fields of a copy that are its income and those
// that are deducted from it.
struct EmploymentPage {
  // A pointer to member picks the form out of TRet2003Forms, so one loop can serve six different
  // page types.
  TMultiSingle* TRet2003Forms::*Page;
  // These are field numbers of the form that Page selects and have no meaning on another form.
  std::vector<std::int32_t> Income;
  // Taken off the income of the same copy, not off the overall total.
  std::vector<std::int32_t> Deductions;
};

// Works over the copies of whichever form the member pointer selects, so the lump sums can be
// written as one line for each page type.
Amount SumOverCopies(const TRet2003Forms& f, TMultiSingle* TRet2003Forms::*page, std::int32_t field) {
  return (f.*page)->SumField(field);
}

// Each copy's income less its deductions, a copy with more deductions than
// income counting as nothing.
Amount EmploymentIncome(const TRet2003Forms& f) {
  // Built once, on the first call, and reused. Box 1.29 is missing from the income lists because
  // LumpSumsIncome counts it, and on SA101M box 1M.45 is deducted from box 1M.51 for the same
  // reason. A box moved into one of the two functions has to be kept out of the other, or it
  // enters the total income twice.
  static const EmploymentPage kPages[] = {
      {&TRet2003Forms::SA101,
       {SA101::kBox1_8, SA101::kBox1_9, SA101::kBox1_10, SA101::kBox1_12, SA101::kBox1_18, SA101::kBox1_13,
        SA101::kBox1_19, SA101::kBox1_14, SA101::kBox1_15, SA101::kBox1_21, SA101::kBox1_16, SA101::kBox1_22,
        SA101::kBox1_17, SA101::kBox1_23, SA101::kBox1_27, SA101::kBox1_28},
       {SA101::kBox1_31, SA101::kBox1_32, SA101::kBox1_33, SA101::kBox1_34, SA101::kBox1_35, SA101::kBox1_37,
        SA101::kBox1_38}},
      {&TRet2003Forms::SA101M, {SA101M::kBox1M_51}, {SA101M::kBox1M_45}},
      {&TRet2003Forms::SA101MP,
       {SA101MP::kIncomeOfTheMembershipCountedAs_2, SA101MP::kIncomeOfTheMembershipCountedAs_3,
        SA101MP::kIncomeOfTheMembershipCountedAs_5, SA101MP::kIncomeOfTheMembershipCountedAs_6,
        SA101MP::kIncomeOfTheMembershipCountedAs_7, SA101MP::kIncomeOfTheMembershipCountedAs_8,
        SA101MP::kIncomeOfTheMembershipCountedAs_9, SA101MP::kIncomeOfTheMembershipCountedAs_10,
        SA101MP::kIncomeOfTheMembershipCountedAs_11, SA101MP::kIncomeOfTheMembershipCountedAs_12,
        SA101MP::kIncomeOfTheMembershipCountedAs_13, SA101MP::kBox1_27, SA101MP::kBox1_28},
       {SA101MP::kExpensesDeductedFromTheMembershipsIncome_21, SA101MP::kBox1_33,
        SA101MP::kExpensesDeductedFromTheMembershipsIncome_23, SA101MP::kBox1_35}},
      {&TRet2003Forms::SA101WAM,
       {SA101WAM::kBox1_8, SA101WAM::kBox1_10, SA101WAM::kBox1_13, SA101WAM::kBox1_14, SA101WAM::kBox1_15,
        SA101WAM::kBox1_16, SA101WAM::kBox1_17, SA101WAM::kBox1_18, SA101WAM::kBox1_19,
        SA101WAM::kIncomeOfTheMembershipCountedAs, SA101WAM::kBox1_21, SA101WAM::kBox1_22, SA101WAM::kBox1_23,
        SA101WAM::kBox1_27, SA101WAM::kBox1_28},
       {SA101WAM::kExpensesDeductedFromTheMembershipsIncome_32, SA101WAM::kBox1_33,
        SA101WAM::kExpensesDeductedFromTheMembershipsIncome_34, SA101WAM::kBox1_35}},
      {&TRet2003Forms::SA101MLA,
       {SA101MLA::kBox1_8, SA101MLA::kBox1_10, SA101MLA::kBox1_16, SA101MLA::kBox1_17, SA101MLA::kBox1_19,
        SA101MLA::kBox1_22, SA101MLA::kBox1_23, SA101MLA::kBox1_27, SA101MLA::kBox1_28},
       {SA101MLA::kBox1_33, SA101MLA::kExpensesDeductedFromTheMembershipsIncome, SA101MLA::kBox1_35}},
      // Field 34 of a member of the Scottish Parliament is not a deduction.
      {&TRet2003Forms::SA101MSP,
       {SA101MSP::kBox1_8, SA101MSP::kBox1_10, SA101MSP::kBox1_14, SA101MSP::kBox1_15, SA101MSP::kBox1_16,
        SA101MSP::kBox1_17, SA101MSP::kBox1_18, SA101MSP::kBox1_19, SA101MSP::kBox1_22, SA101MSP::kBox1_23,
        SA101MSP::kBox1_27, SA101MSP::kBox1_28},
       {SA101MSP::kBox1_33, SA101MSP::kBox1_35}},
  };
  Amount total = 0;
  for (const EmploymentPage& page : kPages) {
    const TMultiSingle& form = *(f.*page.Page);
    // A form with no copies skips the loop and adds nothing.
    for (std::int32_t copy = 0; copy < form.GetCopyCount(); ++copy) {
      TSingleGroup& g = PageCopy(form, copy);
      // The test is made copy by copy: with one copy at 20,000 less 500 and another at 100 less
      // 300, the total is 19,500 and not 19,300, since the second copy's shortfall is dropped.
      AddIfPositive(total, g.SumList(page.Income) - g.SumList(page.Deductions));
    }
  }
  return total;
}

// Box L of the lump sums help sheet, over every employment page.
Amount LumpSumsIncome(const TRet2003Forms& f) {
  // These are plain sums over the copies, without the expenses of the page taken off;
  // EmploymentIncome has already set those against the regular pay.
  return SumOverCopies(f, &TRet2003Forms::SA101, SA101::kBox1_29) +
         SumOverCopies(f, &TRet2003Forms::SA101M, SA101M::kBox1M_45) +
         SumOverCopies(f, &TRet2003Forms::SA101MP, SA101MP::kBox1_29) +
         SumOverCopies(f, &TRet2003Forms::SA101WAM, SA101WAM::kBox1_29) +
         SumOverCopies(f, &TRet2003Forms::SA101MLA, SA101MLA::kBox1_29) +
         SumOverCopies(f, &TRet2003Forms::SA101MSP, SA101MSP::kBox1_29);
}

// Tax treated as paid on foreign life policy gains (box 6.7) grossed up at 22%.
Amount ForeignPolicyTaxGrossedUp(TSingleGroup& foreign2) {
  // DivideCurrency takes the divisor first, so this is the tax times 100, divided by 22. Tax of
  // 22.00 in box 6.7 becomes 2,200 and then 100.00, the gain on which 22% is 22.00.
  return DivideCurrency(WholeAmount(22),
                        RoundToPenny(MultiplyCurrency(foreign2.GetNumber(SA106Page2::kBox6_7), WholeAmount(100))));
}

// Lloyd's profits up to what the interest and dividends (3L.25 + 3L.39) come to.
Amount LloydsSavingsPart(TSingleGroup& lloyds) {
  // With profits of 1,000 in box 3L.91 and 300 of interest and dividends, the part is 300 and the
  // caller books the other 700 as ordinary profits. With profits of 200 the whole 200 is the part
  // and nothing is left over.
  return MinCurrency(lloyds.GetNumber(SA103L::kBox3L_91),
                     lloyds.GetNumber(SA103L::kBox3L_25) + lloyds.GetNumber(SA103L::kBox3L_39));
}

// Fills the sources that come from supplementary pages. Forms that can be repeated are summed over
// their copies, while the single groups are read directly.
void SourcesFromPages(const TRet2003Forms& f, TSingleGroup& i) {
  TSingleGroup& lloyds = *f.SA103L;
  TSingleGroup& foreign1 = *f.SA106Page1;
  TSingleGroup& foreign2 = *f.SA106Page2;
  TSingleGroup& trusts = *f.SA107;
  SetRewrittenNonNegative(i, SA150Income::kEmploymentIncomeEachEmploymentsPayAnd, EmploymentIncome(f));
  SetRewrittenNonNegative(i, SA150Income::kEmploymentIncomeFromLumpSumsAnd, LumpSumsIncome(f));
  SetRewrittenNonNegative(i, SA150Income::kShareSchemes, f.SA102Page1->GetNumber(SA102Page1::kBox2_42));
  SetRewrittenNonNegative(i, SA150Income::kSelfEmploymentProfits, f.SA103->SumField(SA103::kBox3_92));
  // The same split is used here and in the next field, so for a profit the two add back up to box
  // 3L.91.
  SetRewrittenNonNegative(i, SA150Income::kLloydsProfitsOtherThanTheInterest,
                          lloyds.GetNumber(SA103L::kBox3L_91) - LloydsSavingsPart(lloyds));
  SetRewrittenNonNegative(i, SA150Income::kLloydsProfitsUpToTheInterest, LloydsSavingsPart(lloyds));
  SetRewrittenNonNegative(i, SA150Income::kPartnershipProfits, f.SA104->SumField(SA104::kBox4_73));
  // Savings and dividends from partnerships are kept apart from the profits because Totals puts
  // the three in different kinds.
  SetRewrittenNonNegative(i, SA150Income::kPartnershipSavingsIncome,
                          f.SA104->SumField(SA104::kBox4_35) + f.SA104->SumField(SA104::kBox4_70));
  SetRewrittenNonNegative(i, SA150Income::kPartnershipDividends, f.SA104->SumField(SA104::kBox4_70A));
  SetRewrittenNonNegative(i, SA150Income::kLandAndPropertyProfits, f.SA105->GetNumber(SA105::kBox5_43));
  SetRewrittenNonNegative(i, SA150Income::kForeignIncome_10,
                          foreign2.SumList({SA106Page2::kBox6_4, SA106Page2::kBox6_5}));
  // The gain is split in two: with 500 in box 6.8 and tax of 22 in box 6.7, the grossed-up 100 is
  // stored further down as tax treated as paid, and 400 stays here. Together they make the 500
  // again.
  SetRewrittenNonNegative(i, SA150Income::kForeignLifePolicyGainsLessThe,
                          foreign2.GetNumber(SA106Page2::kBox6_8) - ForeignPolicyTaxGrossedUp(foreign2));
  SetRewrittenNonNegative(i, SA150Income::kForeignIncome_12, foreign1.GetNumber(SA106Page1::kBox6_1));
  // Foreign dividends come from both foreign pages, and Totals adds them to the dividends.
  SetRewrittenNonNegative(i, SA150Income::kForeignIncome_13,
                          foreign1.GetNumber(SA106Page1::kBox6_2) + foreign2.GetNumber(SA106Page2::kBox6_4A));
  SetRewrittenNonNegative(i, SA150Income::kTaxTreatedAsPaidOnForeign, ForeignPolicyTaxGrossedUp(foreign2));
  // Trust income is divided over four boxes by kind: C1.16 goes with earnings, C1.17 with savings,
  // C1.18 with dividends and C1.19 with the Lloyd's interest. The deductions sheet later adds the
  // four together to cap the trust losses.
  SetRewrittenNonNegative(i, SA150Income::kBoxC1_16, trusts.SumList({SA107::kBox7_3, SA107::kBox7_6, SA107::kBox7_15}));
  SetRewrittenNonNegative(i, SA150Income::kBoxC1_17,
                          trusts.SumList({SA107::kBox7_9, SA107::kBox7_18, SA107::kBox7_27}));
  SetRewrittenNonNegative(i, SA150Income::kBoxC1_18,
                          trusts.SumList({SA107::kBox7_12, SA107::kBox7_21, SA107::kBox7_30}));
  SetRewrittenNonNegative(i, SA150Income::kBoxC1_19, trusts.GetNumber(SA107::kBox7_24));
}

// Fills the sources held on the main return itself, which has no copies to sum.
void SourcesFromReturn(TSingleGroup& sa100, TSingleGroup& i) {
  SetRewrittenNonNegative(i, SA150Income::kInterest,
                          sa100.SumList({SA100::kBox10_1, SA100::kBox10_4, SA100::kBox10_7, SA100::kBox10_8,
                                         SA100::kBox10_11, SA100::kBox10_14}));
  SetRewrittenNonNegative(i, SA150Income::kDividends,
                          sa100.SumList({SA100::kBox10_17, SA100::kBox10_20, SA100::kBox10_23, SA100::kBox10_26}));
  const Amount pensions = sa100.SumRange(SA100::kBox11_1, SA100::kBox11_7) + sa100.GetNumber(SA100::kBox11_9) +
                          sa100.GetNumber(SA100::kBox11_12);
  // Box 11.13 is taken off the whole sum before it is made non-negative, so it can reduce any of
  // the pensions and benefits above, but no other source.
  SetRewrittenNonNegative(i, SA150Income::kPensionsAndBenefits, pensions - sa100.GetNumber(SA100::kBox11_13));
  // The policy gains are kept in three fields because they end in three totals: this one with the
  // lump sums, box 12.12 with the Lloyd's interest, and box 12.5 with the gains that carry tax.
  SetRewrittenNonNegative(i, SA150Income::kGainsOnLifeInsurancePolicies_22,
                          sa100.SumList({SA100::kBox12_2, SA100::kBox12_8}));
  SetRewrittenNonNegative(i, SA150Income::kGainsOnLifeInsurancePolicies_23, sa100.GetNumber(SA100::kBox12_12));
  SetRewrittenNonNegative(i, SA150Income::kGainsOnLifeInsurancePoliciesWith, sa100.GetNumber(SA100::kBox12_5));
  // If box 13.5 is larger than box 13.3, the excess is not set against other income here.
  SetRewrittenNonNegative(i, SA150Income::kOtherIncome,
                          sa100.GetNumber(SA100::kBox13_3) - sa100.GetNumber(SA100::kBox13_5));
}

// The totals by kind, in the order the allocation to the bands takes them.
void Totals(TSingleGroup& i) {
  // A new source has to be added to one of these lists, and to one alone, or it will be missing
  // from the total income or counted twice.
  SetRewrittenNonNegative(
      i, SA150Income::kTotalOfEarningsProfitsPensionsAnd,
      i.SumList({SA150Income::kEmploymentIncomeEachEmploymentsPayAnd, SA150Income::kShareSchemes,
                 SA150Income::kSelfEmploymentProfits, SA150Income::kLloydsProfitsOtherThanTheInterest,
                 SA150Income::kPartnershipProfits, SA150Income::kLandAndPropertyProfits, SA150Income::kForeignIncome_10,
                 SA150Income::kBoxC1_16, SA150Income::kPensionsAndBenefits, SA150Income::kOtherIncome}));
  // Employment lump sums belong here and not with earnings, so that the allocation can treat them
  // together with the policy gains.
  SetRewrittenNonNegative(
      i, SA150Income::kTotalOfLumpSumsAndLife,
      i.SumList({SA150Income::kEmploymentIncomeFromLumpSumsAnd, SA150Income::kForeignLifePolicyGainsLessThe,
                 SA150Income::kGainsOnLifeInsurancePolicies_22}));
  SetRewrittenNonNegative(i, SA150Income::kTotalOfSavingsIncome,
                          i.SumList({SA150Income::kPartnershipSavingsIncome, SA150Income::kForeignIncome_12,
                                     SA150Income::kBoxC1_17, SA150Income::kInterest}));
  SetRewrittenNonNegative(i, SA150Income::kTotalOfDividends,
                          i.SumList({SA150Income::kPartnershipDividends, SA150Income::kForeignIncome_13,
                                     SA150Income::kBoxC1_18, SA150Income::kDividends}));
  // Takes the savings part of the Lloyd's profits; the rest of them went into the earnings total
  // above.
  SetRewrittenNonNegative(i, SA150Income::kTotalOfLloydsInterestAndDividends,
                          i.SumList({SA150Income::kLloydsProfitsUpToTheInterest, SA150Income::kBoxC1_19,
                                     SA150Income::kGainsOnLifeInsurancePolicies_23}));
  SetRewrittenNonNegative(
      i, SA150Income::kTotalOfPolicyGainsWithTax,
      i.SumList({SA150Income::kTaxTreatedAsPaidOnForeign, SA150Income::kGainsOnLifeInsurancePoliciesWith}));
  // Adds the six totals as a range and not the sources, so the totals must keep adjacent field
  // numbers and be written before this line.
  SetRewrittenNonNegative(
      i, SA150Income::kTotalIncome,
      i.SumRange(SA150Income::kTotalOfEarningsProfitsPensionsAnd, SA150Income::kTotalOfPolicyGainsWithTax));
}

}  // namespace calc_sa150income
}  // namespace

void CalculateSA150Income(TCalculation& calc) {
  using namespace calc_sa150income;
  TSingleGroup& income = *calc.Forms.SA150Income;
  // The two source steps write different fields and could run in either order, but Totals needs
  // both.
  SourcesFromPages(calc.Forms, income);
  SourcesFromReturn(*calc.Forms.SA100, income);
  Totals(income);
}
