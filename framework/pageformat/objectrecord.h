// The position record of a page object: the entry of the page's owner list
// that stands beside the object (THTMLData::AddFormat keeps the two lists
// parallel). The link menu hands it, with the character clicked, to the
// command that uses it.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/pageformat/pagedata.h"

// The object's record with charIndex added to the low 16 bits of its fourth
// value (the high 16 bits kept); none when the page keeps no records, the
// object is not in the page or the list holds no record at its index.
std::optional<TPageObjectRecord> LinkPositionRecord(const THTMLData& page, const THTMLObject* object,
                                                    int32_t charIndex);
