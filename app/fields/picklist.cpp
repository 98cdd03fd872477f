/*
 * Turns a string list into code and description pairs, narrows them by keywords, and settles which
 * row is preselected and which code is answered. Filtering splits the keyword text into upper-case
 * words and looks for each one in the upper-cased description. The functions share no state: rows
 * are passed in as captions in shown order, so a row number means something only for the list it
 * was computed from.
 */
#include "app/fields/picklist.h"

#include <algorithm>
#include <cstdint>

#include "base/stringlist.h"
#include "platform/cp1252.h"

namespace {

// Bytes outside a to z pass unchanged, so accented letters match only in the same case.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiUpperCase(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
  return upper;
}

bool IsKeywordSeparator(char c) { return c == ' ' || c == ',' || c == ';'; }

}  // namespace

std::vector<TPickItem> PickItemsOf(const TStringList& items) {
  std::vector<TPickItem> picked;
  picked.reserve(static_cast<std::size_t>(items.Count()));
  for (int i = 0; i < items.Count(); ++i) {
    // The pointer is never followed: its value goes through intptr_t and is cut to 32 bits.
    const auto code = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(items.Objects(i)));
    picked.push_back({items.Strings(i), code});
  }
  return picked;
}

std::vector<std::string> SplitKeywords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (!IsKeywordSeparator(c)) {
      word += AsciiUpper(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word
      // starts.
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool MatchesKeywords(std::string_view description, const std::vector<std::string>& words) {
  const std::string upper = AsciiUpperCase(description);
  // Words match as substrings in any order: "tax inc" finds "Income tax".
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return upper.find(word) != std::string::npos; });
}

std::vector<std::size_t> FilterPickItems(const std::vector<TPickItem>& items, std::string_view keywords) {
  const std::vector<std::string> words = SplitKeywords(keywords);
  std::vector<std::size_t> listed;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (MatchesKeywords(items[i].Description, words)) listed.push_back(i);
  return listed;
}

std::string PickCaption(const TPickItem& item) { return std::to_string(item.Code); }

int ComparePickRows(const TPickItem& a, const TPickItem& b, TPickColumn column) {
  // Compares instead of subtracting, which could overflow for codes far apart; as integers, 9 goes
  // before 10.
  if (column == TPickColumn::Code) return a.Code < b.Code ? -1 : a.Code > b.Code ? 1 : 0;
  return platform::cp1252::CompareText(a.Description, b.Description);
}

int PreselectedRow(const std::vector<std::string>& captions, std::string_view code) {
  // Going backwards makes the lowest of several equal captions win.
  for (int row = static_cast<int>(captions.size()) - 1; row >= 0; --row)
    if (platform::cp1252::SameText(captions[static_cast<std::size_t>(row)], code)) return row;
  return -1;
}

std::string ChosenCode(const std::vector<std::string>& captions, int selected) {
  if (selected >= 0 && selected < static_cast<int>(captions.size()))
    return captions[static_cast<std::size_t>(selected)];
  // With -1 selected, one caption "12" answers "12", while two captions answer an empty string.
  if (selected < 0 && captions.size() == 1) return captions.front();
  return {};
}
