// The patch format's string and fixed-width fields. A string is an unsigned
// 16-bit length (0 to 65,535) followed by that many bytes, no terminator.
// Reads never fail: bytes missing at the end of the stream stay zero, and
// the caller learns of it through the reader's Short flag (a damaged header
// then fails its CRC check).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "framework/littleendian.h"
#include "framework/stream.h"

// Raised when a value does not fit its field (a string over 65,535 bytes).
class FISCORA_EXPORT ERangeError : public Exception {
 public:
  using Exception::Exception;
};

namespace patch {

inline constexpr std::size_t kMaxShortString = 0xFFFF;

// Reads the fields of one record and notes whether any came up short.
class FieldReader {
 public:
  explicit FieldReader(TStream& stream) : stream_(stream) {}

  template <class T>
  T Read() {
    std::uint8_t bytes[sizeof(T)] = {};
    Fill(bytes, sizeof(T));
    if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(LoadLittleEndian<std::underlying_type_t<T>>(bytes));
    } else {
      return LoadLittleEndian<T>(bytes);
    }
  }
  std::string ReadString();
  void Fill(void* buffer, std::size_t count);

  bool Short() const { return short_; }
  TStream& Stream() { return stream_; }

 private:
  TStream& stream_;
  bool short_ = false;
};

template <class T>
void WriteField(TStream& stream, T value) {
  std::uint8_t bytes[sizeof(T)];
  if constexpr (std::is_enum_v<T>) {
    StoreLittleEndian(static_cast<std::underlying_type_t<T>>(value), bytes);
  } else {
    StoreLittleEndian(value, bytes);
  }
  stream.WriteBuffer(bytes, sizeof(T));
}

// Raises ERangeError for a text over kMaxShortString bytes before writing.
void CheckShortString(const std::string& text);

}  // namespace patch

// Reads a patch-format string; a short read leaves the missing bytes zero.
std::string ReadShortString(TStream& stream);
// Writes a patch-format string; a text over 65,535 bytes raises ERangeError
// and nothing is written.
void WriteShortString(TStream& stream, const std::string& text);
