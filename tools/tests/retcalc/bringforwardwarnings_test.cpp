// The calculator's --bring-forward over last year's files that depart from
// their layout: each is carried as the layout's token rule reads it, and
// every line that departs is told on the standard error, naming the file,
// the line, the item and what was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "module/prevyear/testing/filelines.h"
#include "tools/tests/retcalc/retcalcrun.h"

using namespace retcalctest;

namespace {

using prevyear_test::BytesOf;

// lastyear.TAX as lines, without their line ends.
std::vector<std::string> LastYearLines() { return prevyear_test::LinesOf(ReadFile(kData / "lastyear.TAX")); }

// Lines of lastyear.TAX (from 1): the personal details' postcode, date of
// birth, gender, name-wrong flag and agent's telephone; the first job's
// postcode and a figure of it that is never carried; other income's loss
// carried forward.
constexpr int kPostcode = 12, kDateOfBirth = 8, kGender = 22, kNameWrong = 26, kAgentTelephone = 27;
constexpr int kJobPostcode = 92, kJobKeptFigure = 85, kLossToCarryForward = 948;

struct Edit {
  const char* what;
  int line;             // the line changed (from 1)
  const char* text;     // what it then holds
  bool blankBefore;     // an empty line put before it
  std::string warning;  // after "retcalc: warning: <file>, "
  std::string carried;  // a line of the --values output
};

TEST_F(Retcalc, BringForwardCarriesAFileThatDepartsFromItsLayoutAndTellsEachLine) {
  const Edit edits[] = {
      {"an empty line before a figure", kGender, "1116", true,
       "line 22, [Personal Details] item 16: the line is empty; the figure was read from line 23: '1116'",
       "SAInfo.S[2] = \"Smith\"\n"},
      {"a figure never carried that does not convert", kJobKeptFigure, "1,234.56", false,
       "line 85, [Job] item 9: '1,234.56' is not a number; read as 0", "SA101.S[0,1] = \"Text 12111.2\"\n"},
      {"an employer's postcode abroad", kJobPostcode, "D-80331", false,
       "line 92, [Job] item 16: 'D-80331' is not a postcode; read as it stands", "\"D-80331\"\n"},
      {"a full stop after the postcode", kPostcode, "LS1 4AB.", false,
       "line 12, [Personal Details] item 7: 'LS1 4AB.' is not a postcode; read as it stands", "\"LS1 4AB.\"\n"},
      {"a date whose year is -5", kDateOfBirth, "12/03/-5", false,
       "line 8, [Personal Details] item 4: '12/03/-5' is not a date; read as 12/03/1995", "= 12/03/1995\n"},
      {"a figure beyond what the return holds exactly", kLossToCarryForward, "-99999999999999", false,
       "line 948, [Other Income] item 19: '-99999999999999' is beyond the figures a return holds exactly",
       "-99,999,999,999,999"},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    std::vector<std::string> lines = LastYearLines();
    lines[e.line - 1] = e.text;
    if (e.blankBefore) lines.insert(lines.begin() + (e.line - 1), "");
    const std::string file = Write("departs.TAX", BytesOf(lines));
    const RunResult result = Run("--values --bring-forward " + file + " " + Write("none.txt", ""));
    EXPECT_EQ(result.Status, 0) << result.Errors;
    const std::string path = (home.Temp() / "departs.TAX").string();
    EXPECT_EQ(result.Errors.rfind("retcalc: warning: " + path + ", " + e.warning, 0), 0u) << result.Errors;
    EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << result.Errors;
    EXPECT_NE(result.Output.find(e.carried), std::string::npos) << e.carried;
  }
}

// A whole-number line taken out before a line that starts with digits:
// the figure is read from it and what follows is told; the telephone
// number the line held is not lost unsaid.
TEST_F(Retcalc, BringForwardTellsAFigureLineWithMoreAfterItsFigure) {
  std::vector<std::string> lines = LastYearLines();
  lines[kAgentTelephone - 1] = "01905 000000";
  lines.erase(lines.begin() + (kNameWrong - 1));
  const RunResult result = Run("--bring-forward " + Write("shifted.TAX", BytesOf(lines)) + " " + Write("none.txt", ""));
  EXPECT_EQ(result.Status, 0) << result.Errors;
  EXPECT_EQ(result.Errors, "retcalc: warning: " + (home.Temp() / "shifted.TAX").string() +
                               ", line 26, [Personal Details] item 20: the line holds more after the figure '01905': "
                               "'000000' was passed over; read as 1905\n");
}

// A file cut short inside a record is refused, saying where it ends.
TEST_F(Retcalc, BringForwardRefusesAFileThatEndsInsideARecord) {
  std::vector<std::string> lines = LastYearLines();
  lines.resize(kJobPostcode - 1);
  const RunResult result = Run("--bring-forward " + Write("cut.TAX", BytesOf(lines)) + " " + Write("none.txt", ""));
  EXPECT_NE(result.Status, 0);
  EXPECT_EQ(result.Errors,
            "retcalc: " + (home.Temp() / "cut.TAX").string() + ": the file ends at line 91 inside [Job] item 16\n");
}

}  // namespace
