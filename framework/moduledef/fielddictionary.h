// The field dictionary of one language: one entry per field that has a
// description, box number, choice list or edit mask, keyed by the field's
// reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/fieldref.h"
#include "framework/hashtable.h"
#include "framework/valuekind.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/moduledef/xref.h"

// EntryKind of a calculated field (totals and formulas); 0 an input field.
constexpr std::uint8_t kEntryKindCalculated = 1;

// FieldFlags bits.
constexpr std::uint8_t kFieldWholeNumber = 0x01;    // rounded to whole units for the evaluator
constexpr std::uint8_t kFieldFirstLineOnly = 0x02;  // line look-up takes it only as a line key's first entry
constexpr std::uint8_t kFieldNoMarkAudits = 0x04;   // carry-forward, import, transfer and filing marks list no audits

// LineCaptionIndex values from this one up mean "no line caption".
constexpr std::uint8_t kNoLineCaption = 128;

constexpr int kDictionaryBlockBytes = 32;

struct TFieldDictionaryItem {
  // The 32-byte block, in stored order.
  TQReference Field;               // 0-7, the key
  std::uint8_t ValueKind = 0;      // 8, kind of an evaluated value of the field (valuekind.h)
  std::uint8_t DisplayFlags = 0;   // 9, bit 0 thousands separators, bit 1 default decimals
  std::int32_t CT23Number = 0;     // 10-13, above 0: indexed in the CT23 list
  std::uint8_t Decimals = 0;       // 14
  std::uint8_t Attribute15 = 0;    // 15, kept as read
  std::uint8_t Attribute16 = 0;    // 16, kept as read
  std::uint8_t EntryKind = 0;      // 17
  std::uint8_t FieldFlags = 0;     // 18
  TFieldKey LineKey;               // 19-26: LineForm, then BoxCode ("0001.3" for box 1.3)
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

  // Of an item loaded as a view: its stored bytes from the links to the edit
  // mask, not yet read into Links, QRefs, PlugInName, Description,
  // FormatText and EditMask (the block and Alias are read at once). Null
  // for an item read whole, built, or completed.
  const std::uint8_t* UnreadTail = nullptr;
  std::uint32_t UnreadTailBytes = 0;

  // Reads the unread part, if any, into the members; the item itself.
  TFieldDictionaryItem* Complete();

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

// The part that starts Bytes; EReadError when Bytes cannot hold it, on the
// same counts and lengths as the filer's own reads.
TDictionaryTailView ParseDictionaryTail(std::span<const std::uint8_t> bytes);
// The unread part of an item loaded as a view.
TDictionaryTailView UnreadTailOf(const TFieldDictionaryItem& item);

void PackDictionaryBlock(const TFieldDictionaryItem& item, std::uint8_t (&bytes)[kDictionaryBlockBytes]);
void UnpackDictionaryBlock(const std::uint8_t (&bytes)[kDictionaryBlockBytes], TFieldDictionaryItem& item);

// Items are nodes of the table's allocator: make them with NewItem, fill
// them and Insert them; they live until the table is cleared or freed.
// Loaded from a module resource, items are views: one pass checks each
// item's bounds against the bytes left, reads its block and Alias, and
// leaves the rest in the resource (which the table keeps loaded) until the
// item is first handed out; over any other stream items are read whole.
// Stored in the hash-table format: Int32 size, Int32 count, then per item
// the 32-byte block, a UInt8 count and the 5-byte links, a UInt8 count and
// the 8-byte references, then Alias, PlugInName, Description, FormatText and
// EditMask.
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
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // Frees every item and keeps a fresh allocator for new ones.
  void Clear() override;

  TFieldDictionaryItem* NewItem();
  // The entry of a field, read whole, or null.
  TFieldDictionaryItem* Find(const TQReference& field);
  // The item in a slot, read whole, or null.
  TFieldDictionaryItem* ItemAt(int32_t slot) const;
  // The item in a slot as loaded, or null: its block and Alias are read,
  // the rest may be unread (UnreadTailOf).
  TFieldDictionaryItem* LoadedItemAt(int32_t slot) const { return static_cast<TFieldDictionaryItem*>(At(slot)); }
  // The module whose resource bytes unread items point into, or null.
  const ModuleHandle& ViewedModule() const { return viewedModule_; }

 private:
  // An item whose tail stays in the bytes being loaded as views.
  TFieldDictionaryItem* ReadItemView(TKBFiler& filer);

  // The resource the unread items point into, kept loaded for them.
  ModuleHandle viewedModule_;
  // The resource's bytes while a load over it runs.
  std::span<const std::uint8_t> viewedBytes_;
};
