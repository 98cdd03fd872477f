#include "module/calc/paymentsdue.h"

#include <cstdint>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/singlegroup.h"

namespace {

// SA100 boxes 18.3 and 18.7, which the user may type over.
constexpr std::int32_t kBox18_3 = 90, kBox18_7 = 93;
// SA100 choices: 49 the taxpayer wants the tax calculated, 58 box 23.1
// (not to have an underpayment collected through the tax code).
constexpr std::int32_t kCalculateTax = 49, kNoCodingOut = 58;

void Write(TSingleGroup& sheet, std::int32_t field, Amount value) { SetCalculatedNumber(sheet, field, false, value); }

bool Overridden(TSingleGroup& page, std::int32_t field) { return (page.GetNumberFlags(field) & ofaOverride) != 0; }

// The user's figure of an overridable box, or the calculated one.
Amount BoxOrCalculated(TSingleGroup& page, std::int32_t field, Amount calculated) {
  return Overridden(page, field) ? page.GetNumber(field) : calculated;
}

// Box 18.7 stays empty when partnership income the self calculation does not
// provide for (SA150Income 7 for a non-resident claiming the limit, or 8)
// meets income of SA150Income 16, 17 or 19 to 21: the Revenue works out
// those payments on account.
bool NoPaymentsOnAccountForNonResident(const TRet2003Forms& f) {
  TSingleGroup& nonResident = *f.SA109;
  TSingleGroup& income = *f.SA150Income;
  const bool excluded = (nonResident.GetChoice(0) == 1 && nonResident.GetChoice(2) != 1 && income.GetNumber(7) != 0) ||
                        income.GetNumber(8) != 0;
  return excluded && income.CountNonZeroList({16, 17, 19, 20, 21}) != 0;
}

}  // namespace

void CalculatePaymentsDue(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& pd = *f.SA150PaymentsDue;
  TSingleGroup& sa100 = *f.SA100;
  Write(pd, 0, BoxOrCalculated(sa100, kBox18_3, f.SA150OtherAdjustments->GetNumber(8)));
  Write(pd, 1, NonNegativeCurrency(sa100.GetNumber(95)));
  Write(pd, 2, NonNegativeCurrency(sa100.GetNumber(91)));
  Write(pd, 3, pd.SumRange(0, 2));
  Write(pd, 4, NonNegativeCurrency(sa100.GetNumber(92)));
  TSingleGroup& checklist = *f.SAChecklist;
  SetCalculatedNumber(*f.SAInfo, 5, false, checklist.GetNumber(16) + checklist.GetNumber(18));
  Write(pd, 6, NonNegativeCurrency(f.SAInfo->GetNumber(5)));
  Write(pd, 8, NonNegativeCurrency(pd.GetNumber(3) - pd.GetNumber(6)));
  const Amount balance = pd.GetNumber(8);
  const bool codedOut = balance < calc.Constants.PAYECodingLimit && sa100.GetChoice(kNoCodingOut) == 0;
  Write(pd, 9, codedOut ? balance : 0);
  Write(pd, 10, pd.SumRange(4, 7) + pd.GetNumber(9));
  Write(pd, 11, pd.GetNumber(3) - pd.GetNumber(10));
  // A refund is the negative balance; a balance to pay refunds nothing.
  const Amount due = pd.GetNumber(11);
  Write(checklist, 19, due < 0 ? -due : 0);
}

void CalculatePaymentsOnAccount(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& poa = *f.SA150PaymentsOnAccount;
  TSingleGroup& oa = *f.SA150OtherAdjustments;
  Write(poa, 0, oa.GetNumber(6) - (f.SA150PaymentsDue->GetNumber(9) + oa.GetNumber(1)));
  const Amount base = poa.GetNumber(0);
  if (base < k.PaymentsOnAccountThreshold) {
    for (std::int32_t field = 1; field <= 3; ++field) Write(poa, field, 0);
  } else {
    Write(poa, 1, f.SA150ReliefAdjustments->SumList({12, 13, 45, 48}));
    Write(poa, 2, PennyProduct(poa.GetNumber(1), k.LowerRate));
    Write(poa, 3, poa.GetNumber(2) <= base ? PennyProduct(base, k.AgeAllowanceTaper) : 0);
  }
  TSingleGroup& sa100 = *f.SA100;
  const bool payable = !NoPaymentsOnAccountForNonResident(f) && sa100.GetChoice(kCalculateTax) == kYes;
  SetRewrittenNumber(sa100, kBox18_7, payable ? poa.GetNumber(3) : 0);
  Write(poa, 4, f.SA150PaymentsDue->GetNumber(11) + BoxOrCalculated(sa100, kBox18_7, poa.GetNumber(3)));
}
