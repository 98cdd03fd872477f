/*
 * Finds which form fields a set of C++ sources uses, by matching text patterns rather than parsing
 * the language. The names list gives a map from qualified constant to field; each source is then
 * stripped of comments, its namespace aliases are gathered, and its constants and ranges are
 * looked up in that map. The results of all sources share one map in which the first use recorded
 * for a field stays.
 */
#include "tools/lib/modc/codeuses.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "framework/fieldref.h"
#include "tools/lib/modc/lexer.h"

namespace modc {

namespace {

bool KindOfName(const std::string& name, uint8_t& kind) {
  static const std::pair<const char*, uint8_t> kinds[] = {
      {"text", kQRefText}, {"number", kQRefNumber}, {"choice", kQRefChoice}};
  for (const auto& [text, value] : kinds) {
    if (name == text) {
      kind = value;
      return true;
    }
  }
  return false;
}

// The code without its comments; line breaks stay, strings are kept whole.
std::string WithoutComments(const std::string& code) {
  std::string out;
  out.reserve(code.size());
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"' || c == '\'') {
      const std::size_t start = i;
      // A backslash skips the character after it, so an escaped quote does not end the string.
      // Comment marks inside a string are thus left alone.
      for (++i; i < code.size() && code[i] != c; ++i)
        if (code[i] == '\\') ++i;
      out.append(code, start, i - start + 1);
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      while (i < code.size() && code[i] != '\n') ++i;
      // The scan stopped on the line break, which the outer loop now steps over, so it is written
      // here.
      out += '\n';
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      const std::size_t end = code.find("*/", i + 2);
      i = end == std::string::npos ? code.size() : end + 1;
      // The space keeps the words on either side of the comment from joining into one.
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

FieldNames ReadFieldNames(const std::string& listName, const std::string& text) {
  FieldNames names;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string group, kindName, name;
    int index = -1;
    uint8_t kind = 0;
    // The index must fit the int16_t it is stored in. A line "G choice 2 kPaid" is stored under
    // "G::kPaid" as group G, kind choice, index 2.
    if (!(fields >> group >> kindName >> index >> name) || !KindOfName(kindName, kind) || index < 0 || index > 32767 ||
        name.rfind('k', 0) != 0)
      throw ESourceError(listName + ":" + std::to_string(number) + ": not \"Group kind index kName\": " + line);
    names[group + "::" + name] = {group, kind, static_cast<int16_t>(index)};
  }
  return names;
}

void AddCodeUses(const std::string& source, const std::string& code, const FieldNames& names, FieldUses& uses) {
  const std::string text = WithoutComments(code);
  static const std::regex alias(R"(namespace\s+(\w+)\s*=\s*(?:::)?fields::(\w+)\s*;)");
  std::map<std::string, std::string> groupOf;
  // All aliases are gathered before any lookup and hold for the whole text, whatever their scope;
  // if one name is given twice, the later wins. After "namespace f = fields::G;", f::kPaid is
  // looked up as G::kPaid.
  for (std::sregex_iterator it(text.begin(), text.end(), alias), end; it != end; ++it) groupOf[(*it)[1]] = (*it)[2];
  // Null for a constant that is not in the names list, which is how unrelated k names matched by
  // the patterns drop out.
  const auto fieldOf = [&](const std::string& qualifier, const std::string& constant) -> const NamedField* {
    const auto found = groupOf.find(qualifier);
    const std::string group = found != groupOf.end() ? found->second : qualifier;
    const auto field = names.find(group + "::" + constant);
    return field != names.end() ? &field->second : nullptr;
  };
  static const std::regex named(R"(\b(\w+)::(k\w+)\b)");
  for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
    if (const NamedField* field = fieldOf((*it)[1], (*it)[2]))
      uses.try_emplace(*field, FieldUse{std::get<0>(*field) + "::" + (*it)[2].str(), source});
  }
  // A range between two named fields reads or clears the fields between
  // them too (every Step-th one where a step is given).
  static const std::regex range(
      R"(\b(?:SumRange|SumRangeStep|Range|ClearRange|ClearNumberRange)\(\s*(\w+)::(k\w+)\s*,\s*(\w+)::(k\w+)\s*(?:,\s*(\d+)\s*)?\))");
  for (std::sregex_iterator it(text.begin(), text.end(), range), end; it != end; ++it) {
    const NamedField* first = fieldOf((*it)[1], (*it)[2]);
    const NamedField* last = fieldOf((*it)[3], (*it)[4]);
    // Indexes only form a run within one group and one kind, so ends that differ in either are
    // passed over.
    if (!first || !last || std::get<0>(*first) != std::get<0>(*last) || std::get<1>(*first) != std::get<1>(*last))
      continue;
    // A step of 0 would keep the loop below from ending, so it counts as 1.
    const int step = (*it)[5].matched ? std::max(1, std::stoi((*it)[5].str())) : 1;
    const std::string name = "the range " + std::get<0>(*first) + "::" + (*it)[2].str() + " to " + (*it)[4].str();
    // Both ends are included: 10 to 16 with step 3 gives 10, 13 and 16. The counter is an int so
    // that it can pass 32767, the highest index, and end the loop.
    for (int index = std::get<2>(*first); index <= std::get<2>(*last); index += step) {
      const NamedField field{std::get<0>(*first), std::get<1>(*first), static_cast<int16_t>(index)};
      uses.try_emplace(field, FieldUse{name, source});
    }
  }
}

FieldUses CodeUsesOfSources(const std::filesystem::path& namesList, const std::filesystem::path& sourceList) {
  const FieldNames names = ReadFieldNames(namesList.string(), ReadSourceFile(namesList));
  FieldUses uses;
  std::istringstream sources(ReadSourceFile(sourceList));
  // The order of the list matters: a field used by several sources is credited to the first one
  // listed.
  for (std::string path; std::getline(sources, path);)
    if (!path.empty()) AddCodeUses(path, ReadSourceFile(path), names, uses);
  return uses;
}

}  // namespace modc
