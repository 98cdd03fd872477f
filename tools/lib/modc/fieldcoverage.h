// The check that every field of the return can be reached on some page: a
// field that no form page shows cannot be entered or seen by the user.
#pragma once

#include <cstdint>
#include <set>

#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"

namespace modc {

// Raises ESourceError naming the group and the field of the first field
// (in group order, then texts, numbers, choices) that no page of
// PageForms shows. A field is shown when its dictionary item links it to
// a form that has a page stream.
void CheckEveryFieldOnAPage(const TDataStructure& groups, TFieldDictionary& dictionary,
                            const std::set<int32_t>& pageForms);

}  // namespace modc
