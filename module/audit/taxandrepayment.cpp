/*
 * Checks the SA100 answers on tax calculation, student loan, overpayments, repayment, nominee and
 * additional information, and adds a message to the run for each conflict it finds.
 * AuditTaxAndRepayment calls four checks in turn; they share only the run, and a finding in one
 * does not stop the next, so a return can collect several messages. The text boxes are described
 * by constant rules whose length limits are read from their messages when the code is built.
 * CheckRepayment reads the payee choice and the agent box, and from them decides whether the bank
 * account and the nominee are checked.
 */
#include "module/audit/taxandrepayment.h"

#include <array>
#include <string>

#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sa150paymentsonaccount.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_taxandrepayment {

using namespace auditgroup;

// Being consteval, it accepts only constant indexes, so a handle made here is fixed at build time.
consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA100, index); }

// Capitals, digits, hyphen and slash only: AB-12/3 passes, while ab 12 fails on its small letters
// and its space.
constexpr std::string_view kRollNumberPattern = "[A-Z0-9\\-/]*";

constexpr TFieldHandle kStudentLoanQuestion = ChoiceField(SA100, fields::SA100::kAreYouLiableToMakeStudentChoice);
constexpr TFieldHandle kCalculateTax = ChoiceField(SA100, fields::SA100::kDoYouWantToCalculateYourChoice);
constexpr TFieldHandle kClaimRepayment = ChoiceField(SA100, fields::SA100::kDoYouWantToClaimAChoice);
// Box 19.1 (1, to your bank), 19.2 (2, to your nominee's bank), 19.8A (3,
// a cheque to you), 19.8B (4, a cheque to your nominee).
constexpr TFieldHandle kRepaymentTo = ChoiceField(SA100, fields::SA100::kBox19_1Choice);
// Left at 0 when not chosen; any other value is enough to explain an amount in box 18.8.
constexpr TFieldHandle kLeaveToNextYear = ChoiceField(SA100, fields::SA100::kBox23_3Choice);
constexpr TFieldHandle kNomineeIsAgent = ChoiceField(SA100, fields::SA100::kBox19_9AChoice);
constexpr TFieldHandle kStudentLoanDue = Box(fields::SA100::kBox18_2A);
constexpr TFieldHandle kOverpaidEarlier = Box(fields::SA100::kBox18_5);
constexpr TFieldHandle kFirstPayment = Box(fields::SA100::kBox18_7);
constexpr TFieldHandle kOverpaidNextYear = Box(fields::SA100::kBox18_8);
constexpr TFieldHandle kSortCode = TextField(SA100, fields::SA100::kBox19_4Text);
constexpr TFieldHandle kAccountNumber = TextField(SA100, fields::SA100::kBox19_5Text);
constexpr TFieldHandle kNomineeLine1 = TextField(SA100, fields::SA100::kBox19_11Text);
constexpr TFieldHandle kNomineeLine2 = TextField(SA100, fields::SA100::kNomineesAddressSecondLineText);
// Box 18.7 is only tested against this being zero; the two amounts are not compared with each
// other.
constexpr TFieldHandle kCalculatedFirstPayment =
    AmountField(SA150PaymentsOnAccount, fields::SA150PaymentsOnAccount::kFirstPaymentOnAccountFor2003);

// The values kRepaymentTo can hold. With no choice it is 0, which matches none of them, so the
// payee alone then triggers neither the bank nor the nominee check.
constexpr std::uint8_t kToYourBank = 1;
constexpr std::uint8_t kToNomineeBank = 2;
constexpr std::uint8_t kChequeToYou = 3;
constexpr std::uint8_t kChequeToNominee = 4;

// The fourth message is the one for a missing text. A rule run through CheckRequired needs it,
// because without it Missing stays -1 and an empty text is passed over silently.
constexpr TTextRule kBankName{
    TextField(SA100, fields::SA100::kBox19_3Text),
    kNamePattern,
    {adMainNameOfBankInvalid, adMainNameOfBankToLongEC, adMainNameOfBankToLong, adMainProvideNameOfBank}};
constexpr TTextRule kAccountName{
    TextField(SA100, fields::SA100::kBox19_6Text),
    kNamePattern,
    {adMainNameOfAccountInvalid, adMainNameOfAccountToLongEC, adMainNameOfAccountToLong, adMainProvideNameOfAccount}};
// Has no missing message, so it belongs with the optional CheckTextField.
constexpr TTextRule kRollNumber{TextField(SA100, fields::SA100::kBox19_7Text),
                                kRollNumberPattern,
                                {adMainBuildingSocietyReferenceInvalid, adMainBuildingSocietyReferenceToLongEC,
                                 adMainBuildingSocietyReferenceToLong}};

constexpr TTextRule kAgentReference{
    TextField(SA100, fields::SA100::kBox19_9Text),
    kNamePattern,
    {adMainAgentsReferenceForYouInvalid, adMainAgentsReferenceForYouToLongEC, adMainAgentsReferenceForYouToLong}};

constexpr TTextRule kNomineeName{TextField(SA100, fields::SA100::kBox19_10Text),
                                 kNamePattern,
                                 {adMainIAuthoriseNameInvalid, adMainIAuthoriseNameToLongEC, adMainIAuthoriseNameToLong,
                                  adMainProvideIAuthoriseName}};

constexpr TTextMessages kNomineeLine{adMainNomineeAddressLineInvalid, adMainNomineeAddressLineToLongEC,
                                     adMainNomineeAddressLineToLong};
// The first two lines have named handles because CheckNominee tests them for presence before it
// runs this table. The rows are checked as optional, so an empty third line or postcode passes.
constexpr std::array kNomineeAddress{
    TTextRule{kNomineeLine1, kNamePattern, kNomineeLine},
    TTextRule{kNomineeLine2, kNamePattern, kNomineeLine},
    TTextRule{TextField(SA100, fields::SA100::kNomineesAddressThirdLineText), kNamePattern, kNomineeLine},
    TTextRule{TextField(SA100, fields::SA100::kNomineesPostcodeText),
              kNamePattern,
              {adMainNomineePostCodeInvalid, adMainNomineePostCodeToLongEC, adMainNomineePostCodeToLong}},
};

// The CheckTextField overload that takes a rule passes false for required, so a mandatory text has
// to go through the longer overload.
void CheckRequired(const TAuditRun& run, const TTextRule& rule) {
  CheckTextField(run, rule.Field, rule.Pattern, rule.MaxLength, true, rule.Messages);
}

// Questions 17 and 18: the tax calculation and the student loan.
void CheckCalculation(const TAuditRun& run) {
  // An unanswered question counts as no here.
  const bool calculate = run.choice(kCalculateTax) == kYes;
  if (run.ByInternet() && !calculate) run.AddFieldAuditMessage(adMainDoYouWantToCalculateYourTax, kCalculateTax);
  // A positive total in these boxes contradicts a declined calculation. It concerns a range, so
  // the message is tied to no single field.
  if (!calculate && run.Page(SA100).SumRange(fields::SA100::kBox18_1, fields::SA100::kBox18_8) > 0)
    run.AddAudit(adMainCorrespondingReficiencyRelief);
  const bool liable = run.choice(kStudentLoanQuestion) == kYes;
  // An overridden box counts as filled even at 0. A filled box needs both answers to be yes, so
  // both messages can appear; the other branch covers a liable taxpayer with an empty box. With
  // liable yes and calculate no, 50 in the box gives the second message and 0 gives the third.
  if (run.amount(kStudentLoanDue) > 0 || run.overridden(kStudentLoanDue)) {
    if (!liable) run.AddFieldAuditMessage(adMainStudentLoanRepaymentDue1, kStudentLoanQuestion);
    if (!calculate) run.AddFieldAuditMessage(adMainStudentLoanRepaymentDue2, kCalculateTax);
  } else if (liable && !calculate) {
    run.AddFieldAuditMessage(adMainStudentLoanRepaymentDue3, kCalculateTax);
  }
}

// Box 18.5 needs a box the overpayment can come from.
bool HasEarlierYearSource(const TAuditRun& run) {
  for (const TFieldHandle& field : {Box(fields::SA100::kBox14_3), Box(fields::SA100::kBox14_7)}) {
    if (run.amount(field) != 0) return true;
  }
  // These pages can occur in several copies, so the total over the copies is tested.
  for (const TFieldHandle& field :
       {AmountField(SA103, fields::SA103::kBox3_86), AmountField(SA104, fields::SA104::kBox4_16),
        AmountField(SA104, fields::SA104::kBox4_62), AmountField(SA108Page8, fields::SA108Page8::kBox8_12),
        AmountField(SA108Page8, fields::SA108Page8::kBox8_13B)}) {
    if (run.SumOverCopies(field) != 0) return true;
  }
  // These two count only when positive, unlike the boxes above: a total of -200 is a source in box
  // 3.86 but not in box 3.81.
  return run.SumOverCopies(AmountField(SA103, fields::SA103::kBox3_81)) > 0 ||
         run.SumOverCopies(AmountField(SA104, fields::SA104::kBox4_12)) > 0;
}

// Boxes 18.5 to 18.8.
void CheckOverpaymentsAndPayments(const TAuditRun& run) {
  if (run.amount(kOverpaidEarlier) != 0 && !HasEarlierYearSource(run)) {
    run.AddFieldAuditMessage(adMainOverpaidTaxForEarlierYears, kOverpaidEarlier);
  }
  if (run.amount(kFirstPayment) > 0 && run.amount(kCalculatedFirstPayment) == 0) {
    run.AddFieldAuditMessage(adMainYourFirstPaymentOnAccount2, kFirstPayment);
  }
  // Any one of box 14.4, box 14.8 or the choice in 23.3 accounts for the amount, so the message
  // needs all three to be absent.
  if (run.amount(kOverpaidNextYear) != 0 && run.amount(Box(fields::SA100::kBox14_4)) == 0 &&
      run.amount(Box(fields::SA100::kBox14_8)) == 0 && run.choice(kLeaveToNextYear) == 0) {
    run.AddFieldAuditMessage(adMainOverpaidTaxFor20032004, kOverpaidNextYear);
  }
}

// Sort code and account number: exactly the record's number of characters.
void CheckBankAccount(const TAuditRun& run) {
  const T2003TaxConstants& constants = run.Constants();
  CheckRequired(run, kBankName);
  // The size must match exactly, so an empty sort code gets this same message and needs no
  // separate one.
  if (run.text(kSortCode).size() != constants.SortCodeLength) {
    run.AddFieldAuditMessage(adMainNameOfBankSortCode, kSortCode);
  }
  if (run.text(kAccountNumber).size() != constants.BankAccountNumberLength) {
    run.AddFieldAuditMessage(adMainNameOfBankAccountNumber, kAccountNumber);
  }
  CheckRequired(run, kAccountName);
  CheckTextField(run, kRollNumber);
}

// The nominee's name, and the address once its first two lines are given.
void CheckNominee(const TAuditRun& run, std::uint8_t repaymentTo, bool agent) {
  CheckRequired(run, kNomineeName);
  // Both lines must be present before any of the address is checked. If only the second is empty,
  // the single message still lands on the first line, and the third line and postcode are not
  // looked at.
  if (!IsEmptyText(run.text(kNomineeLine1)) && !IsEmptyText(run.text(kNomineeLine2))) {
    for (const TTextRule& rule : kNomineeAddress) CheckTextField(run, rule);
  } else {
    run.AddFieldAuditMessage(adMainProvideNomineeAddressDetails, kNomineeLine1);
  }
  // Reached with these payees only through the agent box. Payee 1 or 3 then gives this message on
  // top of the one from CheckRepayment; payee 0 gives this one alone.
  if (repaymentTo != kToNomineeBank && repaymentTo != kChequeToNominee && agent) run.AddAudit(adMainNomineeIsYourAgent);
}

// Questions 19 and 20: the repayment and the nominee.
void CheckRepayment(const TAuditRun& run) {
  const std::uint8_t repaymentTo = run.choice(kRepaymentTo);
  const bool claimed = run.choice(kClaimRepayment) != 0;
  if (!claimed && repaymentTo == kToYourBank) run.AddFieldAuditMessage(adMainRepaymentToYou1, kClaimRepayment);
  if (!claimed && repaymentTo == kToNomineeBank) run.AddFieldAuditMessage(adMainRepaymentToYou2, kClaimRepayment);
  // Depends on the payee alone, so the account details are checked even when the claim question
  // has already drawn a message.
  if (repaymentTo == kToYourBank || repaymentTo == kToNomineeBank) CheckBankAccount(run);
  if (repaymentTo == kChequeToNominee && !claimed) {
    run.AddFieldAuditMessage(adMainRepaymentToYourNomineeByCheque, kRepaymentTo);
  }
  // Checked whatever the payee and the agent box say; being optional, an empty reference passes.
  CheckTextField(run, kAgentReference);
  const bool agent = run.choice(kNomineeIsAgent) == 1;
  if (agent && (repaymentTo == kToYourBank || repaymentTo == kChequeToYou)) {
    run.AddFieldAuditMessage(adMainIfNomineeYourAgent, kNomineeIsAgent);
  }
  // The agent box alone is enough to ask for the nominee's details, which is why the payee is
  // passed on for CheckNominee to test again.
  if (repaymentTo == kToNomineeBank || repaymentTo == kChequeToNominee || agent) CheckNominee(run, repaymentTo, agent);
}

// Question 23: the two additional information texts as one, with
// client-level findings.
void CheckAdditionalInformation(const TAuditRun& run) {
  // Joined before checking so that the limit applies to both parts together; checked apart, two
  // texts could each fit and still be too long in total.
  const std::string text = run.text(TextField(SA100, fields::SA100::kBox23_5Text)) +
                           run.text(TextField(SA100, fields::SA100::kAdditionalInformationThatDoesNotFitText));
  // Must be constexpr, since NamedLimit runs only at build time.
  constexpr TTextMessages kMessages{adMainAdditionalInformationInvalid, adMainAdditionalInformationToLongEC,
                                    adMainAdditionalInformationToLong};
  // CheckTextField reads a single field, so the joined text goes through CheckText and MessageFor
  // directly.
  const std::int32_t message = MessageFor(CheckText(text, kNamePattern, NamedLimit(kMessages), false), kMessages);
  if (message >= 0) run.AddAudit(message);
}

}  // namespace audit_taxandrepayment
}  // namespace

// No check uses another's result; their order only sets the order in which messages are added.
void AuditTaxAndRepayment(const TAuditRun& run) {
  using namespace audit_taxandrepayment;
  CheckCalculation(run);
  CheckOverpaymentsAndPayments(run);
  CheckRepayment(run);
  CheckAdditionalInformation(run);
}
