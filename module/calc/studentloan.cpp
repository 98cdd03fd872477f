/*
 * Works out a Student Loan repayment on the SA150StudentLoan sheet and carries the result to box
 * 18.2A of the SA100. Employment income, the other kinds of income, the net income and the
 * repayment are worked out in that order, and each part reads back from the sheet what the earlier
 * parts wrote. The sheet is thus both the output and the working store, so the four calls cannot
 * be reordered. Most lines are held at 0 or above, so that a shortfall in one does not eat into
 * another.
 */
#include "module/calc/studentloan.h"

#include <cstdint>
#include <vector>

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
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa150studentloan.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_studentloan {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

using TFields = std::vector<std::int32_t>;

// Where an employment page keeps its pay and benefits and its deductions.
struct TEmploymentFields {
  // A pointer to a member of the forms, not to a page itself, so one constant table serves
  // whichever TRet2003Forms a calculation brings.
  TMultiSingle* TRet2003Forms::*Page;
  // Field numbers on that page, handed to SumList as they stand. A box left out of both lists has
  // no effect on the income counted.
  TFields Income, Deductions;
};

// Named separately because it is used twice: as the first entry of kEmploymentPages and alone for
// the teachers' scheme pay. It must stay above that table, which copies it during start-up, when
// objects in one source file are initialised in the order they are defined.
const TEmploymentFields kEmployee{&TRet2003Forms::SA101,
                                  {SA101::kBox1_8, SA101::kBox1_9, SA101::kBox1_10, SA101::kBox1_13, SA101::kBox1_15,
                                   SA101::kBox1_23, SA101::kBox1_27, SA101::kBox1_28, SA101::kBox1_29},
                                  {SA101::kBox1_31, SA101::kBox1_32, SA101::kBox1_33, SA101::kBox1_34, SA101::kBox1_35,
                                   SA101::kBox1_37, SA101::kBox1_38}};
// The ministers' page SA101M is absent because OtherIncome counts it on a line of its own. Adding
// it here as well would count that pay twice in the earned income.
const TEmploymentFields kEmploymentPages[] = {
    kEmployee,
    {&TRet2003Forms::SA101MP,
     {SA101MP::kIncomeOfTheMembershipCountedAs_2, SA101MP::kIncomeOfTheMembershipCountedAs_3,
      SA101MP::kIncomeOfTheMembershipCountedAs_5, SA101MP::kIncomeOfTheMembershipCountedAs_12, SA101MP::kBox1_27,
      SA101MP::kBox1_28, SA101MP::kBox1_29},
     {SA101MP::kExpensesDeductedFromTheMembershipsIncome_21, SA101MP::kBox1_33,
      SA101MP::kExpensesDeductedFromTheMembershipsIncome_23, SA101MP::kBox1_35}},
    {&TRet2003Forms::SA101WAM,
     {SA101WAM::kBox1_8, SA101WAM::kBox1_10, SA101WAM::kBox1_23, SA101WAM::kBox1_27, SA101WAM::kBox1_28,
      SA101WAM::kBox1_29},
     {SA101WAM::kExpensesDeductedFromTheMembershipsIncome_32, SA101WAM::kBox1_33,
      SA101WAM::kExpensesDeductedFromTheMembershipsIncome_34, SA101WAM::kBox1_35}},
    {&TRet2003Forms::SA101MLA,
     {SA101MLA::kBox1_8, SA101MLA::kBox1_10, SA101MLA::kBox1_23, SA101MLA::kBox1_27, SA101MLA::kBox1_28,
      SA101MLA::kBox1_29},
     {SA101MLA::kBox1_33, SA101MLA::kExpensesDeductedFromTheMembershipsIncome, SA101MLA::kBox1_35}},
    {&TRet2003Forms::SA101MSP,
     {SA101MSP::kBox1_8, SA101MSP::kBox1_10, SA101MSP::kBox1_23, SA101MSP::kBox1_27, SA101MSP::kBox1_28,
      SA101MSP::kBox1_29},
     {SA101MSP::kBox1_33, SA101MSP::kBox1_35}},
};

// SA101 choice 4: box 1.39A, pay under the Repayment of Teachers' Loans Scheme.
constexpr std::int32_t kTeachersLoansScheme = 4;

// SA100 choices 48 (liable to repay a Student Loan) and 49 (wants the tax
// calculated).
constexpr std::int32_t kLiableToRepay = SA100::kAreYouLiableToMakeStudentChoice,
                       kCalculateTax = SA100::kDoYouWantToCalculateYourChoice;

// What one employment copy counts: its income less its deductions, not below 0.
Amount CopyIncome(TSingleGroup& page, const TEmploymentFields& fields) {
  // The floor applies to each copy separately. With one employment of 20,000 and another of 5,000
  // less 6,000 of deductions, the second counts as 0 and the total is 20,000, not 19,000.
  return NonNegativeCurrency(page.SumList(fields.Income) - page.SumList(fields.Deductions));
}

// Adds up CopyIncome over the copies of one kind of page, and gives 0 when there are none. The
// page set itself must exist even then, because the pointer is followed before the copies are
// counted.
Amount EmploymentIncome(const TRet2003Forms& f, const TEmploymentFields& fields, bool teachersOnly) {
  TMultiSingle& pages = *(f.*fields.Page);
  Amount total = 0;
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(pages, copy);
    // For the teachers' total, a copy counts only if its own scheme choice is 1. Other employments
    // of the same person are passed over.
    if (teachersOnly && page.GetChoice(kTeachersLoansScheme) != 1) continue;
    total += CopyIncome(page, fields);
  }
  return total;
}

// Repayments deducted through pay on the employee and ministers' pages.
Amount DeductedByEmployers(const TRet2003Forms& f) {
  // The Assembly and Scottish Parliament pages are not part of this sum. Repayment adds them
  // itself, so putting them in here would count them twice there.
  return f.SA101->SumField(SA101::kBox1_39) + f.SA101M->SumField(SA101M::kBox1M_52) +
         f.SA101MP->SumField(SA101MP::kBox1_39);
}

// Passes the value on without a floor, for lines where a negative figure may stand or cannot
// arise. WriteNN is the one to use where a negative result must become 0.
void Write(TSingleGroup& sheet, std::int32_t field, Amount value) { SetCalculatedNumber(sheet, field, false, value); }
void WriteNN(TSingleGroup& sheet, std::int32_t field, Amount value) { Write(sheet, field, NonNegativeCurrency(value)); }

// Fields 0 and 29 to 33: employment income, the teachers' scheme share
// above the threshold left out.
void EmploymentPart(TCalculation& calc, TSingleGroup& sl) {
  const TRet2003Forms& f = calc.Forms;
  Write(sl, SA150StudentLoan::kStudentLoanRepaymentsDeductedByEmployers, DeductedByEmployers(f));
  Amount all = 0;
  for (const TEmploymentFields& fields : kEmploymentPages) all += EmploymentIncome(f, fields, false);
  // Written first because the last line of this part starts from it and takes off the teachers'
  // scheme excess.
  WriteNN(sl, SA150StudentLoan::kIncomeFromAllEmployments, all);
  WriteNN(sl, SA150StudentLoan::kPayUnderTheRepaymentOfTeachers, EmploymentIncome(f, kEmployee, true));
  // Only the part of the scheme pay above the threshold is left out of the income. With a
  // threshold of 10,000, say, scheme pay of 12,000 gives 2,000 here, and total employment income
  // of 30,000 then counts as 28,000. Scheme pay at or below the threshold gives 0 and leaves the
  // income whole.
  WriteNN(sl, SA150StudentLoan::kTeachersSchemePayAboveTheThreshold,
          sl.GetNumber(SA150StudentLoan::kPayUnderTheRepaymentOfTeachers) - calc.Constants.StudentLoanThreshold);
  Write(sl, SA150StudentLoan::kEmploymentIncomeTheTeachersSchemePay,
        sl.GetNumber(SA150StudentLoan::kIncomeFromAllEmployments) -
            sl.GetNumber(SA150StudentLoan::kTeachersSchemePayAboveTheThreshold));
}

// Fields 1, 2, 4 to 13 and 34 to 36: the other pages and the SA100 boxes.
void OtherIncome(const TRet2003Forms& f, TSingleGroup& sl) {
  TMultiSingle& ministers = *f.SA101M;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& property = *f.SA105;
  TSingleGroup& foreign1 = *f.SA106Page1;
  TSingleGroup& foreign2 = *f.SA106Page2;
  // Here the copies are summed before the floor is applied, unlike the employment pages. Two
  // copies that come to 8,000 and minus 1,000 count as 7,000, so a loss on one does reduce the
  // other.
  WriteNN(sl, SA150StudentLoan::kMinistersOfReligion,
          ministers.SumField(SA101M::kBox1M_51) + ministers.SumField(SA101M::kBox1M_21) -
              ministers.SumField(SA101M::kBox1M_8) - ministers.SumField(SA101M::kBox1M_22));
  WriteNN(sl, SA150StudentLoan::kShareSchemes, f.SA102Page1->GetNumber(SA102Page1::kBox2_42));
  WriteNN(sl, SA150StudentLoan::kSelfEmploymentProfits, f.SA103->SumField(SA103::kBox3_92));
  WriteNN(sl, SA150StudentLoan::kLloydsProfits, f.SA103L->GetNumber(SA103L::kBox3L_91));
  WriteNN(sl, SA150StudentLoan::kPartnershipProfits, f.SA104->SumField(SA104::kBox4_73));
  WriteNN(
      sl, 4,
      f.SA104->SumField(SA104::kBox4_35) + f.SA104->SumField(SA104::kBox4_70) + f.SA104->SumField(SA104::kBox4_70A));
  WriteNN(sl, SA150StudentLoan::kFurnishedHolidayLettings, property.GetNumber(SA105::kBox5_14));
  // Box 5.14 has just been written as furnished lettings, which is earned income, so it is taken
  // out of box 5.43 here. With 9,000 in 5.43 and 4,000 in 5.14 the two lines show 5,000 and 4,000
  // and nothing is counted twice.
  WriteNN(sl, SA150StudentLoan::kOtherPropertyIncome,
          property.GetNumber(SA105::kBox5_43) - property.GetNumber(SA105::kBox5_14));
  WriteNN(sl, SA150StudentLoan::kForeignIncomeAndGains,
          foreign1.SumList({SA106Page1::kBox6_1, SA106Page1::kBox6_2}) +
              foreign2.SumList({SA106Page2::kBox6_4, SA106Page2::kBox6_4A, SA106Page2::kBox6_8, SA106Page2::kBox6_5}));
  WriteNN(sl, SA150StudentLoan::kTrustIncome,
          f.SA107->SumList({SA107::kBox7_3, SA107::kBox7_6, SA107::kBox7_9, SA107::kBox7_12, SA107::kBox7_15,
                            SA107::kBox7_18, SA107::kBox7_21, SA107::kBox7_27, SA107::kBox7_30}));
  WriteNN(sl, SA150StudentLoan::kInterestAndDividends,
          sa100.SumList({SA100::kBox10_1, SA100::kBox10_4, SA100::kBox10_7, SA100::kBox10_8, SA100::kBox10_11,
                         SA100::kBox10_14, SA100::kBox10_17, SA100::kBox10_20, SA100::kBox10_23, SA100::kBox10_26}));
  WriteNN(sl, SA150StudentLoan::kPensionIncome, sa100.GetNumber(SA100::kBox11_7));
  // The floor covers the whole expression. If box 11.13 exceeds box 11.12, the excess first
  // reduces boxes 11.1 to 11.6, and only a negative total becomes 0.
  WriteNN(sl, SA150StudentLoan::kPensionsAndBenefits,
          sa100.GetNumber(SA100::kBox11_12) - sa100.GetNumber(SA100::kBox11_13) +
              sa100.SumRange(SA100::kBox11_1, SA100::kBox11_6));
  WriteNN(sl, SA150StudentLoan::kGainsOnLifePoliciesAndOther,
          sa100.SumList({SA100::kBox12_2, SA100::kBox12_5, SA100::kBox12_8, SA100::kBox12_12}));
  // Losses in box 13.5 can cancel the income of box 13.3 but go no further, so they do not lower
  // the other kinds of income.
  WriteNN(sl, SA150StudentLoan::kOtherIncomeLessItsLosses,
          sa100.GetNumber(SA100::kBox13_3) - sa100.GetNumber(SA100::kBox13_5));
}

// Fields 14 to 25 and 30: earned income, unearned income (counted in full
// only above its limit), the deductions and the net income.
void NetIncome(TCalculation& calc, TSingleGroup& sl) {
  const TRet2003Forms& f = calc.Forms;
  // Needs the lines written by EmploymentPart and OtherIncome. The split into earned and unearned
  // matters because only the unearned sum is put to the limit below.
  WriteNN(sl, SA150StudentLoan::kEarnedIncome,
          sl.SumList({SA150StudentLoan::kEmploymentIncomeTheTeachersSchemePay, SA150StudentLoan::kMinistersOfReligion,
                      SA150StudentLoan::kSelfEmploymentProfits, SA150StudentLoan::kLloydsProfits,
                      SA150StudentLoan::kPartnershipProfits, SA150StudentLoan::kFurnishedHolidayLettings,
                      SA150StudentLoan::kPensionIncome}));
  WriteNN(sl, SA150StudentLoan::kUnearnedIncome,
          sl.SumList({SA150StudentLoan::kShareSchemes, SA150StudentLoan::kPartnershipSavingsIncomeAndDividends,
                      SA150StudentLoan::kOtherPropertyIncome, SA150StudentLoan::kForeignIncomeAndGains,
                      SA150StudentLoan::kTrustIncome, SA150StudentLoan::kInterestAndDividends,
                      SA150StudentLoan::kPensionsAndBenefits, SA150StudentLoan::kGainsOnLifePoliciesAndOther,
                      SA150StudentLoan::kOtherIncomeLessItsLosses}));
  Write(sl, SA150StudentLoan::kUnearnedIncomeLimit, calc.Constants.StudentLoanUnearnedLimit);
  const Amount unearned = sl.GetNumber(SA150StudentLoan::kUnearnedIncome);
  // The limit is a switch, not an allowance. With a limit of 2,000, say, unearned income of 2,000
  // counts as 0, while 2,001 counts as the full 2,001.
  WriteNN(sl, SA150StudentLoan::kUnearnedIncomeCounted_17,
          sl.GetNumber(SA150StudentLoan::kUnearnedIncomeLimit) < unearned ? unearned : 0);
  // Shows the counted figure on a second line. Only the first of the two enters the income sum
  // below, so it is not counted twice.
  Write(sl, SA150StudentLoan::kUnearnedIncomeCounted_30, sl.GetNumber(SA150StudentLoan::kUnearnedIncomeCounted_17));
  WriteNN(sl, SA150StudentLoan::kIncomeForStudentLoanPurposes,
          sl.SumList({SA150StudentLoan::kEarnedIncome, SA150StudentLoan::kUnearnedIncomeCounted_17}));
  WriteNN(
      sl, 19,
      f.SA103->SumField(SA103::kBox3_85) + f.SA103L->GetNumber(SA103L::kBox3L_85) + f.SA104->SumField(SA104::kBox4_15));
  WriteNN(sl, SA150StudentLoan::kPropertyLosses, f.SA105->SumList({SA105::kBox5_16, SA105::kBox5_44}));
  WriteNN(sl, SA150StudentLoan::kDeductions, f.SA100->GetNumber(SA100::kBox15_8));
  WriteNN(sl, SA150StudentLoan::kPensionContributions,
          f.SA100->SumList({SA100::kBox14_5, SA100::kBox14_9, SA100::kBox14_10, SA100::kBox14_11}));
  // Adds a run of neighbouring fields by position, so the deductions above must be written first.
  // A field inserted within that run would become part of the total.
  Write(sl, SA150StudentLoan::kTotalDeductions,
        sl.SumRange(SA150StudentLoan::kBusinessDeductions, SA150StudentLoan::kPensionContributions));
  // No floor here: income of 5,000 with deductions of 6,000 leaves minus 1,000 on the sheet.
  // Repayment applies the floor after taking off the threshold, so the charge is 0 all the same.
  Write(
      sl, SA150StudentLoan::kNetIncomeForStudentLoanPurposes,
      sl.GetNumber(SA150StudentLoan::kIncomeForStudentLoanPurposes) - sl.GetNumber(SA150StudentLoan::kTotalDeductions));
}

// Fields 26 to 28 and 37: the repayment due above the threshold, less
// what was repaid through pay.
void Repayment(TCalculation& calc, TSingleGroup& sl) {
  const T2003TaxConstants& k = calc.Constants;
  const TRet2003Forms& f = calc.Forms;
  WriteNN(sl, SA150StudentLoan::kIncomeAboveTheStudentLoanThreshold,
          sl.GetNumber(SA150StudentLoan::kNetIncomeForStudentLoanPurposes) - k.StudentLoanThreshold);
  // The rate applies only to the excess over the threshold. With a threshold of 10,000, say, and a
  // rate of 9%, net income of 15,000 leaves 5,000 to charge and gives 450.
  WriteNN(sl, SA150StudentLoan::kStudentLoanRepaymentDue,
          PennyProduct(sl.GetNumber(SA150StudentLoan::kIncomeAboveTheStudentLoanThreshold), k.StudentLoanRate));
  Write(sl, SA150StudentLoan::kStudentLoanRepaymentsDeductedThroughPay,
        DeductedByEmployers(f) + f.SA101WAM->SumField(SA101WAM::kStudentLoanRepaymentsDeductedFromPay) +
            f.SA101MLA->SumField(SA101MLA::kStudentLoanRepaymentsDeductedFromPay) +
            f.SA101MSP->SumField(SA101MSP::kStudentLoanRepaymentsDeductedFromPay));
  // If 450 is due and 500 was already taken through pay, the line shows 0, so an excess deduction
  // is not turned into a repayment to the taxpayer.
  WriteNN(sl, SA150StudentLoan::kStudentLoanRepaymentStillDue,
          sl.GetNumber(SA150StudentLoan::kStudentLoanRepaymentDue) -
              sl.GetNumber(SA150StudentLoan::kStudentLoanRepaymentsDeductedThroughPay));
}

}  // namespace calc_studentloan
}  // namespace

// The sheet is filled in whatever the answers on the return. Those answers decide only whether the
// result reaches box 18.2A.
void CalculateStudentLoan(TCalculation& calc) {
  using namespace calc_studentloan;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sl = *f.SA150StudentLoan;
  EmploymentPart(calc, sl);
  OtherIncome(f, sl);
  NetIncome(calc, sl);
  Repayment(calc, sl);
  TSingleGroup& sa100 = *f.SA100;
  const bool due = sa100.GetChoice(kLiableToRepay) == kYes && sa100.GetChoice(kCalculateTax) == kYes;
  // The box takes whole pounds, so 450.99 becomes 450 while the sheet keeps the pence. Without
  // both answers 0 is written, so that a figure from an earlier run does not stay behind.
  SetRewrittenNumber(sa100, SA100::kBox18_2A,
                     due ? TruncateToPounds(sl.GetNumber(SA150StudentLoan::kStudentLoanRepaymentStillDue)) : 0);
}
