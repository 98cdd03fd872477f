/*
 * Reads a dictionary's look-up orders directly from stored bytes and writes those same bytes from
 * computed orders. Take checks the header and total size, then cuts the bytes into six spans that
 * the other readers index by record. Those readers assume a successful Take and an index in range,
 * since most do no bounds check of their own. FindPlace, ItemFits, ListsLine and CheckLists test
 * the content later, when it is used. WriteDictionaryIndex must emit its sections in the order in
 * which Take cuts them.
 */
#include "framework/moduledef/dictionaryindex.h"

#include <cstring>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/xref.h"

// The record sizes are also the strides used to step through the spans, so a change to the
// reference or line key size must stop the build here.
static_assert(TDictionaryIndex::kKeyRecordBytes == kQReferenceSize + TDictionaryIndex::kPlaceBytes);
static_assert(TDictionaryIndex::kLineRecordBytes == sizeof(TFieldKey) + TDictionaryIndex::kPlaceBytes);

namespace {

using Bytes = std::span<const std::uint8_t>;

// Only the form is an integer that needs decoding; the code is copied byte for byte from offset 2.
TFieldKey LineKeyAt(const std::uint8_t* record) {
  TFieldKey key;
  key.Form = LoadLittleEndian<std::int16_t>(record);
  std::memcpy(key.Code, record + 2, sizeof key.Code);
  return key;
}

}  // namespace

// Resetting first means that a false return leaves an empty index, even if one was taken before.
// The spans keep pointing into Bytes, which must therefore outlive the index. For N = 2, L = 1, C
// = 0 and A = 1 the only size accepted is 16 + 12 + 24 + 12 + 8 + 4 = 76 bytes.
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
  // Exact equality is what lets the cuts below go unchecked: no section can run past the end, and
  // what remains after the CT23 places is exactly the alias places.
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
  // The first item starts where the dictionary's items do and the last
  // ends inside their bytes; each item's own start is checked as it is read.
  if (LoadLittleEndian<std::uint32_t>(starts.data()) != 0 ||
      LoadLittleEndian<std::uint32_t>(starts.data() + std::size_t{count} * kStartBytes) > itemBytes)
    return false;
  // The members are set only after the last check, so no failed path leaves some of them filled.
  starts_ = starts;
  byKey_ = byKey;
  lines_ = lineRecords;
  lineOfPlace_ = lineOfPlace;
  ct23_ = ct23Places;
  aliases_ = aliasPlaces;
  count_ = count;
  taken_ = true;
  return true;
}

std::uint32_t TDictionaryIndex::ItemStart(std::uint32_t place) const { return PlaceAt(starts_, place); }

bool TDictionaryIndex::ItemFits(std::uint32_t place) const {
  const std::uint32_t start = ItemStart(place);
  const std::uint32_t next = ItemStart(place + 1);
  // The order test comes first because the values are unsigned: a start past the next one would
  // wrap to a huge difference and pass the size test.
  return next >= start && next - start >= kLeastDictionaryItemBytes && next <= ItemStart(count_);
}

// A binary search over signed keys, which relies on the records ascending. Records out of order
// can make it miss a key that is present, and it then returns -1 as for an absent one. The caller
// must still compare the key of the item found, since only the place's range is checked here.
std::int32_t TDictionaryIndex::FindPlace(std::int64_t key) const {
  std::size_t low = 0, high = byKey_.size() / kKeyRecordBytes;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::uint8_t* record = byKey_.data() + middle * kKeyRecordBytes;
    const auto stored = LoadLittleEndian<std::int64_t>(record);
    if (stored == key) {
      const auto place = LoadLittleEndian<std::uint32_t>(record + kQReferenceSize);
      if (place >= count_) throw EReadError();
      return static_cast<std::int32_t>(place);
    }
    if (stored < key) low = middle + 1;
    else high = middle;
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
  // The range test must come first: kNoLine is never below LineCount, so an item without a line
  // stops here before any record is read. The entry and the record must then name each other.
  return line < LineCount() && LinePlace(line) == place && LineKey(line) == key;
}

void TDictionaryIndex::CheckLists() const {
  std::uint64_t previousOrder = 0;
  std::uint32_t previousPlace = 0;
  for (std::uint32_t line = 0; line < LineCount(); ++line) {
    const TFieldKey key = LineKey(line);
    const std::uint32_t place = LinePlace(line);
    // The place is tested against count_ before it is used to index lineOfPlace_. Demanding that
    // the entry name this very line also rules out two lines sharing a place.
    if (place >= count_ || key.Code[0] == '\0' || PlaceAt(lineOfPlace_, place) != line) throw EReadError();
    const std::uint64_t order = FieldKeyOrder(key);
    // Equal keys need descending places: 9 then 4 passes, 4 then 9 raises, and so does a repeated
    // place.
    if (line != 0 && (order < previousOrder || (order == previousOrder && place >= previousPlace))) throw EReadError();
    previousOrder = order;
    previousPlace = place;
  }
  for (const Bytes places : {ct23_, aliases_}) {
    for (std::uint32_t i = 0; i < Count(places); ++i) {
      const std::uint32_t place = PlaceAt(places, i);
      if (place >= count_ || (i != 0 && place <= PlaceAt(places, i - 1))) throw EReadError();
    }
  }
}

std::uint32_t TDictionaryIndex::PlaceAt(Bytes places, std::uint32_t index) {
  return LoadLittleEndian<std::uint32_t>(places.data() + std::size_t{index} * kPlaceBytes);
}

// Finds the first entry not below Place, then tests it for equality. In 2, 5, 9 a search for 5
// stops at index 1 and succeeds; one for 6 stops at index 2, finds 9 and fails. A search for 10
// ends at index 3, which the bound rejects before it is read.
bool TDictionaryIndex::ListsAscending(Bytes places, std::uint32_t place) {
  std::uint32_t low = 0, high = Count(places);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (PlaceAt(places, middle) < place) low = middle + 1;
    else high = middle;
  }
  return low < Count(places) && PlaceAt(places, low) == place;
}

// Writes the orders as given, without sorting or checking them. Starts must hold one entry more
// than ByKey, or Take finds a size that does not match the counts.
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
  // Built while the lines are written, because a line's number is its position in Lines. Places
  // that no line names keep kNoLine.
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
