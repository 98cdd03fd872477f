#include "framework/moduledef/dictionaryindex.h"

#include <cstring>

#include "framework/littleendian.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/xref.h"

static_assert(TDictionaryIndex::kKeyRecordBytes == kQReferenceSize + TDictionaryIndex::kPlaceBytes);
static_assert(TDictionaryIndex::kLineRecordBytes == sizeof(TFieldKey) + TDictionaryIndex::kPlaceBytes);

namespace {

using Bytes = std::span<const std::uint8_t>;

TFieldKey LineKeyAt(const std::uint8_t* record) {
  TFieldKey key;
  key.Form = LoadLittleEndian<std::int16_t>(record);
  std::memcpy(key.Code, record + 2, sizeof key.Code);
  return key;
}

bool StartsAscend(Bytes starts, std::size_t itemBytes) {
  std::uint32_t previous = 0;
  for (std::size_t offset = 0; offset < starts.size(); offset += TDictionaryIndex::kStartBytes) {
    const auto start = LoadLittleEndian<std::uint32_t>(starts.data() + offset);
    if (offset == 0 ? start != 0 : start < previous || start - previous < kLeastDictionaryItemBytes) return false;
    previous = start;
  }
  return previous <= itemBytes;
}

// Strictly ascending keys over as many different places as there are keys.
bool KeysInOrder(Bytes records, std::uint32_t count) {
  std::vector<bool> seen(count);
  std::int64_t previous = 0;
  for (std::size_t offset = 0; offset < records.size(); offset += TDictionaryIndex::kKeyRecordBytes) {
    const auto key = LoadLittleEndian<std::int64_t>(records.data() + offset);
    const auto place = LoadLittleEndian<std::uint32_t>(records.data() + offset + kQReferenceSize);
    if (place >= count || seen[place] || (offset != 0 && key <= previous)) return false;
    seen[place] = true;
    previous = key;
  }
  return true;
}

bool LinesInOrder(Bytes records, std::uint32_t count) {
  std::uint64_t previousOrder = 0;
  std::uint32_t previousPlace = 0;
  for (std::size_t offset = 0; offset < records.size(); offset += TDictionaryIndex::kLineRecordBytes) {
    const TFieldKey key = LineKeyAt(records.data() + offset);
    const auto place = LoadLittleEndian<std::uint32_t>(records.data() + offset + sizeof(TFieldKey));
    if (place >= count || key.Code[0] == '\0') return false;
    const std::uint64_t order = FieldKeyOrder(key);
    if (offset != 0 && (order < previousOrder || (order == previousOrder && place >= previousPlace))) return false;
    previousOrder = order;
    previousPlace = place;
  }
  return true;
}

// Each line record named by its own place's entry, and no entry naming
// anything else.
bool LinesOfPlaces(Bytes lineOfPlace, Bytes lineRecords) {
  const std::size_t lines = lineRecords.size() / TDictionaryIndex::kLineRecordBytes;
  std::size_t named = 0;
  for (std::size_t offset = 0; offset < lineOfPlace.size(); offset += TDictionaryIndex::kPlaceBytes) {
    const auto line = LoadLittleEndian<std::uint32_t>(lineOfPlace.data() + offset);
    if (line == TDictionaryIndex::kNoLine) continue;
    if (line >= lines) return false;
    const auto place = LoadLittleEndian<std::uint32_t>(lineRecords.data() +
                                                       std::size_t{line} * TDictionaryIndex::kLineRecordBytes +
                                                       sizeof(TFieldKey));
    if (std::size_t{place} * TDictionaryIndex::kPlaceBytes != offset) return false;
    ++named;
  }
  return named == lines;
}

bool PlacesAscend(Bytes places, std::uint32_t count) {
  std::uint32_t previous = 0;
  for (std::size_t offset = 0; offset < places.size(); offset += TDictionaryIndex::kPlaceBytes) {
    const auto place = LoadLittleEndian<std::uint32_t>(places.data() + offset);
    if (place >= count || (offset != 0 && place <= previous)) return false;
    previous = place;
  }
  return true;
}

}  // namespace

bool TDictionaryIndex::Take(Bytes bytes, std::uint32_t itemCount, std::size_t itemBytes) {
  Reset();
  if (bytes.size() < kHeaderBytes) return false;
  const auto count = LoadLittleEndian<std::uint32_t>(bytes.data());
  const auto lines = LoadLittleEndian<std::uint32_t>(bytes.data() + 4);
  const auto ct23 = LoadLittleEndian<std::uint32_t>(bytes.data() + 8);
  const auto aliases = LoadLittleEndian<std::uint32_t>(bytes.data() + 12);
  if (count != itemCount || lines > count || ct23 > count || aliases > count) return false;
  // Each count is at most 2^32, so no size below can overflow 64 bits.
  const std::uint64_t startBytes = (std::uint64_t{count} + 1) * kStartBytes;
  const std::uint64_t keyBytes = std::uint64_t{count} * kKeyRecordBytes;
  const std::uint64_t lineBytes = std::uint64_t{lines} * kLineRecordBytes;
  const std::uint64_t lineOfPlaceBytes = std::uint64_t{count} * kPlaceBytes;
  const std::uint64_t placeBytes = (std::uint64_t{ct23} + aliases) * kPlaceBytes;
  if (kHeaderBytes + startBytes + keyBytes + lineBytes + lineOfPlaceBytes + placeBytes != bytes.size()) return false;
  Bytes rest = bytes.subspan(kHeaderBytes);
  const auto next = [&rest](std::size_t size) {
    const Bytes taken = rest.first(size);
    rest = rest.subspan(size);
    return taken;
  };
  const Bytes starts = next(startBytes), byKey = next(keyBytes), lineRecords = next(lineBytes),
              lineOfPlace = next(lineOfPlaceBytes), ct23Places = next(std::size_t{ct23} * kPlaceBytes),
              aliasPlaces = rest;
  if (!StartsAscend(starts, itemBytes) || !KeysInOrder(byKey, count) || !LinesInOrder(lineRecords, count) ||
      !LinesOfPlaces(lineOfPlace, lineRecords) || !PlacesAscend(ct23Places, count) || !PlacesAscend(aliasPlaces, count))
    return false;
  starts_ = starts;
  byKey_ = byKey;
  lines_ = lineRecords;
  lineOfPlace_ = lineOfPlace;
  ct23_ = ct23Places;
  aliases_ = aliasPlaces;
  taken_ = true;
  return true;
}

std::uint32_t TDictionaryIndex::ItemStart(std::uint32_t place) const { return PlaceAt(starts_, place); }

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

TFieldKey TDictionaryIndex::LineKey(std::uint32_t index) const {
  return LineKeyAt(lines_.data() + std::size_t{index} * kLineRecordBytes);
}

std::uint32_t TDictionaryIndex::LinePlace(std::uint32_t index) const {
  return LoadLittleEndian<std::uint32_t>(lines_.data() + std::size_t{index} * kLineRecordBytes + sizeof(TFieldKey));
}

bool TDictionaryIndex::ListsLine(const TFieldKey& key, std::uint32_t place) const {
  const std::uint32_t line = PlaceAt(lineOfPlace_, place);
  return line != kNoLine && LineKey(line) == key;
}

std::uint32_t TDictionaryIndex::PlaceAt(Bytes places, std::uint32_t index) {
  return LoadLittleEndian<std::uint32_t>(places.data() + std::size_t{index} * kPlaceBytes);
}

bool TDictionaryIndex::ListsAscending(Bytes places, std::uint32_t place) {
  std::uint32_t low = 0, high = Count(places);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (PlaceAt(places, middle) < place)
      low = middle + 1;
    else
      high = middle;
  }
  return low < Count(places) && PlaceAt(places, low) == place;
}

std::vector<std::uint8_t> WriteDictionaryIndex(const TDictionaryOrders& orders) {
  using Index = TDictionaryIndex;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(Index::kHeaderBytes + orders.Starts.size() * Index::kStartBytes +
                orders.ByKey.size() * (Index::kKeyRecordBytes + Index::kPlaceBytes) +
                orders.Lines.size() * Index::kLineRecordBytes +
                (orders.CT23.size() + orders.Aliases.size()) * Index::kPlaceBytes);
  for (const std::size_t count : {orders.ByKey.size(), orders.Lines.size(), orders.CT23.size(), orders.Aliases.size()})
    AppendLittleEndian<std::uint32_t>(bytes, static_cast<std::uint32_t>(count));
  for (const std::uint32_t start : orders.Starts) AppendLittleEndian<std::uint32_t>(bytes, start);
  for (const TDictionaryOrders::KeyedPlace& keyed : orders.ByKey) {
    AppendLittleEndian<std::int64_t>(bytes, keyed.Key);
    AppendLittleEndian<std::uint32_t>(bytes, keyed.Place);
  }
  std::vector<std::uint32_t> lineOfPlace(orders.ByKey.size(), Index::kNoLine);
  for (std::uint32_t i = 0; i < orders.Lines.size(); ++i) {
    const TDictionaryOrders::PlacedLine& line = orders.Lines[i];
    AppendLittleEndian<std::int16_t>(bytes, line.LineKey.Form);
    bytes.insert(bytes.end(), line.LineKey.Code, line.LineKey.Code + sizeof line.LineKey.Code);
    AppendLittleEndian<std::uint32_t>(bytes, line.Place);
    if (line.Place < lineOfPlace.size()) lineOfPlace[line.Place] = i;
  }
  for (const std::uint32_t line : lineOfPlace) AppendLittleEndian<std::uint32_t>(bytes, line);
  for (const auto* places : {&orders.CT23, &orders.Aliases})
    for (const std::uint32_t place : *places) AppendLittleEndian<std::uint32_t>(bytes, place);
  return bytes;
}
