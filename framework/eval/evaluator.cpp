/*
 * Evaluates expression text in one pass, keeping a value stack and an operator stack and reducing
 * by precedence as tokens arrive. The evaluating entry points differ in mode, stop characters and
 * accepted result kind, and they meet in EvaluateArgument, which runs one TEvaluation per text. A
 * name is tried as an operator, then as a function, variable and alias, and last as a field
 * reference, which this class itself rejects. Function handlers get the same text and position, so
 * what they consume moves the running evaluation forward. Positions count from 1 and failures
 * leave as exceptions.
 */
#include "framework/eval/evaluator.h"

#include <algorithm>
#include <array>

#include "base/datefmt.h"
#include "base/localefmt.h"
#include "base/numfmt.h"
#include "base/strutil.h"
#include "framework/errors.h"
#include "framework/eval/evalfailure.h"
#include "framework/eval/operators.h"
#include "platform/cp1252.h"

namespace {

// Values and operators pending in one evaluation.
constexpr int kStackDepth = 10;
// Evaluations nested inside one another (function arguments, indexes of
// field references) before the expression counts as too complex.
constexpr int kMaxNesting = 100;

TEvalContext FreshContext(std::int32_t mode) {
  TEvalContext context;
  InitEvalContext(context);
  context.Mode = mode;
  return context;
}

// A number literal; with kModeKeepDecimals its written decimals are kept
// for display and it shows thousands separators.
TArgument NumberLiteral(const TToken& token, std::int32_t mode) {
  Amount value = 0;
  // Literals use a point as decimal separator whatever the user's locale; FormatArgument applies
  // the locale on output.
  if (!TextToAmount(token.Text, value, '.')) FailEvaluation(kEvalRealExpected, token.Start);
  TArgument result = NumberArgument(value);
  if (mode & kModeKeepDecimals) {
    const auto point = token.Text.rfind('.');
    // For "12.50" the size is 5 and the point is at index 2, giving 5 - 2 - 1 = 2 decimals; "12"
    // has none.
    const std::size_t decimals = point == std::string::npos ? 0 : token.Text.size() - point - 1;
    // Decimals is a signed byte, so the cap at 127 keeps a very long literal from wrapping to a
    // negative count.
    result.Decimals = static_cast<std::int8_t>(std::min<std::size_t>(decimals, 127));
    // Assigned rather than ORed, so kArgDefaultDecimals cannot stay set and FormatArgument goes by
    // the decimals counted above.
    result.Flags = kArgThousands;
  }
  return result;
}

}  // namespace

// One run of the evaluator over a text: its value and operator stacks.
class TEvaluation {
 public:
  // Holds references and a text view, not copies, so an instance must not outlive the call that
  // created it.
  TEvaluation(TEvaluator& evaluator, std::string_view text, std::int32_t mode, TEvalContext& context,
              const TCharSet& stopChars)
      : evaluator_(evaluator), text_(text), mode_(mode), context_(context), stopChars_(stopChars) {}

  // Reads tokens until the text ends, a stop character appears or an enclosing call's ")" turns
  // up, then applies what is still pending. With * ranked above +, "2+3*4" stacks 2, 3 and 4,
  // reduces 3*4 to 12 and then 2+12 to 14. The position is left on the character that ended the
  // run.
  TArgument Run(std::int32_t& position) {
    SkipBlanks(text_, position, stopChars_);
    while (InsideText(text_, position) && !stopChars_.Contains(CharAt(text_, position))) {
      const TToken token = ScanToken(text_, position);
      // Recorded before the token is handled, because SetVariable reports a type clash at this
      // position.
      evaluator_.lastTokenPosition_ = token.Start;
      if (!TakeToken(token, position)) break;
      SkipBlanks(text_, position, stopChars_);
    }
    while (operatorCount_ > 0) {
      // An opening bracket still stacked here was not closed. It has to be caught before ApplyTop,
      // which would treat it as an operator with operands.
      if (operators_[operatorCount_ - 1].op == opOpen) FailEvaluation(kEvalCloseBracketExpected, position);
      ApplyTop();
    }
    // Empty text leaves no value and "1 2" leaves two, as no operator joins them; both end here.
    if (valueCount_ != 1) FailEvaluation(kEvalCannotEvaluate, position);
    TArgument& result = values_[0];
    // An operator's failure can travel as a value, with its code in Flags and its place in
    // Position. It is raised once it turns out to be the final result.
    if (result.Kind == kArgError) FailEvaluation(result.Flags, result.Position);
    return std::move(result);
  }

 private:
  struct PendingOperator {
    TOperator op = opNone;
    std::int32_t position = 0;
  };

  // False when the token ends the evaluation (a ")" of an enclosing call).
  bool TakeToken(const TToken& token, std::int32_t& position) {
    switch (token.Kind) {
      case TokenKind::Text: PushValue(TextArgument(token.Text), token.Start); return true;
      case TokenKind::Number: PushValue(NumberLiteral(token, mode_), token.Start); return true;
      case TokenKind::Operator: break;
      case TokenKind::Name: {
        // Upper-casing makes word operators case-insensitive. They are checked before names, so a
        // variable spelled like an operator cannot be read.
        const TOperator op = OperatorOfToken(platform::cp1252::UpperCase(token.Text));
        if (op != opNone) {
          TakeOperator(op, token.Start);
          return true;
        }
        TArgument value;
        evaluator_.ValueOfName(text_, token, position, value, mode_, context_);
        PushValue(std::move(value), token.Start);
        return true;
      }
    }
    const TOperator op = OperatorOfToken(token.Text);
    if (op == opNone) FailEvaluation(kEvalInvalidOperator, token.Start);
    if (op != opClose) {
      TakeOperator(op, token.Start);
      return true;
    }
    // When this fails, CloseGroup has already applied the pending operators, so Run has just the
    // final value check left.
    if (!CloseGroup()) {
      position = token.Start;  // the ")" belongs to an enclosing function call
      return false;
    }
    // A closed group counts as an operand, so the minus in "(1)-2" subtracts instead of becoming a
    // prefix sign.
    afterOperand_ = true;
    afterPrefixSign_ = false;
    return true;
  }

  // Tells binary from prefix signs by what came before: "5-3" subtracts, the minus in "5*-3" is a
  // prefix, and the second minus in "--3" is an error.
  void TakeOperator(TOperator op, std::int32_t position) {
    bool prefixSign = false;
    if ((op == opAdd || op == opSubtract) && !afterOperand_) {
      if (afterPrefixSign_) FailEvaluation(kEvalInvalidOperator, position);
      op = op == opAdd ? opPlusPrefix : opMinusPrefix;
      prefixSign = true;
    }
    // Equal ranks reduce first, which groups to the left: 10-4-3 becomes (10-4)-3 = 3. The rank
    // tables must keep opOpen from being applied here, since CloseGroup removes it. They must also
    // rank a prefix sign above a stacked *, or "5*-3" would apply * with one value.
    while (operatorCount_ > 0 && StackPrecedence(operators_[operatorCount_ - 1].op) >= IncomingPrecedence(op)) {
      ApplyTop();
    }
    // Checked after the reductions, so a long chain of equal operators stays shallow while nested
    // brackets fill the stack.
    if (operatorCount_ == kStackDepth) FailEvaluation(kEvalTooComplex, position);
    operators_[operatorCount_++] = {op, position};
    afterOperand_ = false;
    afterPrefixSign_ = prefixSign;
  }

  void PushValue(TArgument value, std::int32_t position) {
    // The stack is a fixed array, so an eleventh pending value must fail here rather than be
    // written past the end.
    if (valueCount_ == kStackDepth) FailEvaluation(kEvalTooComplex, position);
    values_[valueCount_++] = std::move(value);
    afterOperand_ = true;
    afterPrefixSign_ = false;
  }

  // Applies operators down to the innermost "(" and removes it; false when
  // the stack empties without one.
  bool CloseGroup() {
    while (operatorCount_ > 0 && operators_[operatorCount_ - 1].op != opOpen) ApplyTop();
    if (operatorCount_ == 0) return false;
    --operatorCount_;
    return true;
  }

  // Pops one operator and replaces its operands with the result. The right operand is on top and
  // the left one below it, an order that matters for subtraction and division.
  void ApplyTop() {
    const PendingOperator top = operators_[--operatorCount_];
    if (IsUnaryOperator(top.op)) {
      if (valueCount_ < 1) FailEvaluation(kEvalCannotEvaluate, top.position);
      values_[valueCount_ - 1] = ApplyUnary(top.op, values_[valueCount_ - 1], top.position);
      return;
    }
    if (valueCount_ < 2) FailEvaluation(kEvalCannotEvaluate, top.position);
    const TArgument& divisor = values_[valueCount_ - 1];
    // The zero divisor is merely noted on the evaluator; what the division yields is left to
    // ApplyBinary.
    if (top.op == opDivide && divisor.Kind == kArgNumber && divisor.Value == 0) evaluator_.dividedByZero_ = true;
    // Built apart from the stack because both operands are still read from their slots; the result
    // then overwrites the left one.
    TArgument combined = ApplyBinary(top.op, values_[valueCount_ - 2], values_[valueCount_ - 1], top.position);
    --valueCount_;
    values_[valueCount_ - 1] = std::move(combined);
  }

  TEvaluator& evaluator_;
  std::string_view text_;
  std::int32_t mode_;
  TEvalContext& context_;
  const TCharSet& stopChars_;
  // Live entries are those below valueCount_; anything above is left over from earlier reductions.
  std::array<TArgument, kStackDepth> values_;
  int valueCount_ = 0;
  std::array<PendingOperator, kStackDepth> operators_;
  int operatorCount_ = 0;
  // True after a value or a closed group, when + and - are binary.
  bool afterOperand_ = false;
  bool afterPrefixSign_ = false;
};

// ---- TEvaluator ----

TEvaluator::TEvaluator()
    : functions_(std::make_unique<TFunctionList>(23)), variables_(std::make_unique<TVariableList>(23)) {
  // Must follow the creation of both lists, since RegisterFunction adds to functions_.
  RegisterBuiltIns();
}

TEvaluator::~TEvaluator() = default;

bool TEvaluator::NegativesInBrackets() { return negativesInBrackets_; }
bool TEvaluator::ShowDecimals() { return showDecimals_; }

// Discards the value, so with this version ExecuteStatements evaluates its right-hand sides but
// stores nothing.
void TEvaluator::AssignField(const TQReference&, const TArgument&, TEvalContext&) {}

void TEvaluator::EvaluateFieldReference(std::string_view, std::int32_t& position, TArgument&, std::int32_t,
                                        TEvalContext&) {
  // An unknown name ends here, reported at its first character because ValueOfName has moved the
  // position back.
  FailEvaluation(kEvalInvalidOperator, position);
}

// Steps over one name and returns an empty reference, enough for ExecuteStatements to reach the
// ":=".
void TEvaluator::ParseFieldReference(std::string_view text, std::int32_t& position, TQReference& target,
                                     TEvalContext&) {
  SkipBlanks(text, position, TCharSet());
  lastTokenPosition_ = position;
  ScanName(text, position);
  target = TQReference{};
}

void TEvaluator::RegisterFunction(std::string name, TFunctionHandler handler) {
  functions_->Add(std::move(name), std::move(handler));
}

void TEvaluator::ValueOfName(std::string_view text, const TToken& token, std::int32_t& position, TArgument& result,
                             std::int32_t mode, TEvalContext& context) {
  // The position already stands behind the name, so the handler reads its own argument list from
  // there.
  if (TFunctionInformation* function = functions_->Find(token.Text)) {
    result = TArgument{};
    function->Handler(text, position, result, context);
    return;
  }
  const TVariable* named = variables_->Find(token.Text);
  // The evaluator's own variables hide aliases of the same name; the alias list is optional.
  if (!named && aliases_) named = aliases_->Find(token.Text);
  if (named) {
    // An untyped variable has no value yet.
    if (named->Value.Kind == kArgUntyped) FailEvaluation(kEvalIncompatibleTypes, token.Start);
    result = named->Value;
    return;
  }
  // Goes back to the start of the name, because the field reference reader scans the whole
  // reference itself.
  position = token.Start;
  EvaluateFieldReference(text, position, result, mode, context);
}

// Looks where ValueOfName looks but evaluates nothing; operators and field references do not count
// as known.
bool TEvaluator::KnowsName(std::string_view name) {
  return functions_->Find(name) != nullptr || variables_->Find(name) != nullptr ||
         (aliases_ != nullptr && aliases_->Find(name) != nullptr);
}

void TEvaluator::EvaluateArgument(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                                  TEvalContext* context, const TCharSet& stopChars) {
  // Cleared first, so a caller that catches an error does not find an old value in the result.
  result = TArgument{};
  TEvalContext fresh;
  // The mode reaches a context just when it is created here. A supplied context keeps its own
  // Mode, so callers passing one set that field themselves.
  if (!context) {
    fresh = FreshContext(mode);
    context = &fresh;
  }
  // A hundred evaluations may be open at once; the next one fails before the counter moves.
  if (nesting_ >= kMaxNesting) FailEvaluation(kEvalTooComplex, position);
  struct NestingScope {
    int& depth;
    explicit NestingScope(int& d) : depth(d) { ++depth; }
    // Runs during exceptions too, so a failed evaluation does not use up nesting depth for later
    // ones.
    ~NestingScope() { --depth; }
  } scope(nesting_);
  result = TEvaluation(*this, text, mode, *context, stopChars).Run(position);
}

void TEvaluator::EvaluateArgumentAt(std::string_view text, std::int32_t& position, TArgument& result,
                                    const TCharSet& stopChars) {
  EvaluateArgument(text, position, result, kModePlain, nullptr, stopChars);
}

void TEvaluator::EvaluateWhole(std::string_view text, TArgument& result) {
  std::int32_t position = 1;
  EvaluateArgument(text, position, result, kModeDisplay, nullptr, TCharSet());
}

std::string TEvaluator::EvaluateToText(std::string_view text, TEvalContext* context) {
  TEvalContext fresh = FreshContext(kModeDisplay);
  if (!context) context = &fresh;
  // Written into the caller's context when one is given, and not restored afterwards.
  context->Mode = kModeDisplay;
  std::int32_t position = 1;
  TArgument result;
  EvaluateArgument(text, position, result, kModeDisplay, context, TCharSet());
  return FormatArgument(result);
}

void TEvaluator::EvaluateWithContext(std::string_view text, TEvalContext* context, TArgument& result) {
  TEvalContext fresh = FreshContext(kModePlain);
  if (!context) context = &fresh;
  // ORed in, so mode bits the caller has already set survive; EvaluateNumber and EvaluateText
  // overwrite them.
  context->Mode |= kModeFieldFormat;
  std::int32_t position = 1;
  EvaluateArgument(text, position, result, context->Mode, context, TCharSet());
}

Amount TEvaluator::EvaluateNumberAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars) {
  // Kept because the evaluation moves the position, while a wrong result kind is reported where
  // the argument began.
  const std::int32_t start = position;
  TArgument result;
  EvaluateArgument(text, position, result, kModePlain, nullptr, stopChars);
  if (result.Kind != kArgNumber) FailEvaluation(kEvalRealExpected, start);
  return result.Value;
}

Amount TEvaluator::EvaluateNumber(std::string_view text, TEvalContext* context, bool keepDecimals) {
  TEvalContext fresh = FreshContext(kModePlain);
  if (!context) context = &fresh;
  context->Mode = keepDecimals ? kModeFieldFormat | kModeKeepDecimals : kModePlain;
  std::int32_t position = 1;
  TArgument result;
  // Stops at a comma outside function arguments, so "a,b" yields the value of a. The position is
  // local, so the caller is not told where reading stopped.
  EvaluateArgument(text, position, result, context->Mode, context, TCharSet(","));
  if (result.Kind != kArgNumber) FailEvaluation(kEvalRealExpected, 1);
  return result.Value;
}

std::string TEvaluator::EvaluateTextAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars) {
  const std::int32_t start = position;
  TArgument result;
  EvaluateArgument(text, position, result, kModePlain, nullptr, stopChars);
  if (result.Kind != kArgText) FailEvaluation(kEvalStringExpected, start);
  return result.Text;
}

std::string TEvaluator::EvaluateText(std::string_view text, TEvalContext* context) {
  TEvalContext fresh = FreshContext(kModePlain);
  if (!context) context = &fresh;
  context->Mode = kModePlain;
  std::int32_t position = 1;
  TArgument result;
  EvaluateArgument(text, position, result, kModePlain, context, TCharSet(","));
  if (result.Kind != kArgText) FailEvaluation(kEvalStringExpected, 1);
  return result.Text;
}

// Runs "target := value" statements separated by ";" from left to right, sharing one context.
// Assignments made before a failing statement are not undone.
void TEvaluator::ExecuteStatements(std::string_view text, std::int32_t& position, TEvalContext* context) {
  TEvalContext fresh = FreshContext(kModePlain);
  if (!context) context = &fresh;
  const TCharSet noStops;
  while (position < static_cast<std::int64_t>(text.size())) {
    TQReference target{};
    ParseFieldReference(text, position, target, *context);
    SkipBlanks(text, position, noStops);
    // Blanks may precede the ":=", but its two characters must be adjacent.
    if (CharAt(text, position) != ':' || CharAt(text, position + 1) != '=')
      FailEvaluation(kEvalAssignmentExpected, position);
    position += 2;
    TArgument value;
    EvaluateArgument(text, position, value, kModePlain, context, TCharSet(";"));
    AssignField(target, value, *context);
    SkipBlanks(text, position, noStops);
    // The evaluation stops on the ";" without consuming it. The separator may be missing after the
    // last statement.
    if (CharAt(text, position) == ';') {
      ++position;
      SkipBlanks(text, position, noStops);
    }
  }
}

std::string TEvaluator::ReadToken(std::string_view text, std::int32_t& position, const TCharSet& stopChars) {
  SkipBlanks(text, position, stopChars);
  lastTokenPosition_ = position;
  const char c = CharAt(text, position);
  // A quote starts a full text expression, not just one literal, so the result may be joined from
  // several parts up to a stop character.
  if (c == '\'' || c == '"') return EvaluateTextAt(text, position, stopChars);
  // The ">" is not consumed, so a repeated call returns the same empty text; callers must step
  // over it themselves.
  if (c == '>' || !InsideText(text, position)) return std::string();
  std::string name = ScanName(text, position);
  if (!name.empty()) return name;
  // A character that starts no name is returned alone, and stepping past it lets a reading loop
  // advance.
  ++position;
  return std::string(1, c);
}

std::string TEvaluator::FormatArgument(const TArgument& value) {
  switch (value.Kind) {
    case kArgNumber: {
      const LocaleFormats formats = UserLocaleFormats();
      // A number with default decimals shows 2 or 0 depending on ShowDecimals; otherwise its own
      // count applies, such as 2 for the literal 12.50.
      const int decimals = (value.Flags & kArgDefaultDecimals) ? (ShowDecimals() ? 2 : 0) : value.Decimals;
      const std::uint8_t options = NegativesInBrackets() ? kNegativeInBrackets : 0;
      const char thousands = (value.Flags & kArgThousands) ? formats.thousandSeparator : '\0';
      return FormatCurrencyText(1, decimals, zdZero, value.Value, options, formats.decimalSeparator, thousands);
    }
    case kArgDate:
      // Dates are day numbers scaled by kAmountScale. The integer division drops the fraction, so
      // a value of less than one day prints as empty.
      if (value.Value / kAmountScale == 0) return std::string();
      return FormatDateTimeLang("dddddd", static_cast<double>(value.Value) / kAmountScale,
                                static_cast<std::uint16_t>(language_));
    case kArgText: return value.Text;
    case kArgChoice: {
      const std::int64_t code = value.Value / kAmountScale;
      if (value.Format.empty()) return std::to_string(code);
      // Codes outside 0 to 255 print as empty rather than being looked up; without a format any
      // code prints as its number.
      if (code < 0 || code > 255) return std::string();
      return LookupPackedText(value.Format, static_cast<int>(code));
    }
    default: return std::string();
  }
}

// ---- Variables ----

void TEvaluator::ClearVariables() { variables_->Clear(); }

void TEvaluator::SetVariable(const std::string& name, const TArgument& value, const std::string& description) {
  if (TVariable* variable = variables_->Find(name)) {
    // The first typed value fixes a variable's type: one holding text refuses a number, while an
    // untyped one accepts any kind.
    if (variable->Value.Kind != value.Kind && variable->Value.Kind != kArgUntyped)
      FailEvaluation(kEvalCannotRedefineType, lastTokenPosition_);
    variable->Value = value;
    return;
  }
  variables_->Add(name, value, description);
}

void TEvaluator::DeclareTextVariable(const std::string& name, const std::string& description) {
  // Redeclaring a text variable empties it, and declaring one that holds a number fails, both
  // through SetVariable.
  SetVariable(name, TextArgument(std::string()), description);
}

void TEvaluator::AddNumberVariable(const std::string& name, const std::string& description, Amount value) {
  if (TVariable* variable = variables_->Find(name)) {
    // Replaces the value without SetVariable's type check, so a text variable of this name becomes
    // a number. The existing description stays.
    variable->Value = NumberArgument(value);
    return;
  }
  variables_->Add(name, NumberArgument(value), description);
}

void TEvaluator::AddTextVariable(const std::string& name, const std::string& text, const std::string& description) {
  if (TVariable* variable = variables_->Find(name)) {
    // Also skips the type check, so this can turn a number variable into text.
    variable->Value = TextArgument(text);
    return;
  }
  variables_->Add(name, TextArgument(text), description);
}
