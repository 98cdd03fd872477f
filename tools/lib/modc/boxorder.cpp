#include "tools/lib/modc/boxorder.h"

#include <cctype>
#include <cstddef>

#include "platform/cp1252.h"

namespace modc {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsSeparator(char c) { return c == '.'; }

// One run of a box number: digits, letters, or the end of a part (which
// sorts before either: "18.2" before "18.2A", "15" before "15A").
struct Run {
  enum Kind { kEndOfPart = 0, kDigits = 1, kLetters = 2 } kind = kEndOfPart;
  std::string text;
};

// Reads the run at pos and moves past it; a full stop ends a part.
Run NextRun(const std::string& box, std::size_t& pos) {
  Run run;
  if (pos >= box.size()) return run;
  if (IsSeparator(box[pos])) {
    ++pos;
    return run;
  }
  const bool digits = IsDigit(box[pos]);
  run.kind = digits ? Run::kDigits : Run::kLetters;
  while (pos < box.size() && !IsSeparator(box[pos]) && IsDigit(box[pos]) == digits) {
    run.text += digits ? box[pos] : platform::cp1252::ToUpper(box[pos]);
    ++pos;
  }
  return run;
}

int CompareDigits(std::string a, std::string b) {
  // Leading zeros do not count; a longer number is the larger.
  a.erase(0, a.find_first_not_of('0'));
  b.erase(0, b.find_first_not_of('0'));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

int CompareRuns(const Run& a, const Run& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (a.kind == Run::kDigits) return CompareDigits(a.text, b.text);
  return a.text.compare(b.text) < 0 ? -1 : a.text == b.text ? 0 : 1;
}

}  // namespace

int CompareBoxNumbers(const std::string& a, const std::string& b) {
  std::size_t posA = 0;
  std::size_t posB = 0;
  while (posA < a.size() || posB < b.size()) {
    const bool atEndA = posA >= a.size();
    const bool atEndB = posB >= b.size();
    if (atEndA != atEndB) return atEndA ? -1 : 1;
    const int order = CompareRuns(NextRun(a, posA), NextRun(b, posB));
    if (order != 0) return order;
  }
  return 0;
}

}  // namespace modc
