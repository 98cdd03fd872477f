#include "framework/xml/schemapattern.h"

#include <map>
#include <memory>

#include "framework/xml/xmltext.h"

namespace {
namespace xml_schemapattern {

// The entity names in one text, each starting at a multiple of five
// (counted from 1: positions 1, 5, 10, 15, 20), so that the position of a
// name's first occurrence div 5 is its number; and their characters.
constexpr std::string_view kEntityNames = "&amp&apos&quot&lt  &gt";
constexpr std::string_view kEntityChars = "&'\"<>";
constexpr std::size_t kEntityStride = 5;

constexpr std::size_t kRangeLength = 3;  // "A-Z", "a-z", "0-9"
constexpr std::string_view kStopChars = "()-.?{|}";
constexpr std::string_view kSkippedChars = "[]*";

void AllowRange(TPatternRecord& record, char first, char last) {
  for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c) {
    record.Allowed[static_cast<std::size_t>(c)] = true;
  }
}

void Allow(TPatternRecord& record, char c) { record.Allowed[static_cast<unsigned char>(c)] = true; }

// The entity reference starting at Pos: allows its character when the
// collected name (the "&" up to the ";" or the end) occurs in the entity
// names; returns the position after the ";".
std::size_t CompileEntity(TPatternRecord& record, std::size_t pos) {
  const std::string_view pattern = record.Pattern;
  std::size_t end = pattern.find(';', pos);
  if (end == std::string_view::npos) end = pattern.size();
  const std::size_t at = kEntityNames.find(pattern.substr(pos, end - pos));
  if (at != std::string_view::npos) Allow(record, kEntityChars[(at + 1) / kEntityStride]);
  return end + 1;
}

int EntityIndex(char c) {
  const std::size_t at = kEntityChars.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The module's compiled patterns by their text (compared case-sensitively).
std::map<std::string, std::unique_ptr<TPatternRecord>, std::less<>>& PatternCache() {
  static std::map<std::string, std::unique_ptr<TPatternRecord>, std::less<>> cache;
  return cache;
}

const TPatternRecord& CompiledPattern(std::string_view pattern) {
  auto& cache = PatternCache();
  auto found = cache.find(pattern);
  if (found == cache.end()) {
    auto record = std::make_unique<TPatternRecord>();
    record->Pattern = std::string(pattern);
    CompilePattern(*record);
    found = cache.emplace(record->Pattern, std::move(record)).first;
  }
  return *found->second;
}

}  // namespace xml_schemapattern
}  // namespace

void CompilePattern(TPatternRecord& record) {
  using namespace xml_schemapattern;
  record.Allowed.fill(false);
  const std::string_view pattern = record.Pattern;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const char c = pattern[pos];
    if (c == 'A' || c == 'a' || c == '0') {
      AllowRange(record, c, static_cast<char>(c == '0' ? '9' : c + ('Z' - 'A')));
      pos += kRangeLength;
    } else if (c == '\\') {
      if (pos + 1 < pattern.size()) Allow(record, pattern[pos + 1]);
      pos += 2;
    } else if (c == '&') {
      pos = CompileEntity(record, pos);
    } else if (kSkippedChars.find(c) != std::string_view::npos) {
      ++pos;
    } else if (kStopChars.find(c) != std::string_view::npos) {
      break;
    } else {
      Allow(record, c);
      ++pos;
    }
  }
  // A zero byte is never a character of a text.
  record.Allowed[0] = false;
}

bool MatchPattern(std::string_view pattern, std::string& text, bool& needsEscape, bool ignoreLineBreaks) {
  using namespace xml_schemapattern;
  needsEscape = false;
  const TPatternRecord& record = CompiledPattern(pattern);
  for (char c : text) {
    if (ignoreLineBreaks && IsLineBreak(c)) continue;
    needsEscape = needsEscape || EntityIndex(c) >= 0;
    if (!record.Allowed[static_cast<unsigned char>(c)]) return false;
  }
  if (needsEscape) EscapeXmlText(text);
  return true;
}

std::string EscapedXmlText(std::string_view text) { return XmlEscapeNamed(text); }

void EscapeXmlText(std::string& text) { text = EscapedXmlText(text); }

bool HasXmlSpecialChars(std::string_view text) {
  using namespace xml_schemapattern;
  for (char c : text) {
    if (EntityIndex(c) >= 0) return true;
  }
  return false;
}
