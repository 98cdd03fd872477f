/*
 * Cuts settings text into lines and classifies a line. The pieces from splitting are views into
 * the caller's text, which must outlive them, while a parsed line owns copies of its name and
 * value.
 */
#include "base/inilines.h"

#include "platform/trim.h"

std::vector<std::string_view> SplitIniLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Steps over the LF of a CR LF pair, which would otherwise give an extra empty line.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::string_view IniLineEnd(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos || text[end] == '\n') return "\n";
  return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

TIniLine ParseIniLine(std::string_view raw) {
  TIniLine parsed;
  const std::string_view line = platform::Trim(raw);
  if (line.empty() || line.front() == ';') return parsed;
  // Tested before "=", so "[a=b]" is a header named "a=b".
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
    parsed.Kind = TIniLineKind::Section;
    parsed.Name = std::string(platform::Trim(line.substr(1, line.size() - 2)));
  } else if (const auto equals = line.find('='); equals != std::string_view::npos) {
    parsed.Kind = TIniLineKind::Entry;
    // The first "=" divides the line: "a=b=c" has the value "b=c".
    parsed.Name = std::string(platform::Trim(line.substr(0, equals)));
    parsed.Value = std::string(platform::Trim(line.substr(equals + 1)));
  } else {
    parsed.Kind = TIniLineKind::Text;
    parsed.Name = std::string(line);
  }
  return parsed;
}
