// The text checks of the capital gains pages: each text's pattern, its most
// characters after escaping and its messages. The filing document cuts some
// of these texts into lines; the limits here are what keeps it from dropping
// any of a text the audit passed.
#pragma once

#include <array>
#include <cstdint>

#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa108p1table.h"
#include "module/calc/fields/sa108page4.h"
#include "module/calc/fields/sa108page5.h"
#include "module/calc/fields/sa108page6.h"
#include "module/calc/fields/sa108page7.h"

namespace cglimits {

using namespace auditgroup;

// Most rows the filing schema takes of the further-information tables (the
// quoted shares and page CG2 and CG3 tables take theirs from the
// tax-parameter record).
inline constexpr std::int32_t kMaxUnquotedSharesRows = 4;
inline constexpr std::int32_t kMaxLandAndPropertyRows = 2;
inline constexpr std::int32_t kMaxOtherAssetsRows = 2;

// Page CG1, each row of SA108P1Table.
inline constexpr TTextRule kQuotedSharesDetails{
    TextField(SA108P1Table, fields::SA108P1Table::kDescriptionOfTheSharesOrSecuritiesText),
    kNamePattern,
    TOwnLimit{40},
    {adCGQuotedSharesDetailsInvalid, adCGQuotedSharesDetailsToLongEC, adCGQuotedSharesDetailsToLong,
     adCGProvideQuotedSharesDetails}};
inline constexpr TTextRule kQuotedSharesFurther{TextField(SA108P1Table, fields::SA108P1Table::kFurtherInformationText),
                                                kNamePattern,
                                                {adCGFurtherInvalid, adCGFurtherToLongEC, adCGFurtherToLong}};

// Pages CG2 and CG3: every active row of the three tables has a required
// description and a reliefs text.
inline constexpr TTextMessages kAssetDescriptionMessages{adCGDescriptionofAssetInvalid, adCGDescriptionofAssetToLongEC,
                                                         adCGDescriptionofAssetToLong, adCGProvideDescriptionofAsset};
inline constexpr TTextMessages kReliefsClaimedMessages{adCGReliefClaimedInvalid, adCGReliefClaimedToLongEC,
                                                       adCGReliefClaimedToLong};

// Page 4, other shares or securities (U), each row in this order.
inline constexpr std::array kUnquotedSharesTexts{
    TTextRule{
        TextField(SA108Page4, fields::SA108Page4::kDescriptionOfTheSharesOrSecuritiesText),
        kNamePattern,
        {adCGOtherSharesOrSecuritiesInvalid, adCGOtherSharesOrSecuritiesToLongEC, adCGOtherSharesOrSecuritiesToLong}},
    TTextRule{TextField(SA108Page4, fields::SA108Page4::kConnectionWithTheOtherPartyText),
              kNamePattern,
              {adCGOtherSharesOrSecuritiesConnectionInvalid, adCGOtherSharesOrSecuritiesConnectionToLongEC,
               adCGOtherSharesOrSecuritiesConnectionToLong}},
    TTextRule{
        TextField(SA108Page4, fields::SA108Page4::kEstimateOrValuationUsedText),
        kNamePattern,
        {adCGOtherSharesOrSecuritiesEstimateValuationInvalid, adCGOtherSharesOrSecuritiesEstimateValuationToLongEC,
         adCGOtherSharesOrSecuritiesEstimateValuationToLong}},
};

inline constexpr TTextMessages kPropertyAddressLine{
    adCGLandAndPropertyAddressLineInvalid, adCGLandAndPropertyAddressToLongEC, adCGLandAndPropertyAddressToLong,
    adCGProvideLandAndPropertyAddress};

// Page 5, land and property (L), each row in this order: the details, then
// the address. The first address line is required when the row holds
// details or a third or fourth address line.
inline constexpr std::array kLandAndPropertyTexts{
    TTextRule{TextField(SA108Page5, fields::SA108Page5::kDescriptionOfThePropertyAndOfText),
              kNamePattern,
              {adCGLandAndPropertyInvalid, adCGLandAndPropertyToLongEC, adCGLandAndPropertyToLong}},
    TTextRule{TextField(SA108Page5, fields::SA108Page5::kConnectionWithTheOtherPartyText),
              kNamePattern,
              {adCGLandAndPropertyConnectionInvalid, adCGLandAndPropertyConnectionToLongEC,
               adCGLandAndPropertyConnectionToLong}},
    TTextRule{TextField(SA108Page5, fields::SA108Page5::kEstimateOrValuationUsedText),
              kNamePattern,
              {adCGLandAndPropertyEstimateValuationInvalid, adCGLandAndPropertyEstimateValuationToLongEC,
               adCGLandAndPropertyEstimateValuationToLong}},
    TTextRule{TextField(SA108Page5, fields::SA108Page5::kAddressFirstLineText), kNamePattern, kPropertyAddressLine},
    TTextRule{TextField(SA108Page5, fields::SA108Page5::kAddressSecondLineText), kNamePattern, kPropertyAddressLine},
    TTextRule{TextField(SA108Page5, fields::SA108Page5::kAddressThirdLineText), kNamePattern, kPropertyAddressLine},
    TTextRule{TextField(SA108Page5, fields::SA108Page5::kAddressFourthLineText),
              kNamePattern,
              {adCGLandAndPropertyAddressLineInvalid, adCGLandAndPropertyAddress4ToLong18EC,
               adCGLandAndPropertyAddress4ToLong18}},
    TTextRule{
        TextField(SA108Page5, fields::SA108Page5::kPostcodeText),
        kNamePattern,
        {adCGLandAndPropertyPostCodeInvalid, adCGLandAndPropertyPostCodeToLongEC, adCGLandAndPropertyPostCodeToLong}},
};

// Page 6, other assets (O), each row in this order.
inline constexpr std::array kOtherAssetsTexts{
    TTextRule{TextField(SA108Page6, fields::SA108Page6::kDescriptionOfTheTransactionText),
              kNamePattern,
              {adCGOtherAssetsInvalid, adCGOtherAssetsToLongEC, adCGOtherAssetsToLong}},
    TTextRule{TextField(SA108Page6, fields::SA108Page6::kConnectionWithTheOtherPartyText),
              kNamePattern,
              {adCGOtherAssetsConnectionInvalid, adCGOtherAssetsConnectionToLongEC, adCGOtherAssetsConnectionToLong}},
    TTextRule{TextField(SA108Page6, fields::SA108Page6::kEstimateOrValuationUsedText),
              kNamePattern,
              {adCGOtherAssetsEstimateValuationInvalid, adCGOtherAssetsEstimateValuationToLongEC,
               adCGOtherAssetsEstimateValuationToLong}},
};

// The additional information of each copy of SA108Page7; the filing
// document joins the copies' texts into one, held to the same maximum.
inline constexpr TTextRule kAdditionalInformation{
    TextField(SA108Page7, fields::SA108Page7::kAdditionalInformationAboutYourCapitalGainsText),
    kNamePattern,
    {adAdditionalInformationInvalid, adCGAddInfoToLongEC, adCGAddInfoToLong}};
inline constexpr std::int32_t kJoinedAdditionalInformationMax = kAdditionalInformation.MaxLength;

}  // namespace cglimits
