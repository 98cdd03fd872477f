/*
 * Audits the personal details in SAInfo, with some answers from SA100 and the full name from
 * SACalc: the taxpayer, the addresses, the agent and the signatory. Texts that need only a pattern
 * and a length are rows of constexpr tables run by CheckAll, while rules that depend on other
 * fields have functions of their own, some of which decide whether a table runs at all. Findings
 * go either to the run as a whole or to one field, and some tests apply only when the run is by
 * internet. Each check reads its fields afresh, so none depends on the result of another.
 */
#include "module/audit/personalinformation.h"

#include <array>
#include <span>
#include <string>

#include "framework/xml/schemapattern.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sacalc.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/sa100common.h"
#include "module/calc/textchecks.h"

namespace {
namespace audit_personalinformation {

using namespace auditgroup;

// Fields that a rule reads by itself have a named handle here, even when a table row uses them
// too; fields that appear only in a table are written out in their row.
constexpr TFieldHandle kReference = TextField(SAInfo, fields::SAInfo::kYourUniqueTaxpayerReferenceText);
constexpr TFieldHandle kForenames = TextField(SAInfo, fields::SAInfo::kAboutYouFirstNamesText);
constexpr TFieldHandle kSurname = TextField(SAInfo, fields::SAInfo::kAboutYouLastNameText);
constexpr TFieldHandle kHouse = TextField(SAInfo, fields::SAInfo::kHouseNameOrNumberText);
constexpr TFieldHandle kStreet = TextField(SAInfo, fields::SAInfo::kStreetText);
constexpr TFieldHandle kEmail = TextField(SAInfo, fields::SAInfo::kHowToReachYouEmailAddressText);
constexpr TFieldHandle kEmployerReference = TextField(SAInfo, fields::SAInfo::kEmployerReferenceText);
constexpr TFieldHandle kNINumber = TextField(SAInfo, fields::SAInfo::kNationalInsuranceNumberText);
constexpr TFieldHandle kTaxOfficeHouse = TextField(SAInfo, fields::SAInfo::kTaxOfficeAddressHouseNameOrText);
constexpr TFieldHandle kTaxOfficeStreet = TextField(SAInfo, fields::SAInfo::kTaxOfficeAddressStreetText);
constexpr TFieldHandle kAgentForenames = TextField(SAInfo, fields::SAInfo::kYourTaxAdviserFirstNamesText);
constexpr TFieldHandle kAgentSurname = TextField(SAInfo, fields::SAInfo::kYourTaxAdviserLastNameText);
constexpr TFieldHandle kAgentHouse = TextField(SAInfo, fields::SAInfo::kYourTaxAdviserAddressHouseNameOrNumberText);
constexpr TFieldHandle kAgentStreet = TextField(SAInfo, fields::SAInfo::kYourTaxAdviserAddressStreetText);
constexpr TFieldHandle kAgentEmail = TextField(SAInfo, fields::SAInfo::kYourTaxAdviserEmailAddressText);
constexpr TFieldHandle kAgentTitle = TextField(SAInfo, fields::SAInfo::kYourTaxAdviserTitleText);
constexpr TFieldHandle kFullName = TextField(SACalc, fields::SACalc::kYourFullNameAsTheReturnText);

// Dates are held as amounts, and the checks below take 0 to mean that no date was given.
constexpr TFieldHandle kSpouseBirthDate = AmountField(SAInfo, fields::SAInfo::kYourSpousesDateOfBirth);
constexpr TFieldHandle kMarriageDate = AmountField(SAInfo, fields::SAInfo::kDateOfMarriageIfAfter5);
constexpr TFieldHandle kBirthDate = AmountField(SAInfo, fields::SAInfo::kDateOfBirth);
constexpr TFieldHandle kPreviousWifeBirthDate = AmountField(SA100, fields::SA100::kBox16_9);

constexpr TFieldHandle kSingleAtStart = ChoiceField(SAInfo, fields::SAInfo::kMaritalStatusOn6April2002Choice);
constexpr TFieldHandle kSingleAtEnd = ChoiceField(SAInfo, fields::SAInfo::kMaritalStatusOn5April2003Choice);
constexpr TFieldHandle kGender = ChoiceField(SAInfo, fields::SAInfo::kGenderChoice);
constexpr TFieldHandle kCalculateYourTax = ChoiceField(SAInfo, fields::SAInfo::kYouWantToCalculateYourTaxChoice);
constexpr TFieldHandle kCalculateTaxQuestion = ChoiceField(SA100, fields::SA100::kDoYouWantToCalculateYourChoice);
constexpr TFieldHandle kRepaymentNominee = ChoiceField(SA100, fields::SA100::kBox19_9AChoice);
constexpr TFieldHandle kRepaymentTo = ChoiceField(SA100, fields::SA100::kBox19_1Choice);

// Shared by the county lines of the home and tax office addresses; the signatory's county row sets
// no limit of its own.
constexpr std::int32_t kCountyLength = 18;

// The entries are, in order, the message for invalid text, the two for text that is too long, and,
// where a field can be required, the one for missing text.
constexpr TTextMessages kHomeLine{adInfoAddressLineInvalid, adInfoAddressToLongEC, adInfoAddressToLong};
constexpr TTextMessages kTaxOfficeLine{adInfoTaxOfficeAddressLineInvalid, adInfoTaxOfficeAddressToLongEC,
                                       adInfoTaxOfficeAddressToLong};
constexpr TTextMessages kAgentLine{adInfoAgentAddressLineInvalid, adInfoAgentAddressToLongEC, adInfoAgentAddressToLong};
constexpr TTextMessages kSignatoryLine{adInfoSignatoryAddressLineInvalid, adInfoSignatoryAddressToLongEC,
                                       adInfoSignatoryAddressToLong};
// Has the fourth message because CheckAgentNames can make either name required.
constexpr TTextMessages kAgentName{adInfoAgentNameInvalid, adInfoAgentNameToLongEC, adInfoAgentNameToLong,
                                   adInfoProvideAgentName};

// Stands apart from the tables because CheckNames runs it together with the forenames and surname.
constexpr TTextRule kTitle{TextField(SAInfo, fields::SAInfo::kAboutYouTitleText),
                           kNamePattern,
                           TOwnLimit{8},
                           {adInfoTitleInvalid, adInfoTitleToLongEC, adInfoTitleToLong}};

// House and street head the table, but CheckAddress has already made sure that neither is empty
// when these rows run.
constexpr std::array kHomeAddress{
    TTextRule{kHouse, kNamePattern, kHomeLine},
    TTextRule{kStreet, kNamePattern, kHomeLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kTownOrCityText), kNamePattern, kHomeLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kCountyText),
              kNamePattern,
              TOwnLimit{kCountyLength},
              {adInfoAddressLine4Invalid, adInfoAddress4ToLongEC, adInfoAddress4ToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kYourHomeAddressPostcodeText),
              kNamePattern,
              {adInfoPostCodeInvalid, adInfoPostCodeToLongEC, adInfoPostCodeToLong}},
};

// Telephone numbers have one too-long message for both kinds.
constexpr std::array kContactNumbers{
    TTextRule{TextField(SAInfo, fields::SAInfo::kHowToReachYouTelephoneNumberText),
              kPhonePattern,
              {adInfoPhoneInvalid, adInfoPhoneToLong, adInfoPhoneToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kHowToReachYouFaxNumberText),
              kPhonePattern,
              {adInfoFaxInvalid, adInfoFaxToLong, adInfoFaxToLong}},
};

// Runs under the same condition as the home address: only once the office's house and street are
// both filled in.
constexpr std::array kTaxOfficeAddress{
    TTextRule{kTaxOfficeHouse, kNamePattern, kTaxOfficeLine},
    TTextRule{kTaxOfficeStreet, kNamePattern, kTaxOfficeLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kTaxOfficeAddressTownOrCityText), kNamePattern, kTaxOfficeLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kTaxOfficeAddressCountyText),
              kNamePattern,
              TOwnLimit{kCountyLength},
              {adInfoTaxOfficeAddressLine4Invalid, adInfoTaxOfficeAddress4ToLongEC, adInfoTaxOfficeAddress4ToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kTaxOfficePostcodeText),
              kNamePattern,
              {adInfoTaxOfficePostCodeInvalid, adInfoTaxOfficePostCodeToLongEC, adInfoTaxOfficePostCodeToLong}},
};

// These rows run whether or not an agent is named, and have no message for missing text.
constexpr std::array kAgentContact{
    TTextRule{TextField(SAInfo, fields::SAInfo::kYourTaxAdviserTelephoneNumberText),
              kPhonePattern,
              {adInfoAgentPhoneInvalid, adInfoAgentPhoneToLong, adInfoAgentPhoneToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kCompanyNameText),
              kNamePattern,
              {adInfoAgentCompanyNameInvalid, adInfoAgentCompanyNameToLongEC, adInfoAgentCompanyNameToLong}},
};

// Unlike the other two address tables, this one also runs on an incomplete address, as long as
// CheckAgentAddress does not require it.
constexpr std::array kAgentAddress{
    TTextRule{kAgentHouse, kNamePattern, kAgentLine},
    TTextRule{kAgentStreet, kNamePattern, kAgentLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kYourTaxAdviserAddressTownOrCityText), kNamePattern, kAgentLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kYourTaxAdviserPostcodeText),
              kNamePattern,
              {adInfoAgentPostCodeInvalid, adInfoAgentPostCodeToLongEC, adInfoAgentPostCodeToLong}},
};

// No row has a message for missing text, since these entries concern someone signing for the
// taxpayer and may be left blank.
constexpr std::array kSignatory{
    TTextRule{TextField(SAInfo, fields::SAInfo::kNameOfThePersonSigningText),
              kNamePattern,
              {adInfoSignatoryNameInvalid, adInfoSignatoryNameToLongEC, adInfoSignatoryNameToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kNameOfThePersonTheySignText),
              kNamePattern,
              {adInfoSigningForInvalid, adInfoSigningForToLongEC, adInfoSigningForToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kCapacityInWhichTheySignText),
              kNamePattern,
              {adInfoSignatoryCapacityInvalid, adInfoSignatoryCapacityToLongEC, adInfoSignatoryCapacityToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kSomeoneSigningTheReturnForYouAddressHouseNameOrNumberText),
              kNamePattern, kSignatoryLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kSomeoneSigningTheReturnForYouAddressStreetText), kNamePattern,
              kSignatoryLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kSomeoneSigningTheReturnForYouAddressTownOrCityText), kNamePattern,
              kSignatoryLine},
    TTextRule{TextField(SAInfo, fields::SAInfo::kAddressCountyOrCountryText),
              kNamePattern,
              {adInfoSignatoryAddressLine4Invalid, adInfoSignatoryAddress4ToLongEC, adInfoSignatoryAddress4ToLong}},
    TTextRule{TextField(SAInfo, fields::SAInfo::kSomeoneSigningTheReturnForYouPostcodeText),
              kNamePattern,
              {adInfoSignatoryPostCodeInvalid, adInfoSignatoryPostCodeToLongEC, adInfoSignatoryPostCodeToLong}},
};

// Goes on after a row has failed, so one audit gathers the messages of every line in the table.
void CheckAll(const TAuditRun& run, std::span<const TTextRule> rules) {
  for (const TTextRule& rule : rules) CheckTextField(run, rule);
}

bool Empty(const TAuditRun& run, const TFieldHandle& field) { return IsEmptyText(run.text(field)); }

void CheckReference(const TAuditRun& run) {
  const std::string reference = run.text(kReference);
  // The empty case comes first so that a missing reference is not also called invalid. Beyond that
  // only the length is tested here, not which characters it holds.
  if (IsEmptyText(reference)) {
    run.AddAudit(adPleaseEnterUTR);
  } else if (reference.size() != 10) {
    run.AddAudit(adInvalidUTR);
  }
}

// More than one blank means more than two forenames.
void CheckForenameForm(const TAuditRun& run, const TFieldHandle& forenames, std::int32_t tooManyMessage) {
  if (!run.ByInternet()) return;
  const std::string text = run.text(forenames);
  // Counts blanks, not words: "Anna Maria" has one and passes, "Anna Maria Louise" has two and
  // does not. The test for a capital below runs either way, so a text can get both messages.
  if (CountChar(text, ' ') > 1) run.AddAudit(tooManyMessage);
  if (!IsCapitalised(text)) run.AddFieldAuditMessage(adInfoForenamesCannotStartWithDigits, forenames);
}

// The full name written by the calculation, checked as a text field but
// with client-level messages and no missing test.
void CheckFullName(const TAuditRun& run) {
  if (!run.ByInternet()) return;
  const TTextMessages messages{adInfoFullNameInvalid, adInfoFullNameToLongEC, adInfoFullNameToLong};
  // CheckText gives the outcome and MessageFor turns it into one of the three messages, or into a
  // negative number when there is nothing to report, which must not reach AddAudit. The length
  // limit is 56, and the false drops the missing test, for which this set has no message.
  const std::int32_t message = MessageFor(CheckText(run.text(kFullName), kNamePattern, 56, false), messages);
  if (message >= 0) run.AddAudit(message);
}

void CheckEmail(const TAuditRun& run, const TFieldHandle& field) {
  if (!run.ByInternet()) return;
  const std::string text = run.text(field);
  // An empty address is accepted, so the form is tested only when there is something to test.
  if (!IsEmptyText(text) && !IsValidEmailAddress(text)) run.AddFieldAuditMessage(adInfoInvalidEmailAddress, field);
}

void CheckNames(const TAuditRun& run) {
  CheckTextField(run, kTitle);
  // The true makes a missing name a finding, hence the fourth message here and for the surname;
  // the title has none and may be left out.
  CheckTextField(run, kForenames, kNamePattern, true,
                 {adInfoForenameInvalid, adInfoForenameToLongEC, adInfoForenameToLong, adInfoProvideForename});
  CheckTextField(run, kSurname, kNamePattern, true,
                 {adInfoSurnameInvalid, adInfoSurnameToLongEC, adInfoSurnameToLong, adInfoProvideSurname});
}

// The lines of an address are checked only once its first two are present;
// else one message asks for the address.
void CheckAddress(const TAuditRun& run, const TFieldHandle& house, const TFieldHandle& street,
                  std::int32_t incompleteMessage, std::span<const TTextRule> lines) {
  // With a street but no house the taxpayer gets the one request for the address; an invalid
  // postcode in the same address is reported only once both lines are filled in.
  if (Empty(run, house) || Empty(run, street)) {
    run.AddAudit(incompleteMessage);
  } else {
    CheckAll(run, lines);
  }
}

void CheckIdentity(const TAuditRun& run) {
  if (run.amount(kBirthDate) == 0) run.AddAudit(adInfoProvideBirthDate);
  if (run.choice(kGender) == 0) run.AddAudit(adInfoProvideGender);
  std::string reference = run.text(kEmployerReference);
  // This flag and the copy of the text exist for the call to MatchPattern, and neither is read
  // afterwards. There is no test for an empty reference, so the pattern alone decides whether a
  // blank one passes.
  bool escaped = false;
  if (!MatchPattern(kReferencePattern, reference, escaped, false)) run.AddAudit(adInfoEmployerReference);
  const std::string number = run.text(kNINumber);
  // A missing number passes here; only one that is given and does not have the right form is
  // reported.
  if (!IsEmptyText(number) && !IsValidNINumber(number)) run.AddAudit(adInfoProvideNINumber);
}

void CheckMaritalDates(const TAuditRun& run) {
  // The dates are out of place only when the choice is 1 at both ends of the year. Someone who
  // marries during the year has 1 at the start but not at the end, so the check stops and a
  // marriage date is accepted. Each date that is out of place gets its own message.
  if (run.choice(kSingleAtStart) != 1 || run.choice(kSingleAtEnd) != 1) return;
  if (run.amount(kSpouseBirthDate) > 0) run.AddAudit(adInfoSpousesDateOfBirth);
  if (run.amount(kMarriageDate) > 0) run.AddAudit(adInfoDateOfMarriage);
  if (run.amount(kPreviousWifeBirthDate) > 0) run.AddAudit(adMainPartMarried);
}

void CheckCalculationRequested(const TAuditRun& run) {
  // The message needs all three conditions. A yes to the SA100 question settles the matter, and so
  // does any choice other than 0 in SAInfo, because that one is compared with 0 and not with kYes.
  if (run.choice(kCalculateTaxQuestion) != kYes && run.choice(kCalculateYourTax) == 0 && run.ByInternet()) {
    run.AddAudit(adMainCalculateYourTaxUncheckedFBIChecked);
  }
}

// Either agent name is required once the agent's title or the other name is given.
void CheckAgentNames(const TAuditRun& run) {
  // Presence is read first so that each name can depend on the other. Forenames alone make the
  // surname required, a title alone makes both required, and with all three empty neither is. A
  // name that is not required still has its pattern and length checked.
  const bool title = !Empty(run, kAgentTitle);
  const bool forenames = !Empty(run, kAgentForenames);
  const bool surname = !Empty(run, kAgentSurname);
  CheckTextField(run, kAgentForenames, kNamePattern, title || surname, kAgentName);
  CheckTextField(run, kAgentSurname, kNamePattern, title || forenames, kAgentName);
}

// The agent's address is required when the agent receives the repayment.
void CheckAgentAddress(const TAuditRun& run) {
  const std::uint8_t repaymentTo = run.choice(kRepaymentTo);
  // Both choices are needed: a repayment choice of 2 or 4 without the nominee choice at 1 does not
  // make the address required.
  const bool nominee = run.choice(kRepaymentNominee) == 1 && (repaymentTo == 2 || repaymentTo == 4);
  // Only a required address is held back when incomplete. If it is not required, a lone street or
  // postcode still goes through the table, so errors in it are reported.
  if (nominee && (Empty(run, kAgentHouse) || Empty(run, kAgentStreet))) {
    run.AddAudit(adInfoProvideAgentAddress);
  } else {
    CheckAll(run, kAgentAddress);
  }
}

}  // namespace audit_personalinformation
}  // namespace

void AuditPersonalInformation(const TAuditRun& run) {
  using namespace audit_personalinformation;
  CheckReference(run);
  // Looks only at the number of forenames and the capital; their pattern, length and presence are
  // left to CheckNames, so one entry can be reported by both.
  CheckForenameForm(run, kForenames, adInfoProvidedToManyForenames);
  CheckFullName(run);
  CheckEmail(run, kEmail);
  CheckEmail(run, kAgentEmail);
  CheckNames(run);
  CheckAddress(run, kHouse, kStreet, adInfoCompleteAddress, kHomeAddress);
  CheckAll(run, kContactNumbers);
  CheckIdentity(run);
  CheckMaritalDates(run);
  CheckCalculationRequested(run);
  // The tax office address is asked for on every run, by internet or not, whereas the agent's
  // depends on who receives the repayment.
  CheckAddress(run, kTaxOfficeHouse, kTaxOfficeStreet, adInfoProvideTaxOfficeAddress, kTaxOfficeAddress);
  CheckAll(run, kAgentContact);
  // The agent's forenames get the same form test as the taxpayer's, with a message of their own
  // for too many; CheckAgentNames then covers presence and pattern.
  CheckForenameForm(run, kAgentForenames, adInfoProvidedToAgentManyForenames);
  CheckAgentNames(run);
  CheckAgentAddress(run);
  CheckAll(run, kSignatory);
}
