// The indexes written in a reference's brackets ("SA101.R[1,11]": 1 and
// 11), read as the user wrote them, so that a reference the module would
// wrap or cut (a copy of 256, a row of -1, a field of 2.99) is refused
// rather than landing on another field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace retcalc {

// The largest index any group takes (a row number is an Int16).
inline constexpr std::int32_t kMaxWrittenIndex = 32767;

// The indexes written in a reference's brackets, in order: Count of them,
// the first kKept held (no group takes more than a copy, a row and a field).
struct WrittenIndexList {
  static constexpr std::size_t kKept = 4;
  std::int32_t Kept[kKept] = {};
  std::size_t Count = 0;
};

// The indexes in the brackets that end Reference; nullopt when it has
// none. Raises std::runtime_error naming the reference for an index that is
// not a whole decimal number from 0 to kMaxWrittenIndex.
std::optional<WrittenIndexList> WrittenIndexes(const std::string& reference);

}  // namespace retcalc
