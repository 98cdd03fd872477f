// The build check that every expression of the module data compiles: form
// and interview-section conditions, titles, use expressions and print
// conditions, print job conditions and monitors are evaluated with the
// syntax evaluator against the data structure (group names, kinds and field
// counts), the dictionary's aliases and box codes, and the form short names.
// A title must give a text. Fields read as empty values, so an expression
// that compiles here can still only fail at run time on its data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/lib/modc/resources.h"

namespace modc {

// The value kind a dictionary item records for its field: the kind of the
// value the evaluator gives (number, date, text or choice), not the field
// reference's kind code.
uint8_t DictionaryValueKind(uint8_t referenceKind, bool date);

// Where a form's source is ("file:line: "); empty when unknown.
using FormLocator = std::function<std::string(int32_t formNumber)>;

// Raises ESourceError naming the source (file and line of the form when the
// locator knows it), the form, section, print job or monitor, the expression
// and the evaluator's error with its position, for the first expression
// that does not compile.
void CheckExpressions(IndexResource& index, LanguageIndexResource& language, DictionaryResource& dictionary,
                      const FormLocator& locateForm);

}  // namespace modc
