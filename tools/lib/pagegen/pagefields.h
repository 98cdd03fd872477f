// Turns one field description into the page's data-entry field object.
#pragma once

#include <string>

#include "framework/pageformat/pagefield.h"
#include "tools/lib/pagegen/pagegen.h"

namespace pagegen {

// The colour indexes and fonts a generated field is drawn with.
struct FieldLook {
  uint8_t InputBack = 0;
  uint8_t CalculatedBack = 0;
  uint8_t Lines = 0;
  uint8_t Text = 0;
  uint8_t Font = 0;
};

// First year of the two-digit year window of dates and years.
constexpr int16_t kDateEpoch = 1930;

// The input type of a choice field that names none: yes/no when its list is
// coded as the yes/no type stores (1 and 0, or no list), else a list.
PageFieldType DefaultChoiceType(const std::vector<PageChoice>& choices);

// Raises EPageSpecError (with where in its message) for a description that
// cannot be shown.
void CheckFieldSpec(const PageFieldDef& fieldSpec, const std::string& where);

// The packed choice list: per entry the code byte and the zero-terminated
// text, ended by an entry with an empty text.
std::string PackChoices(const std::vector<PageChoice>& choices);

// A checked field object; Number, column and geometry are the caller's.
THTMLField* MakeField(const PageFieldDef& fieldSpec, int16_t number, int16_t editWidth, const FieldLook& look,
                      const std::string& where);

}  // namespace pagegen
