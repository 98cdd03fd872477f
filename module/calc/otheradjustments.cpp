#include "module/calc/otheradjustments.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/returnforms.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/singlegroup.h"

namespace {

// SA100.
constexpr std::int32_t kUnpaidEarlierYears = 87;  // box 18.1
constexpr std::int32_t kLaterTaxCode = 88;        // box 18.2
constexpr std::int32_t kStudentLoanDue = 89;      // box 18.2A
constexpr std::int32_t kTotalDue = 90;            // box 18.3
constexpr std::int32_t kStudentLoanLiable = 48;   // choice: 2 liable to repay
constexpr std::int32_t kWantsCalculation = 49;    // choice: 2 the tax is calculated
constexpr std::uint8_t kYes = 2;

// The Student Loan repayment: the user's figure of box 18.2A where typed
// over the calculation, else the worked repayment.
Amount StudentLoanRepayment(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  if (sa100.GetChoice(kStudentLoanLiable) != kYes) return 0;
  const bool overridden = (sa100.GetNumberFlags(kStudentLoanDue) & ofaOverride) != 0;
  if (overridden && sa100.GetNumber(kStudentLoanDue) > 0) return sa100.GetNumber(kStudentLoanDue);
  return f.SA150StudentLoan->GetNumber(28);
}

// Partnership savings income of a non-resident whose liability was
// limited: the total is left to the user.
bool TotalLeftToUser(const TRet2003Forms& f) {
  TSingleGroup& income = *f.SA150Income;
  return (income.GetNumber(7) > 0 || income.GetNumber(8) > 0) && !f.IR300->IsEmpty();
}

}  // namespace

void CalculateOtherAdjustments(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& oa = *f.SA150OtherAdjustments;
  const Amount unpaid = RewriteAndRead(oa, 0, sa100.GetNumber(kUnpaidEarlierYears));
  const Amount loan = RewriteAndRead(oa, 1, StudentLoanRepayment(f));
  const Amount due = RewriteAndRead(oa, 2, unpaid + loan + f.SA150ReliefAdjustments->GetNumber(48));
  const Amount atSource = RewriteAndRead(oa, 3, f.SA150TaxPaidAtSource->GetNumber(13));
  const Amount coded = RewriteAndRead(oa, 4, sa100.GetNumber(kLaterTaxCode));
  const Amount deducted = RewriteAndRead(oa, 5, atSource + coded);
  const Amount incomeTaxDue = RewriteAndRead(oa, 6, due - deducted);
  const Amount gainsTax = RewriteAndRead(oa, 7, f.SA150CapitalGains->GetNumber(23));
  const Amount total = RewriteAndRead(oa, 8, incomeTaxDue + gainsTax);
  if (sa100.GetChoice(kWantsCalculation) == kYes) SetRewrittenNumber(sa100, kTotalDue, TotalLeftToUser(f) ? 0 : total);
}
