// The build check that compiles every expression of the module data with the
// syntax evaluator: the committed data passes, a faulty expression stops the
// build with a message that names where it is and what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/eval/argument.h"
#include "testpaths.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/expressioncheck.h"
#include "tools/lib/modc/resources.h"

namespace {

// A page group with a text, a choice and two numbers (box 1 the first
// number, box 2 the choice, box 3 the text), a table, one form, one print
// job and one monitor, each carrying the expression given. The form's
// report number is its form number, the form of its boxes' line keys.
std::vector<modc::SourceFile> CheckedSources(const std::string& formOptions, const std::string& jobCondition = "",
                                             const std::string& monitor = "Page[1]") {
  return {
      {"groups.txt",
       "resource INDEX\ngroup \"Page\" numbers=2 texts=1 choices=1\n"
       "group \"Rows\" kind=table numbers=1\n"},
      {"index.txt",
       "resource INDEX\n"
       "printjob \"Job\" condition=\"" +
           jobCondition + "\" caption=-1 settings=1,0,0,0,0,0,0,0\n"},
      {"language.txt", "resource LANGUAGEINDEX\nmonitor \"Watch\" \"" + monitor + "\"\n"},
      {"forms.txt",
       "resource FORMS\nform 5 short=\"P\" rsi=5 groups=Page " + formOptions +
           "\n"
           "box \"1\" field=0 caption=\"Box\"\nbox \"2\" field=0 kind=choice choices=\"1:Yes,2:No\" caption=\"Box\"\n"
           "box \"3\" field=0 kind=text caption=\"Box\"\n"}};
}

std::string CompileMessage(const std::vector<modc::SourceFile>& files) {
  try {
    modc::CompileSources(files);
  } catch (const modc::ESourceError& e) {
    return e.what();
  }
  return "(compiled)";
}

TEST(ExpressionCheck, AcceptsTheModuleData) {
  EXPECT_NO_THROW(modc::CompileDirectory(std::string(FISCORA_SOURCE_DIR) + "/moduledata"));
}

TEST(ExpressionCheck, AcceptsWellFormedExpressions) {
  const char* accepted[] = {
      "condition=\"Page.B[0]=2 OR Page.R[1] > 100\"",
      "condition=\"Page.B[0]='Yes'\"",  // a choice compared by its text
      "title=\"'Employer: '+IF(Page.S[0]>'',Page.S[0],'(none)')\"",
      "use=\"p:1 + P#2:1 + Rows.R[3,0]\"",  // box codes of form P; table row 3
      "printcondition=\"SPOUSE.Page.R[0] = 0\"",
  };
  for (const char* options : accepted) EXPECT_EQ(CompileMessage(CheckedSources(options)), "(compiled)") << options;
}

TEST(ExpressionCheck, RefusesAFaultyExpressionNamingWhereAndWhy) {
  struct Case {
    std::string options, job, monitor;
    std::vector<std::string> expected;
  } cases[] = {
      {"condition=\"Page.B[1]=2\"",
       "",
       "Page[1]",
       {"forms.txt:2:", "form 5 (P) condition \"Page.B[1]=2\"", "Invalid index: 1"}},
      {"condition=\"Pgae.B[0]=2\"", "", "Page[1]", {"Group identifier expected (Pgae)", "position 5"}},
      {"title=\"Page.R[0]\"", "", "Page[1]", {"form 5 (P) title", "String value expected"}},
      {"use=\"(Page.R[1]\"", "", "Page[1]", {"form 5 (P) use expression", "Close bracket expected"}},
      {"printcondition=\"P:9 > 0\"", "", "Page[1]", {"form 5 (P) print condition", "Invalid line number"}},
      {"condition=\"Page.S[0] = 2\"", "", "Page[1]", {"Incompatible types"}},
      {"", "Page.X[0]=0", "Page[1]", {"print job Job condition \"Page.X[0]=0\"", "Type expected"}},
      {"", "", "Page[2]", {"monitor \"Watch\" \"Page[2]\"", "Invalid index: 2"}},
  };
  for (const Case& c : cases) {
    const std::string message = CompileMessage(CheckedSources(c.options, c.job, c.monitor));
    for (const std::string& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

TEST(ExpressionCheck, DictionaryItemsRecordTheEvaluatedKind) {
  EXPECT_EQ(modc::DictionaryValueKind(kQRefNumber, false), kArgNumber);
  EXPECT_EQ(modc::DictionaryValueKind(kQRefNumber, true), kArgDate);
  EXPECT_EQ(modc::DictionaryValueKind(kQRefText, false), kArgText);
  EXPECT_EQ(modc::DictionaryValueKind(kQRefChoice, false), kArgChoice);

  const modc::CompiledModule module = modc::CompileSources(CheckedSources(""));
  modc::DictionaryResource dictionary;
  dictionary.Read(module.Module.at("DICTIONARY"));
  EXPECT_EQ(dictionary.Dictionary.Find({0, 0, 0, 0, kQRefChoice})->ValueKind, kArgChoice);
  EXPECT_EQ(dictionary.Dictionary.Find({0, 0, 0, 0, kQRefText})->ValueKind, kArgText);
  EXPECT_EQ(dictionary.Dictionary.Find({0, 0, 0, 0, kQRefNumber})->ValueKind, kArgNumber);
}

}  // namespace
