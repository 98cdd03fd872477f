// What the syntax evaluator asks of the module definition it checks
// expressions against: the field reference resolver, the dictionary item of
// a field and the module's named-field table. The module definition answers
// it; StructureFieldResolver (fieldresolver.h) answers it from a data
// structure, a field dictionary and a form list alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/fieldref.h"

class TEvaluator;
class TVariableList;
struct TFieldDictionaryItem;

class SyntaxFormSet {
 public:
  virtual ~SyntaxFormSet() = default;

  // Reads the field reference that starts at Position (1-based) and leaves
  // Position after it. Index expressions are evaluated with Evaluator (null:
  // the form set's own syntax evaluator). AliasEntry is the dictionary item
  // when the name was an alias, else null. KeyOut (optional) receives the
  // line key of a box-code reference. A name that is neither a group nor an
  // alias raises kEvalGroupExpected with RaiseIfUnknown; without it the
  // reference is the unresolved form: Form kEvalGroupExpected, Kind 3 and the error position
  // in the Int16 at bytes 2-3. Every other fault raises.
  virtual void ResolveFieldReference(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                                     TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                                     TQReference& reference) = 0;
  // The dictionary item of a reference, or null.
  virtual TFieldDictionaryItem* FindFieldInfo(const TQReference& reference) = 0;
  // The module's named-field table; may be null.
  virtual TVariableList* GetModuleAliases() = 0;
};
