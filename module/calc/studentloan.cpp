#include "module/calc/studentloan.h"

#include <cstdint>
#include <vector>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {

using TFields = std::vector<std::int32_t>;

// Where an employment page keeps its pay and benefits and its deductions.
struct TEmploymentFields {
  TMultiSingle* TRet2003Forms::*Page;
  TFields Income, Deductions;
};

const TEmploymentFields kEmployee{&TRet2003Forms::SA101, {2, 3, 4, 8, 11, 16, 20, 21, 22}, {24, 25, 26, 27, 28, 29, 30}};
const TEmploymentFields kEmploymentPages[] = {
    kEmployee,
    {&TRet2003Forms::SA101MP, {2, 3, 5, 12, 17, 18, 19}, {21, 22, 23, 24}},
    {&TRet2003Forms::SA101WAM, {8, 10, 23, 27, 28, 29}, {32, 33, 34, 35}},
    {&TRet2003Forms::SA101MLA, {8, 10, 23, 27, 28, 29}, {33, 34, 35}},
    {&TRet2003Forms::SA101MSP, {8, 10, 23, 27, 28, 29}, {33, 35}},
};

// SA101 choice 4: box 1.39A, pay under the Repayment of Teachers' Loans Scheme.
constexpr std::int32_t kTeachersLoansScheme = 4;

// SA100 choices 48 (liable to repay a Student Loan) and 49 (wants the tax
// calculated).
constexpr std::int32_t kLiableToRepay = 48, kCalculateTax = 49;

// What one employment copy counts: its income less its deductions, not below 0.
Amount CopyIncome(TSingleGroup& page, const TEmploymentFields& fields) {
  return NonNegativeCurrency(page.SumList(fields.Income) - page.SumList(fields.Deductions));
}

Amount EmploymentIncome(const TRet2003Forms& f, const TEmploymentFields& fields, bool teachersOnly) {
  TMultiSingle& pages = *(f.*fields.Page);
  Amount total = 0;
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(pages, copy);
    if (teachersOnly && page.GetChoice(kTeachersLoansScheme) != 1) continue;
    total += CopyIncome(page, fields);
  }
  return total;
}

// Repayments deducted through pay on the employee and ministers' pages.
Amount DeductedByEmployers(const TRet2003Forms& f) {
  return f.SA101->SumField(31) + f.SA101M->SumField(52) + f.SA101MP->SumField(25);
}

void Write(TSingleGroup& sheet, std::int32_t field, Amount value) { SetCalculatedNumber(sheet, field, false, value); }
void WriteNN(TSingleGroup& sheet, std::int32_t field, Amount value) { Write(sheet, field, NonNegativeCurrency(value)); }

// Fields 0 and 29 to 33: employment income, the teachers' scheme share
// above the threshold left out.
void EmploymentPart(TCalculation& calc, TSingleGroup& sl) {
  const TRet2003Forms& f = calc.Forms;
  Write(sl, 29, DeductedByEmployers(f));
  Amount all = 0;
  for (const TEmploymentFields& fields : kEmploymentPages) all += EmploymentIncome(f, fields, false);
  WriteNN(sl, 31, all);
  WriteNN(sl, 32, EmploymentIncome(f, kEmployee, true));
  WriteNN(sl, 33, sl.GetNumber(32) - calc.Constants.StudentLoanThreshold);
  Write(sl, 0, sl.GetNumber(31) - sl.GetNumber(33));
}

// Fields 1, 2, 4 to 13 and 34 to 36: the other pages and the SA100 boxes.
void OtherIncome(const TRet2003Forms& f, TSingleGroup& sl) {
  TMultiSingle& ministers = *f.SA101M;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& property = *f.SA105;
  TSingleGroup& foreign1 = *f.SA106Page1;
  TSingleGroup& foreign2 = *f.SA106Page2;
  WriteNN(sl, 1, ministers.SumField(51) + ministers.SumField(21) - ministers.SumField(8) - ministers.SumField(22));
  WriteNN(sl, 2, f.SA102Page1->GetNumber(15));
  WriteNN(sl, 34, f.SA103->SumField(74));
  WriteNN(sl, 35, f.SA103L->GetNumber(88));
  WriteNN(sl, 36, f.SA104->SumField(24));
  WriteNN(sl, 4, f.SA104->SumField(32) + f.SA104->SumField(23) + f.SA104->SumField(68));
  WriteNN(sl, 5, property.GetNumber(13));
  WriteNN(sl, 6, property.GetNumber(43) - property.GetNumber(13));
  WriteNN(sl, 7, foreign1.SumList({0, 1}) + foreign2.SumList({1, 3, 7, 4}));
  WriteNN(sl, 8, f.SA107->SumList({2, 5, 8, 11, 14, 17, 20, 26, 29}));
  WriteNN(sl, 9, sa100.SumList({2, 5, 8, 9, 12, 15, 18, 21, 24, 27}));
  WriteNN(sl, 10, sa100.GetNumber(34));
  WriteNN(sl, 11, sa100.GetNumber(39) - sa100.GetNumber(40) + sa100.SumRange(28, 33));
  WriteNN(sl, 12, sa100.SumList({42, 45, 48, 52}));
  WriteNN(sl, 13, sa100.GetNumber(55) - sa100.GetNumber(57));
}

// Fields 14 to 25 and 30: earned income, unearned income (counted in full
// only above its limit), the deductions and the net income.
void NetIncome(TCalculation& calc, TSingleGroup& sl) {
  const TRet2003Forms& f = calc.Forms;
  WriteNN(sl, 14, sl.SumList({0, 1, 34, 35, 36, 5, 10}));
  WriteNN(sl, 15, sl.SumList({2, 4, 6, 7, 8, 9, 11, 12, 13}));
  Write(sl, 16, calc.Constants.StudentLoanUnearnedLimit);
  const Amount unearned = sl.GetNumber(15);
  WriteNN(sl, 17, sl.GetNumber(16) < unearned ? unearned : 0);
  Write(sl, 30, sl.GetNumber(17));
  WriteNN(sl, 18, sl.SumList({14, 17}));
  WriteNN(sl, 19, f.SA103->SumField(67) + f.SA103L->GetNumber(85) + f.SA104->SumField(13));
  WriteNN(sl, 20, f.SA105->SumList({15, 44}));
  WriteNN(sl, 21, f.SA100->GetNumber(77));
  WriteNN(sl, 22, f.SA100->SumList({63, 67, 68, 69}));
  Write(sl, 24, sl.SumRange(19, 22));
  Write(sl, 25, sl.GetNumber(18) - sl.GetNumber(24));
}

// Fields 26 to 28 and 37: the repayment due above the threshold, less
// what was repaid through pay.
void Repayment(TCalculation& calc, TSingleGroup& sl) {
  const T2003TaxConstants& k = calc.Constants;
  const TRet2003Forms& f = calc.Forms;
  WriteNN(sl, 37, sl.GetNumber(25) - k.StudentLoanThreshold);
  WriteNN(sl, 26, PennyProduct(sl.GetNumber(37), k.StudentLoanRate));
  Write(sl, 27, DeductedByEmployers(f) + f.SA101WAM->SumField(39) + f.SA101MLA->SumField(39) +
                    f.SA101MSP->SumField(39));
  WriteNN(sl, 28, sl.GetNumber(26) - sl.GetNumber(27));
}

}  // namespace

void CalculateStudentLoan(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sl = *f.SA150StudentLoan;
  EmploymentPart(calc, sl);
  OtherIncome(f, sl);
  NetIncome(calc, sl);
  Repayment(calc, sl);
  TSingleGroup& sa100 = *f.SA100;
  const bool due = sa100.GetChoice(kLiableToRepay) == kYes && sa100.GetChoice(kCalculateTax) == kYes;
  SetRewrittenNumber(sa100, 89, due ? TruncateToPounds(sl.GetNumber(28)) : 0);
}
