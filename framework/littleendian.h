// Explicit little-endian packing of fixed-width integers, independent of the
// host's byte order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

template <class T>
T LoadLittleEndian(const uint8_t* bytes) {
  using U = std::make_unsigned_t<T>;
  U value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // One load: readers of stored indexes search thousands of values.
    std::memcpy(&value, bytes, sizeof value);
  } else {
    for (int i = static_cast<int>(sizeof(T)) - 1; i >= 0; --i) {
      value = static_cast<U>((static_cast<uint64_t>(value) << 8) | bytes[i]);
    }
  }
  return static_cast<T>(value);
}

template <class T>
void StoreLittleEndian(T value, uint8_t* bytes) {
  auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(bits) >> (8 * i));
  }
}

// Value's bytes, appended to Bytes.
template <class T>
void AppendLittleEndian(std::vector<uint8_t>& bytes, T value) {
  uint8_t packed[sizeof(T)];
  StoreLittleEndian(value, packed);
  bytes.insert(bytes.end(), packed, packed + sizeof packed);
}
