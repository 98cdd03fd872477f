/*
 * Parses the index list in a reference's closing brackets and refuses, through one shared error,
 * whatever is not plain decimal within range. Whether the indexes fit a group is not judged here.
 */
#include "tools/lib/retcalc/referenceindexes.h"

#include <stdexcept>
#include <string_view>

#include "platform/trim.h"

namespace retcalc {
namespace {

[[noreturn]] void Refuse(const std::string& reference) {
  throw std::runtime_error("\"" + reference + "\": each index is a whole number from 0 to " +
                           std::to_string(kMaxWrittenIndex));
}

std::int32_t WholeNumber(std::string_view text, const std::string& reference) {
  text = platform::Trim(text, " ");
  if (text.empty()) Refuse(reference);
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') Refuse(reference);
    value = value * 10 + (c - '0');
    // Tested after each digit, so the next step gives at most 32767 * 10 + 9 and cannot overflow.
    if (value > kMaxWrittenIndex) Refuse(reference);
  }
  return value;
}

}  // namespace

std::optional<WrittenIndexList> WrittenIndexes(const std::string& reference) {
  const std::size_t open = reference.find('[');
  if (open == std::string::npos) return std::nullopt;
  if (reference.back() != ']' || reference.find('[', open + 1) != std::string::npos) Refuse(reference);
  // For SA101.R[1,11], open is 7 and the size 13: four characters from 8, "1,11".
  const std::string_view inside = std::string_view(reference).substr(open + 1, reference.size() - open - 2);
  WrittenIndexList indexes;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = inside.find(',', start);
    const std::int32_t index = WholeNumber(inside.substr(start, comma - start), reference);
    // Indexes past kKept are counted but not stored, so Count must be checked before it bounds a
    // read of Kept.
    if (indexes.Count < WrittenIndexList::kKept) indexes.Kept[indexes.Count] = index;
    ++indexes.Count;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return indexes;
}

}  // namespace retcalc
