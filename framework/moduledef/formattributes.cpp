/*
 * Converts the fixed-size attribute block between its stored bytes and the members of
 * TFormAttributes. Read fetches the whole block from the filer and passes it to Unpack, which a
 * caller that already holds the bytes can use directly. Unpack finds each value through the Offset
 * enum, while Write relies on the order of its calls alone, so a change to the layout has to be
 * made in both.
 */
#include "framework/moduledef/formattributes.h"

#include "framework/filer.h"
#include "framework/littleendian.h"

void TFormAttributes::Read(TKBFiler& filer) {
  std::uint8_t block[kStoredSize];
  filer.Read(block, sizeof block);
  Unpack(block);
}

void TFormAttributes::Unpack(std::span<const std::uint8_t, kStoredSize> block) {
  const std::uint8_t* at = block.data();
  // Values are packed without padding, so many lie at odd addresses (GroupId at 1). They are
  // signed: the bytes FE FF give -2.
  auto i16 = [at](Offset offset) { return LoadLittleEndian<std::int16_t>(at + offset); };
  auto i32 = [at](Offset offset) { return LoadLittleEndian<std::int32_t>(at + offset); };
  IsMultiCopy = at[kIsMultiCopyAt];
  GroupId = i16(kGroupIdAt);
  Category = i16(kCategoryAt);
  OrderKey = i16(kOrderKeyAt);
  Flags = at[kFlagsAt];
  Attribute8 = i16(kAttribute8At);
  CategoryBits = i16(kCategoryBitsAt);
  FormKind = at[kFormKindAt];
  Attribute13 = at[kAttribute13At];
  Attribute14 = i16(kAttribute14At);
  Attribute16 = i16(kAttribute16At);
  Attribute18 = i16(kAttribute18At);
  Attribute20 = at[kAttribute20At];
  Attribute21 = i16(kAttribute21At);
  Attribute23 = i16(kAttribute23At);
  Attribute25 = i16(kAttribute25At);
  Attribute27 = i16(kAttribute27At);
  Attribute29 = i16(kAttribute29At);
  Attribute31 = i32(kAttribute31At);
  Attribute35 = i16(kAttribute35At);
  Attribute37 = i32(kAttribute37At);
  UseEmbedded = at[kUseEmbeddedAt];
}

// The widths must add up to kStoredSize: 6 single bytes, 14 Int16 and 2 Int32 values make 6 + 28 +
// 8 = 42.
void TFormAttributes::Write(TKBFiler& filer) const {
  filer.WriteUInt8(IsMultiCopy);
  filer.WriteInt16(GroupId);
  filer.WriteInt16(Category);
  filer.WriteInt16(OrderKey);
  filer.WriteUInt8(Flags);
  filer.WriteInt16(Attribute8);
  filer.WriteInt16(CategoryBits);
  filer.WriteUInt8(FormKind);
  filer.WriteUInt8(Attribute13);
  filer.WriteInt16(Attribute14);
  filer.WriteInt16(Attribute16);
  filer.WriteInt16(Attribute18);
  filer.WriteUInt8(Attribute20);
  filer.WriteInt16(Attribute21);
  filer.WriteInt16(Attribute23);
  filer.WriteInt16(Attribute25);
  filer.WriteInt16(Attribute27);
  filer.WriteInt16(Attribute29);
  filer.WriteInt32(Attribute31);
  filer.WriteInt16(Attribute35);
  filer.WriteInt32(Attribute37);
  filer.WriteUInt8(UseEmbedded);
}
