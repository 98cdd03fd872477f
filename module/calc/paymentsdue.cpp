/*
 * Settles what is payable or repayable for the year, then the payments on account for the next.
 * CalculatePaymentsDue builds the SA150PaymentsDue sheet from the worksheet's tax, earlier years'
 * amounts and payments already made. CalculatePaymentsOnAccount then reads that sheet's coded-out
 * tax and balance, so it must run second. Both write a figure to its sheet and read it back for
 * the next step, and both let the user's overriding figure in boxes 18.3 and 18.7 replace the
 * calculated one.
 */
#include "module/calc/paymentsdue.h"

#include <cstdint>

#include "framework/module/fieldflags.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/fields/sa150paymentsdue.h"
#include "module/calc/fields/sa150paymentsonaccount.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_paymentsdue {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SA100 choices: the taxpayer wants the tax calculated, and box 23.1 (not to
// have an underpayment collected through the tax code). Boxes 18.3 and 18.7
// the user may type over.
constexpr std::int32_t kCalculateTax = SA100::kDoYouWantToCalculateYourChoice, kNoCodingOut = SA100::kBox23_1Choice;

// Each of the two payments on account is half of the tax the year's
// payments are worked from.
constexpr Amount kPaymentOnAccountShare = kAmountScale / 2;
// Payments on account are due only while the tax still due is at least this
// share of the tax deducted at source (20%).
constexpr Amount kDeductedAtSourceShare = kAmountScale / 5;

void Write(TSingleGroup& sheet, std::int32_t field, Amount value) { SetCalculatedNumber(sheet, field, false, value); }

// Tests the flag and not the amount, so a zero typed by the user still counts as an override and
// BoxOrCalculated returns that zero.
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
  // There are two separate ways in: the partnership savings income counts only with box 9.2 chosen
  // and 9.6 not chosen, while the partnership dividends count whatever the residence choices say.
  const bool excluded =
      (nonResident.GetChoice(SA109::kBox9_2Choice) == 1 && nonResident.GetChoice(SA109::kBox9_6Choice) != 1 &&
       income.GetNumber(SA150Income::kPartnershipSavingsIncome) != 0) ||
      income.GetNumber(SA150Income::kPartnershipDividends) != 0;
  return excluded && income.CountNonZeroList({SA150Income::kBoxC1_17, SA150Income::kBoxC1_18, SA150Income::kInterest,
                                              SA150Income::kDividends, SA150Income::kPensionsAndBenefits}) != 0;
}

}  // namespace calc_paymentsdue
}  // namespace

void CalculatePaymentsDue(TCalculation& calc) {
  using namespace calc_paymentsdue;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& pd = *f.SA150PaymentsDue;
  TSingleGroup& sa100 = *f.SA100;
  // The sheet's first line follows box 18.3 when the user has overridden it, and otherwise the
  // total of SA150OtherAdjustments, which must already be calculated.
  Write(pd, SA150PaymentsDue::kTaxDue,
        BoxOrCalculated(sa100, SA100::kBox18_3,
                        f.SA150OtherAdjustments->GetNumber(SA150OtherAdjustments::kTotalTaxClass4NICAnd)));
  Write(pd, SA150PaymentsDue::kTaxDueForEarlierYears_1, NonNegativeCurrency(sa100.GetNumber(SA100::kBox20_1)));
  Write(pd, SA150PaymentsDue::kTaxDueForEarlierYears_2, NonNegativeCurrency(sa100.GetNumber(SA100::kBox18_4)));
  // The sum runs over a range of field numbers, so the three amounts written above must stay next
  // to each other in the group.
  Write(pd, SA150PaymentsDue::kTotalTaxDue,
        pd.SumRange(SA150PaymentsDue::kTaxDue, SA150PaymentsDue::kTaxDueForEarlierYears_2));
  Write(pd, SA150PaymentsDue::kTaxOverpaidForEarlierYears, NonNegativeCurrency(sa100.GetNumber(SA100::kBox18_5)));
  TSingleGroup& checklist = *f.SAChecklist;
  // The two checklist payments are stored in SAInfo first and read back from there, so this write
  // must come before the next one.
  SetCalculatedNumber(*f.SAInfo, SAInfo::kPaymentsOnAccountAlreadyMadeFor, false,
                      checklist.GetNumber(SAChecklist::kYourAnswersPaymentOnAccountMadeOn31January2003) +
                          checklist.GetNumber(SAChecklist::kYourAnswersPaymentOnAccountMadeOn31July2003));
  Write(pd, SA150PaymentsDue::kPaymentsOnAccountAlreadyMade,
        NonNegativeCurrency(f.SAInfo->GetNumber(SAInfo::kPaymentsOnAccountAlreadyMadeFor)));
  // Payments above the tax leave 0 here, not a negative amount. The excess is not lost, because
  // the balance payable below starts again from the total tax due.
  Write(pd, SA150PaymentsDue::kTaxDueLessPaymentsOnAccount,
        NonNegativeCurrency(pd.GetNumber(SA150PaymentsDue::kTotalTaxDue) -
                            pd.GetNumber(SA150PaymentsDue::kPaymentsOnAccountAlreadyMade)));
  const Amount balance = pd.GetNumber(SA150PaymentsDue::kTaxDueLessPaymentsOnAccount);
  // A balance equal to the limit is not coded out, as the test is strictly below. The choice must
  // also still be 0, so a recorded answer of another value stops the coding out.
  const bool codedOut = balance < calc.Constants.PAYECodingLimit && sa100.GetChoice(kNoCodingOut) == 0;
  Write(pd, SA150PaymentsDue::kTaxToBeCollectedThroughThe, codedOut ? balance : 0);
  // The coded-out tax counts as if paid, so it leaves the balance to pay now: a 600 balance coded
  // out in full, with no other payments, gives 600 here and 0 payable. The range also takes in
  // kOtherAmountsRepaid, which this calculation reads as it stands and does not write.
  Write(pd, SA150PaymentsDue::kTotalPaymentsRepaymentsAndTaxCoded,
        pd.SumRange(SA150PaymentsDue::kTaxOverpaidForEarlierYears, SA150PaymentsDue::kOtherAmountsRepaid) +
            pd.GetNumber(SA150PaymentsDue::kTaxToBeCollectedThroughThe));
  Write(pd, SA150PaymentsDue::kBalancePayable,
        pd.GetNumber(SA150PaymentsDue::kTotalTaxDue) -
            pd.GetNumber(SA150PaymentsDue::kTotalPaymentsRepaymentsAndTaxCoded));
  // A refund is the negative balance; a balance to pay refunds nothing.
  const Amount due = pd.GetNumber(SA150PaymentsDue::kBalancePayable);
  // With 1,000 of tax due against 1,400 of payments the balance is -400, and 400 is written as the
  // repayment.
  Write(checklist, SAChecklist::kTaxToBeRepaidToYou, due < 0 ? -due : 0);
}

void CalculatePaymentsOnAccount(TCalculation& calc) {
  using namespace calc_paymentsdue;
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& poa = *f.SA150PaymentsOnAccount;
  TSingleGroup& oa = *f.SA150OtherAdjustments;
  // Tax collected through the code and the student loan repayment are left out of the base. There
  // is no floor here, so the base can be negative.
  Write(poa, SA150PaymentsOnAccount::kTaxOnWhichThePaymentsOn,
        oa.GetNumber(SA150OtherAdjustments::kTotalIncomeTaxClass4Contributions) -
            (f.SA150PaymentsDue->GetNumber(SA150PaymentsDue::kTaxToBeCollectedThroughThe) +
             oa.GetNumber(SA150OtherAdjustments::kStudentLoanRepayment)));
  const Amount base = poa.GetNumber(SA150PaymentsOnAccount::kTaxOnWhichThePaymentsOn);
  // A base equal to the threshold goes on to the calculation. Below it the three fields are set to
  // zero, so that amounts from an earlier calculation do not reach box 18.7.
  if (base < k.PaymentsOnAccountThreshold) {
    for (std::int32_t field :
         {SA150PaymentsOnAccount::kTaxDeductedAtSource, SA150PaymentsOnAccount::kTaxDeductedAtSourceAtThe,
          SA150PaymentsOnAccount::kFirstPaymentOnAccountFor2003})
      Write(poa, field, 0);
  } else {
    // Two of these amounts, kTaxThatCannotBeRepaid and kIncomeTaxAndClass4Contributions, are
    // written by CompleteReliefAdjustments, which has to run before this.
    Write(poa, SA150PaymentsOnAccount::kTaxDeductedAtSource,
          f.SA150ReliefAdjustments->SumList({SA150ReliefAdjustments::kReliefAt22, SA150ReliefAdjustments::kNotionalTax,
                                             SA150ReliefAdjustments::kTaxThatCannotBeRepaid,
                                             SA150ReliefAdjustments::kIncomeTaxAndClass4Contributions}));
    Write(poa, SA150PaymentsOnAccount::kTaxDeductedAtSourceAtThe,
          PennyProduct(poa.GetNumber(SA150PaymentsOnAccount::kTaxDeductedAtSource), kDeductedAtSourceShare));
    // With 5,000 deducted at source the share is 1,000: a base of 1,500 passes and gives a payment
    // of 750, a base of 900 gives 0. A base equal to the share passes.
    Write(poa, SA150PaymentsOnAccount::kFirstPaymentOnAccountFor2003,
          poa.GetNumber(SA150PaymentsOnAccount::kTaxDeductedAtSourceAtThe) <= base
              ? PennyProduct(base, kPaymentOnAccountShare)
              : 0);
  }
  TSingleGroup& sa100 = *f.SA100;
  const bool payable = !NoPaymentsOnAccountForNonResident(f) && sa100.GetChoice(kCalculateTax) == kYes;
  // Box 18.7 gets the payment only when the user wants the tax calculated and the non-resident
  // case does not apply; otherwise it is written as 0.
  SetRewrittenNumber(sa100, SA100::kBox18_7,
                     payable ? poa.GetNumber(SA150PaymentsOnAccount::kFirstPaymentOnAccountFor2003) : 0);
  // A refund offsets the first payment on account: a balance of -200 with a first payment of 750
  // leaves 550 to pay by the January date.
  Write(poa, SA150PaymentsOnAccount::kBalancePayableBy31January2004,
        f.SA150PaymentsDue->GetNumber(SA150PaymentsDue::kBalancePayable) +
            BoxOrCalculated(sa100, SA100::kBox18_7,
                            poa.GetNumber(SA150PaymentsOnAccount::kFirstPaymentOnAccountFor2003)));
}
