#include "framework/moduledef/datastructure.h"

#include <algorithm>
#include <functional>
#include <new>

#include "base/crc32.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/littleendian.h"

namespace {

TDataStructureItem* AsStructureItem(void* item) { return static_cast<TDataStructureItem*>(item); }

}  // namespace

void PackAttributes(const TDataStructureAttributes& attributes,
                    std::uint8_t (&bytes)[kDataStructureAttributeBytes]) {
  bytes[0] = attributes.Flags;
  StoreLittleEndian(attributes.GroupId, bytes + 1);
  bytes[3] = attributes.Marker;
  StoreLittleEndian(attributes.NumberCount, bytes + 4);
  StoreLittleEndian(attributes.TextCount, bytes + 6);
  StoreLittleEndian(attributes.ChoiceCount, bytes + 8);
}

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
  std::string name = filer.ReadString();
  std::string caption = filer.ReadString();
  std::uint8_t block[kDataStructureAttributeBytes];
  filer.Read(block, sizeof block);
  const TDataStructureAttributes attributes = UnpackAttributes(block);
  if (blockUsed_ < blockSlots_) {
    void* slot = block_.get() + blockUsed_ * sizeof(TDataStructureItem);
    ++blockUsed_;
    return new (slot) TDataStructureItem{std::move(name), std::move(caption), attributes};
  }
  return NewRecord<TDataStructureItem>(std::move(name), std::move(caption), attributes);
}

void TDataStructure::FreeItem(void* item) {
  if (!InBlock(item)) return TSortedOnStringCollection::FreeItem(item);
  AsStructureItem(item)->~TDataStructureItem();
}

bool TDataStructure::InBlock(const void* item) const {
  const auto* at = static_cast<const std::byte*>(item);
  return block_ && std::less_equal<>()(block_.get(), at) &&
         std::less<>()(at, block_.get() + blockSlots_ * sizeof(TDataStructureItem));
}

void TDataStructure::ReserveBlock(TKBFiler& filer) {
  if (Count() != 0 || block_) return;
  const std::int64_t start = filer.Position();
  std::int32_t count = 0;
  try {
    filer.ReadUInt8();  // duplicates
    filer.ReadUInt8();  // ownership
    count = filer.ReadInt32();
  } catch (const EReadError&) {
    count = 0;  // the load itself meets the damage
  }
  const std::int64_t left = filer.Remaining();
  filer.SetPosition(static_cast<std::int32_t>(start));
  if (count <= 0 || left < 0) return;
  const auto slots = std::min<std::size_t>(static_cast<std::size_t>(count),
                                           static_cast<std::size_t>(left) / kLeastStoredItemBytes);
  if (slots == 0) return;
  static_assert(alignof(TDataStructureItem) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  block_ = std::make_unique_for_overwrite<std::byte[]>(slots * sizeof(TDataStructureItem));
  blockSlots_ = slots;
  blockUsed_ = 0;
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

int32_t TDataStructure::Insert(void* item) {
  checksum_ = kChecksumNotComputed;
  return TSortedOnStringCollection::Insert(item);
}

void TDataStructure::FreeAll() {
  TSortedOnStringCollection::FreeAll();
  block_.reset();
  blockSlots_ = 0;
  blockUsed_ = 0;
  checksum_ = kChecksumNotComputed;
}

void TDataStructure::Load(TKBFiler& filer) {
  checksum_ = kChecksumNotComputed;
  ReserveBlock(filer);
  TSortedOnStringCollection::Load(filer);
}

TDataStructureItem* TDataStructure::Item(int32_t groupNumber) const { return AsStructureItem(At(groupNumber)); }

int32_t TDataStructure::IndexOfName(const std::string& name) {
  int32_t index = 0;
  return Search(&name, index) ? index : -1;
}

std::uint32_t TDataStructure::GetChecksum() {
  if (checksum_ != kChecksumNotComputed) return checksum_;
  std::uint32_t crc = 0xFFFFFFFF;
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TDataStructureItem& group = *Item(i);
    for (char c : group.Name) crc = CRC32Update(static_cast<std::uint8_t>(c), crc);
    std::uint8_t block[kDataStructureAttributeBytes];
    PackAttributes(group.Attributes, block);
    for (std::uint8_t b : block) crc = CRC32Update(b, crc);
  }
  checksum_ = crc;
  return checksum_;
}
