#include "framework/moduledef/fielddictionary.h"

#include <cstring>
#include <memory>
#include <new>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/storedcursor.h"

namespace {

void PackQReference(const TQReference& ref, std::uint8_t* bytes) {
  StoreLittleEndian(ref.Form, bytes);
  bytes[2] = ref.Copy;
  StoreLittleEndian(ref.Row, bytes + 3);
  StoreLittleEndian(ref.Field, bytes + 5);
  bytes[7] = ref.Kind;
}

TQReference UnpackQReference8(const std::uint8_t* bytes) {
  TQReference ref;
  ref.Form = LoadLittleEndian<std::int16_t>(bytes);
  ref.Copy = bytes[2];
  ref.Row = LoadLittleEndian<std::int16_t>(bytes + 3);
  ref.Field = LoadLittleEndian<std::int16_t>(bytes + 5);
  ref.Kind = bytes[7];
  return ref;
}

// The reference's bytes read as one little-endian signed 64-bit value.
std::int64_t QReferenceValue(const TQReference& ref) {
  std::uint8_t bytes[kQReferenceSize];
  PackQReference(ref, bytes);
  return LoadLittleEndian<std::int64_t>(bytes);
}

const TQReference& AsRef(TKBHashTable::Key key) { return *static_cast<const TQReference*>(key); }

// Items are constructed in their nodes as soon as the nodes are handed out,
// so every used node of a block holds an item to destroy.
std::unique_ptr<TNodeAllocator> NewItemAllocator() {
  auto allocator = std::make_unique<TNodeAllocator>(static_cast<int32_t>(sizeof(TFieldDictionaryItem)));
  allocator->OnFreeBlock = [](void* firstNode, int32_t nodesUsed) {
    auto* items = static_cast<TFieldDictionaryItem*>(firstNode);
    for (int32_t i = 0; i < nodesUsed; ++i) items[i].~TFieldDictionaryItem();
  };
  return allocator;
}

}  // namespace

std::size_t TDictionaryTailView::LinkCount() const { return Links.size() / kXRefSize; }

TXRef TDictionaryTailView::LinkAt(std::size_t index) const {
  const std::uint8_t* bytes = Links.data() + index * kXRefSize;
  TXRef link;
  link.Kind = bytes[0];
  link.Form = LoadLittleEndian<std::int16_t>(bytes + 1);
  link.Field = LoadLittleEndian<std::int16_t>(bytes + 3);
  return link;
}

TDictionaryTailView ParseDictionaryTail(std::span<const std::uint8_t> bytes) {
  TStoredCursor cursor(bytes);
  TDictionaryTailView view;
  view.Links = cursor.ShortList(kXRefSize);
  view.QRefs = cursor.ShortList(kQReferenceSize);
  view.Alias = cursor.Text();
  view.PlugInName = cursor.Text();
  view.Description = cursor.Text();
  view.FormatText = cursor.Text();
  view.EditMask = cursor.Text();
  view.Bytes = cursor.Used();
  return view;
}

TDictionaryTailView UnreadTailOf(const TFieldDictionaryItem& item) {
  return ParseDictionaryTail({item.UnreadTail, item.UnreadTailBytes});
}

TFieldDictionaryItem* TFieldDictionaryItem::Complete() {
  if (!UnreadTail) return this;
  const TDictionaryTailView tail = UnreadTailOf(*this);
  Links.resize(tail.LinkCount());
  for (std::size_t i = 0; i < Links.size(); ++i) Links[i] = tail.LinkAt(i);
  QRefs.resize(tail.QRefs.size() / kQReferenceSize);
  for (std::size_t i = 0; i < QRefs.size(); ++i) QRefs[i] = UnpackQReference8(tail.QRefs.data() + i * kQReferenceSize);
  PlugInName = tail.PlugInName;
  Description = tail.Description;
  FormatText = tail.FormatText;
  EditMask = tail.EditMask;
  UnreadTail = nullptr;
  UnreadTailBytes = 0;
  return this;
}

void PackDictionaryBlock(const TFieldDictionaryItem& item, std::uint8_t (&bytes)[kDictionaryBlockBytes]) {
  PackQReference(item.Field, bytes);
  bytes[8] = item.ValueKind;
  bytes[9] = item.DisplayFlags;
  StoreLittleEndian(item.CT23Number, bytes + 10);
  bytes[14] = item.Decimals;
  bytes[15] = item.Attribute15;
  bytes[16] = item.Attribute16;
  bytes[17] = item.EntryKind;
  bytes[18] = item.FieldFlags;
  StoreLittleEndian(item.LineKey.Form, bytes + 19);
  std::memcpy(bytes + 21, item.LineKey.Code, sizeof item.LineKey.Code);
  bytes[27] = item.LineCaptionIndex;
  StoreLittleEndian(item.CategoryMask, bytes + 28);
}

void UnpackDictionaryBlock(const std::uint8_t (&bytes)[kDictionaryBlockBytes], TFieldDictionaryItem& item) {
  item.Field = UnpackQReference8(bytes);
  item.ValueKind = bytes[8];
  item.DisplayFlags = bytes[9];
  item.CT23Number = LoadLittleEndian<std::int32_t>(bytes + 10);
  item.Decimals = bytes[14];
  item.Attribute15 = bytes[15];
  item.Attribute16 = bytes[16];
  item.EntryKind = bytes[17];
  item.FieldFlags = bytes[18];
  item.LineKey.Form = LoadLittleEndian<std::int16_t>(bytes + 19);
  std::memcpy(item.LineKey.Code, bytes + 21, sizeof item.LineKey.Code);
  item.LineCaptionIndex = bytes[27];
  item.CategoryMask = LoadLittleEndian<std::int32_t>(bytes + 28);
}

TFieldDictionary::TFieldDictionary() : TKBHashTable(kRequestedSize) {
  AttachAllocator(NewItemAllocator());
}

int32_t TFieldDictionary::Hash(Key key) {
  return static_cast<int32_t>(QReferenceValue(AsRef(key)) % Size());
}

int TFieldDictionary::Compare(Key key1, Key key2) {
  const std::int64_t a = QReferenceValue(AsRef(key1));
  const std::int64_t b = QReferenceValue(AsRef(key2));
  return a < b ? -1 : a > b ? 1 : 0;
}

TKBHashTable::Key TFieldDictionary::KeyOf(void* item) {
  return &static_cast<TFieldDictionaryItem*>(item)->Field;
}

void TFieldDictionary::Load(TKBFiler& filer) {
  // Views need bytes that outlive the items: a resource's, kept loaded by
  // its module. The table keeps one module; a load from another reads whole.
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  if (!resource || (viewedModule_ && viewedModule_ != resource->Module())) return TKBHashTable::Load(filer);
  viewedModule_ = resource->Module();
  viewedBytes_ = resource->Bytes();
  try {
    TKBHashTable::Load(filer);
  } catch (...) {
    viewedBytes_ = {};
    throw;
  }
  viewedBytes_ = {};
}

TFieldDictionaryItem* TFieldDictionary::ReadItemView(TKBFiler& filer) {
  const int64_t start = filer.Position();
  if (start < 0 || static_cast<std::size_t>(start) > viewedBytes_.size()) throw EReadError();
  const std::span<const std::uint8_t> rest = viewedBytes_.subspan(static_cast<std::size_t>(start));
  if (rest.size() < kDictionaryBlockBytes) throw EReadError();
  const TDictionaryTailView tail = ParseDictionaryTail(rest.subspan(kDictionaryBlockBytes));
  std::uint8_t block[kDictionaryBlockBytes];
  std::memcpy(block, rest.data(), sizeof block);
  TFieldDictionaryItem* item = NewItem();
  UnpackDictionaryBlock(block, *item);
  item->Alias = tail.Alias;
  item->UnreadTail = rest.data() + kDictionaryBlockBytes;
  item->UnreadTailBytes = static_cast<std::uint32_t>(tail.Bytes);
  filer.SetPosition(static_cast<int32_t>(start + kDictionaryBlockBytes + static_cast<int64_t>(tail.Bytes)));
  return item;
}

void* TFieldDictionary::ReadItem(TKBFiler& filer) {
  if (!viewedBytes_.empty()) return ReadItemView(filer);
  // A node that a failed read leaves half filled stays with the allocator,
  // which destroys it with the table.
  TFieldDictionaryItem* item = NewItem();
  std::uint8_t block[kDictionaryBlockBytes];
  filer.Read(block, sizeof block);
  UnpackDictionaryBlock(block, *item);
  ReadXRefs(filer, item->Links);
  ReadQRefs(filer, item->QRefs);
  item->Alias = filer.ReadString();
  item->PlugInName = filer.ReadString();
  item->Description = filer.ReadString();
  item->FormatText = filer.ReadString();
  item->EditMask = filer.ReadString();
  return item;
}

void TFieldDictionary::WriteItem(TKBFiler& filer, void* item) {
  const TFieldDictionaryItem& entry = *static_cast<TFieldDictionaryItem*>(item)->Complete();
  std::uint8_t block[kDictionaryBlockBytes];
  PackDictionaryBlock(entry, block);
  filer.Write(block, sizeof block);
  WriteXRefs(filer, entry.Links);
  WriteQRefs(filer, entry.QRefs);
  filer.WriteString(entry.Alias);
  filer.WriteString(entry.PlugInName);
  filer.WriteString(entry.Description);
  filer.WriteString(entry.FormatText);
  filer.WriteString(entry.EditMask);
}

void TFieldDictionary::Clear() {
  TKBHashTable::Clear();
  AttachAllocator(NewItemAllocator());
  viewedModule_.reset();
}

TFieldDictionaryItem* TFieldDictionary::NewItem() {
  return new (AllocNode()) TFieldDictionaryItem();
}

TFieldDictionaryItem* TFieldDictionary::Find(const TQReference& field) {
  int32_t slot = 0;
  return Search(&field, slot) ? ItemAt(slot) : nullptr;
}

TFieldDictionaryItem* TFieldDictionary::ItemAt(int32_t slot) const {
  TFieldDictionaryItem* item = LoadedItemAt(slot);
  return item ? item->Complete() : nullptr;
}
