/*
 * Finds field definitions inside a stored dictionary resource through a compact table of number,
 * position and caption place, so that entries need not be walked in order. Take accepts a table
 * only if its ends match the resource, and CheckEntry proves each other entry at its first use.
 * The writing side loads the resource, walks its entries once and records where each lies. Caption
 * places come from the dictionary's links, and ShowsDescriptionOf tests one such place against a
 * definition's number.
 */
#include "framework/moduledef/fielddefinitionindex.h"

#include <memory>
#include <string_view>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/moduledef/xref.h"

namespace {

constexpr std::size_t kCountBytes = sizeof(std::int32_t);
constexpr std::size_t kNumberBytes = sizeof(std::int32_t);
constexpr std::size_t kKindBytes = 1;

// The stored definition whose kind byte lies at Kind: its size from the kind
// byte on, or 0 when Resource cannot hold it.
std::size_t StoredEntryBytes(std::span<const std::uint8_t> resource, std::size_t kind) {
  // This bound keeps the subspan below valid: a kind byte that is the last byte leaves an empty
  // span, not one past the end. Turning EReadError into 0 lets callers treat an unreadable entry
  // as a size mismatch.
  if (kind >= resource.size()) return 0;
  try {
    return kKindBytes + TFieldInformation::StoredBytes(resource.subspan(kind + kKindBytes));
  } catch (const EReadError&) {
    return 0;
  }
}

}  // namespace

// Returns false, with the index reset, for a table that does not fit the resource. Both spans are
// kept and not copied, so their bytes must outlive the index.
bool TFieldDefinitionIndex::Take(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> resource,
                                 std::size_t listStart, std::uint32_t places) {
  Reset();
  if (bytes.size() < kHeaderBytes) return false;
  const auto count = LoadLittleEndian<std::uint32_t>(bytes.data());
  const auto start = LoadLittleEndian<std::uint32_t>(bytes.data() + 4);
  // Dividing first bounds count, so the multiplication after it cannot overflow; the equality then
  // refuses trailing bytes.
  if (count == 0 || count > (bytes.size() - kHeaderBytes) / kRecordBytes ||
      bytes.size() != kHeaderBytes + std::size_t{count} * kRecordBytes)
    return false;
  // The resource size is tested before the subtraction, which would otherwise wrap for a resource
  // shorter than the count.
  if (start != listStart || resource.size() < kCountBytes || listStart > resource.size() - kCountBytes ||
      LoadLittleEndian<std::int32_t>(resource.data() + listStart) != static_cast<std::int64_t>(count))
    return false;
  // Set before the remaining checks because Stored, Number and NumberLeads read these members.
  // From here on each refusal has to call Reset.
  records_ = bytes.subspan(kHeaderBytes);
  resource_ = resource;
  places_ = places;
  // The first entry's number follows the list's count; the last entry ends
  // where the list does, which is where the dictionary's reader goes on.
  // Every other entry is checked when it is first read (CheckEntry).
  const std::size_t last = Stored(count - 1);
  const std::size_t lastBytes = StoredEntryBytes(resource, last);
  // For a list at offset 200 the count fills 200 to 203 and the first number 204 to 207, so the
  // first kind byte must lie at 208.
  if (Stored(0) != listStart + kCountBytes + kNumberBytes || !NumberLeads(count - 1) || lastBytes == 0) {
    Reset();
    return false;
  }
  taken_ = true;
  // CheckEntry needs listEnd_ and a sized checked_, so both are set before the last entry is
  // checked. That call adds the tests against the entry before it.
  listEnd_ = last + lastBytes;
  checked_.assign(count, false);
  try {
    CheckEntry(count - 1);
  } catch (const EReadError&) {
    Reset();
    return false;
  }
  return true;
}

// The stored number sits in the four bytes before the kind byte. Both bounds on kind are tested
// before the load, so it cannot start before the resource or run past it.
bool TFieldDefinitionIndex::NumberLeads(std::uint32_t index) const {
  const std::size_t kind = Stored(index);
  const std::int32_t number = Number(index);
  return number > TFieldInformation::kLastFormNumber && kind >= kNumberBytes && kind < resource_.size() &&
         LoadLittleEndian<std::int32_t>(resource_.data() + kind - kNumberBytes) == number;
}

// Proves one entry and remembers the result, so later calls return at once. A failed entry raises
// EReadError and stays unmarked, so it is tested again at the next call. Index must be below
// Count.
void TFieldDefinitionIndex::CheckEntry(std::uint32_t index) const {
  if (checked_[index]) return;
  // The entry lies after the one before it (when that one was read, it
  // ended where this one's number starts), its number is the stored one
  // before its kind byte, and it fills exactly the bytes up to the next
  // entry's number (the list's end for the last).
  const std::size_t kind = Stored(index);
  const bool last = index + 1 == Count();
  // Adding the size of a number to the list's end gives the last entry the same form as the
  // others, as if one more number followed it.
  const std::size_t next = last ? listEnd_ + kNumberBytes : Stored(index + 1);
  if (!NumberLeads(index) || next > listEnd_ + kNumberBytes || next < kind + kKindBytes + kNumberBytes ||
      (index > 0 && kind < Stored(index - 1) + kKindBytes + kNumberBytes) ||
      (index > 0 && Number(index) <= Number(index - 1)) || (!last && Number(index + 1) <= Number(index)))
    throw EReadError();
  // The tests above ensure that this subtraction cannot wrap. With kind at 208 and the next kind
  // byte at 260, the entry must take 260 - 4 - 208 = 48 bytes, its kind byte included.
  if (StoredEntryBytes(resource_, kind) != next - kNumberBytes - kind) throw EReadError();
  checked_[index] = true;
}

std::int32_t TFieldDefinitionIndex::Number(std::uint32_t index) const {
  return LoadLittleEndian<std::int32_t>(records_.data() + std::size_t{index} * kRecordBytes);
}

std::uint32_t TFieldDefinitionIndex::Stored(std::uint32_t index) const {
  return LoadLittleEndian<std::uint32_t>(records_.data() + std::size_t{index} * kRecordBytes + 4);
}

// kNoCaptionPlace is passed through for the caller to handle; any other value must be a place
// below the count given to Take.
std::uint32_t TFieldDefinitionIndex::CaptionPlace(std::uint32_t index) const {
  const auto place = LoadLittleEndian<std::uint32_t>(records_.data() + std::size_t{index} * kRecordBytes + 8);
  if (place != kNoCaptionPlace && place >= places_) throw EReadError();
  return place;
}

std::vector<std::uint8_t> WriteFieldDefinitionIndex(std::uint32_t listStart,
                                                    const std::vector<TFieldDefinitionPlace>& places) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(TFieldDefinitionIndex::kHeaderBytes + places.size() * TFieldDefinitionIndex::kRecordBytes);
  AppendLittleEndian<std::uint32_t>(bytes, static_cast<std::uint32_t>(places.size()));
  AppendLittleEndian<std::uint32_t>(bytes, listStart);
  for (const TFieldDefinitionPlace& place : places) {
    AppendLittleEndian<std::uint32_t>(bytes, static_cast<std::uint32_t>(place.Number));
    AppendLittleEndian<std::uint32_t>(bytes, place.Stored);
    AppendLittleEndian<std::uint32_t>(bytes, place.CaptionPlace);
  }
  return bytes;
}

// Returns an empty vector when no index can describe the resource; Take refuses that as shorter
// than a header. The module stays in scope to the end because bytes views its data.
std::vector<std::uint8_t> ComputeFieldDefinitionIndex(std::span<const std::uint8_t> resource) {
  // Read as the language set reads it: in place, from a module's resource.
  static constexpr const char* kName = "_DICTIONARY";
  ResourceBlobWriter blob;
  blob.Add(kName, std::vector<std::uint8_t>(resource.begin(), resource.end()));
  const ModuleHandle module = ResourceModule::FromBytes(blob.Bytes());
  const std::span<const std::uint8_t> bytes = *module->Find(kName);
  TKBFiler filer(std::make_unique<TResourceStream>(module, bytes));
  TFieldDictionary dictionary;
  dictionary.Load(filer);
  // The list starts where the dictionary's reader stopped, so the two loads must run in this order
  // on the same filer.
  const auto listStart = static_cast<std::size_t>(filer.Position());
  TFormInformationList list;
  list.Load(filer);
  if (list.Count() != 0 || list.FieldDefinitionCount() == 0 || !dictionary.OnlyStoredPlaces()) return {};

  // The entries as they lie: each after the one before it.
  std::vector<TFieldDefinitionPlace> places;
  const std::vector<std::uint32_t> captions = ComputeCaptionPlaces(dictionary, list);
  std::size_t next = listStart + kCountBytes;
  // The walk below pairs the i-th stored entry with the i-th loaded definition, which only works
  // if both counts agree.
  if (LoadLittleEndian<std::int32_t>(bytes.data() + listStart) != list.FieldDefinitionCount()) return {};
  for (std::int32_t i = 0; i < list.FieldDefinitionCount(); ++i) {
    const auto number = LoadLittleEndian<std::int32_t>(bytes.data() + next);
    if (number != list.FieldDefinitionNumber(i)) return {};  // not in ascending order as stored
    const std::size_t kind = next + kNumberBytes;
    places.push_back({number, static_cast<std::uint32_t>(kind), captions[static_cast<std::size_t>(i)]});
    // Steps to the next entry's number: a kind byte at 208 with an entry of 48 bytes puts it at
    // 256.
    next = kind + StoredEntryBytes(bytes, kind);
  }
  return WriteFieldDefinitionIndex(static_cast<std::uint32_t>(listStart), places);
}

namespace {

// Calls Show(link, description) for every link of the item at Place, from
// the item's last link.
template <class Show>
void EachLinkFromTheLast(const TFieldDictionary& dictionary, std::int32_t place, Show show) {
  // An item already built is read from memory; otherwise its stored bytes are parsed for this
  // call, without building the item. A place with neither yields no links.
  if (const TFieldDictionaryItem* item = dictionary.BuiltItemAtPlace(place)) {
    for (auto link = item->Links.rbegin(); link != item->Links.rend(); ++link) show(*link, item->Description);
    return;
  }
  const std::span<const std::uint8_t> bytes = dictionary.UnbuiltBytesAtPlace(place);
  if (bytes.empty()) return;
  const TDictionaryTailView tail = ParseDictionaryTail(bytes.subspan(kDictionaryBlockBytes));
  // The index is tested before it is decremented, so three links are shown as 2, 1, 0 and a count
  // of zero ends at once, without wrapping.
  for (std::size_t i = tail.LinkCount(); i-- > 0;) show(tail.LinkAt(i), tail.Description);
}

}  // namespace

// Gives each definition the lowest place whose item links to it and has a description. Places are
// walked upwards and only an unset entry is filled, so if places 4 and 9 both link to a field, 4
// stays. The result is indexed as the list's definitions are.
std::vector<std::uint32_t> ComputeCaptionPlaces(const TFieldDictionary& dictionary, const TFormInformationList& list) {
  std::vector<std::uint32_t> places(static_cast<std::size_t>(list.FieldDefinitionCount()), kNoCaptionPlace);
  for (std::int32_t place = 0; place < dictionary.Places(); ++place) {
    EachLinkFromTheLast(dictionary, place, [&](const TXRef& link, std::string_view description) {
      // An item without a description must not claim the field, or it would shut out a later item
      // that has one.
      if (description.empty()) return;
      const std::int32_t index = list.FieldDefinitionIndex(TFieldInformation::MakeNumber(link.Field, link.Form));
      if (index >= 0 && places[static_cast<std::size_t>(index)] == kNoCaptionPlace)
        places[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(place);
    });
  }
  return places;
}

// True if the item at Place has a description and a link to Number. It does not test whether a
// lower place also qualifies, so it confirms a caption place without proving it is the first.
bool ShowsDescriptionOf(const TFieldDictionary& dictionary, std::uint32_t place, std::int32_t number) {
  // Compared as unsigned before the cast below, so a value too large for a signed place is refused
  // here.
  if (place >= static_cast<std::uint32_t>(dictionary.Places())) return false;
  bool shows = false;
  auto show = [&](const TXRef& link, std::string_view description) {
    shows = shows || (!description.empty() && TFieldInformation::MakeNumber(link.Field, link.Form) == number);
  };
  EachLinkFromTheLast(dictionary, static_cast<std::int32_t>(place), show);
  return shows;
}
