// Nonresidence: the non-residence page (SA109), written when the return
// claims non-residence as the IR mark counts it (NonResidenceClaimed). Its
// containers are always written; each question answered 1, 2 or 3 writes
// its two or three yes/no elements, one "yes" at most, and none while it is
// unanswered (0).
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingelements.h"
#include "module/filing/irmark.h"
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_nonresidence {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Choices of SA109 and their boxes.
constexpr std::int32_t kResident = SA109::kBox9_2Choice;               // 9.2: 0 resident, 1 not resident
constexpr std::int32_t kOrdinarilyResident = SA109::kBox9_4Choice;     // 9.4: 0 ordinarily resident, 1 not
// Written as a flag only while it holds 0 or 1; see AddResidenceStatus.
constexpr std::int32_t kSplitYear = SA109::kBox9_6Choice;              // 9.6
constexpr std::int32_t kNotDomiciled = SA109::kBox9_5Choice;           // 9.5
constexpr std::int32_t kPersonalAllowances = SA109::kBox9_7Choice;     // 9.7
constexpr std::int32_t kResidentElsewhere = SA109::kBox9_8Choice;      // 9.8
constexpr std::int32_t kWithinCategories = SA109::kBox9_9Choice;       // 9.9
constexpr std::int32_t kResidentLastYear = SA109::kBox9_12Choice;      // 9.12
constexpr std::int32_t kOrdinarilyLastYear = SA109::kBox9_17Choice;    // 9.17
constexpr std::int32_t kStayThreeYears = SA109::kBox9_19Choice;        // 9.19
constexpr std::int32_t kLeavePermanently = SA109::kBox9_22Choice;      // 9.22
constexpr std::int32_t kFullFacts = SA109::kBox9_27Choice;             // 9.27
constexpr std::int32_t kChangedCircumstances = SA109::kBox9_29Choice;  // 9.29
constexpr std::int32_t kElsewhereLastYear = SA109::kBox9_33Choice;     // 9.33

constexpr std::int32_t kDaysThisYear = SA109::kBox9_11;       // 9.11
constexpr std::int32_t kDaysLastFourYears = SA109::kBox9_14;  // 9.14
// Dates are held in number fields, like the day counts above, but have to go through AddPageDate.
constexpr std::int32_t kArrival = SA109::kBox9_25;            // 9.25
constexpr std::int32_t kDeparture = SA109::kBox9_26;          // 9.26
constexpr std::int32_t kRelief = SA109::kBox9_35;             // 9.35
constexpr std::int32_t kAdditionalInformation = SA109::kAdditionalInformationAboutYourResidenceAsText;

// A status held as 0 or 1: the first element "yes" for 0, the second for
// 1; neither is written for another value.
void AddStatus(TXmlNode& node, TSingleGroup& page, std::int32_t choice, std::string_view zero, std::string_view one) {
  // A value of 0 gives "yes" then "no", and 1 gives "no" then "yes". For box 9.2 holding 1,
  // UKresident is "no" and NotUKresident is "yes".
  const std::uint8_t value = page.GetChoice(choice);
  // The value is unsigned, so this one test catches everything but 0 and 1. Without it a value of
  // 2 would write both elements as "no".
  if (value > 1) return;
  AddYesNo(node, zero, value == 0);
  AddYesNo(node, one, value == 1);
}

// A question whose answers are 1, 2 (and 3): one element per answer, in
// that order, the chosen one "yes"; nothing while unanswered.
void AddAnswer(TXmlNode& node, TSingleGroup& page, std::int32_t choice,
               std::initializer_list<std::string_view> answers) {
  const std::uint8_t value = page.GetChoice(choice);
  // Zero has to stop here, since the loop would otherwise write "no" for every answer of a
  // question nobody answered.
  if (value == 0) return;
  std::uint8_t answer = 1;
  // The counter is compared first and then advanced, so the first name stands for 1. With three
  // names and a value of 2 the elements are "no", "yes", "no". The order of the names in a call is
  // thus part of the meaning, and a value beyond the last name leaves them all "no".
  for (std::string_view name : answers) AddYesNo(node, name, value == answer++);
}

// Boxes 9.2 and 9.4 yield a pair of opposite elements each, the other four boxes a single flag.
void AddResidenceStatus(TXmlNode& nonresidence, TSingleGroup& page) {
  TXmlNode& status = *nonresidence.AddChild("ResidenceStatus");
  AddStatus(status, page, kResident, "UKresident", "NotUKresident");
  AddStatus(status, page, kOrdinarilyResident, "OrdinarilyResident", "NotOrdinarilyResident");
  AddPageFlag(status, page, "NotDomiciledInTheUK", kNotDomiciled);
  // A choice of 2 or more keeps the flag writer from being called, so the element is missing
  // altogether instead of stating an answer.
  if (page.GetChoice(kSplitYear) <= 1) AddPageFlag(status, page, "SplitYearTreatment", kSplitYear);
  AddPageFlag(status, page, "ClaimingPersonalAllowances", kPersonalAllowances);
  AddPageFlag(status, page, "ResidentInAnotherCountry", kResidentElsewhere);
}

// Boxes 9.9 to 9.16. The residence status in box 9.2 is not looked at, so this container is there
// for a resident too, with whatever its boxes hold.
void AddNotResident(TXmlNode& nonresidence, TSingleGroup& page) {
  TXmlNode& whole = *nonresidence.AddChild("NonResidentInTheUKforWholeTaxYear");
  AddAnswer(whole, page, kWithinCategories, {"WithinFollowingCategories", "WithinTheFollowingCategoriesNo"});
  AddWholeNumber(whole, "DaysInUKthisYear", true, page.GetNumber(kDaysThisYear));
  AddAnswer(whole, page, kResidentLastYear, {"UKresidentLastYear", "UKresidentLastYearNo"});
  AddWholeNumber(whole, "DaysInUKinLast4Years", true, page.GetNumber(kDaysLastFourYears));
  AddPageText(whole, page, "CountryOfNationality", SA109::kBox9_15Text);
  AddPageText(whole, page, "CountryOfResidence", SA109::kBox9_16Text);
}

// Three questions, two of which have a third answer for not applicable. If box 9.19 holds 3,
// StayInUKfor3yearsNA is "yes" and the two before it are "no"; if it holds 0, none of the three is
// written.
void AddNotOrdinarilyResident(TXmlNode& nonresidence, TSingleGroup& page) {
  TXmlNode& whole = *nonresidence.AddChild("NotOrdinarilyResidentInTheUKforWholeTaxYear");
  AddAnswer(whole, page, kOrdinarilyLastYear, {"OrdinarilyResidentLastYear", "OrdinarilyResidentLastYearNo"});
  AddAnswer(whole, page, kStayThreeYears, {"StayInUKfor3years", "StayInUKfor3yearsNo", "StayInUKfor3yearsNA"});
  AddAnswer(whole, page, kLeavePermanently,
            {"StayOutOfUKpermanently", "StayOutOfUKpermanentlyNo", "StayOutOfUKpermanentlyNA"});
}

// Only the two dates go here. The flag of the same name, taken from box 9.6, is a child of
// ResidenceStatus, and neither is checked against the other.
void AddSplitYear(TXmlNode& nonresidence, TSingleGroup& page) {
  TXmlNode& split = *nonresidence.AddChild("SplitYearTreatment");
  AddPageDate(split, page, "DateOfArrivalInUK", kArrival);
  AddPageDate(split, page, "DateOfDepartureFromUK", kDeparture);
}

// Box 9.27 can be answered in two ways, box 9.29 in three, hence the lists of different length.
void AddNotDomiciled(TXmlNode& nonresidence, TSingleGroup& page) {
  TXmlNode& domicile = *nonresidence.AddChild("NotDomiciled");
  AddAnswer(domicile, page, kFullFacts, {"SubmittedFullFacts", "SubmittedFullFactsNo"});
  AddAnswer(domicile, page, kChangedCircumstances,
            {"ChangeInCircumstances", "ChangeInCircumstancesNo", "ChangeInCircumstancesNA"});
}

// Box 9.32 is free text and box 9.33 a two-way answer; either can be filled without the other.
void AddDoubleTaxationAgreement(TXmlNode& nonresidence, TSingleGroup& page) {
  TXmlNode& agreement = *nonresidence.AddChild("DoubleTaxationAgreement");
  AddPageText(agreement, page, "OtherCountryResidence", SA109::kBox9_32Text);
  AddAnswer(agreement, page, kElsewhereLastYear, {"OtherCountryResidentLastYear", "OtherCountryResidentLastYearNo"});
}

}  // namespace filing_nonresidence
}  // namespace

void AddNonresidence(TBuildXML& builder) {
  using namespace filing_nonresidence;
  const TRet2003Forms& forms = builder.Source().Forms;
  // The test comes before the container is made, so a return without the claim gets no
  // Nonresidence element, even if some boxes of the page are filled.
  if (!NonResidenceClaimed(forms)) return;
  // There is a single SA109 page and no loop over copies, unlike the ministers and partnership
  // pages.
  TSingleGroup& page = *forms.SA109;
  TXmlNode& nonresidence = *builder.ReturnElement().AddChild("Nonresidence");
  AddResidenceStatus(nonresidence, page);
  AddNotResident(nonresidence, page);
  AddNotOrdinarilyResident(nonresidence, page);
  AddSplitYear(nonresidence, page);
  AddNotDomiciled(nonresidence, page);
  AddDoubleTaxationAgreement(nonresidence, page);
  // A negative relief is left out, not written as 0.00.
  if (page.GetNumber(kRelief) > 0) AddPageAmounts(nonresidence, page, {{"AmountOfRelief", kRelief}});
  // Comes last, after the amount, and is cut to the fifteen lines of kNonResidence.
  AddAdditionalInformation(nonresidence, page.GetText(kAdditionalInformation), additionalinformation::kNonResidence);
}
