// The field dictionary of one language: one entry per field that has a
// description, box number, choice list or edit mask, keyed by the field's
// reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/fieldref.h"
#include "framework/hashtable.h"
#include "framework/moduledef/dictionaryindex.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/moduledef/xref.h"
#include "framework/valuekind.h"

// EntryKind of a calculated field (totals and formulas); 0 an input field.
constexpr std::uint8_t kEntryKindCalculated = 1;

// FieldFlags bits.
constexpr std::uint8_t kFieldWholeNumber = 0x01;    // rounded to whole units for the evaluator
constexpr std::uint8_t kFieldFirstLineOnly = 0x02;  // line look-up takes it only as a line key's first entry
constexpr std::uint8_t kFieldNoMarkAudits = 0x04;   // carry-forward, import, transfer and filing marks list no audits

// LineCaptionIndex values from this one up mean "no line caption".
constexpr std::uint8_t kNoLineCaption = 128;

constexpr int kDictionaryBlockBytes = 32;
// The least a stored item takes: its block, two empty lists' counts and
// five empty texts' lengths.
constexpr int kLeastDictionaryItemBytes = kDictionaryBlockBytes + 2 * 1 + 5 * 2;

struct TFieldDictionaryItem {
  // The 32-byte block, in stored order.
  TQReference Field;                  // 0-7, the key
  std::uint8_t ValueKind = 0;         // 8, kind of an evaluated value of the field (valuekind.h)
  std::uint8_t DisplayFlags = 0;      // 9, bit 0 thousands separators, bit 1 default decimals
  std::int32_t CT23Number = 0;        // 10-13, above 0: indexed in the CT23 list
  std::uint8_t Decimals = 0;          // 14
  std::uint8_t Attribute15 = 0;       // 15, kept as read
  std::uint8_t Attribute16 = 0;       // 16, kept as read
  std::uint8_t EntryKind = 0;         // 17
  std::uint8_t FieldFlags = 0;        // 18
  TFieldKey LineKey;                  // 19-26: LineForm, then BoxCode ("0001.3" for box 1.3)
  std::uint8_t LineCaptionIndex = 0;  // 27
  std::int32_t CategoryMask = 0;      // 28-31, kept as read

  std::vector<TXRef> Links;  // the page fields that show the field
  TQReferenceArray QRefs;
  std::string Alias;
  std::string PlugInName;
  std::string Description;
  std::string FormatText;  // a choice list (code byte, text, NUL; ended by NUL) or a format
  std::string EditMask;
  std::int32_t NotificationId = 0;  // not stored

  std::int16_t LineForm() const { return LineKey.Form; }
  bool HasBoxCode() const { return LineKey.Code[0] != '\0'; }
};

// The stored part of an item after its 32-byte block, as views over the
// stored bytes: the 5-byte links, the 8-byte references and the five texts.
struct TDictionaryTailView {
  std::span<const std::uint8_t> Links;
  std::span<const std::uint8_t> QRefs;
  std::string_view Alias, PlugInName, Description, FormatText, EditMask;
  std::size_t Bytes = 0;  // the whole part

  std::size_t LinkCount() const;
  TXRef LinkAt(std::size_t index) const;
};

// The page-field links of a dictionary entry: the built item's, or read
// where they lie in the stored bytes of an item not yet built. Valid while
// the dictionary holds the entry.
class TFieldLinks {
 public:
  explicit TFieldLinks(const std::vector<TXRef>& built) : built_(&built) {}
  explicit TFieldLinks(std::span<const std::uint8_t> stored) { stored_.Links = stored; }

  std::size_t Count() const { return built_ != nullptr ? built_->size() : stored_.LinkCount(); }
  TXRef At(std::size_t index) const { return built_ != nullptr ? (*built_)[index] : stored_.LinkAt(index); }

 private:
  const std::vector<TXRef>* built_ = nullptr;
  TDictionaryTailView stored_;
};

// The part that starts Bytes; EReadError when Bytes cannot hold it, on the
// same counts and lengths as the filer's own reads.
TDictionaryTailView ParseDictionaryTail(std::span<const std::uint8_t> bytes);

void PackDictionaryBlock(const TFieldDictionaryItem& item, std::uint8_t (&bytes)[kDictionaryBlockBytes]);
void UnpackDictionaryBlock(const std::uint8_t (&bytes)[kDictionaryBlockBytes], TFieldDictionaryItem& item);
// The block at the start of a stored item's bytes (at least
// kDictionaryBlockBytes of them).
void UnpackStoredBlock(std::span<const std::uint8_t> storedItem, TFieldDictionaryItem& item);
// Two fields of that block, read where they lie.
std::int32_t StoredCT23Number(std::span<const std::uint8_t> storedItem);
std::uint8_t StoredValueKind(std::span<const std::uint8_t> storedItem);
bool StoredHasBoxCode(std::span<const std::uint8_t> storedItem);
TFieldKey StoredLineKey(std::span<const std::uint8_t> storedItem);

// Items are nodes of the table's allocator: make them with NewItem, fill
// them and Insert them; they live until the table is cleared or freed.
// Loaded from a module resource, the dictionary is read in place: the items
// are found by binary search over their stored keys, and an item is built
// (whole) only when it is first handed out, into storage that keeps it in
// place until the dictionary is cleared. The resource stays loaded with the
// dictionary. Given the stored index that the module data compiler writes
// beside the dictionary (dictionaryindex.h), where the items lie and their
// keys are taken from it as they lie, and each item's bytes are checked
// when the item is first read; without one, or when it does not fit the
// dictionary, one pass checks each item's bounds against the bytes left and
// notes where it lies, and the keys are sorted at load. Over any other
// stream items are read whole into the hash table.
// Stored in the hash-table format: Int32 size, Int32 count, then per item
// the 32-byte block, a UInt8 count and the 5-byte links, a UInt8 count and
// the 8-byte references, then Alias, PlugInName, Description, FormatText and
// EditMask. Items are stored in slot order.
class TFieldDictionary : public TKBHashTable {
 public:
  static constexpr int32_t kRequestedSize = 16384;

  TFieldDictionary();

  // The reference's 8 bytes as one signed 64-bit value (bytes 4-7 the high
  // half) modulo the table size.
  int32_t Hash(Key key) override;
  // Equal when the 8 bytes are.
  int Compare(Key key1, Key key2) override;
  Key KeyOf(void* item) override;
  void Load(TKBFiler& filer) override;
  // Load, reading in place with Index's bytes as the stored index when
  // both are a module's resources; Index may be null.
  void LoadIndexed(TKBFiler& filer, TKBFiler* index);
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // Frees every item and keeps a fresh allocator for new ones.
  void Clear() override;

  void Save(TKBFiler& filer) override;

  TFieldDictionaryItem* NewItem();
  // Adds an item made with NewItem to the table; EListError "Duplicate
  // Object index" when its key is present, read in place or in the table.
  void Insert(TFieldDictionaryItem* item);
  // The number of items, read in place or in the table.
  int32_t Count() const { return static_cast<int32_t>(StoredCount()) + TKBHashTable::Count(); }
  // The entry of a field, read whole, or null.
  TFieldDictionaryItem* Find(const TQReference& field);
  // The ValueKind of a field's entry, or none: read where the item lies
  // when it is stored and not yet built, so a caller that needs only the
  // kind builds no item.
  std::optional<std::uint8_t> FindValueKind(const TQReference& field);
  // The links of a field's entry, or none, likewise without building it.
  std::optional<TFieldLinks> FindLinks(const TQReference& field);
  // Its FormatText, likewise: a view that lasts while the item is unchanged.
  std::optional<std::string_view> FindFormatText(const TQReference& field);
  // The item in a slot, read whole, or null.
  TFieldDictionaryItem* ItemAt(int32_t slot) const;
  // The item in a slot as loaded, or null.
  TFieldDictionaryItem* LoadedItemAt(int32_t slot) const { return static_cast<TFieldDictionaryItem*>(At(slot)); }
  // The module whose resource bytes the dictionary is read from, or null.
  const ModuleHandle& ViewedModule() const { return viewedModule_; }

  // The items in slot order, for walks that must keep it: places 0 to
  // Places() - 1, each holding one item or none, and keeping it. Read in
  // place, the first places are the stored items in their stored order,
  // then come the table's slots if items were added since.
  int32_t Places() const;
  // Whether every place holds a stored item: their places never move.
  bool OnlyStoredPlaces() const { return IsStored() && TKBHashTable::Count() == 0; }
  // The item at a place, built and read whole on first request, or null.
  TFieldDictionaryItem* ItemAtPlace(int32_t place);
  // The item at a place when it is built (always, for a dictionary not read
  // in place), or null.
  TFieldDictionaryItem* BuiltItemAtPlace(int32_t place) const;
  // The stored bytes of an item read in place and not yet built: its block,
  // then the rest (ParseDictionaryTail); empty otherwise.
  std::span<const std::uint8_t> UnbuiltBytesAtPlace(int32_t place) const;
  // The stored bytes of an item read in place, built or not; empty for a
  // place past the stored items. EReadError when the stored index misstates
  // the item (checked on its first read).
  std::span<const std::uint8_t> StoredBytesAtPlace(int32_t place) const;
  // The stored index taken at load, while it indexes every item (no item
  // was added since), or null.
  const TDictionaryIndex* StoredIndex() const { return index_.Taken() && OnlyStoredPlaces() ? &index_ : nullptr; }

  // The reference's 8 bytes as one little-endian signed 64-bit value: the
  // order of keys read in place.
  static std::int64_t KeyValue(const TQReference& field);

 private:
  bool IsStored() const { return storedCount_ != 0; }
  std::size_t StoredCount() const { return storedCount_; }
  // Where a stored item starts in the resource; StoredStart(StoredCount())
  // is where the last one ends.
  std::size_t StoredStart(std::size_t index) const;
  // The item built from a stored one, or null.
  TFieldDictionaryItem* BuiltStored(std::size_t index) const;
  // Reads the table from the filer's position on in place: through the
  // offered index, or noting every item.
  void LoadStored(TKBFiler& filer);
  // Takes the offered index when it fits the Count items from First on;
  // the end of the last item when taken, else 0.
  std::size_t TakeIndex(std::size_t first, std::uint32_t count);
  // Walks the Count items from First on, noting where each lies; the end
  // of the last one.
  std::size_t WalkStored(std::size_t first, std::uint32_t count);
  // Sorts the stored items' keys, for a dictionary without a stored index.
  void SortStoredKeys();
  // Checks a stored item against the index taken: it starts before the
  // next one inside the dictionary's bytes, its bytes end where the next
  // item starts, its key leads back to its place (is FoundKey, when
  // the index found the place by that key), and the index's lists hold it
  // as its kinds say; EReadError otherwise.
  void CheckStored(std::size_t index, const std::int64_t* foundKey = nullptr) const;
  // The stored index of a key, or -1.
  std::int32_t FindStored(const TQReference& field) const;
  TFieldDictionaryItem* BuildStored(std::uint32_t index);
  void ResetStored();

  // The resource the dictionary is read from, kept loaded for it.
  ModuleHandle viewedModule_;
  std::span<const std::uint8_t> viewedBytes_;
  std::int32_t storedSize_ = 0;
  std::size_t storedCount_ = 0;
  // With an index taken: where the first stored item starts (the index
  // counts from there), and which items were checked (one bit an item).
  std::size_t firstStart_ = 0;
  mutable std::vector<bool> checked_;
  // The last key looked up through the index and where it led (-1: to no
  // item): a field is often asked about twice in a row, its kind then its
  // links.
  struct LastLookUp {
    std::int64_t Key = 0;
    std::int32_t Place = -1;
    bool Made = false;
  };
  mutable LastLookUp lastLookUp_;
  // Without one: where each stored item starts in the resource, in stored
  // order (which is slot order), then where the last one ends.
  std::vector<std::uint32_t> storedStarts_;
  // The items built so far from stored ones, by stored index: few are.
  std::unordered_map<std::uint32_t, TFieldDictionaryItem*> builtStored_;
  // The stored items' keys (as Compare orders them) with their stored
  // indexes, by key.
  struct KeyedIndex {
    std::int64_t Key = 0;
    std::uint32_t Index = 0;
  };
  std::vector<KeyedIndex> byKey_;
  // The stored index offered for the next load, then the one taken, and
  // the module that holds its bytes.
  std::span<const std::uint8_t> offeredIndex_;
  ModuleHandle indexModule_;
  TDictionaryIndex index_;
  // The items built from stored bytes; a deque keeps them in place.
  std::deque<TFieldDictionaryItem> built_;
};
