#include "framework/moduledef/dictionaryindex.h"

#include "framework/fieldref.h"
#include "framework/littleendian.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/xref.h"

static_assert(TDictionaryIndex::kKeyRecordBytes == kQReferenceSize + TDictionaryIndex::kPlaceBytes);

namespace {

bool KeysInOrder(std::span<const std::uint8_t> records, const TStoredDictionaryItems& items) {
  std::int64_t previous = 0;
  for (std::size_t offset = 0; offset < records.size(); offset += TDictionaryIndex::kKeyRecordBytes) {
    const std::int64_t key = LoadLittleEndian<std::int64_t>(records.data() + offset);
    const auto place = LoadLittleEndian<std::uint32_t>(records.data() + offset + kQReferenceSize);
    if (place >= items.Count || (offset != 0 && key <= previous)) return false;
    if (LoadLittleEndian<std::int64_t>(items.Bytes(place).data()) != key) return false;
    previous = key;
  }
  return true;
}

bool LinesInOrder(std::span<const std::uint8_t> places, const TStoredDictionaryItems& items) {
  TFieldDictionaryItem block;
  std::uint64_t previousOrder = 0;
  std::uint32_t previousPlace = 0;
  for (std::size_t offset = 0; offset < places.size(); offset += TDictionaryIndex::kPlaceBytes) {
    const auto place = LoadLittleEndian<std::uint32_t>(places.data() + offset);
    if (place >= items.Count) return false;
    const std::span<const std::uint8_t> item = items.Bytes(place);
    if (!StoredHasBoxCode(item)) return false;
    UnpackStoredBlock(item, block);
    const std::uint64_t order = FieldKeyOrder(block.LineKey);
    if (offset != 0 && (order < previousOrder || (order == previousOrder && place >= previousPlace))) return false;
    previousOrder = order;
    previousPlace = place;
  }
  return true;
}

template <class Holds>
bool AscendingPlacesOf(std::span<const std::uint8_t> places, const TStoredDictionaryItems& items, Holds holds) {
  std::uint32_t previous = 0;
  for (std::size_t offset = 0; offset < places.size(); offset += TDictionaryIndex::kPlaceBytes) {
    const auto place = LoadLittleEndian<std::uint32_t>(places.data() + offset);
    if (place >= items.Count || (offset != 0 && place <= previous)) return false;
    if (!holds(items.Bytes(place))) return false;
    previous = place;
  }
  return true;
}

bool Numbered(std::span<const std::uint8_t> item) { return StoredCT23Number(item) > 0; }

bool Named(std::span<const std::uint8_t> item) {
  return !ParseDictionaryTail(item.subspan(kDictionaryBlockBytes)).Alias.empty();
}

}  // namespace

bool TDictionaryIndex::Take(std::span<const std::uint8_t> bytes, const TStoredDictionaryItems& items) {
  Reset();
  if (bytes.size() < kHeaderBytes) return false;
  const auto count = LoadLittleEndian<std::uint32_t>(bytes.data());
  const auto lines = LoadLittleEndian<std::uint32_t>(bytes.data() + 4);
  const auto ct23 = LoadLittleEndian<std::uint32_t>(bytes.data() + 8);
  const auto aliases = LoadLittleEndian<std::uint32_t>(bytes.data() + 12);
  if (count != items.Count || lines != items.Boxed || ct23 != items.Numbered || aliases != items.Named) return false;
  // Each count is at most 2^32, so the sum cannot overflow 64 bits.
  const std::uint64_t keyBytes = std::uint64_t{count} * kKeyRecordBytes;
  const std::uint64_t placeBytes = (std::uint64_t{lines} + ct23 + aliases) * kPlaceBytes;
  if (kHeaderBytes + keyBytes + placeBytes != bytes.size()) return false;
  std::span<const std::uint8_t> rest = bytes.subspan(kHeaderBytes);
  const auto next = [&rest](std::size_t size) {
    const std::span<const std::uint8_t> taken = rest.first(size);
    rest = rest.subspan(size);
    return taken;
  };
  const std::span<const std::uint8_t> byKey = next(keyBytes), linePlaces = next(std::size_t{lines} * kPlaceBytes),
                                      ct23Places = next(std::size_t{ct23} * kPlaceBytes), aliasPlaces = rest;
  if (!KeysInOrder(byKey, items) || !LinesInOrder(linePlaces, items) ||
      !AscendingPlacesOf(ct23Places, items, Numbered) || !AscendingPlacesOf(aliasPlaces, items, Named))
    return false;
  byKey_ = byKey;
  lines_ = linePlaces;
  ct23_ = ct23Places;
  aliases_ = aliasPlaces;
  taken_ = true;
  return true;
}

std::int32_t TDictionaryIndex::FindPlace(std::int64_t key) const {
  std::size_t low = 0, high = byKey_.size() / kKeyRecordBytes;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::uint8_t* record = byKey_.data() + middle * kKeyRecordBytes;
    const auto stored = LoadLittleEndian<std::int64_t>(record);
    if (stored == key) return static_cast<std::int32_t>(LoadLittleEndian<std::uint32_t>(record + kQReferenceSize));
    if (stored < key)
      low = middle + 1;
    else
      high = middle;
  }
  return -1;
}

std::uint32_t TDictionaryIndex::PlaceAt(std::span<const std::uint8_t> places, std::uint32_t index) {
  return LoadLittleEndian<std::uint32_t>(places.data() + std::size_t{index} * kPlaceBytes);
}

std::vector<std::uint8_t> WriteDictionaryIndex(const TDictionaryOrders& orders) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(TDictionaryIndex::kHeaderBytes + orders.ByKey.size() * TDictionaryIndex::kKeyRecordBytes +
                (orders.Lines.size() + orders.CT23.size() + orders.Aliases.size()) * TDictionaryIndex::kPlaceBytes);
  for (const std::size_t count : {orders.ByKey.size(), orders.Lines.size(), orders.CT23.size(), orders.Aliases.size()})
    AppendLittleEndian<std::uint32_t>(bytes, static_cast<std::uint32_t>(count));
  for (const TDictionaryOrders::KeyedPlace& keyed : orders.ByKey) {
    std::uint8_t key[kQReferenceSize];
    StoreLittleEndian(keyed.Key, key);
    bytes.insert(bytes.end(), key, key + sizeof key);
    AppendLittleEndian<std::uint32_t>(bytes, keyed.Place);
  }
  for (const auto* places : {&orders.Lines, &orders.CT23, &orders.Aliases})
    for (const std::uint32_t place : *places) AppendLittleEndian<std::uint32_t>(bytes, place);
  return bytes;
}
