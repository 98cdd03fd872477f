/*
 * Turns the mapping text into a map and finds target lines in it. ParseSCDMapping cuts the text
 * into lines and hands the accepted ones to AddEntry, which takes key and code with NextToken and
 * keeps the trimmed rest. TargetOf later reads the line number from the front of that rest.
 */
#include "app/import/scdmapping.h"

#include "app/import/integertext.h"
#include "framework/eval/tokens.h"
#include "platform/trim.h"

namespace {

constexpr std::string_view kEndForm = "End Form";
// The digits of a target line number at the start of a text.
constexpr std::size_t kTargetDigits = 4;

bool StartsWithDigit(std::string_view text) { return !text.empty() && text.front() >= '0' && text.front() <= '9'; }

// The next token after blanks: a run of name characters or one other character.
std::string_view NextToken(std::string_view line, std::size_t& position) {
  while (position < line.size() && IsBlank(line[position])) ++position;
  const std::size_t start = position;
  if (position < line.size()) {
    if (IsNameChar(line[position])) {
      while (position < line.size() && IsNameChar(line[position])) ++position;
    } else {
      ++position;
    }
  }
  // At the end of the line this is an empty token, which gives key 0 or an empty code.
  return line.substr(start, position - start);
}

void AddEntry(std::string_view line, TSCDMapping& mapping) {
  std::size_t position = 0;
  TSCDItem item;
  item.Key = IntegerOr(NextToken(line, position), 0);
  item.Code = std::string(NextToken(line, position));
  item.Text = std::string(platform::Trim(line.substr(position)));
  // emplace leaves an existing entry alone, which is what makes the first of equal keys count.
  mapping.emplace(item.Key, std::move(item));
}

}  // namespace

TSCDMapping ParseSCDMapping(std::string_view text) {
  TSCDMapping mapping;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (StartsWithDigit(line) && line.find(kEndForm) == std::string_view::npos) AddEntry(line, mapping);
    // Skips one line-end character; CR LF thus yields an empty line in between, which the digit
    // test drops.
    start = end + 1;
  }
  return mapping;
}

std::int32_t TargetOf(const TSCDMapping& mapping, std::int32_t scdNumber) {
  const auto entry = mapping.find(scdNumber);
  if (entry == mapping.end() || !StartsWithDigit(entry->second.Text)) return scdNumber;
  // "1000 Turnover" gives 1000 and a lone "7" gives 7, as substr stops at the end; "12x4 broken"
  // gives 0.
  return IntegerOr(std::string_view(entry->second.Text).substr(0, kTargetDigits), 0);
}
