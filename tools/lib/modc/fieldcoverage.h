// The check that every field of the return can be reached on some page: a
// field that no form page shows cannot be entered or seen by the user.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "tools/lib/modc/codeuses.h"

namespace modc {

// A field of the data structure: its group, kind and index.
using UnusedKey = std::tuple<int16_t, uint8_t, int16_t>;
inline UnusedKey UnusedKeyOf(const TQReference& ref) {
  // Copied out first: the reference's members are packed, so not bound to.
  const int16_t group = ref.Form, field = ref.Field;
  const uint8_t kind = ref.Kind;
  return {group, kind, field};
}
// The fields that nothing in the product reads or writes: they stay in the
// data structure and leave the pages.
using UnusedFields = std::set<UnusedKey>;

// Raises ESourceError naming the group and the field of the first field
// (in group order, then texts, numbers, choices) that no page of
// PageForms shows, unless it is declared unused. A field is shown when its
// dictionary item links it to a form that has a page stream.
void CheckEveryFieldOnAPage(const TDataStructure& groups, TFieldDictionary& dictionary,
                            const std::set<int32_t>& pageForms, const UnusedFields& unused);

// Raises ESourceError for a field of Declared (the fields a directive
// named How takes off the pages) that a page still shows.
void CheckDeclaredOffThePages(const TDataStructure& groups, TFieldDictionary& dictionary,
                              const std::set<int32_t>& pageForms, const UnusedFields& declared, const std::string& how);

// Raises ESourceError naming the field, its name and the source of the
// first field that the code uses (Uses) but no page of PageForms shows,
// unless it is declared hidden: a field the calculation, the audit or the
// filing document reads or writes is one the user may need to see.
void CheckCodeFieldsOnAPage(TDataStructure& groups, TFieldDictionary& dictionary, const std::set<int32_t>& pageForms,
                            const UnusedFields& unused, const UnusedFields& hidden, const FieldUses& uses);

}  // namespace modc
