// A choice field's list as the sources write it ("2:Yes,1:No"), the
// dictionary's packed form of it and the input type it gives a field that
// names none. Boxes of forms and questions of the interview read lists here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/moduledef/fielddictionary.h"
#include "tools/lib/modc/lexer.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/pagegen/pagegen.h"

namespace modc {

// "2:Yes,1:No" -> the choices in the order written; fails the directive on
// an entry that is not code:text or a code outside 0 to 255.
std::vector<pagegen::PageChoice> ChoicesOf(const Directive& d, const std::string& text);

// The dictionary's form: per entry the code byte and the zero-terminated
// text, then a zero byte; empty for no choices.
std::string FormatTextOf(const std::vector<pagegen::PageChoice>& choices);

// The input type of a field that names none: text, an amount, or for a
// choice the type its list fits (a yes/no only when coded 1 and 0).
pagegen::PageFieldType DefaultInputType(uint8_t kind, const std::vector<pagegen::PageChoice>& choices);

// An expression with each comparison of a choice field with a caption of
// its list ("SA100.B[2]='Yes'", also with <>) written with the caption's
// code instead ("SA100.B[2]=2"), as the interview evaluates its rules on
// bare codes. Fails the directive on a caption the field's list lacks.
std::string ChoiceCaptionsToCodes(const Directive& d, const std::string& expression, IndexResource& index,
                                  TFieldDictionary& dictionary);

}  // namespace modc
