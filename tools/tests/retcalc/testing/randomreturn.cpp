/*
 * Reads the form sources for the fields a user can enter and turns them, with one seeded
 * generator, into lines of calculator input. UserEntryFields gives the list a RandomReturnMaker is
 * built with; Make calls AddPages for the taxpayer and perhaps again for the spouse, and AddPages
 * asks Value for each entry. The generator goes by reference through all of them, so the number
 * and order of the draws decide the return: adding, dropping or moving one changes what a seed
 * gives.
 */
#include "tools/tests/retcalc/testing/randomreturn.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "testpaths.h"

namespace retcalctest {
namespace {

// Form numbers from here on are the calculation's working sheets, not pages
// the user fills in; the summary and checklist are written by it too.
constexpr int kFirstWorkingSheetForm = 395;
const std::set<std::string> kCalculatedGroups = {"SASummary", "SACalc"};

// The text after "name=", without its quotes, or empty when the attribute is missing. A quoted
// value may hold spaces; a bare one ends at the next space. The name must follow a space or the
// line's start, so "group" is not found in "subgroup=X".
std::string Attribute(const std::string& line, const std::string& name) {
  const std::regex pattern("(?:^| )" + name + "=(\"[^\"]*\"|[^ ]+)");
  std::smatch match;
  if (!std::regex_search(line, match, pattern)) return {};
  std::string value = match[1];
  if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

bool HasWord(const std::string& line, const std::string& word) {
  return std::regex_search(line, std::regex("(^| )" + word + "( |$)"));
}

// "0:No,1:Yes" gives {0, 1}. An item without a colon is read whole, and empty text gives no codes.
std::vector<int> ChoiceCodes(const std::string& choices) {
  std::vector<int> codes;
  std::istringstream items(choices);
  std::string item;
  while (std::getline(items, item, ',')) codes.push_back(std::stoi(item.substr(0, item.find(':'))));
  return codes;
}

// Any kind but text and choice, a missing one included, makes a number field. The line must carry
// a numeric "field", as std::stoi throws on anything else.
EntryField FieldOf(const std::string& line, const std::string& group) {
  EntryField field;
  field.Group = group;
  const std::string kind = Attribute(line, "kind");
  field.Kind = kind == "text" ? 'S' : kind == "choice" ? 'B' : 'R';
  field.Field = std::stoi(Attribute(line, "field"));
  field.Date = field.Kind == 'R' && Attribute(line, "type") == "date";
  if (field.Kind == 'B') {
    field.Choices = ChoiceCodes(Attribute(line, "choices"));
    // Value takes a remainder by the number of choices, so the list must not stay empty.
    if (field.Choices.empty()) field.Choices = {0, 1};
  }
  return field;
}

// The user's fields of one form source.
void ReadFormSource(const std::filesystem::path& path, std::vector<EntryField>& fields,
                    std::set<std::tuple<std::string, char, std::int32_t>>& seen) {
  std::ifstream in(path);
  std::string line, formGroup, tableGroup;
  while (std::getline(in, line)) {
    const std::string word = line.substr(0, line.find(' '));
    if (word == "form") {
      formGroup = Attribute(line, "groups");
      // Only the first of the form's groups serves as the default: "A,B" gives "A".
      formGroup = formGroup.substr(0, formGroup.find(','));
      tableGroup.clear();
    } else if (word == "table") {
      tableGroup = Attribute(line, "group");
    } else if (word == "box" || word == "column") {
      std::string group = word == "column" ? tableGroup : Attribute(line, "group");
      // A box ends the table before it: a later column without a new table line falls back to the
      // form's group.
      if (word == "box") tableGroup.clear();
      if (group.empty()) group = formGroup;
      if (group.empty() || kCalculatedGroups.count(group) != 0 || HasWord(line, "calc")) continue;
      EntryField field = FieldOf(line, group);
      // A field met again, in this source or a later one, is dropped; the first one met stays.
      if (seen.emplace(field.Group, field.Kind, field.Field).second) fields.push_back(field);
    }
  }
}

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

std::vector<EntryField> UserEntryFields() {
  std::vector<std::filesystem::path> sources;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(FISCORA_SOURCE_DIR) / "moduledata/forms")) {
    const std::string name = entry.path().filename().string();
    // The form number is the file name's leading digits, so a .txt file here must start with a
    // number or std::stoi throws.
    if (entry.path().extension() == ".txt" && std::stoi(name) < kFirstWorkingSheetForm) sources.push_back(entry.path());
  }
  // A directory is listed in no fixed order; sorting keeps the field order, and with it the draws
  // of a seed, the same everywhere.
  std::sort(sources.begin(), sources.end());
  std::vector<EntryField> fields;
  std::set<std::tuple<std::string, char, std::int32_t>> seen;
  for (const auto& source : sources) ReadFormSource(source, fields, seen);
  return fields;
}

RandomReturnMaker::RandomReturnMaker(std::vector<EntryField> fields, ShapeOf shape)
    : fields_(std::move(fields)), shape_(std::move(shape)) {}

std::string RandomReturnMaker::Value(std::mt19937& random, const EntryField& field) const {
  if (field.Kind == 'B') return std::to_string(field.Choices[random() % field.Choices.size()]);
  if (field.Kind == 'S') return "\"Entry " + std::to_string(random() % 1000) + "\"";
  // Each draw is its own statement: the order of a call's operands is left
  // to the compiler, and every build must make the same return of a seed.
  if (field.Date) {
    // Dates from 1930 to 2004: births, acquisitions, periods and payments.
    const int day = static_cast<int>(1 + random() % 28);
    // Days stop at 28, so every month drawn makes a real date, February included.
    const int month = static_cast<int>(1 + random() % 12);
    const int year = static_cast<int>(1930 + random() % 75);
    return TwoDigits(day) + "/" + TwoDigits(month) + "/" + std::to_string(year);
  }
  // Figures up to 60,000 with pence, some whole, a few negative.
  const std::int64_t pence = static_cast<std::int64_t>(random() % 6000000);
  const bool whole = random() % 3 == 0;
  const bool negative = random() % 20 == 0;
  // Dividing before multiplying drops the pence: 123456 becomes 123400, printed as 1234.00.
  const std::int64_t value = (whole ? pence / 100 * 100 : pence) * (negative ? -1 : 1);
  // The sign is written apart because -50 / 100 is 0 and would lose it: -50 pence comes out as
  // "-0.50".
  const std::int64_t magnitude = value < 0 ? -value : value;
  return std::string(value < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + TwoDigits(magnitude % 100);
}

void RandomReturnMaker::AddPages(std::mt19937& random, bool spouse, std::string& lines) const {
  std::map<std::string, bool> used;
  std::map<std::string, int> copies, rows;
  for (const EntryField& field : fields_) {
    // The first field met of a group settles its use, copies and rows for this call; the spouse's
    // call draws its own. All three are drawn even for a group left out.
    if (!used.count(field.Group)) {
      used[field.Group] = random() % 2 == 0;
      copies[field.Group] = 1 + static_cast<int>(random() % 2);
      rows[field.Group] = 1 + static_cast<int>(random() % 2);
    }
    if (!used[field.Group]) continue;
    const GroupShape shape = shape_(field.Group);
    for (int copy = 0; copy < (shape.Copies ? copies[field.Group] : 1); ++copy) {
      for (int row = 0; row < (shape.Rows ? rows[field.Group] : 1); ++row) {
        if (random() % 3 != 0) continue;  // about a third of each page's fields
        std::string indexes;
        if (shape.Copies) indexes += std::to_string(copy) + ",";
        if (shape.Rows) indexes += std::to_string(row) + ",";
        // Copies and rows count from 0, and an index the group lacks is left out:
        // "SPOUSE.X.R[1,0,12] = 250.00" has both.
        lines += std::string(spouse ? "SPOUSE." : "") + field.Group + "." + field.Kind + "[" + indexes +
                 std::to_string(field.Field) + "] = " + Value(random, field) + "\n";
      }
    }
  }
}

// The standard fixes the sequence of std::mt19937 but not the results of its distributions, which
// is why the draws use plain remainders.
std::string RandomReturnMaker::Make(std::uint32_t seed) const {
  std::mt19937 random(seed);
  std::string lines;
  AddPages(random, false, lines);
  if (random() % 2 == 0) AddPages(random, true, lines);
  return lines;
}

}  // namespace retcalctest
