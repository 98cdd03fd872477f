/*
 * Encodes form entries to bytes and decodes them with every length and kind checked. The encoder
 * writes through Put and the decoder reads through TReader, so the order of calls on each side is
 * the format and both must change together. Any disagreement ends in Mismatch, which throws before
 * the caller receives an entry.
 */
#include "app/viewer/browser/formstream.h"

#include <algorithm>

#include "base/crc32.h"
#include "framework/fieldref.h"
#include "platform/exception.h"

namespace {

constexpr uint16_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kFlagBytes = 4;
constexpr int16_t kMaxInt16 = 0x7FFF;

[[noreturn]] void Mismatch() { throw Exception(kFormMismatchText); }

// Shifting makes the bytes little-endian whatever the host's order: 0x1234 goes out as 34 12. A
// negative value is sign-extended first and its low bytes kept, so an Int16 of -2 goes out as FE
// FF.
template <class T>
void Put(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i)
    out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

// A cursor over the bytes that moves only after Need has passed, so at_ never exceeds the size and
// Left cannot underflow. It holds a reference: the string must outlive the reader.
class TReader {
 public:
  explicit TReader(const std::string& bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - at_; }
  void Need(std::size_t count) const {
    if (count > Left()) Mismatch();
  }
  template <class T>
  T Get() {
    Need(sizeof(T));
    uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
    at_ += sizeof(T);
    return static_cast<T>(value);
  }
  std::string Text() {
    const int16_t length = Get<int16_t>();
    // Checked before the cast, which would turn a negative length into a huge unsigned one.
    if (length < 0) Mismatch();
    Need(static_cast<std::size_t>(length));
    std::string text = bytes_.substr(at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return text;
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// The fewest bytes a row can take: 12 for an amount, 6 for an empty text, 5 for a choice.
std::size_t SmallestRow(uint8_t kind) {
  switch (kind & kQRefKindMask) {
    case kQRefNumber: return sizeof(int64_t) + kFlagBytes;
    case kQRefText: return sizeof(int16_t) + kFlagBytes;
    default: return 1 + kFlagBytes;
  }
}

}  // namespace

// Starting from all ones and inverting the result is the usual CRC-32 convention. Encoder and
// decoder both use this function, so their sums agree.
uint32_t FormKindChecksum(const std::vector<uint8_t>& kinds) { return ~CRC32Update(kinds, 0xFFFFFFFFu); }

std::string EncodeFormStream(int16_t form, const std::vector<TFormEntry>& entries) {
  std::vector<uint8_t> kinds;
  for (const TFormEntry& entry : entries) kinds.push_back(entry.Kind);
  std::string out;
  Put<uint16_t>(out, kVersion);
  Put<int16_t>(out, form);
  Put<uint32_t>(out, FormKindChecksum(kinds));
  Put<uint32_t>(out, static_cast<uint32_t>(entries.size()));
  for (const TFormEntry& entry : entries) {
    out.push_back(static_cast<char>(entry.Kind));
    const std::size_t rows = std::min<std::size_t>(entry.Rows.size(), kMaxInt16);
    // Only a table carries a row count. The decoder reads exactly one row for any other entry, so
    // such an entry must be given with one row.
    if (entry.Kind & kFormTableBit) Put<int16_t>(out, static_cast<int16_t>(rows));
    for (std::size_t r = 0; r < rows; ++r) {
      const TFormRowValue& value = entry.Rows[r];
      switch (entry.Kind & kQRefKindMask) {
        case kQRefNumber: Put<int64_t>(out, value.Number); break;
        case kQRefText: {
          // Text is cut at 32767 bytes, the most its Int16 length can state.
          const std::size_t length = std::min<std::size_t>(value.Text.size(), kMaxInt16);
          Put<int16_t>(out, static_cast<int16_t>(length));
          out.append(value.Text, 0, length);
          break;
        }
        default: out.push_back(static_cast<char>(value.Choice)); break;
      }
      Put<uint32_t>(out, value.Flags & kFormCopiedFlags);
    }
  }
  return out;
}

std::vector<TFormEntry> DecodeFormStream(const std::string& stream, int16_t form, const std::vector<uint8_t>& kinds) {
  TReader in(stream);
  in.Need(kHeaderBytes);
  // The conditions run left to right and each Get consumes the next field, so their order must
  // stay that of the header: version, form, checksum, count.
  if (in.Get<uint16_t>() != kVersion || in.Get<int16_t>() != form || in.Get<uint32_t>() != FormKindChecksum(kinds) ||
      in.Get<uint32_t>() != kinds.size())
    Mismatch();
  std::vector<TFormEntry> entries;
  entries.reserve(kinds.size());
  for (uint8_t expected : kinds) {
    TFormEntry entry{in.Get<uint8_t>(), {}};
    if (entry.Kind != expected) Mismatch();
    const int32_t rows = (entry.Kind & kFormTableBit) ? in.Get<int16_t>() : 1;
    if (rows < 0) Mismatch();
    // Checked before the resize, so a short stream cannot claim a large table: 32767 rows of
    // amounts need 393204 bytes still unread.
    in.Need(static_cast<std::size_t>(rows) * SmallestRow(entry.Kind));
    entry.Rows.resize(static_cast<std::size_t>(rows));
    for (TFormRowValue& value : entry.Rows) {
      switch (entry.Kind & kQRefKindMask) {
        case kQRefNumber: value.Number = in.Get<int64_t>(); break;
        case kQRefText: value.Text = in.Text(); break;
        default: value.Choice = in.Get<uint8_t>(); break;
      }
      value.Flags = in.Get<uint32_t>();
      if (value.Flags & ~kFormCopiedFlags) Mismatch();  // our writer never sets other bits
    }
    entries.push_back(std::move(entry));
  }
  // Leftover bytes are refused, so each accepted stream is exactly what its entries account for.
  if (in.Left() != 0) Mismatch();
  return entries;
}
