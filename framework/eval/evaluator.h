// The expression evaluator: parses and evaluates the module's expressions
// and assignment statements in one pass, from text, every time they are
// needed. Values are TArgument records (argument.h): amounts, dates, texts
// and coded choices; a true condition is the amount 1 and a false one 0.
//
// This base class knows operators, literals, variables, the fifteen built-in
// functions and the owner's aliases. Field references are left to
// subclasses: EvaluateFieldReference, ParseFieldReference and AssignField.
//
// Plain entry for evaluating an outside text (what a fuzz target calls):
//
//   TEvaluator evaluator;
//   TArgument result;
//   evaluator.EvaluateWhole(text, result);       // the whole text, kModeDisplay
//   std::string shown = evaluator.FormatArgument(result);
//
// Every failure of tokenizing, parsing or evaluating raises EEvaluatorError
// (framework/errors.h) with the error code (Code()) and the 1-based position
// (Position()); no other exception leaves the evaluator for any text.
// ExecuteStatements(text, position, nullptr) runs assignment statements the
// same way (the base class stores nothing).
//
// Positions are 1-based character positions in the text, as the error
// messages report them. All state of one evaluation (its value and operator
// stacks, its error) is local to the call, so an evaluation nested inside
// another (an index inside a field reference, an argument of a function)
// never disturbs the outer one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/amount.h"
#include "framework/eval/argument.h"
#include "framework/eval/tokens.h"
#include "framework/eval/variables.h"
#include "framework/evalcontext.h"
#include "framework/fieldref.h"
#include "framework/object.h"

// Bits of the evaluation Mode.
inline constexpr std::int32_t kModeFieldFormat = 1;   // read by field-reference parsers
inline constexpr std::int32_t kModeFieldText = 2;     // read by field-reference parsers
inline constexpr std::int32_t kModeKeepDecimals = 4;  // literals keep their decimals
// A plain value: no bit set.
inline constexpr std::int32_t kModePlain = 0;
// A value to show: every bit set (EvaluateWhole, EvaluateToText).
inline constexpr std::int32_t kModeDisplay = kModeFieldFormat | kModeFieldText | kModeKeepDecimals;

class TEvaluator : public TObject {
 public:
  TEvaluator();
  ~TEvaluator() override;

  // ---- Virtual operations (subclasses read and write fields) ----
  virtual bool NegativesInBrackets();
  virtual bool ShowDecimals();
  // Stores the value of an assignment statement; does nothing here.
  virtual void AssignField(const TQReference& target, const TArgument& value, TEvalContext& context);
  // The value of a name that is neither a function, a variable nor an
  // alias, read from Position (the name's start); kEvalInvalidOperator here.
  virtual void EvaluateFieldReference(std::string_view text, std::int32_t& position, TArgument& result,
                                      std::int32_t mode, TEvalContext& context);
  // Reads the target of an assignment; here the name at Position is read
  // over and the target is all zero.
  virtual void ParseFieldReference(std::string_view text, std::int32_t& position, TQReference& target,
                                   TEvalContext& context);

  // Adds a function; EListError "Duplicate Object index" for a name that is registered.
  void RegisterFunction(std::string name, TFunctionHandler handler);

  // ---- Evaluation ----
  // The evaluator proper: evaluates from Position until the text ends, a
  // stop character is met, or a ")" that closes an enclosing call (Position
  // is then left on it). Without a context a fresh one with Mode is used.
  void EvaluateArgument(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                        TEvalContext* context, const TCharSet& stopChars);
  // With a fresh context and kModePlain.
  void EvaluateArgumentAt(std::string_view text, std::int32_t& position, TArgument& result, const TCharSet& stopChars);
  // The whole text with a fresh context and kModeDisplay.
  void EvaluateWhole(std::string_view text, TArgument& result);
  // Sets the context's Mode to kModeDisplay and gives the display text of the whole text's value.
  std::string EvaluateToText(std::string_view text, TEvalContext* context);
  // The whole text with the context's Mode plus kModeFieldFormat (stored in the context).
  void EvaluateWithContext(std::string_view text, TEvalContext* context, TArgument& result);
  // A number (kEvalRealExpected otherwise): from Position with kModePlain, or
  // the whole text up to a "," with kModeFieldFormat | kModeKeepDecimals when
  // KeepDecimals is set and kModePlain otherwise.
  Amount EvaluateNumberAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars);
  Amount EvaluateNumber(std::string_view text, TEvalContext* context, bool keepDecimals);
  // A text (kEvalStringExpected otherwise), the same way.
  std::string EvaluateTextAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars);
  std::string EvaluateText(std::string_view text, TEvalContext* context);

  // Runs the assignment statements "target := expression", separated by
  // ";", from Position to the end of the text.
  void ExecuteStatements(std::string_view text, std::int32_t& position, TEvalContext* context);

  // Skips blanks; at a quote the text expression there, at ">" an empty
  // token (Position unchanged), otherwise the next run of name characters
  // or the single character there.
  std::string ReadToken(std::string_view text, std::int32_t& position, const TCharSet& stopChars);

  // The display text of a value.
  std::string FormatArgument(const TArgument& value);

  // Set when an evaluation divided a number by zero (whose result is 0 by
  // the module's rule); stays set until cleared, so a caller that must not
  // take such a 0 for a result clears it, evaluates and asks.
  bool DividedByZero() const { return dividedByZero_; }
  void ClearDividedByZero() { dividedByZero_ = false; }

  // ---- Variables ----
  void ClearVariables();
  // Creates the variable or replaces its value; kEvalCannotRedefineType when
  // an existing variable has another kind and is not untyped.
  void SetVariable(const std::string& name, const TArgument& value, const std::string& description);
  void DeclareTextVariable(const std::string& name, const std::string& description);
  // Create the variable or replace its value without the kind check.
  void AddNumberVariable(const std::string& name, const std::string& description, Amount value);
  void AddTextVariable(const std::string& name, const std::string& text, const std::string& description);
  TVariableList& Variables() { return *variables_; }
  // True when a name is a function, a variable or an alias here: what the
  // evaluator looks for before it reads the name as a field reference.
  bool KnowsName(std::string_view name);

  // The owner's named-field table (not owned; may be null).
  TVariableList* GetAliases() const { return aliases_; }
  void SetAliases(TVariableList* aliases) { aliases_ = aliases; }

  // The language identifier of date formatting (0: the module's language).
  std::int16_t GetLanguage() const { return language_; }
  void SetLanguage(std::int16_t language) { language_ = language; }

 protected:
  // Reads "(" (kEvalOpenBracketExpected), an argument, "," (kEvalCommaExpected)
  // and ")" (kEvalCloseBracketExpected) of a function's argument list.
  // Arguments end at "," or at the list's ")".
  void OpenArguments(std::string_view text, std::int32_t& position);
  void ReadArgument(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                    TEvalContext& context);
  void ExpectComma(std::string_view text, std::int32_t& position);
  void CloseArguments(std::string_view text, std::int32_t& position);
  // An argument that must be a number (kEvalRealExpected) or a text
  // (kEvalStringExpected), with kModePlain.
  TArgument ReadNumberArgument(std::string_view text, std::int32_t& position, TEvalContext& context);
  TArgument ReadTextArgument(std::string_view text, std::int32_t& position, TEvalContext& context);
  // The character at Position after blanks ('\0' at the end).
  char NextChar(std::string_view text, std::int32_t& position);

  bool negativesInBrackets_ = true;
  bool showDecimals_ = true;

 private:
  friend class TEvaluation;

  void RegisterBuiltIns();
  void ValueOfName(std::string_view text, const TToken& token, std::int32_t& position, TArgument& result,
                   std::int32_t mode, TEvalContext& context);

  // The built-in functions.
  void FnAbs(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnCopy(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnDate(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnDatePart(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context, int part);
  void FnFormat(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnIf(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnMaxMin(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context, bool maximum);
  void FnNormalize(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnNow(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnStr(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnToday(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnTrunc(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);

  std::unique_ptr<TFunctionList> functions_;
  TVariableList* aliases_ = nullptr;
  std::int16_t language_ = 0;
  std::unique_ptr<TVariableList> variables_;
  // Position of the last token read; where "Cannot redefine type" points.
  std::int32_t lastTokenPosition_ = 0;
  // Depth of nested evaluations of the current one.
  int nesting_ = 0;
  bool dividedByZero_ = false;
};
