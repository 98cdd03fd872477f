/*
 * Keeps a module's groups of fields, reachable by position or by name, and converts their
 * attributes to and from the packed 10-byte form. Load reserves one block before the base reads
 * the items that ReadItem places in it, so freeing has to tell block items from separately
 * allocated ones. Storing and checksumming share PackAttributes, so a change to its layout alters
 * both. The checksum is computed on demand and cached until the contents change through Insert,
 * Load or FreeAll.
 */
#include "framework/moduledef/datastructure.h"

#include "base/crc32.h"
#include "framework/filer.h"
#include "framework/littleendian.h"

namespace {

TDataStructureItem* AsStructureItem(void* item) { return static_cast<TDataStructureItem*>(item); }

}  // namespace

// Packed field by field, since the struct may hold padding in memory. A GroupId of 258 (0x0102) is
// stored as 02 01 in bytes 1 and 2.
void PackAttributes(const TDataStructureAttributes& attributes, std::uint8_t (&bytes)[kDataStructureAttributeBytes]) {
  bytes[0] = attributes.Flags;
  StoreLittleEndian(attributes.GroupId, bytes + 1);
  bytes[3] = attributes.Marker;
  StoreLittleEndian(attributes.NumberCount, bytes + 4);
  StoreLittleEndian(attributes.TextCount, bytes + 6);
  StoreLittleEndian(attributes.ChoiceCount, bytes + 8);
}

// The offsets must stay the same as in PackAttributes. The 16-bit fields are signed, so FF FF
// reads back as -1.
TDataStructureAttributes UnpackAttributes(const std::uint8_t (&bytes)[kDataStructureAttributeBytes]) {
  TDataStructureAttributes attributes;
  attributes.Flags = bytes[0];
  attributes.GroupId = LoadLittleEndian<std::int16_t>(bytes + 1);
  attributes.Marker = bytes[3];
  attributes.NumberCount = LoadLittleEndian<std::int16_t>(bytes + 4);
  attributes.TextCount = LoadLittleEndian<std::int16_t>(bytes + 6);
  attributes.ChoiceCount = LoadLittleEndian<std::int16_t>(bytes + 8);
  return attributes;
}

TDataStructure::TDataStructure() { SetOwnership(kOwnsRecords); }

// The items in the block are ended here; FreeItem of the base would not
// reach them.
TDataStructure::~TDataStructure() { FreeAll(); }

void* TDataStructure::ReadItem(TKBFiler& filer) {
  // Each field is read in its own statement because call arguments may be evaluated in any order,
  // while the stream order is fixed.
  std::string name = filer.ReadString();
  std::string caption = filer.ReadString();
  std::uint8_t block[kDataStructureAttributeBytes];
  filer.Read(block, sizeof block);
  return block_.Make(std::move(name), std::move(caption), UnpackAttributes(block));
}

void TDataStructure::FreeItem(void* item) {
  // End reports whether the item lay in the block; only the others go to the base, which releases
  // them one by one.
  if (!block_.End(item)) TSortedOnStringCollection::FreeItem(item);
}

void TDataStructure::WriteItem(TKBFiler& filer, void* item) {
  const TDataStructureItem& group = *AsStructureItem(item);
  filer.WriteString(group.Name);
  filer.WriteString(group.Caption);
  std::uint8_t block[kDataStructureAttributeBytes];
  PackAttributes(group.Attributes, block);
  filer.Write(block, sizeof block);
}

TSortedCollection::Key TDataStructure::KeyOf(void* item) { return &AsStructureItem(item)->Name; }

// The item takes its place by name, so groups sorted after it move to a higher group number.
int32_t TDataStructure::Insert(void* item) {
  checksum_ = kChecksumNotComputed;
  return TSortedOnStringCollection::Insert(item);
}

void TDataStructure::FreeAll() {
  // The items are ended while their block still exists; releasing the block first would leave them
  // in freed memory.
  TSortedOnStringCollection::FreeAll();
  block_.Release();
  checksum_ = kChecksumNotComputed;
}

void TDataStructure::Load(TKBFiler& filer) {
  checksum_ = kChecksumNotComputed;
  // Duplicates and ownership bytes, then the count.
  if (Count() == 0) block_.Reserve(StoredRecordRoom(filer, 2, kLeastStoredItemBytes));
  TSortedOnStringCollection::Load(filer);
}

TDataStructureItem* TDataStructure::Item(int32_t groupNumber) const { return AsStructureItem(At(groupNumber)); }

int32_t TDataStructure::IndexOfName(const std::string& name) {
  int32_t index = 0;
  // On a miss, whatever Search left in index is dropped and -1 returned, which is no valid group
  // number.
  return Search(&name, index) ? index : -1;
}

std::uint32_t TDataStructure::GetChecksum() {
  if (checksum_ != kChecksumNotComputed) return checksum_;
  // An empty structure returns this start value unchanged.
  std::uint32_t crc = 0xFFFFFFFF;
  // The order affects the result: three items are taken as 2, 1, 0.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TDataStructureItem& group = *Item(i);
    // The name's bytes go in as stored, without length or terminator, so a change of case alters
    // the checksum although name searches ignore it.
    crc = CRC32Update({reinterpret_cast<const std::uint8_t*>(group.Name.data()), group.Name.size()}, crc);
    std::uint8_t block[kDataStructureAttributeBytes];
    PackAttributes(group.Attributes, block);
    crc = CRC32Update(block, crc);
  }
  checksum_ = crc;
  return checksum_;
}
