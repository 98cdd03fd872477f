// The fields of the new return that carrying forward writes, by page, each
// the module data's own field under the name carrying forward gives it: a
// field the data renames or drops stops the build.
#pragma once

#include <cstdint>

#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sainfo.h"

namespace carried {

// "SAInfo": taxpayer information.
enum SAInfoText : std::int32_t {
  // The enums are unscoped so that their names convert to std::int32_t by themselves, for the
  // setters and for the table at the end. The price is that all names share one namespace: a name
  // can be used once only, whatever its page.
  kUTR = fields::SAInfo::kYourUniqueTaxpayerReferenceText,
  kForenames = fields::SAInfo::kAboutYouFirstNamesText,
  kSurname = fields::SAInfo::kAboutYouLastNameText,
  // First field of a block: SetAddress counts upwards from it, writing this index and the next
  // three. The data must therefore keep the four side by side, which the build cannot check as
  // only the first is named here.
  kHomeAddress = fields::SAInfo::kHouseNameOrNumberText,  // four fields
  kPostcode = fields::SAInfo::kYourHomeAddressPostcodeText,
  kTelephone = fields::SAInfo::kHowToReachYouTelephoneNumberText,
  kFax = fields::SAInfo::kHowToReachYouFaxNumberText,
  kEmail = fields::SAInfo::kHowToReachYouEmailAddressText,
  kTaxReference = fields::SAInfo::kTaxReferenceText,
  kEmployerReference = fields::SAInfo::kEmployerReferenceText,
  // Filled through CarriedNINumber, not with the old text directly.
  kNINumber = fields::SAInfo::kNationalInsuranceNumberText,
  kTaxOfficeAddress = fields::SAInfo::kTaxOfficeAddressHouseNameOrText,  // four fields
  kTaxOfficeTelephone = fields::SAInfo::kTaxOfficeTelephoneNumberText,
  kAgentCompany = fields::SAInfo::kCompanyNameText,
  kAgentAddress = fields::SAInfo::kYourTaxAdviserAddressHouseNameOrNumberText,  // four fields
  kAgentPostcode = fields::SAInfo::kYourTaxAdviserPostcodeText,
  kAgentTelephone = fields::SAInfo::kYourTaxAdviserTelephoneNumberText,
  kAgentFax = fields::SAInfo::kYourTaxAdviserFaxNumberText,
  kAgentEmail = fields::SAInfo::kYourTaxAdviserEmailAddressText,
  kAgentReference = fields::SAInfo::kYourTaxAdvisersReferenceForYouText,
  kSignatoryName = fields::SAInfo::kNameOfThePersonSigningText,
  kSignatoryCapacity = fields::SAInfo::kCapacityInWhichTheySignText,
  kSignatoryAddress = fields::SAInfo::kSomeoneSigningTheReturnForYouAddressHouseNameOrNumberText,  // four fields
  kSignatoryPostcode = fields::SAInfo::kSomeoneSigningTheReturnForYouPostcodeText,
  kNameTitle = fields::SAInfo::kAboutYouTitleText,
};
enum SAInfoNumber : std::int32_t {
  // All three numbers here are dates, held as a day count times the Amount scale. An old text that
  // is no date is written as 0.
  kSpouseDateOfBirth = fields::SAInfo::kYourSpousesDateOfBirth,
  kDateOfBirth = fields::SAInfo::kDateOfBirth,
  kDateReturnIssued = fields::SAInfo::kDateTheReturnWasIssued
};
enum SAInfoChoice : std::int32_t {
  // Both marital choices are the old value plus one: old 0 becomes choice 1, and old -1 becomes
  // choice 0.
  kMaritalStatusStart = fields::SAInfo::kMaritalStatusOn6April2002Choice,
  kMaritalStatusEnd = fields::SAInfo::kMaritalStatusOn5April2003Choice,
  kGender = fields::SAInfo::kGenderChoice,
  // Takes the old flag as it is, 1 or else 0, without the step up that the marital choices have.
  kNameWrong = fields::SAInfo::kYourNameOnTheFrontOfChoice,
  // Set by MainReturn, not with the rest of this page, because it depends on the child's date that
  // goes to the main return.
  kChildBornAfter1986 = fields::SAInfo::kAChildBornAfter5AprilChoice,
};
// SAInfo's gender choices.
inline constexpr std::uint8_t kGenderMale = fields::SAInfo::CodesOfGenderChoice::kMale;
// Eight bits wide, the width to which SetStatus also brings its choices before setting them.
inline constexpr std::uint8_t kGenderFemale = fields::SAInfo::CodesOfGenderChoice::kFemale;

// "SA100": the main return.
enum SA100Text : std::int32_t {
  // Both partner texts are carried only along with the child's date of birth; otherwise they are
  // not touched.
  kPartnerSurname = fields::SA100::kBox16_18Text,
  kPartnerNINumber = fields::SA100::kBox16_19Text
};
enum SA100Number : std::int32_t {
  // Computed from the new return's period end, not read from the old file. The information page's
  // kDateReturnIssued is a different field and does take the old file's date.
  kTwoDaysAfterYearEnd = fields::SA100::kDateTheReturnWasIssued,
  // This and the next two are sums in pounds that arrive through MainReturnFigures, so they are
  // range-checked by CarriedAmount before they are written.
  kOtherIncomeLossBroughtForward = fields::SA100::kBox13_4,
  kRetirementAnnuityEarlierYears = fields::SA100::kBox14_2,
  kPersonalPensionCarriedBack = fields::SA100::kBox14_7,
  // A day count like the other dates, although it stands among sums.
  kChildDateOfBirth = fields::SA100::kBox16_14,
};

// "SA101": employment.
enum SA101Text : std::int32_t {
  kPAYEReference = fields::SA101::kBox1_1Text,
  kEmployerName = fields::SA101::kBox1_2Text,
  kEmployerAddress = fields::SA101::kBox1_5Text,  // four fields
  kEmployerPostcode = fields::SA101::kEmployersPostcodeText,
};
enum SA101Choice : std::int32_t {
  // Both choices are set to 1 for an old value of exactly 1 and to 0 for anything else.
  kDirector = fields::SA101::kBox1_6Choice,
  kCloseCompany = fields::SA101::kBox1_7Choice
};

// "SA101M": minister of religion.
enum SA101MText : std::int32_t {
  kNatureOfPost = fields::SA101M::kNatureOfThePostText,
  kNameOfChurch = fields::SA101M::kNameOfTheChurchOrCongregationText
};

// "SA103": self-employment.
enum SA103Text : std::int32_t {
  // Also decides whether there is a page: an old business without a name is skipped.
  kBusinessName = fields::SA103::kBox3_1Text,
  kBusinessAddress = fields::SA103::kBox3_3Text,  // four fields
  kBusinessPostcode = fields::SA103::kBusinessPostcodeText,
  kBusinessDescription = fields::SA103::kBox3_2Text,
};
enum SA103Number : std::int32_t {
  // The three sums come from BusinessFigures and are carried for each business that gets a page,
  // whether or not its dates are.
  kOverlapProfitBroughtForward = fields::SA103::kBox3_78,
  kBusinessLossesBroughtForward = fields::SA103::kBox3_88,
  kBalanceAtStart = fields::SA103::kBox3_111,
  // Start and end are moved on separately, each a year: 06/04/2001 becomes 06/04/2002. If one of
  // the texts is no date, the other is still carried.
  kAccountingPeriodStart = fields::SA103::kBox3_4,
  kAccountingPeriodEnd = fields::SA103::kBox3_5,
};

// "SA103L": Lloyd's underwriters.
enum SA103LText : std::int32_t { kLloydsMembershipNumber = fields::SA103L::kLloydsMembershipNumberText };

// "SA104": partnership.
enum SA104Text : std::int32_t {
  // Reference or trade is enough to give a partnership its page.
  kPartnershipReference = fields::SA104::kBox4_1Text,
  kTrade = fields::SA104::kBox4_2Text
};
enum SA104Number : std::int32_t {
  // Carried a year on, and only for a partnership without a starting date in the old file.
  kBasisPeriodBegins = fields::SA104::kBox4_5,
  kBasisPeriodEnds = fields::SA104::kBox4_6,
  kOverlapBroughtForward = fields::SA104::kBox4_9,
  kPartnershipLossesBroughtForward = fields::SA104::kBox4_18,
  kUntaxedUKLossBroughtForward = fields::SA104::kBox4_40,
  kUntaxedForeignLossBroughtForward = fields::SA104::kBox4_47,
  // The partnership's own property loss; the loss of the land and property page is
  // kLandPropertyLossBroughtForward, and the two must not be mixed up.
  kPropertyLossBroughtForward = fields::SA104::kBox4_57A,
  kOverlapReliefBroughtForward = fields::SA104::kBox4_64,
  // Written only when the page's choice is the full page, on top of the condition for the ordinary
  // basis period.
  kUntaxedBasisPeriodBegins = fields::SA104::kBox4_26,
  kUntaxedBasisPeriodEnds = fields::SA104::kBox4_27,
};
// Has to be set before the page's dates and figures, since Partnerships reads it back to choose
// which of them to write.
enum SA104Choice : std::int32_t { kFullPage = fields::SA104::kWhichPartnershipPagesYouFillInChoice };

// "SA105": land and property.
enum SA105Number : std::int32_t { kLandPropertyLossBroughtForward = fields::SA105::kBox5_42 };

// Worksheet tables: the first of the texts of a row (a name, and for some
// tables a second text after it).
enum WorksheetText : std::int32_t { kRowName = 0 };

// Every field carrying forward writes, for the check that the module data
// holds each of them with its caption. Kind is the field reference's letter
// (S text, R number, B choice); Copies marks the forms whose fields are
// addressed by copy or row; Count fields from Index on.
struct TCarriedField {
  const char* Form;
  char Kind;
  // Holds an enumerator of any of the enums above, so nothing stops a row from pairing an index
  // with the wrong form or letter; the three must be kept in step by hand.
  std::int32_t Index;
  // False for the pages that exist once (SAInfo, SA100, SA103L, SA105), true for the copied pages
  // and the worksheet tables.
  bool Copies = false;
  // With an Index of n and a Count of 4 the row covers n to n + 3.
  std::int32_t Count = 1;
};

// Equals the most fields AddressFields can return; a change to one needs the other changed too.
inline constexpr std::int32_t kAddressFieldCount = 4;

// Kept by hand beside the enums: a field newly written in carryforward.cpp needs its row here, and
// the build does not notice one left out. Values omitted at the end of a row take the defaults, no
// copies and one field. A Count of 2 on a worksheet table matches the two texts WorksheetNames
// gives for each row, a name and a reference.
inline constexpr TCarriedField kCarriedFields[] = {
    {"SAInfo", 'S', kUTR},
    {"SAInfo", 'S', kForenames},
    {"SAInfo", 'S', kSurname},
    {"SAInfo", 'S', kHomeAddress, false, kAddressFieldCount},
    {"SAInfo", 'S', kPostcode},
    {"SAInfo", 'S', kTelephone},
    {"SAInfo", 'S', kFax},
    {"SAInfo", 'S', kEmail},
    {"SAInfo", 'S', kTaxReference},
    {"SAInfo", 'S', kEmployerReference},
    {"SAInfo", 'S', kNINumber},
    {"SAInfo", 'S', kTaxOfficeAddress, false, kAddressFieldCount},
    {"SAInfo", 'S', kTaxOfficeTelephone},
    {"SAInfo", 'S', kAgentCompany},
    {"SAInfo", 'S', kAgentAddress, false, kAddressFieldCount},
    {"SAInfo", 'S', kAgentPostcode},
    {"SAInfo", 'S', kAgentTelephone},
    {"SAInfo", 'S', kAgentFax},
    {"SAInfo", 'S', kAgentEmail},
    {"SAInfo", 'S', kAgentReference},
    {"SAInfo", 'S', kSignatoryName},
    {"SAInfo", 'S', kSignatoryCapacity},
    {"SAInfo", 'S', kSignatoryAddress, false, kAddressFieldCount},
    {"SAInfo", 'S', kSignatoryPostcode},
    {"SAInfo", 'S', kNameTitle},
    {"SAInfo", 'R', kSpouseDateOfBirth},
    {"SAInfo", 'R', kDateOfBirth},
    {"SAInfo", 'R', kDateReturnIssued},
    {"SAInfo", 'B', kMaritalStatusStart},
    {"SAInfo", 'B', kMaritalStatusEnd},
    {"SAInfo", 'B', kGender},
    {"SAInfo", 'B', kNameWrong},
    {"SAInfo", 'B', kChildBornAfter1986},
    {"SA100", 'S', kPartnerSurname},
    {"SA100", 'S', kPartnerNINumber},
    {"SA100", 'R', kTwoDaysAfterYearEnd},
    {"SA100", 'R', kOtherIncomeLossBroughtForward},
    {"SA100", 'R', kRetirementAnnuityEarlierYears},
    {"SA100", 'R', kPersonalPensionCarriedBack},
    {"SA100", 'R', kChildDateOfBirth},
    {"SA101", 'S', kPAYEReference, true},
    {"SA101", 'S', kEmployerName, true},
    {"SA101", 'S', kEmployerAddress, true, kAddressFieldCount},
    {"SA101", 'S', kEmployerPostcode, true},
    {"SA101", 'B', kDirector, true},
    {"SA101", 'B', kCloseCompany, true},
    {"SA101M", 'S', kNatureOfPost, true},
    {"SA101M", 'S', kNameOfChurch, true},
    {"SA103", 'S', kBusinessName, true},
    {"SA103", 'S', kBusinessAddress, true, kAddressFieldCount},
    {"SA103", 'S', kBusinessPostcode, true},
    {"SA103", 'S', kBusinessDescription, true},
    {"SA103", 'R', kOverlapProfitBroughtForward, true},
    {"SA103", 'R', kBusinessLossesBroughtForward, true},
    {"SA103", 'R', kBalanceAtStart, true},
    {"SA103", 'R', kAccountingPeriodStart, true},
    {"SA103", 'R', kAccountingPeriodEnd, true},
    {"SA103L", 'S', kLloydsMembershipNumber},
    {"SA104", 'S', kPartnershipReference, true},
    {"SA104", 'S', kTrade, true},
    {"SA104", 'R', kBasisPeriodBegins, true},
    {"SA104", 'R', kBasisPeriodEnds, true},
    {"SA104", 'R', kOverlapBroughtForward, true},
    {"SA104", 'R', kPartnershipLossesBroughtForward, true},
    {"SA104", 'R', kUntaxedUKLossBroughtForward, true},
    {"SA104", 'R', kUntaxedForeignLossBroughtForward, true},
    {"SA104", 'R', kPropertyLossBroughtForward, true},
    {"SA104", 'R', kOverlapReliefBroughtForward, true},
    {"SA104", 'R', kUntaxedBasisPeriodBegins, true},
    {"SA104", 'R', kUntaxedBasisPeriodEnds, true},
    {"SA104", 'B', kFullPage, true},
    {"SA105", 'R', kLandPropertyLossBroughtForward},
    {"SA100WSDividendsTable", 'S', kRowName, true},
    {"SA100WSDividendDistributionTable", 'S', kRowName, true},
    {"SA100WSScripDividendsTable", 'S', kRowName, true},
    {"SA100WSInterestDistributionsTable", 'S', kRowName, true},
    {"SA100WSNotTaxedBankInterestTable", 'S', kRowName, true, 2},
    {"SA100WSTaxedBankInterestTable", 'S', kRowName, true, 2},
    {"SA100WSPensionsTable", 'S', kRowName, true},
    {"SA100WSQualifyingPaymentsTable", 'S', kRowName, true, 2},
};

}  // namespace carried
