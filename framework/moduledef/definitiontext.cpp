/*
 * Holds a text in the single word bits_: zero for empty, a marked address for a view of stored
 * bytes, a plain address for an owned block. Assign builds owned blocks and Free releases them,
 * while View decodes whichever form is held, so the other readers go through it.
 * ReadDefinitionText picks the form: a copy when no viewed bytes are given, else a view once the
 * filer and those bytes are shown to agree.
 */
#include "framework/moduledef/definitiontext.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/stream.h"

TDefinitionText TDefinitionText::ViewingStored(const std::uint8_t* stored) {
  const auto length = LoadLittleEndian<std::int16_t>(stored);
  if (length <= 0) return {};
  const auto address = reinterpret_cast<std::uintptr_t>(stored);
  // An address that already has the top bit could not be told from a marked one, so this text is
  // copied, starting past its two length bytes.
  if ((address & kViewBit) != 0)
    return TDefinitionText(
        std::string_view(reinterpret_cast<const char*>(stored) + 2, static_cast<std::size_t>(length)));
  TDefinitionText text;
  text.bits_ = address | kViewBit;
  return text;
}

std::string_view TDefinitionText::View() const {
  if (bits_ == 0) return {};
  const auto* block = reinterpret_cast<const std::uint8_t*>(bits_ & ~kViewBit);
  if (IsView()) {
    return {reinterpret_cast<const char*>(block) + sizeof(std::int16_t),
            static_cast<std::size_t>(LoadLittleEndian<std::int16_t>(block))};
  }
  std::uint32_t length = 0;
  std::memcpy(&length, block, sizeof length);
  return {reinterpret_cast<const char*>(block) + sizeof length, length};
}

TDefinitionText::TDefinitionText(const TDefinitionText& other) {
  if (other.IsView()) bits_ = other.bits_;
  else Assign(other.View());
}

TDefinitionText& TDefinitionText::operator=(const TDefinitionText& other) {
  if (this == &other) return *this;
  // An owned source goes through Assign, which makes a second block. A view copies only the word,
  // so both texts then depend on the same stored bytes.
  if (!other.IsView()) return *this = other.View();
  Free();
  bits_ = other.bits_;
  return *this;
}

TDefinitionText& TDefinitionText::operator=(TDefinitionText&& other) noexcept {
  if (this == &other) return *this;
  Free();
  bits_ = std::exchange(other.bits_, 0);
  return *this;
}

void TDefinitionText::Assign(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("definition text");
  // The copy is made before the old bytes go: Text may lie in them.
  std::uintptr_t copy = 0;
  if (!text.empty()) {
    const auto length = static_cast<std::uint32_t>(text.size());
    auto* block = new std::uint8_t[sizeof length + text.size()];
    std::memcpy(block, &length, sizeof length);
    std::memcpy(block + sizeof length, text.data(), text.size());
    copy = reinterpret_cast<std::uintptr_t>(block);
  }
  Free();
  bits_ = copy;
}

void TDefinitionText::Free() {
  if (bits_ != 0 && !IsView()) delete[] reinterpret_cast<std::uint8_t*>(bits_);
  bits_ = 0;
}

std::ostream& operator<<(std::ostream& out, const TDefinitionText& text) { return out << text.View(); }

TDefinitionText ReadDefinitionText(TKBFiler& filer, std::span<const std::uint8_t> viewed) {
  if (viewed.empty()) return TDefinitionText(filer.ReadString());
  const std::int16_t length = filer.ReadInt16();
  if (length <= 0) return {};
  // With length 5 stored at offset 100, at is 102: Viewed must reach 107, the view starts at 100
  // and the filer goes on from 107.
  const std::int64_t at = filer.Position();
  // The view starts at the length just read: it must be the one in Viewed.
  if (filer.Remaining() < length || at < static_cast<std::int64_t>(sizeof length) ||
      static_cast<std::uint64_t>(at) + static_cast<std::uint64_t>(length) > viewed.size() ||
      LoadLittleEndian<std::int16_t>(viewed.data() + at - sizeof length) != length)
    throw EReadError();
  filer.SetPosition(static_cast<std::int32_t>(at + length));
  return TDefinitionText::ViewingStored(viewed.data() + at - static_cast<std::int64_t>(sizeof length));
}
