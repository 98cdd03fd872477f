/*
 * Tests the residence page for answers that contradict the ticked status boxes or are missing
 * beside them. The audit starts only if at least one status box is ticked, then goes through
 * residence, ordinary residence, split year, domicile and dual residence in turn. The checks read
 * the same status boxes from the run and pass no results to one another. A second entry point,
 * independent of that start condition, adds a notice about collecting a small balance through the
 * tax code, depending on today's date and the filing mode.
 */
#include "module/audit/nonresidence.h"

#include <array>
#include <cstdint>

#include "base/localclock.h"
#include "framework/amount.h"
#include "framework/auditref.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150paymentsdue.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"

namespace {
namespace audit_nonresidence {

using namespace auditgroup;

consteval TFieldHandle Choice(std::int32_t index) { return ChoiceField(SA109, index); }

// The status boxes (1 = ticked, or for the two residence choices 1 = not).
constexpr TFieldHandle kNotResident = Choice(fields::SA109::kBox9_2Choice);
constexpr TFieldHandle kNotOrdinarilyResident = Choice(fields::SA109::kBox9_4Choice);
constexpr TFieldHandle kSplitYear = Choice(fields::SA109::kBox9_6Choice);
constexpr TFieldHandle kNotDomiciled = Choice(fields::SA109::kBox9_5Choice);
constexpr TFieldHandle kAllowancesClaimed = Choice(fields::SA109::kBox9_7Choice);
constexpr TFieldHandle kResidentElsewhere = Choice(fields::SA109::kBox9_8Choice);
// The questions: 0 unanswered, then the form's boxes in order from 1.
constexpr TFieldHandle kNonResidentCategory = Choice(fields::SA109::kBox9_9Choice);
constexpr TFieldHandle kResidentLastYear = Choice(fields::SA109::kBox9_12Choice);
constexpr TFieldHandle kOrdinarilyResidentLastYear = Choice(fields::SA109::kBox9_17Choice);
constexpr TFieldHandle kIntendedToStay = Choice(fields::SA109::kBox9_19Choice);
constexpr TFieldHandle kIntendToLiveAbroad = Choice(fields::SA109::kBox9_22Choice);
constexpr TFieldHandle kFullFactsSubmitted = Choice(fields::SA109::kBox9_27Choice);
constexpr TFieldHandle kRelevantChange = Choice(fields::SA109::kBox9_29Choice);
constexpr TFieldHandle kResidentElsewhereLastYear = Choice(fields::SA109::kBox9_33Choice);

// Arrival and departure are dates held as amounts; CheckSplitYear takes 0 as no date.
constexpr TFieldHandle kArrival = AmountField(SA109, fields::SA109::kBox9_25);
constexpr TFieldHandle kDeparture = AmountField(SA109, fields::SA109::kBox9_26);
constexpr TFieldHandle kRelief = AmountField(SA109, fields::SA109::kBox9_35);

// Class 4 contributions on the business pages, which a non-resident does not
// owe.
constexpr TFieldHandle kSelfEmploymentClass4 = AmountField(SA103, fields::SA103::kBox3_96);
constexpr TFieldHandle kLloydsClass4 = AmountField(SA103L, fields::SA103L::kBox3L_94);
constexpr TFieldHandle kPartnershipClass4 = AmountField(SA104, fields::SA104::kBox4_25);

constexpr TFieldHandle kOtherCountry = TextField(SA109, fields::SA109::kBox9_32Text);
constexpr TTextMessages kNationalityMessages{adNonResNationalityInvalid, adNonResNationalityToLongEC,
                                             adNonResNationalityToLong, adNonResProvideNationality};
constexpr TTextMessages kCountryMessages{adNonResCountryInvalid, adNonResCountryToLongEC, adNonResCountryToLong,
                                         adNonResProvideCountry};
constexpr TTextMessages kOtherCountryMessages{adNonResOtherCountryInvalid, adNonResOtherCountryToLongEC,
                                              adNonResOtherCountryToLong, adNonResProvideadOtherCountry};
// The filing document carries the additional information in 15 lines of 110
// characters.
constexpr TTextRule kAdditionalInformation{
    TextField(SA109, fields::SA109::kAdditionalInformationAboutYourResidenceAsText),
    kNamePattern,
    {adAdditionalInformationInvalid, adNonResAddInfoToLongEC, adNonResAddInfoToLong}};

// The two zeros tie the message to the page as a whole; findings on a single box go through
// AddFieldAuditMessage instead.
void AddPageMessage(const TAuditRun& run, std::int32_t message, std::uint8_t category = acWarning) {
  run.AddAuditMessage(message, category, 0, 0);
}

// Compares with 1 exactly, so both an unanswered 0 and a higher answer count as not ticked.
bool Ticked(const TAuditRun& run, const TFieldHandle& box) { return run.choice(box) == 1; }

// SA103 and SA104 are summed over their copies, while the SA103L box is read once. One amount
// above zero is enough.
bool ClaimsClass4(const TAuditRun& run) {
  return run.SumOverCopies(kSelfEmploymentClass4) > 0 || run.amount(kLloydsClass4) > 0 ||
         run.SumOverCopies(kPartnershipClass4) > 0;
}

// Steps 1 to 5: the residence status against what it implies.
void CheckResidence(const TAuditRun& run) {
  const bool notResident = Ticked(run, kNotResident);
  if (notResident && Ticked(run, kSplitYear)) AddPageMessage(run, adGuidepostNR1_9296checked, acNotice);
  if (notResident && ClaimsClass4(run)) AddPageMessage(run, adNonResCannotClaimNIC);
  // Allowances claimed without the non-resident status give two messages, one at the box and one
  // for the page.
  if (run.choice(kNotResident) == 0 && Ticked(run, kAllowancesClaimed)) {
    run.AddFieldAuditMessage(adNonResClaimingPersonalAllowances1, kAllowancesClaimed);
    AddPageMessage(run, adNonResClaimingPersonalAllowances2);
  }
  // These two questions must be answered once the status is ticked, but which answer was given is
  // not tested here.
  if (notResident && run.choice(kNonResidentCategory) == 0) AddPageMessage(run, adNonResWithinCategory);
  if (notResident && run.choice(kResidentLastYear) == 0) AddPageMessage(run, adNonResResident200102);
  // Both texts are checked whatever the status is; the status only sets the flag handed to the
  // check.
  CheckTextField(run, TextField(SA109, fields::SA109::kBox9_15Text), kNamePattern, notResident, kNationalityMessages);
  CheckTextField(run, TextField(SA109, fields::SA109::kBox9_16Text), kNamePattern, notResident, kCountryMessages);
}

// A three-way question on ordinary residence with its three messages: an
// answer of the first box without the status, an answer other than the
// second box without the status, the status without an answer.
struct TOrdinaryResidenceQuestion {
  TFieldHandle Question;
  std::int32_t FirstWithoutStatus;
  std::int32_t AnsweredWithoutStatus;
  std::int32_t StatusUnanswered;
};

// Without the status, answer 1 gives the first message, answer 3 the second, and answers 0 and 2
// none. With the status ticked, only a missing answer is reported.
void CheckOrdinaryResidenceQuestion(const TAuditRun& run, const TOrdinaryResidenceQuestion& rule) {
  const std::uint8_t status = run.choice(kNotOrdinarilyResident);
  const std::uint8_t answer = run.choice(rule.Question);
  // -1 stands for no finding, so the message numbers used with this rule must not be negative.
  std::int32_t message = -1;
  if (answer == 1 && status == 0) {
    // Answer 1 has to be tested first, because the next condition would accept it too and choose
    // the other message.
    message = rule.FirstWithoutStatus;
  } else if (status == 0 && answer != 0 && answer != 2) {
    message = rule.AnsweredWithoutStatus;
  } else if (status == 1 && answer == 0) {
    message = rule.StatusUnanswered;
  }
  if (message >= 0) run.AddFieldAuditMessage(message, rule.Question);
}

// Steps 7 to 9: ordinary residence.
void CheckOrdinaryResidence(const TAuditRun& run) {
  const bool notOrdinarilyResident = Ticked(run, kNotOrdinarilyResident);
  const std::uint8_t lastYear = run.choice(kOrdinarilyResidentLastYear);
  // Only answer 1 conflicts with a missing status; other answers pass without a message. This is
  // narrower than CheckOrdinaryResidenceQuestion, which also reports an answer of 3.
  if (lastYear == 1 && !notOrdinarilyResident) {
    run.AddFieldAuditMessage(adNonResOrdinaryResident1, kOrdinarilyResidentLastYear);
  } else if (notOrdinarilyResident && lastYear == 0) {
    run.AddFieldAuditMessage(adNonResOrdinaryResident3, kOrdinarilyResidentLastYear);
  }
  // The initialisers follow the members of the struct: the question, then the messages for first
  // answer, other answer and no answer. Swapping two numbers would still compile.
  CheckOrdinaryResidenceQuestion(
      run, {kIntendedToStay, adNonResNotOrdinaryResident1, adNonResNotOrdinaryResident2, adNonResNotOrdinaryResident3});
  CheckOrdinaryResidenceQuestion(run, {kIntendToLiveAbroad, adNonResStayOut1, adNonResStayOut2, adNonResStayOut3});
}

// Steps 10 and 11: a date of arrival or departure needs split-year
// treatment, and split-year treatment needs one of them.
void CheckSplitYear(const TAuditRun& run) {
  const bool splitYear = Ticked(run, kSplitYear);
  const Amount arrival = run.amount(kArrival);
  const Amount departure = run.amount(kDeparture);
  // Stands apart from the departure test, so if both dates are given without split-year treatment,
  // both are reported.
  if (arrival > 0 && !splitYear) run.AddFieldAuditMessage(adNonResDateOfArrival1, kArrival);
  if (departure > 0 && !splitYear) {
    run.AddFieldAuditMessage(adNonResDateOfDeparture1, kDeparture);
  } else if (splitYear && arrival + departure == 0) {
    // Either date would satisfy the rule, so the same message is put at both fields. With an
    // arrival of 37700 and no departure the sum is not 0 and nothing is added.
    run.AddFieldAuditMessage(adNonResDateOfDeparture3, kArrival);
    run.AddFieldAuditMessage(adNonResDateOfDeparture3, kDeparture);
  }
}

// Steps 12 and 13: a domicile question answered without the status, or the
// status without an answer.
void CheckDomicileQuestion(const TAuditRun& run, const TFieldHandle& question, std::int32_t answeredWithoutStatus,
                           std::int32_t statusUnanswered) {
  const bool notDomiciled = Ticked(run, kNotDomiciled);
  const std::uint8_t answer = run.choice(question);
  // Any answer counts here, whichever box it is, in contrast to the ordinary residence questions,
  // where answer 2 is accepted without the status.
  if (answer != 0 && !notDomiciled) {
    run.AddFieldAuditMessage(answeredWithoutStatus, question);
  } else if (notDomiciled && answer == 0) {
    run.AddFieldAuditMessage(statusUnanswered, question);
  }
}

// Steps 14 to 17: residence in another country and double taxation relief.
void CheckDualResidence(const TAuditRun& run) {
  const std::uint8_t residentElsewhere = run.choice(kResidentElsewhere);
  CheckTextField(run, kOtherCountry, kNamePattern, residentElsewhere == 1, kOtherCountryMessages);
  // The reverse of the check above: a country was entered although the status is unanswered.
  if (residentElsewhere == 0 && !IsEmptyText(run.text(kOtherCountry))) {
    run.AddFieldAuditMessage(adNonResOtherCountryAbsent, kOtherCountry);
  }
  const std::uint8_t lastYear = run.choice(kResidentElsewhereLastYear);
  // Answer 1 for last year needs the status at 1. Answer 2 is reported only while the status is
  // still 0, so a status with any other value lets it pass.
  if (lastYear == 1 && residentElsewhere != 1) {
    run.AddFieldAuditMessage(adNonResResidentOtherCountry1, kResidentElsewhereLastYear);
  } else if (residentElsewhere == 0 && lastYear == 2) {
    run.AddFieldAuditMessage(adNonResResidentOtherCountry2, kResidentElsewhereLastYear);
  }
  // The notice goes with any relief above zero; the message at the field is added only if neither
  // non-residence nor residence elsewhere has been answered.
  if (run.amount(kRelief) > 0) {
    AddPageMessage(run, adGuidepostNR1_935, acNotice);
    if (run.choice(kNotResident) == 0 && residentElsewhere == 0) run.AddFieldAuditMessage(adNonResRelief, kRelief);
  }
}

// These boxes only decide whether AuditNonResidence runs at all; a new status box must be added
// here or ticking it alone would start no checks.
constexpr std::array kStatusBoxes{kNotResident, kNotOrdinarilyResident, kNotDomiciled,
                                  kSplitYear,   kAllowancesClaimed,     kResidentElsewhere};

// The last day before each filing mode's warning applies.
constexpr std::int64_t k31December2003 = 37986;
// The notice starts the day after: on paper, 37894 gives none and 37895 does. The date for
// internet filing is 92 days later.
constexpr std::int64_t k30September2003 = 37894;

}  // namespace audit_nonresidence
}  // namespace

void AuditNonResidence(const TAuditRun& run) {
  using namespace audit_nonresidence;
  bool anyStatus = false;
  for (const TFieldHandle& box : kStatusBoxes) anyStatus = anyStatus || Ticked(run, box);
  // Without a ticked status, all later checks are skipped, even if questions or dates are filled
  // in. The messages about an answer without its status can therefore appear only when some other
  // status box is ticked.
  if (!anyStatus) return;
  CheckResidence(run);
  CheckOrdinaryResidence(run);
  CheckSplitYear(run);
  CheckDomicileQuestion(run, kFullFactsSubmitted, adNonResSubmittedFullFacts1, adNonResSubmittedFullFacts3);
  CheckDomicileQuestion(run, kRelevantChange, adNonResRelevantChange1, adNonResRelevantChange3);
  CheckDualResidence(run);
  CheckTextField(run, kAdditionalInformation);
}

void AuditTaxCodeCollection(const TAuditRun& run) {
  using namespace audit_nonresidence;
  const Amount due = run.amount(AmountField(SA150PaymentsDue, fields::SA150PaymentsDue::kTaxDueLessPaymentsOnAccount));
  const bool codingAsked = run.choice(ChoiceField(SA100, fields::SA100::kBox23_1Choice)) == 0;
  // Leaves the balances that could still be coded out: above 0 and below the limit, the same range
  // as the first branch of AuditPAYECoding.
  if (!codingAsked || due <= 0 || due >= run.Constants().PAYECodingLimit) return;
  // Taken from the clock at each call, so the same return can gain this notice from one day to the
  // next. The count must use the same day 0 as the two date constants.
  const std::int64_t today = ReadLocalClock().DayCount;
  if (run.ByInternet()) {
    if (today > k31December2003) AddPageMessage(run, adPAYEFBI, acNotice);
  } else if (today > k30September2003) {
    AddPageMessage(run, adPAYEPaper, acNotice);
  }
}
