#include "tools/lib/modc/codeuses.h"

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
      for (++i; i < code.size() && code[i] != c; ++i)
        if (code[i] == '\\') ++i;
      out.append(code, start, i - start + 1);
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      while (i < code.size() && code[i] != '\n') ++i;
      out += '\n';
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      const std::size_t end = code.find("*/", i + 2);
      i = end == std::string::npos ? code.size() : end + 1;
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
    if (!(fields >> group >> kindName >> index >> name) || !KindOfName(kindName, kind) || index < 0 ||
        index > 32767 || name.rfind('k', 0) != 0)
      throw ESourceError(listName + ":" + std::to_string(number) + ": not \"Group kind index kName\": " + line);
    names[group + "::" + name] = {group, kind, static_cast<int16_t>(index)};
  }
  return names;
}

void AddCodeUses(const std::string& source, const std::string& code, const FieldNames& names, FieldUses& uses) {
  const std::string text = WithoutComments(code);
  static const std::regex alias(R"(namespace\s+(\w+)\s*=\s*(?:::)?fields::(\w+)\s*;)");
  std::map<std::string, std::string> groupOf;
  for (std::sregex_iterator it(text.begin(), text.end(), alias), end; it != end; ++it)
    groupOf[(*it)[1]] = (*it)[2];
  static const std::regex named(R"(\b(\w+)::(k\w+)\b)");
  for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
    const auto found = groupOf.find((*it)[1]);
    const std::string group = found != groupOf.end() ? found->second : (*it)[1].str();
    const std::string name = group + "::" + (*it)[2].str();
    if (const auto field = names.find(name); field != names.end()) uses.try_emplace(field->second, FieldUse{name, source});
  }
}

FieldUses CodeUsesOfSources(const std::filesystem::path& namesList, const std::filesystem::path& sourceList) {
  const FieldNames names = ReadFieldNames(namesList.string(), ReadSourceFile(namesList));
  FieldUses uses;
  std::istringstream sources(ReadSourceFile(sourceList));
  for (std::string path; std::getline(sources, path);)
    if (!path.empty()) AddCodeUses(path, ReadSourceFile(path), names, uses);
  return uses;
}

}  // namespace modc
