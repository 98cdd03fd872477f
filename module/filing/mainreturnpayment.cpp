// MainReturn, questions 17 to 20: the student loan, the tax calculation,
// the repayment claim and tax refunded.
#include "base/strutil.h"
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingelements.h"
#include "module/filing/mainreturn.h"

namespace {
namespace filing_mainreturnpayment {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kStudentLoanQuestion = SA100::kAreYouLiableToMakeStudentChoice;
constexpr std::int32_t kRepaymentQuestion = SA100::kDoYouWantToClaimAChoice;
constexpr std::int32_t kRefundQuestion = SA100::kHaveYouAlreadyHadAny2002Choice;
constexpr std::int32_t kReducePaymentsOnAccount = SA100::kBox18_6Choice;  // choice, box 18.6
constexpr std::int32_t kStudentLoanRepayment = SA100::kBox18_2A;          // box 18.2A
constexpr std::int32_t kTotalTaxDue = SA100::kBox18_3;                    // box 18.3
constexpr std::int32_t kFirstPaymentOnAccount = SA100::kBox18_7;          // box 18.7
constexpr std::int32_t kBuildingSocietyReference = SA100::kBox19_7Text;

// Where a repayment goes (choice 52, box 19.1).
constexpr std::int32_t kRepaymentTo = SA100::kBox19_1Choice;
// The values are those stored in the choice, so they must not be renumbered. Odd and even don't
// separate the cases: 1 and 2 pay into an account, 3 and 4 by cheque, with the nominee as the
// second of each pair.
enum TRepaymentTo : std::uint8_t { kYourAccount = 1, kNomineesAccount = 2, kChequeToYou = 3, kChequeToNominee = 4 };

// Rounds down to the pound by dividing first: 123.99 becomes 123.00. Multiplying before dividing
// would give the pence back unchanged.
Amount WholePounds(Amount value) { return value / kAmountScale * kAmountScale; }

// Written for every return, and CalculateOwnTax is a fixed "yes", not an answer read from a field.
void AddTaxCalculation(TXmlNode& main, TMainReturnPages& pages) {
  TXmlNode& calculation = *main.AddChild("IRToCalculateYourTax");
  AddYesNo(calculation, "CalculateOwnTax", true);
  AddReturnAmounts(
      calculation, pages,
      {{"UnpaidTaxIncludedInPAYEcode", SA100::kBox18_1}, {"TaxIncludedInLaterYearsCode", SA100::kBox18_2}});
  // Without a yes to the student loan question the element is missing altogether, even if box
  // 18.2A holds an amount.
  if (ChoiceIs(pages, kStudentLoanQuestion, kYes)) {
    AddAmount(calculation, "StudentLoanRepaymentDue", WholePounds(ReturnNumber(pages, kStudentLoanRepayment)), false,
              true);
  }
  // Keeps its sign, since the total can be an overpayment. The direct AddAmount calls in this
  // function need flags that AddReturnAmount doesn't offer.
  AddAmount(calculation, "TotalTaxDue", ReturnNumber(pages, kTotalTaxDue), true, true);
  AddReturnAmounts(calculation, pages,
                   {{"TaxDueForEarlierYears", SA100::kBox18_4}, {"OverpaidTaxForEarlierYears", SA100::kBox18_5}});
  AddChoiceFlag(calculation, pages, "ClaimToReduceYourPaymentsOnAccount", kReducePaymentsOnAccount, 1);
  AddAmount(calculation, "FirstPaymentOnAccount", ReturnNumber(pages, kFirstPaymentOnAccount), false, true);
  AddReturnAmount(calculation, pages, "ReclaimingTaxNow", SA100::kBox18_8);
}

// Shared by the account and cheque routes, so the nominee looks the same under either parent. A
// change here affects both.
void AddNominee(TXmlNode& block, TMainReturnPages& pages) {
  TXmlNode& nominee = *block.AddChild("PayToNominee");
  AddChoiceFlag(nominee, pages, "NomineeIsAgent", SA100::kBox19_9AChoice, 1);
  AddReturnText(nominee, pages, "AgentsReferenceForYou", SA100::kBox19_9Text);
  AddReturnText(nominee, pages, "NameOfNominee", SA100::kBox19_10Text);
  AddPageAddress(nominee, "NomineeAddress", pages.Return,
                 {SA100::kBox19_11Text, SA100::kNomineesAddressSecondLineText, SA100::kNomineesAddressThirdLineText},
                 kNoShortLine, SA100::kNomineesPostcodeText);
}

// Expects kYourAccount or kNomineesAccount, which AddRepayment ensures; any other value would be
// treated as the nominee's account. The nominee block comes before the bank details, and those are
// read from the same boxes for both kinds of account.
void AddBankAccount(TXmlNode& repayment, TMainReturnPages& pages, std::uint8_t to) {
  TXmlNode& bank = *repayment.AddChild("PayToBankOrBuildingSociety");
  if (to == kYourAccount) {
    AddYesNo(bank, "YourBankOrBuildingSociety", true);
  } else {
    AddYesNo(bank, "NomineesBankOrBuildingSociety", true);
    AddNominee(bank, pages);
  }
  AddReturnText(bank, pages, "NameOfBankOrBuildingSociety", SA100::kBox19_3Text);
  AddReturnText(bank, pages, "SortCode", SA100::kBox19_4Text);
  AddReturnText(bank, pages, "AccountNumber", SA100::kBox19_5Text);
  AddReturnText(bank, pages, "NameOfAccountHolder", SA100::kBox19_6Text);
  AddText(bank, "BuildingSocietyReference", AsciiUpperCase(ReturnText(pages, kBuildingSocietyReference)));
}

// Expects one of the two cheque values, as anything but kChequeToYou falls through to the nominee.
// A cheque to the taxpayer needs no further details, hence the early return.
void AddCheque(TXmlNode& repayment, TMainReturnPages& pages, std::uint8_t to) {
  TXmlNode& cheque = *repayment.AddChild("PayByCheque");
  if (to == kChequeToYou) {
    AddYesNo(cheque, "RepaymentSentToYou", true);
    return;
  }
  AddYesNo(cheque, "RepaymentToNominee", true);
  AddNominee(cheque, pages);
}

// ClaimRepayment is always present and states "no" when nothing is claimed; the destination is
// then ignored, even if one was chosen.
void AddRepayment(TXmlNode& main, TMainReturnPages& pages) {
  TXmlNode& repayment = *main.AddChild("ClaimRepayment");
  const bool claimed = ChoiceIs(pages, kRepaymentQuestion, kYes);
  AddYesNo(repayment, "Claim", claimed);
  if (!claimed) return;
  const std::uint8_t to = pages.Return.GetChoice(kRepaymentTo);
  // At most one of the two tests holds. With 4, for example, AddCheque writes RepaymentToNominee
  // and the nominee's details. An unset destination leaves the claim at "yes" with no payee.
  if (to == kYourAccount || to == kNomineesAccount) AddBankAccount(repayment, pages, to);
  if (to == kChequeToYou || to == kChequeToNominee) AddCheque(repayment, pages, to);
}

// Unlike the repayment claim, a refund that was not received is left out entirely and gets no "no"
// element.
void AddTaxRefunded(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kRefundQuestion, kYes)) return;
  TXmlNode& refunded = *main.AddChild("TaxRefunded");
  AddYesNo(refunded, "Refunded", true);
  AddReturnAmount(refunded, pages, "Amount", SA100::kBox20_1);
}

}  // namespace filing_mainreturnpayment
}  // namespace

void AddPaymentQuestions(TXmlNode& main, TMainReturnPages& pages) {
  using namespace filing_mainreturnpayment;
  // The answer is stated here for every return; AddTaxCalculation tests the same question again
  // before it writes the repayment due.
  AddChoiceFlag(main, pages, "StudentLoanLiable", kStudentLoanQuestion, kYes);
  AddTaxCalculation(main, pages);
  AddRepayment(main, pages);
  AddTaxRefunded(main, pages);
}
