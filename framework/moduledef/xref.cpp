/*
 * Moves lists of cross references, group numbers and field references between a filer and vectors.
 * Each reader replaces the list's contents and takes the entries in the order its writer puts
 * them, so the two must change together. UnpackQReference8 instead decodes one field reference
 * from bytes already in memory.
 */
#include "framework/moduledef/xref.h"

#include "framework/filer.h"
#include "framework/littleendian.h"

void ReadXRefs(TKBFiler& filer, std::vector<TXRef>& list) {
  const std::uint8_t count = ReadShortCount(filer, kXRefSize);
  // An exception while reading the count leaves the old list; a later one leaves the entries read
  // so far.
  list.clear();
  list.reserve(count);
  for (int i = 0; i < count; ++i) {
    TXRef ref;
    ref.Kind = filer.ReadUInt8();
    ref.Form = filer.ReadInt16();
    ref.Field = filer.ReadInt16();
    list.push_back(ref);
  }
}

void WriteXRefs(TKBFiler& filer, const std::vector<TXRef>& list) {
  WriteShortCount(filer, list.size());
  for (const TXRef& ref : list) {
    filer.WriteUInt8(ref.Kind);
    filer.WriteInt16(ref.Form);
    filer.WriteInt16(ref.Field);
  }
}

void ReadGroupIds(TKBFiler& filer, TGroupIDList& list) {
  const std::uint8_t count = ReadShortCount(filer, sizeof(std::int16_t));
  list.clear();
  list.reserve(count);
  for (int i = 0; i < count; ++i) list.push_back(filer.ReadInt16());
}

void WriteGroupIds(TKBFiler& filer, const TGroupIDList& list) {
  WriteShortCount(filer, list.size());
  for (std::int16_t id : list) filer.WriteInt16(id);
}

void ReadQRefs(TKBFiler& filer, TQReferenceArray& list) {
  const std::uint8_t count = ReadShortCount(filer, kQReferenceSize);
  list.clear();
  list.reserve(count);
  for (int i = 0; i < count; ++i) {
    TQReference ref;
    ReadQReference(filer, ref);
    list.push_back(ref);
  }
}

void WriteQRefs(TKBFiler& filer, const TQReferenceArray& list) {
  WriteShortCount(filer, list.size());
  for (const TQReference& ref : list) WriteQReference(filer, ref);
}

// The bytes 1, 0, 2, 3, 0, 4, 0, 5 give Form 1, Copy 2, Row 3, Field 4 and Kind 5.
TQReference UnpackQReference8(const std::uint8_t* bytes) {
  TQReference ref;
  ref.Form = LoadLittleEndian<std::int16_t>(bytes);
  ref.Copy = bytes[2];
  ref.Row = LoadLittleEndian<std::int16_t>(bytes + 3);
  ref.Field = LoadLittleEndian<std::int16_t>(bytes + 5);
  ref.Kind = bytes[7];
  return ref;
}
