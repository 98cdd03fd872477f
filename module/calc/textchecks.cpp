/*
 * Answers questions about a text from its bytes alone, without changing it or keeping any state.
 * The National Insurance check picks a layout by the length and the first byte and leaves the walk
 * over the characters to MatchLayout, while the e-mail check builds on CountChar. Digits and
 * capitals are plain ASCII ranges, so the locale has no effect and an accented letter is neither.
 */
#include "module/calc/textchecks.h"

#include <algorithm>
#include <array>

namespace {
namespace calc_textchecks {

constexpr char kBlank = ' ';
constexpr char kAtSign = '@';

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsCapital(char ch) { return ch >= 'A' && ch <= 'Z'; }

// Layouts of a National Insurance number: 1 a non-digit, 0 a digit.
constexpr std::array<std::uint8_t, 9> kNINumberLayout = {1, 1, 0, 0, 0, 0, 0, 0, 1};
constexpr std::array<std::uint8_t, 8> kShortNINumberLayout = {1, 1, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 8> kNumericNINumberLayout = {0, 0, 1, 0, 0, 0, 0, 0};

}  // namespace calc_textchecks
}  // namespace

std::int32_t CountChar(std::string_view text, char ch) {
  // Without a zero byte find returns npos, the largest value of its type, so min then keeps the
  // whole text.
  const std::string_view counted = text.substr(0, std::min(text.find('\0'), text.size()));
  return static_cast<std::int32_t>(std::count(counted.begin(), counted.end(), ch));
}

bool IsEmptyText(std::string_view text) { return text.empty(); }

bool AllEmpty(std::span<const std::string> texts) {
  return std::all_of(texts.begin(), texts.end(), [](const std::string& text) { return text.empty(); });
}

bool IsTooLong(std::string_view text, std::int64_t maxLength) {
  return static_cast<std::int64_t>(text.size()) > maxLength;
}

bool ContainsChars(std::string_view text, std::string_view chars, bool anyMode) {
  if (text.empty() || chars.empty()) return false;
  bool found = false;
  // One loop serves both modes: it stops at the first hit when any will do and at the first miss
  // when all are needed, and found then holds the answer. For "05/04/2003" and "/-" it stops at
  // "/" with true in the first mode and at "-" with false in the second.
  for (char ch : chars) {
    found = text.find(ch) != std::string_view::npos;
    if (found == anyMode) break;
  }
  return found;
}

bool IsValidEmailAddress(std::string_view text) {
  using namespace calc_textchecks;
  return text.find(kBlank) == std::string_view::npos && CountChar(text, kAtSign) == 1;
}

bool IsCapitalised(std::string_view text) {
  using namespace calc_textchecks;
  if (text.empty()) return true;
  if (!IsCapital(text[0])) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i - 1] == kBlank && !IsCapital(text[i])) return false;
  }
  return true;
}

bool MatchLayout(std::string_view text, std::span<const std::uint8_t> layout) {
  using namespace calc_textchecks;
  // Keeps layout[i] within bounds in the loop; a shorter text is judged only on the places it has.
  if (text.size() > layout.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDigit(text[i]) != (layout[i] == 0)) return false;
  }
  return true;
}

bool IsValidNINumber(std::string_view text) {
  using namespace calc_textchecks;
  // The accepted lengths are those of the layouts, so MatchLayout gets a text exactly as long as
  // its layout, and text[0] exists in the 8-character case.
  switch (text.size()) {
    case kNINumberLayout.size(): return MatchLayout(text, kNINumberLayout);
    case kShortNINumberLayout.size():
      // Characters compare as bytes: an accented letter is above "9".
      return static_cast<unsigned char>(text[0]) > '9' ? MatchLayout(text, kShortNINumberLayout)
                                                       : MatchLayout(text, kNumericNINumberLayout);
    default: return false;
  }
}
