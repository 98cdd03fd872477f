/*
 * Reads and builds blobs of named records. A module is made from static data, a byte vector or a
 * mapped file; in each case the constructor checks the whole entry table before a handle exists,
 * so later look-ups read lengths and offsets without checking again. entries_ holds entry
 * positions in name order; Find folds the wanted name, searches them by halves and returns a view
 * into the blob, not a copy. The writer keeps its records folded and sorted as they are added,
 * which lets a module use the resulting table in place.
 */
#include "framework/moduledef/resourcemodule.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include <sys/mman.h>

#include "framework/errors.h"
#include "framework/littleendian.h"
#include "framework/stream.h"
#include "platform/cp1252.h"

namespace {

constexpr char kMagic[4] = {'F', 'Q', 'R', 'B'};
constexpr std::size_t kModuleHeaderSize = 16;
// Name length, at least one name byte, offset and size.
constexpr std::size_t kMinResourceEntrySize = 2 + 1 + 4 + 4;

// Reads the blob front to back; every read is checked against the end.
class BlobCursor {
 public:
  BlobCursor(const uint8_t* data, std::size_t size, std::size_t position)
      : data_(data), size_(size), position_(position) {}

  template <class T>
  T Next() {
    Need(sizeof(T));
    T value = LoadLittleEndian<T>(data_ + position_);
    position_ += sizeof(T);
    return value;
  }

  // Skips Length bytes; returns where they start.
  std::size_t Skip(std::size_t length) {
    Need(length);
    const std::size_t start = position_;
    position_ += length;
    return start;
  }

  std::size_t Position() const { return position_; }
  std::size_t Left() const { return size_ - position_; }

 private:
  void Need(std::size_t count) const {
    // Subtracting keeps the test from overflowing, as position_ + count could; it relies on
    // position_ never passing size_, which holds because each advance is checked here first.
    if (count > size_ - position_) throw ECorruptData();
  }

  const uint8_t* data_;
  std::size_t size_;
  std::size_t position_;
};

std::string FoldName(std::string_view name) { return platform::cp1252::FoldAccentsUpper(name); }

// Whether folding leaves Name as it is. Folding maps each byte on its own,
// so a table of the bytes it keeps answers without folding a copy.
bool IsFolded(std::string_view name) {
  // Built once, on the first call, by folding each of the 256 byte values alone and noting which
  // come back unchanged.
  static const std::array<bool, 256> kKept = [] {
    std::array<bool, 256> kept{};
    for (std::size_t byte = 0; byte < kept.size(); ++byte) {
      const char c = static_cast<char>(byte);
      kept[byte] = FoldName(std::string_view(&c, 1)) == std::string_view(&c, 1);
    }
    return kept;
  }();
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  return std::all_of(name.begin(), name.end(), [](char c) { return kKept[static_cast<unsigned char>(c)]; });
}

}  // namespace

// ---- ResourceModule ----

ResourceModule::ResourceModule(std::shared_ptr<const void> owned, const uint8_t* data, std::size_t size)
    : owned_(std::move(owned)), data_(data), size_(size) {
  // The size test comes first so that neither memcmp nor the header reads go past the end of a
  // short blob.
  if (size_ < kModuleHeaderSize || std::memcmp(data_, kMagic, sizeof kMagic) != 0) throw ECorruptData();
  BlobCursor cursor(data_, size_, sizeof kMagic);
  const uint32_t version = cursor.Next<uint32_t>();
  const uint32_t count = cursor.Next<uint32_t>();
  const uint32_t declaredSize = cursor.Next<uint32_t>();
  if (version != kFormatVersion || declaredSize != size_) throw ECorruptData();
  // Bounds count before memory is reserved for it: a 38-byte blob has 22 bytes after the header,
  // room for at most two 11-byte entries, so a count of 3 is refused.
  if (count > cursor.Left() / kMinResourceEntrySize) throw ECorruptData();

  entries_.reserve(count);
  // The writer stores every name folded, in ascending order; such a table
  // is looked up where it lies. Any other is folded and sorted here.
  table_ = data_;
  bool inPlace = true;
  std::string_view previous;
  for (uint32_t i = 0; i < count; ++i) {
    const std::size_t at = cursor.Position();
    const uint16_t length = cursor.Next<uint16_t>();
    if (length == 0 || length > kMaxNameLength) throw ECorruptData();
    cursor.Skip(length);
    const uint32_t offset = cursor.Next<uint32_t>();
    const uint32_t recordSize = cursor.Next<uint32_t>();
    // Written without adding the two: in a 100-byte blob, offset 90 allows a size up to 10, and a
    // huge size cannot wrap round and pass.
    if (offset > size_ || recordSize > size_ - offset) throw ECorruptData();
    entries_.push_back(static_cast<uint32_t>(at));
    const std::string_view name = NameAt(entries_.back());
    // The comparison is strict, so equal neighbours also clear inPlace and reach FoldAndSort,
    // where duplicates are refused.
    inPlace = inPlace && (i == 0 || previous < name) && IsFolded(name);
    previous = name;
  }
  const std::size_t tableEnd = cursor.Position();
  // A second pass, since the end of the table is known only after the last entry. An empty range,
  // too, must start at or after that end.
  for (const uint32_t at : entries_) {
    if (RecordAt(at).data() < data_ + tableEnd) throw ECorruptData();
  }
  if (!inPlace) FoldAndSort();
}

std::string_view ResourceModule::NameAt(uint32_t at) const {
  return std::string_view(reinterpret_cast<const char*>(table_ + at + sizeof(uint16_t)),
                          LoadLittleEndian<uint16_t>(table_ + at));
}

// The entry is read from table_ but its offset counts from data_, so records are found in the blob
// even when table_ is the folded copy.
std::span<const uint8_t> ResourceModule::RecordAt(uint32_t at) const {
  const uint8_t* after = table_ + at + sizeof(uint16_t) + LoadLittleEndian<uint16_t>(table_ + at);
  return {data_ + LoadLittleEndian<uint32_t>(after), LoadLittleEndian<uint32_t>(after + sizeof(uint32_t))};
}

void ResourceModule::FoldAndSort() {
  std::vector<uint8_t> folded;
  // table_ stays on the blob during the loop, since each entry is still read from there. The
  // positions in entries_ are rewritten to the copy's one by one, and table_ moves over only after
  // the last.
  for (uint32_t& at : entries_) {
    // Folding keeps a name's length, so the copied entry keeps its layout.
    const std::size_t entryBytes = sizeof(uint16_t) + NameAt(at).size() + 2 * sizeof(uint32_t);
    const std::size_t copied = folded.size();
    folded.insert(folded.end(), table_ + at, table_ + at + entryBytes);
    const std::string name = FoldName(NameAt(at));
    std::memcpy(folded.data() + copied + sizeof(uint16_t), name.data(), name.size());
    at = static_cast<uint32_t>(copied);
  }
  foldedTable_ = std::move(folded);
  table_ = foldedTable_.data();
  std::sort(entries_.begin(), entries_.end(), [this](uint32_t a, uint32_t b) { return NameAt(a) < NameAt(b); });
  auto same = [this](uint32_t a, uint32_t b) { return NameAt(a) == NameAt(b); };
  // Names that differ only before folding become equal neighbours after the sort, and Find could
  // reach just one of them.
  if (std::adjacent_find(entries_.begin(), entries_.end(), same) != entries_.end()) {
    throw ECorruptData();
  }
}

ModuleHandle ResourceModule::FromStatic(const uint8_t* data, std::size_t size) {
  return ModuleHandle(new ResourceModule(nullptr, data, size));
}

ModuleHandle ResourceModule::FromBytes(std::vector<uint8_t> bytes) {
  // The vector moves into shared storage first, so the data pointer taken from it stays good for
  // as long as the module holds owned.
  auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return ModuleHandle(new ResourceModule(owned, owned->data(), owned->size()));
}

ModuleHandle ResourceModule::FromFile(const std::string& path) {
  TFileStream file(path, FileMode::OpenRead);
  const int64_t size = file.Size();
  if (size > int64_t{std::numeric_limits<uint32_t>::max()}) throw ECorruptData();
  // An empty file cannot be mapped; it is no blob either.
  if (size < static_cast<int64_t>(kModuleHeaderSize)) throw ECorruptData();
  const auto length = static_cast<std::size_t>(size);
  void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file.Handle(), 0);
  if (mapped == MAP_FAILED) throw ECorruptData();
  // The mapping outlives the descriptor, which the stream closes.
  std::shared_ptr<const void> owned(mapped, [length](const void* bytes) { munmap(const_cast<void*>(bytes), length); });
  return ModuleHandle(new ResourceModule(owned, static_cast<const uint8_t*>(mapped), length));
}

std::optional<std::span<const uint8_t>> ResourceModule::Find(std::string_view name) const {
  const std::string folded = FoldName(name);
  auto found = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(folded),
                                [this](uint32_t at, std::string_view key) { return NameAt(at) < key; });
  // lower_bound gives the first name not below the key, which need not equal it: a search for "B"
  // among "A" and "C" stops at "C".
  if (found == entries_.end() || NameAt(*found) != folded) return std::nullopt;
  return RecordAt(*found);
}

std::vector<std::string> ResourceModule::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const uint32_t at : entries_) names.emplace_back(NameAt(at));
  return names;
}

// ---- ResourceBlobWriter ----

void ResourceBlobWriter::Add(const std::string& name, std::vector<uint8_t> bytes) {
  if (name.empty() || name.size() > ResourceModule::kMaxNameLength) {
    throw Exception(FormatMessage1("Invalid resource name \"%s\"", name));
  }
  std::string folded = FoldName(name);
  auto place = std::lower_bound(records_.begin(), records_.end(), folded,
                                [](const Record& record, const std::string& key) { return record.name < key; });
  if (place != records_.end() && place->name == folded) {
    throw Exception(FormatMessage1("Duplicate resource name \"%s\"", name));
  }
  records_.insert(place, Record{std::move(folded), std::move(bytes)});
}

std::vector<uint8_t> ResourceBlobWriter::Bytes() const {
  // Sizes are summed in 64 bits so the limit test sees the true total. One record "INDEX" of 3
  // bytes gives tableEnd 16 + 2 + 5 + 8 = 31 and total 34.
  uint64_t tableEnd = kModuleHeaderSize;
  uint64_t total = 0;
  for (const Record& record : records_) {
    tableEnd += 2 + record.name.size() + 4 + 4;
    total += record.bytes.size();
  }
  total += tableEnd;
  if (total > std::numeric_limits<uint32_t>::max()) throw Exception("Resource data too large");

  std::vector<uint8_t> blob(static_cast<std::size_t>(total));
  uint8_t* out = blob.data();
  std::memcpy(out, kMagic, sizeof kMagic);
  StoreLittleEndian<uint32_t>(ResourceModule::kFormatVersion, out + 4);
  StoreLittleEndian<uint32_t>(static_cast<uint32_t>(records_.size()), out + 8);
  StoreLittleEndian<uint32_t>(static_cast<uint32_t>(total), out + 12);

  // Two positions advance together: entry through the table from the end of the header, and data
  // through the record bytes from the end of the table.
  std::size_t entry = kModuleHeaderSize;
  std::size_t data = static_cast<std::size_t>(tableEnd);
  for (const Record& record : records_) {
    StoreLittleEndian<uint16_t>(static_cast<uint16_t>(record.name.size()), out + entry);
    std::memcpy(out + entry + 2, record.name.data(), record.name.size());
    entry += 2 + record.name.size();
    StoreLittleEndian<uint32_t>(static_cast<uint32_t>(data), out + entry);
    StoreLittleEndian<uint32_t>(static_cast<uint32_t>(record.bytes.size()), out + entry + 4);
    entry += 8;
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!record.bytes.empty()) std::memcpy(out + data, record.bytes.data(), record.bytes.size());
    data += record.bytes.size();
  }
  return blob;
}
