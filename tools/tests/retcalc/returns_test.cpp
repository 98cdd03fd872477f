// Whole returns through the calculator: each returns/<name>.txt is entered
// and recalculated, and every "reference = value" line of returns/<name>.expected
// (figures worked by hand; "#" lines carry the working) must stand in what
// "retcalc --values" prints (the calculated fields and every other field
// holding a value, such as the summary's plain copies and the user's
// entries), " !" included for a user's figure over a calculated box. A field
// the expected file leaves out is not checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/temphome.h"
#include "platform/trim.h"
#include "retcalcpath.h"
#include "testpaths.h"
#include "tools/tests/retcalc/retcalcrun.h"

namespace {

using retcalctest::ReadFile;

const std::filesystem::path kReturns = std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/returns";

std::string Trim(const std::string& text) { return std::string(platform::Trim(text, " \t\r")); }

// One "reference = value" line, split at its first " = " (references never
// hold one; texts may hold "=").
struct Field {
  std::string Reference;
  std::string Value;
  int Line = 0;
};

bool SplitField(const std::string& line, Field& field) {
  const auto equals = line.find(" = ");
  if (equals == std::string::npos) return false;
  field.Reference = Trim(line.substr(0, equals));
  field.Value = Trim(line.substr(equals + 3));
  return !field.Reference.empty();
}

// The expected lines in file order; a line that is neither blank, a comment
// nor a field, or a field listed twice, is added to Errors.
std::vector<Field> ExpectedFields(const std::string& text, std::vector<std::string>& errors) {
  std::vector<Field> fields;
  std::map<std::string, int> seen;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    Field field;
    field.Line = number;
    if (!SplitField(trimmed, field)) {
      errors.push_back("line " + std::to_string(number) + ": \"reference = value\" expected");
    } else if (!seen.emplace(field.Reference, number).second) {
      errors.push_back("line " + std::to_string(number) + ": " + field.Reference + " already expected on line " +
                       std::to_string(seen[field.Reference]));
    } else {
      fields.push_back(field);
    }
  }
  return fields;
}

// What a field that is not printed reads as: it holds nothing and carries
// no calculated mark. The writers of calculated values store nothing for a
// zero result and a plain write of zero leaves no mark, so an expected
// zero, "0" choice or empty text also stands when the field is not
// printed; "(not written)" expects the field to be absent (a user's box
// left empty, one the calculation must not fill).
const std::string kNotWritten = "(not written)";

bool IsEmptyValue(const std::string& value) {
  return value == "0.00" || value == "0" || value == "\"\"" || value == kNotWritten;
}

std::map<std::string, std::string> PrintedFields(const std::string& output) {
  std::map<std::string, std::string> printed;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    Field field;
    if (SplitField(line, field)) printed[field.Reference] = field.Value;
  }
  return printed;
}

// The returns present: one case per .txt file, named after it.
std::vector<std::string> ReturnNames() {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(kReturns)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(kReturns)) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class Returns : public ::testing::TestWithParam<std::string> {
 protected:
  // The calculator's printed results for Input; fails the test when it
  // does not finish cleanly.
  std::string Calculate(const std::filesystem::path& input) const {
    const std::filesystem::path out = home.Temp() / "out.txt";
    const std::filesystem::path err = home.Temp() / "err.txt";
    const std::string command = std::string("'") + RETCALC_PATH + "' --values '" + input.string() + "' >'" +
                                out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << ReadFile(err);
    return ReadFile(out);
  }

  platform::testing::TempHome home;
};

TEST_P(Returns, HandWorkedFiguresStand) {
  const std::filesystem::path input = kReturns / (GetParam() + ".txt");
  const std::filesystem::path expectedPath = kReturns / (GetParam() + ".expected");
  ASSERT_TRUE(std::filesystem::exists(expectedPath)) << expectedPath << " is missing";

  std::vector<std::string> errors;
  const std::vector<Field> expected = ExpectedFields(ReadFile(expectedPath), errors);
  for (const std::string& error : errors) ADD_FAILURE() << expectedPath.filename().string() << " " << error;
  ASSERT_FALSE(expected.empty()) << expectedPath << " expects nothing";

  const std::map<std::string, std::string> printed = PrintedFields(Calculate(input));
  for (const Field& field : expected) {
    const auto found = printed.find(field.Reference);
    if (found == printed.end() && IsEmptyValue(field.Value)) continue;
    const std::string actual = found == printed.end() ? kNotWritten : found->second;
    EXPECT_EQ(actual, field.Value) << GetParam() << ".expected line " << field.Line << ": " << field.Reference
                                   << " expected " << field.Value << ", calculated " << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(Retcalc, Returns, ::testing::ValuesIn(ReturnNames()), CaseName);

}  // namespace
