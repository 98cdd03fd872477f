// Globally unique identifiers in the Windows layout, with the braced text
// form "{9B0127F6-938C-4AEF-8F39-DBDC91F3A005}" used in the registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/exception.h"
#include "platform/hexdigits.h"

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};

  constexpr bool operator==(const GUID&) const = default;
};
static_assert(sizeof(GUID) == 16, "GUID must keep the 16-byte Windows layout");

using CLSID = GUID;
using IID = GUID;

inline constexpr GUID GUID_NULL{};

namespace com {

namespace detail {

// Reads `count` hex digits starting at `pos`; nullopt when one is not a digit.
constexpr std::optional<std::uint32_t> ReadHex(std::string_view text, std::size_t pos, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int digit = platform::HexDigitValue(text[pos + i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace detail

// Parses the braced form, hex digits in either case. Anything else (no
// braces, wrong group lengths, stray characters, surrounding blanks) is
// malformed and gives nullopt.
constexpr std::optional<GUID> ParseGuid(std::string_view text) {
  constexpr std::size_t kLength = 38;
  if (text.size() != kLength || text.front() != '{' || text.back() != '}') return std::nullopt;
  for (std::size_t dash : {9u, 14u, 19u, 24u}) {
    if (text[dash] != '-') return std::nullopt;
  }
  GUID guid;
  const auto d1 = detail::ReadHex(text, 1, 8);
  const auto d2 = detail::ReadHex(text, 10, 4);
  const auto d3 = detail::ReadHex(text, 15, 4);
  if (!d1 || !d2 || !d3) return std::nullopt;
  guid.Data1 = *d1;
  guid.Data2 = static_cast<std::uint16_t>(*d2);
  guid.Data3 = static_cast<std::uint16_t>(*d3);
  // Data4: two bytes in the fourth group, six in the fifth.
  constexpr std::size_t kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (std::size_t i = 0; i < 8; ++i) {
    const auto byte = detail::ReadHex(text, kBytePos[i], 2);
    if (!byte) return std::nullopt;
    guid.Data4[i] = static_cast<std::uint8_t>(*byte);
  }
  return guid;
}

// For identifiers written in the source: a malformed literal fails the
// build when used in a constant expression, and throws otherwise.
constexpr GUID MakeGuid(std::string_view text) {
  const auto guid = ParseGuid(text);
  if (!guid) throw Exception("Malformed GUID literal");
  return *guid;
}

// The braced upper-case form.
std::string GuidToString(const GUID& guid);

}  // namespace com

template <>
struct std::hash<GUID> {
  std::size_t operator()(const GUID& guid) const noexcept;
};
