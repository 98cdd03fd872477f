// The fields of the new return that carrying forward writes, by page.
#pragma once

#include <cstdint>

#include "module/calc/fields/sainfo.h"

namespace carried {

// "SAInfo": taxpayer information.
enum SAInfoText : std::int32_t {
  kUTR = 0,
  kForenames = 1,
  kSurname = 2,
  kHomeAddress = 3,  // four fields
  kPostcode = 7,
  kTelephone = 8,
  kFax = 10,
  kEmail = 12,
  kTaxReference = 13,
  kEmployerReference = 14,
  kNINumber = 15,
  kTaxOfficeAddress = 16,  // four fields
  kTaxOfficeTelephone = 21,
  kAgentCompany = 22,
  kAgentAddress = 26,  // four fields
  kAgentPostcode = 31,
  kAgentTelephone = 32,
  kAgentFax = 34,
  kAgentEmail = 36,
  kAgentReference = 37,
  kSignatoryName = 38,
  kSignatoryCapacity = 39,
  kSignatoryAddress = 40,  // four fields
  kSignatoryPostcode = 44,
  kNameTitle = 45,
};
enum SAInfoNumber : std::int32_t { kSpouseDateOfBirth = 0, kDateOfBirth = 2, kDateReturnIssued = 4 };
enum SAInfoChoice : std::int32_t {
  kMaritalStatusStart = 1,
  kMaritalStatusEnd = 2,
  kGender = 3,
  kNameWrong = 4,
  kChildBornAfter1986 = 10,
};
// SAInfo's gender choices.
inline constexpr std::uint8_t kGenderMale = fields::SAInfo::CodesOfGenderChoice::kMale;
inline constexpr std::uint8_t kGenderFemale = fields::SAInfo::CodesOfGenderChoice::kFemale;

// "SA100": the main return.
enum SA100Text : std::int32_t { kPartnerSurname = 19, kPartnerNINumber = 20 };
enum SA100Number : std::int32_t {
  kTwoDaysAfterYearEnd = 1,
  kOtherIncomeLossBroughtForward = 56,
  kRetirementAnnuityEarlierYears = 60,
  kPersonalPensionCarriedBack = 65,
  kChildDateOfBirth = 127,
};

// "SA101": employment.
enum SA101Text : std::int32_t {
  kPAYEReference = 0,
  kEmployerName = 1,
  kEmployerAddress = 2,  // four fields
  kEmployerPostcode = 7,
};
enum SA101Choice : std::int32_t { kDirector = 0, kCloseCompany = 1 };

// "SA101M": minister of religion.
enum SA101MText : std::int32_t { kNatureOfPost = 0, kNameOfChurch = 1 };

// "SA103": self-employment.
enum SA103Text : std::int32_t {
  kBusinessName = 0,
  kBusinessAddress = 1,  // four fields
  kBusinessPostcode = 5,
  kBusinessDescription = 6,
};
enum SA103Number : std::int32_t {
  kOverlapProfitBroughtForward = 60,
  kBusinessLossesBroughtForward = 70,
  kBalanceAtStart = 92,
  kAccountingPeriodStart = 97,
  kAccountingPeriodEnd = 98,
};

// "SA103L": Lloyd's underwriters.
enum SA103LText : std::int32_t { kLloydsMembershipNumber = 6 };

// "SA104": partnership.
enum SA104Text : std::int32_t { kPartnershipReference = 0, kTrade = 1 };
enum SA104Number : std::int32_t {
  kBasisPeriodBegins = 2,
  kBasisPeriodEnds = 3,
  kOverlapBroughtForward = 6,
  kPartnershipLossesBroughtForward = 16,
  kUntaxedUKLossBroughtForward = 37,
  kUntaxedForeignLossBroughtForward = 44,
  kPropertyLossBroughtForward = 54,
  kOverlapReliefBroughtForward = 62,
  kUntaxedBasisPeriodBegins = 71,
  kUntaxedBasisPeriodEnds = 74,
};
enum SA104Choice : std::int32_t { kFullPage = 11 };

// "SA105": land and property.
enum SA105Number : std::int32_t { kLandPropertyLossBroughtForward = 42 };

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
  std::int32_t Index;
  bool Copies = false;
  std::int32_t Count = 1;
};

inline constexpr std::int32_t kAddressFieldCount = 4;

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
