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

// The sections in document order. The supplementary pages' sections
// (Employments to Nonresidence) follow MainReturn as they are built.
inline constexpr auto kReturnSections = std::to_array<TSectionWriter>({
    AddMainReturn,
    AddEmployments,
    AddMinisters,
    AddShareSchemes,
});
