/*
 * Reads a stored table of texts under integer keys without building its entries. Take walks the
 * bytes once, checking each record, and collects pointers to the keys; GetString searches those
 * pointers through Compare and decodes the one text it finds. The pointers lead into bytes_, so
 * they hold only until the next Take.
 */
#include "framework/storedstrings.h"

#include "framework/littleendian.h"
#include "framework/object.h"
#include "framework/storedcursor.h"
#include "framework/stream.h"

namespace {

constexpr std::size_t kKeyBytes = sizeof(std::int32_t);

}  // namespace

TStoredSparseStrings::TStoredSparseStrings() { SetOwnership(kOwnsNothing); }

void TStoredSparseStrings::Take(std::span<const std::uint8_t> bytes) {
  FreeAll();
  bytes_ = bytes;
  TStoredCursor cursor(bytes);
  SetDuplicates(cursor.Take(1)[0]);
  // The whole table's items are records: another ownership byte is damage.
  if (cursor.Take(1)[0] != kOwnsRecords) throw EReadError();
  const auto count = LoadLittleEndian<std::int32_t>(cursor.Take(kKeyBytes).data());
  if (count <= 0) return;
  if (count > kMaxCount) throw EReadError();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = cursor.Take(kKeyBytes).data();
    // Steps over the text. Its value is dropped, but a length running past the end raises here
    // rather than in a later GetString.
    cursor.Text();
    // As the whole load: a count the bytes left cannot hold is refused
    // before room is made for it.
    if (i == 0) {
      if (static_cast<std::size_t>(count - 1) > bytes.size() - cursor.Used()) throw EReadError();
      SetCapacity(count);
    }
    InsertAt(i, const_cast<std::uint8_t*>(entry));
  }
}

std::string TStoredSparseStrings::GetString(std::int32_t key) {
  std::uint8_t probe[kKeyBytes];
  // Compare decodes both its sides, so the key sought is put into stored form too.
  StoreLittleEndian(key, probe);
  std::int32_t index = 0;
  if (!Search(probe, index)) return {};
  const auto* entry = static_cast<const std::uint8_t*>(At(index));
  // The text follows its key: the first entry lies after 1 + 1 + 4 header bytes, at 6, so its
  // length is read at 10.
  const std::size_t offset = static_cast<std::size_t>(entry - bytes_.data()) + kKeyBytes;
  TStoredCursor cursor(bytes_.subspan(offset));
  return std::string(cursor.Text());
}

int TStoredSparseStrings::Compare(Key key1, Key key2) {
  const auto a = LoadLittleEndian<std::int32_t>(static_cast<const std::uint8_t*>(key1));
  const auto b = LoadLittleEndian<std::int32_t>(static_cast<const std::uint8_t*>(key2));
  return a < b ? -1 : a > b ? 1 : 0;
}
