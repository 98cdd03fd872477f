// Walks stored bytes in place, with the filer's own bounds: a reader that
// keeps views over a resource's bytes checks a record with it, raising
// EReadError exactly where TKBFiler's reads of the same bytes would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/littleendian.h"
#include "framework/stream.h"

class TStoredCursor {
 public:
  explicit TStoredCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next count bytes; EReadError when fewer are left.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (count > bytes_.size() - used_) throw EReadError();
    const std::span<const std::uint8_t> taken = bytes_.subspan(used_, count);
    used_ += count;
    return taken;
  }
  // A UInt8 count, then that many entries of entrySize bytes (as
  // ReadShortCount).
  std::span<const std::uint8_t> ShortList(std::size_t entrySize) { return Take(Take(1)[0] * entrySize); }
  // An Int16 length, then the text; no text for a length up to 0 (as
  // TKBFiler::ReadString).
  std::string_view Text() {
    const std::int16_t length = LoadLittleEndian<std::int16_t>(Take(sizeof(std::int16_t)).data());
    if (length <= 0) return {};
    const std::span<const std::uint8_t> text = Take(static_cast<std::size_t>(length));
    return {reinterpret_cast<const char*>(text.data()), text.size()};
  }
  std::size_t Used() const { return used_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t used_ = 0;
};
