// The syntax evaluator: the expression evaluator bound to a module
// definition instead of a return. A field reference is resolved against the
// data structure and the field dictionary only and yields a typed, empty
// value (a text reference the empty text, anything else the number 0), or
// an error value for a name that is no field; assignments store nothing.
// It checks form conditions, titles, monitors and print job conditions
// without a return at hand, and answers IClientEvaluator without a client.
//
// While it evaluates it can list the field references an expression uses:
// put a TFieldDefaultCollection in the context's ReferenceList and
// each reference is entered once, as a zeroed default, at its sorted place.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/eval/clientevaluatorbase.h"
#include "framework/eval/syntaxformset.h"

class TSyntaxEvaluator : public TClientEvaluatorBase {
 public:
  // The form set is not owned and must outlive the evaluator; its
  // named-field table becomes the evaluator's alias table.
  explicit TSyntaxEvaluator(SyntaxFormSet& formSet);

  // Stores nothing: checking an expression changes no value.
  void AssignField(const TQReference& target, const TArgument& value, TEvalContext& context) override;
  // Result: an empty value of the field's kind; with Mode bit 0 the display
  // attributes of its dictionary item (kind, flags, decimals, format), with
  // Mode bit 1 a text field's edit mask laid out empty with "_". A name that
  // is no field gives an error value with the resolver's code and position.
  void EvaluateFieldReference(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                              TEvalContext& context) override;
  // The target of an assignment (an unknown name raises kEvalGroupExpected), with the
  // context's copy and row overrides applied when they are 0 or more.
  void ParseFieldReference(std::string_view text, std::int32_t& position, TQReference& target,
                           TEvalContext& context) override;

  SyntaxFormSet& GetFormSet() const { return formSet_; }

 private:
  SyntaxFormSet& formSet_;
};
