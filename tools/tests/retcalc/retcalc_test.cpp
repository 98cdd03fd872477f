// The calculator run as a program: an input file's results against the
// expected output, a bad line named by its number, a return saved with a
// password and opened again, every value with --values, and the filing
// document's options.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/tests/retcalc/retcalcrun.h"

using namespace retcalctest;

namespace {

// The lines of printed results that are SA100 choices of either client.
std::string SA100Choices(const std::string& output) {
  std::istringstream lines(output);
  std::string line, choices;
  while (std::getline(lines, line)) {
    if (line.rfind("SA100.B[", 0) == 0 || line.rfind("SPOUSE.SA100.B[", 0) == 0) choices += line + "\n";
  }
  return choices;
}

TEST_F(Retcalc, PrintsWhatTheCalculationWrote) {
  const RunResult result = Run("'" + (kData / "entries.txt").string() + "'");
  EXPECT_EQ(result.Status, 0) << result.Errors;
  EXPECT_EQ(result.Output, ReadFile(kData / "entries.expected"));
}

TEST_F(Retcalc, ABadLineFailsNamingItsNumber) {
  struct Case {
    const char* Input;
    const char* Message;
  };
  const Case cases[] = {
      {"SA100.B[3] = 1\n\n# note\nNOGROUP.R[0] = 1\n", "retcalc: line 4: \"NOGROUP.R[0]\" is no field"},
      {"SA100.R[2] = \"text\"\n", "retcalc: line 1: a number field takes an amount or a date"},
      {"SA100.R[2] = 01/01/2003\n", "retcalc: line 1: an amount field takes an amount"},
      {"SA100.R[1] = 12.00\n", "retcalc: line 1: a date field takes dd/mm/yyyy"},
      {"SA100.B[3] = 256\n", "retcalc: line 1: a choice field takes a whole number from 0 to 255"},
      {"SA100.S[1] = 5\n", "retcalc: line 1: a text field takes a quoted text"},
      {"SA100.R[2] 5\n", "retcalc: line 1: \"reference = value\" expected"},
      {"SA100.R[999] = 5\n", "retcalc: line 1: \"SA100.R[999]\" is no field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Input);
    const RunResult result = Run(Write("bad.txt", c.Input));
    EXPECT_NE(result.Status, 0);
    EXPECT_TRUE(result.Output.empty());
    EXPECT_EQ(result.Errors.rfind(c.Message, 0), 0u) << result.Errors;
  }
}

TEST_F(Retcalc, TodayTakesOnlyARealDate) {
  const std::string input = "'" + (kData / "entries.txt").string() + "'";
  const RunResult fixed = Run("--today 06/04/2003 " + input);
  EXPECT_EQ(fixed.Status, 0) << fixed.Errors;
  EXPECT_EQ(fixed.Output, ReadFile(kData / "entries.expected"));
  for (const char* bad : {"31/02/2003", "2003-04-06", "06/04/03"}) {
    const RunResult refused = Run(std::string("--today ") + bad + " " + input);
    EXPECT_NE(refused.Status, 0) << bad;
    EXPECT_TRUE(refused.Output.empty()) << bad;
    EXPECT_EQ(refused.Errors, "retcalc: --today takes a date dd/mm/yyyy\n") << bad;
  }
}

TEST_F(Retcalc, ASavedReturnOpensWithItsValues) {
  const std::string saved = TempPath("saved.S03");
  const RunResult first = Run("--password Secret --save " + saved + " '" + (kData / "entries.txt").string() + "'");
  ASSERT_EQ(first.Status, 0) << first.Errors;

  // Opened again with nothing entered, the recalculation gives the same
  // results, the user's figure included.
  const RunResult reopened = Run("--password Secret --open " + saved);
  EXPECT_EQ(reopened.Status, 0) << reopened.Errors;
  EXPECT_EQ(reopened.Output, first.Output);

  // An entry on the opened return takes away what made the foreign pages
  // needed: the calculation leaves the user's figure as it stands, no longer
  // its own; saved and opened once more, the return keeps that.
  const std::string again = TempPath("again.S03");
  const RunResult changed = Run("--password Secret --open " + saved + " --save " + again + " " +
                                Write("change.txt", "SA106Page3.R[0] = 0\nSPOUSE.SA106Page2.B[0] = 0\n"));
  EXPECT_EQ(changed.Status, 0) << changed.Errors;
  EXPECT_EQ(SA100Choices(changed.Output), "SA100.B[24] = 1\n");
  EXPECT_EQ(Run("--password Secret --open " + again).Output, changed.Output);

  const RunResult wrong = Run("--open " + saved);
  EXPECT_NE(wrong.Status, 0);
  EXPECT_NE(wrong.Errors.find("Incorrect password"), std::string::npos) << wrong.Errors;
}

TEST_F(Retcalc, ValuesAlsoPrintsPlainWritesAndEntries) {
  const std::string input = Write("values.txt", "SA100.R[2] = 100.00\n");
  const RunResult calculated = Run(input);
  const RunResult values = Run("--values " + input);
  EXPECT_EQ(values.Status, 0) << values.Errors;
  // The user's entry and the summary's plain copy of the total income.
  for (const char* line : {"SA100.R[2] = 100.00\n", "SASummary.R[0] = 100.00\n"}) {
    EXPECT_EQ(calculated.Output.find(line), std::string::npos) << line;
    EXPECT_NE(values.Output.find(line), std::string::npos) << line;
  }
  EXPECT_NE(values.Output.find("SA150Income.R[32] = 100.00\n"), std::string::npos);

  const RunResult refused = Run("--values --document " + input);
  EXPECT_NE(refused.Status, 0);
  EXPECT_EQ(refused.Errors, "retcalc: --values lists fields, not the document or the audit\n");
}

// A text longer than the printer gathers at once (and an accented one,
// printed in UTF-8) comes out whole, between its neighbours.
TEST_F(Retcalc, ValuesPrintsLongTextsWhole) {
  const std::string name(3000, 'x');
  const std::string input =
      Write("long.txt", "SAInfo.S[1] = \"" + name + "\"\nSAInfo.S[2] = \"Lef\u00e8vre\"\nSA100.R[2] = 100.00\n");
  const RunResult values = Run("--values " + input);
  EXPECT_EQ(values.Status, 0) << values.Errors;
  EXPECT_NE(values.Output.find("\nSAInfo.S[1] = \"" + name + "\"\nSAInfo.S[2] = \"Lef\u00e8vre\"\n"),
            std::string::npos);
  EXPECT_NE(values.Output.find("SA100.R[2] = 100.00\n"), std::string::npos);
}

TEST_F(Retcalc, DocumentPrintsTheFilingDocumentWithItsMark) {
  const RunResult result =
      Run("--document " + Write("mark.txt", "SAInfo.S[0] = \"12345 67890\"\nSA100.R[2] = 100.00\n"));
  EXPECT_EQ(result.Status, 0) << result.Errors;
  EXPECT_EQ(result.Output.rfind("<?xml", 0), 0u) << result.Output.substr(0, 200);
  EXPECT_NE(result.Output.find(">374387148900</IRmark>"), std::string::npos) << result.Output;
  EXPECT_NE(result.Output.find("<MainReturn"), std::string::npos);
}

TEST_F(Retcalc, TheDocumentOptionsNeedTheirClient) {
  const RunResult noSpouse = Run("--document --spouse " + Write("single.txt", "SA100.B[3] = 1\n"));
  EXPECT_NE(noSpouse.Status, 0);
  EXPECT_TRUE(noSpouse.Output.empty());
  EXPECT_EQ(noSpouse.Errors, "retcalc: the return has no spouse\n");

  const RunResult spouseAlone = Run("--spouse " + Write("single.txt", "SA100.B[3] = 1\n"));
  EXPECT_NE(spouseAlone.Status, 0);
  EXPECT_EQ(spouseAlone.Errors, "retcalc: --spouse needs --document or --audit\n");
}

// lastyear.TAX: last year's file as the previous-year test writer makes it,
// with a taxpayer, a running job and a running business whose accounts ran
// from 06/04/2001 to 05/04/2002.
TEST_F(Retcalc, BringForwardStartsFromLastYearsFileCarriedAndRecalculated) {
  const std::string lastYear = "'" + (kData / "lastyear.TAX").string() + "' ";
  const RunResult result = Run("--values --bring-forward " + lastYear + Write("none.txt", ""));
  EXPECT_EQ(result.Status, 0) << result.Errors;
  for (const char* line :
       {"SAInfo.S[0] = \"1234567890\"\n", "SAInfo.S[2] = \"Smith\"\n", "SA101.S[0,1] = \"Text 12111.2\"\n",
        "SA103.R[0,97] = 06/04/2002\n", "SA103.R[0,98] = 05/04/2003\n"}) {
    EXPECT_NE(result.Output.find(line), std::string::npos) << line;
  }

  const RunResult missing = Run("--bring-forward " + TempPath("none.TAX") + " " + Write("none.txt", ""));
  EXPECT_NE(missing.Status, 0);
  EXPECT_EQ(missing.Errors, "retcalc: " + (home.Temp() / "none.TAX").string() +
                                ", line 1: The selected file is not a valid Fiscora 2002 file\n");
  const RunResult both = Run("--open x.S03 --bring-forward " + lastYear);
  EXPECT_EQ(both.Errors, "retcalc: --open and --bring-forward exclude each other\n");
}

}  // namespace
