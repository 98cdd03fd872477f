/*
 * Runs the expressions of forms, interview sections, print jobs and monitors through the syntax
 * evaluator and turns the first evaluator error into an ESourceError. CheckExpressions builds one
 * Checker over the groups, dictionary and form list and hands it the expressions in turn, while
 * CheckingEvaluator makes an unresolved name an error at once. DictionaryValueKind stands apart
 * from this and maps a reference kind to a value kind.
 */
#include "tools/lib/modc/expressioncheck.h"

#include <algorithm>

#include "framework/errors.h"
#include "framework/eval/fieldresolver.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/tutorialsection.h"

namespace modc {

namespace {

// The syntax evaluator that stops at the first name that is no field, so the
// message names it, rather than going on to read what follows the name.
class CheckingEvaluator : public TSyntaxEvaluator {
 public:
  using TSyntaxEvaluator::TSyntaxEvaluator;

  // Positions count from one, hence start - 1 in substr: a name starting at 5 with the error at 8
  // gives the three characters from offset 4. The max keeps the length from going negative if the
  // error position lies before the start.
  void EvaluateFieldReference(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                              TEvalContext& context) override {
    const std::int32_t start = position;
    TSyntaxEvaluator::EvaluateFieldReference(text, position, result, mode, context);
    if (result.Kind != kArgError) return;
    std::int32_t nameEnd = std::max(result.Position, start);
    std::string name(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(nameEnd - start)));
    throw EEvaluatorError(result.Flags, {name}, result.Position);
  }
};

class Checker {
 public:
  Checker(IndexResource& index, DictionaryResource& dictionary, TFormInformationList& forms)
      : resolver_(index.Groups, &dictionary.Dictionary, &forms), evaluator_(resolver_) {}

  // Evaluates Text whole; a title must give a text.
  void Check(const std::string& where, const std::string& what, const std::string& text, bool title = false) {
    // An empty expression passes, even as a title.
    if (text.empty()) return;
    try {
      TArgument result;
      evaluator_.EvaluateWhole(text, result);
      // Thrown inside the try, so the catch below reports a title of the wrong kind like any other
      // evaluator error, at position 1.
      if (title && result.Kind != kArgText) throw EEvaluatorError(kEvalStringExpected, {}, 1);
    } catch (const EEvaluatorError& e) {
      throw ESourceError(where + what + " \"" + text + "\" does not compile: " + e.what() + " (position " +
                         std::to_string(e.Position()) + ")");
    }
  }

 private:
  // Must stay declared before evaluator_, which is constructed from it: members are built in
  // declaration order.
  StructureFieldResolver resolver_;
  CheckingEvaluator evaluator_;
};

}  // namespace

// The mask drops the other bits before the kind is compared; date matters only for a kind that is
// neither text nor choice.
uint8_t DictionaryValueKind(uint8_t referenceKind, bool date) {
  switch (referenceKind & kQRefKindMask) {
    case kQRefText: return kArgText;
    case kQRefChoice: return kArgChoice;
    default: return date ? kArgDate : kArgNumber;
  }
}

void CheckExpressions(IndexResource& index, LanguageIndexResource& language, DictionaryResource& dictionary,
                      const FormLocator& locateForm) {
  Checker checker(index, dictionary, language.Forms);
  for (int32_t i = 0; i < language.Forms.Count(); ++i) {
    TFormInformationAbstract* entry = language.Forms.Entry(i);
    // Entries numbered above the last form number are skipped whole, so none of their four
    // expressions is evaluated.
    if (entry->Number > TFieldInformation::kLastFormNumber) continue;
    const bool section = entry->GetFormKind() == kFormKindInterviewSection;
    const std::string where = locateForm ? locateForm(entry->Number) : std::string();
    const std::string name = (section ? "section " : "form ") + std::to_string(entry->Number) + " (" +
                             (section ? entry->GetTemplateName() : entry->ShortName()) + ")";
    checker.Check(where, name + " condition", entry->GetConditionExpression());
    checker.Check(where, name + " title", entry->GetTitleExpression(), true);
    checker.Check(where, name + " use expression", entry->GetUseExpression());
    checker.Check(where, name + " print condition", entry->GetDefaultPrintCondition());
  }
  // Print jobs and monitors have no locator, so their messages begin with the job or monitor
  // itself.
  for (int32_t i = 0; i < index.PrintJobs.Count(); ++i) {
    TPrintJob* job = index.PrintJobs.Jobs(i);
    checker.Check("", "print job " + job->Name + " condition", job->DefaultJobCondition);
  }
  for (int32_t i = 0; i < language.Monitors.Count(); ++i) {
    const TMonitorItem* monitor = language.Monitors.Items(i);
    checker.Check("", "monitor \"" + monitor->Description + "\"", monitor->Formula);
  }
}

}  // namespace modc
