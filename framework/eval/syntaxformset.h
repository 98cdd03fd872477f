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

// The resolver's error form of a reference, handed only from the resolver to
// the evaluator in memory: Form holds the error code, Kind kQRefUnresolved,
// and the 1-based text position of the error is split over Row (its low 16
// bits) and Field (its high 16 bits), so any position of a text survives.
inline TQReference UnresolvedReference(std::int16_t error, std::int32_t position) {
  TQReference reference{};
  reference.Form = error;
  reference.Kind = kQRefUnresolved;
  const auto bits = static_cast<std::uint32_t>(position);
  reference.Row = static_cast<std::int16_t>(bits & 0xFFFFu);
  reference.Field = static_cast<std::int16_t>(bits >> 16);
  return reference;
}

// The error position of an unresolved reference.
inline std::int32_t UnresolvedPosition(const TQReference& reference) {
  const std::uint32_t low = static_cast<std::uint16_t>(reference.Row);
  const std::uint32_t high = static_cast<std::uint16_t>(reference.Field);
  return static_cast<std::int32_t>(low | (high << 16));
}

class SyntaxFormSet {
 public:
  virtual ~SyntaxFormSet() = default;

  // Reads the field reference that starts at Position (1-based) and leaves
  // Position after it. Index expressions are evaluated with Evaluator (null:
  // the form set's own syntax evaluator). AliasEntry is the dictionary item
  // when the name was an alias, else null. KeyOut (optional) receives the
  // line key of a box-code reference. A name that is neither a group nor an
  // alias raises kEvalGroupExpected with RaiseIfUnknown; without it the
  // reference is the unresolved form (UnresolvedReference below) with the
  // error kEvalGroupExpected. Every other fault raises.
  virtual void ResolveFieldReference(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                                     TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                                     TQReference& reference) = 0;
  // The dictionary item of a reference, or null.
  virtual TFieldDictionaryItem* FindFieldInfo(const TQReference& reference) = 0;
  // The module's named-field table; may be null.
  virtual TVariableList* GetModuleAliases() = 0;
};
