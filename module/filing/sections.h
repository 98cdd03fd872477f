// The sections of the return in the filing document, in the order the
// SA100 element holds them. Each writer decides by itself whether its
// element is written; one that writes nothing leaves no trace.
#pragma once

#include <array>

class TBuildXML;

using TSectionWriter = void (*)(TBuildXML& builder);

// MainReturn: always written.
void AddMainReturn(TBuildXML& builder);

// The sections in document order. The supplementary pages' sections
// (Employments to Nonresidence) follow MainReturn as they are built.
inline constexpr std::array<TSectionWriter, 1> kReturnSections = {AddMainReturn};
