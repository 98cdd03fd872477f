// The indexes written in a reference's brackets ("SA101.R[1,11]": 1 and
// 11), read as the user wrote them, so that a reference the module would
// wrap or cut (a copy of 256, a row of -1, a field of 2.99) is refused
// rather than landing on another field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace retcalc {

// The largest index any group takes (a row number is an Int16).
inline constexpr std::int32_t kMaxWrittenIndex = 32767;

// The indexes in the brackets that end Reference; nullopt when it has
// none. Raises std::runtime_error naming the reference for an index that is
// not a whole decimal number from 0 to kMaxWrittenIndex.
std::optional<std::vector<std::int32_t>> WrittenIndexes(const std::string& reference);

}  // namespace retcalc
