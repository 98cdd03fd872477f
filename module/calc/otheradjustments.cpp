/*
 * Adds up what the taxpayer owes, one SA150OtherAdjustments line at a time, and carries the total
 * to the return. The inputs come from SA100 and from the student loan, relief, tax at source and
 * capital gains workings, which must be filled first. Later sums use the values handed back by
 * RewriteAndRead rather than the raw inputs. Two cases are decided apart: which Student Loan
 * figure counts, and whether the total is withheld from box 18.3.
 */
#include "module/calc/otheradjustments.h"

#include <cstdint>

#include "framework/amount.h"
#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150capitalgains.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/fields/sa150studentloan.h"
#include "module/calc/fields/sa150taxpaidatsource.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_otheradjustments {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SA100.
constexpr std::int32_t kUnpaidEarlierYears = SA100::kBox18_1;                         // box 18.1
constexpr std::int32_t kLaterTaxCode = SA100::kBox18_2;                               // box 18.2
constexpr std::int32_t kStudentLoanDue = SA100::kBox18_2A;                            // box 18.2A
constexpr std::int32_t kStudentLoanLiable = SA100::kAreYouLiableToMakeStudentChoice;  // choice: 2 liable to repay
constexpr std::int32_t kWantsCalculation = SA100::kDoYouWantToCalculateYourChoice;    // choice: 2 the tax is calculated

// The Student Loan repayment: the user's figure of box 18.2A where typed
// over the calculation, else the worked repayment.
Amount StudentLoanRepayment(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  // An unanswered question counts as not liable, and any figure in box 18.2A is then ignored.
  if (sa100.GetChoice(kStudentLoanLiable) != kYes) return 0;
  const bool overridden = (sa100.GetNumberFlags(kStudentLoanDue) & ofaOverride) != 0;
  // The typed figure counts only when it is above zero; an override of zero falls through to the
  // worked repayment.
  if (overridden && sa100.GetNumber(kStudentLoanDue) > 0) return sa100.GetNumber(kStudentLoanDue);
  return f.SA150StudentLoan->GetNumber(SA150StudentLoan::kStudentLoanRepaymentStillDue);
}

// Partnership savings income of a non-resident whose liability was
// limited: the total is left to the user.
bool TotalLeftToUser(const TRet2003Forms& f) {
  // Either kind of partnership income is enough, but only together with a filled IR300, which
  // stands here for the limit having been worked out. IR300 must therefore be settled before this
  // is asked.
  TSingleGroup& income = *f.SA150Income;
  return (income.GetNumber(SA150Income::kPartnershipSavingsIncome) > 0 ||
          income.GetNumber(SA150Income::kPartnershipDividends) > 0) &&
         !f.IR300->IsEmpty();
}

}  // namespace calc_otheradjustments
}  // namespace

void CalculateOtherAdjustments(TCalculation& calc) {
  using namespace calc_otheradjustments;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& oa = *f.SA150OtherAdjustments;
  const Amount unpaid =
      RewriteAndRead(oa, SA150OtherAdjustments::kUnpaidTaxForEarlierYearsIn, sa100.GetNumber(kUnpaidEarlierYears));
  const Amount loan = RewriteAndRead(oa, SA150OtherAdjustments::kStudentLoanRepayment, StudentLoanRepayment(f));
  const Amount due = RewriteAndRead(
      oa, SA150OtherAdjustments::kTaxClass4ContributionsAndStudent,
      unpaid + loan + f.SA150ReliefAdjustments->GetNumber(SA150ReliefAdjustments::kIncomeTaxAndClass4Contributions));
  const Amount atSource =
      RewriteAndRead(oa, SA150OtherAdjustments::kTaxDeductedAtSource,
                     f.SA150TaxPaidAtSource->GetNumber(SA150TaxPaidAtSource::kTotalTaxPaidAtSource));
  const Amount coded = RewriteAndRead(oa, SA150OtherAdjustments::k200203TaxInALater, sa100.GetNumber(kLaterTaxCode));
  const Amount deducted = RewriteAndRead(oa, SA150OtherAdjustments::kTaxDeductedAndCodedOut, atSource + coded);
  // No floor is applied: with 500 due and 800 deducted this is -300, and capital gains tax of 100
  // makes the total -200.
  const Amount incomeTaxDue =
      RewriteAndRead(oa, SA150OtherAdjustments::kTotalIncomeTaxClass4Contributions, due - deducted);
  const Amount gainsTax = RewriteAndRead(oa, SA150OtherAdjustments::kCapitalGainsTax,
                                         f.SA150CapitalGains->GetNumber(SA150CapitalGains::kCapitalGainsTaxDue));
  const Amount total = RewriteAndRead(oa, SA150OtherAdjustments::kTotalTaxClass4NICAnd, incomeTaxDue + gainsTax);
  // Without a yes, box 18.3 is not touched at all. With it, a total left to the user is written as
  // 0, while the working above still holds the computed total.
  if (sa100.GetChoice(kWantsCalculation) == kYes)
    SetRewrittenNumber(sa100, SA100::kBox18_3, TotalLeftToUser(f) ? 0 : total);
}
