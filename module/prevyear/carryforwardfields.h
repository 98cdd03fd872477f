// The fields of the new return that carrying forward writes, by page.
#pragma once

#include <cstdint>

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
inline constexpr std::uint8_t kGenderMale = 2;
inline constexpr std::uint8_t kGenderFemale = 1;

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

}  // namespace carried
