// The sections of the return in the filing document, in the order the
// SA100 element holds them. Each writer decides by itself whether its
// element is written; one that writes nothing leaves no trace.
#pragma once

#include <array>

class TBuildXML;

using TSectionWriter = void (*)(TBuildXML& builder);

// MainReturn: always written.
void AddMainReturn(TBuildXML& builder);
// Employments, Ministers and ShareSchemes: the employment, ministers of
// religion and share scheme pages.
void AddEmployments(TBuildXML& builder);
void AddMinisters(TBuildXML& builder);
void AddShareSchemes(TBuildXML& builder);
// SelfEmployments: with the self-employment pages box ticked and a copy of
// SA103.
void AddSelfEmployments(TBuildXML& builder);
// Lloyds: with the self-employment question answered Yes and an amount on
// the page.
void AddLloyds(TBuildXML& builder);
// Partnerships: with the partnership pages box ticked, from the first copy.
void AddPartnerships(TBuildXML& builder);
// LandAndProperty: with the land and property pages box ticked and SA105
// holding something.
void AddLandAndProperty(TBuildXML& builder);
// Foreign: whenever the foreign pages box is ticked.
void AddForeign(TBuildXML& builder);
// Trust: with the trusts pages box ticked and SA107 holding something.
void AddTrust(TBuildXML& builder);
// CapitalGains: with the capital gains pages box ticked.
void AddCapitalGains(TBuildXML& builder);
// Nonresidence: when the return claims non-residence (NonResidenceClaimed).
void AddNonresidence(TBuildXML& builder);

// The sections in document order.
inline constexpr auto kReturnSections = std::to_array<TSectionWriter>({
    AddMainReturn,
    AddEmployments,
    AddMinisters,
    AddShareSchemes,
    AddSelfEmployments,
    AddLloyds,
    AddPartnerships,
    AddLandAndProperty,
    AddForeign,
    AddTrust,
    AddCapitalGains,
    AddNonresidence,
});
