/*
 * Reads, writes and measures the stored form of an audit definition. Read, Write and StoredSize
 * walk the same fields in the same order, and nothing written marks which field comes next, so a
 * change to the layout must be made in all three.
 */
#include "framework/auditrecord.h"

#include "framework/filer.h"
#include "framework/shortcount.h"
#include "framework/storedcursor.h"

namespace {

constexpr std::size_t kLinkSize = sizeof(TAuditLink);
constexpr std::size_t kInt32Size = 4;

// Replaces the list. The element size lets ReadShortCount refuse a count that the rest of the
// stream cannot hold, before room is reserved for it.
void ReadInt32List(TKBFiler& filer, std::vector<std::int32_t>& list) {
  const std::uint8_t count = ReadShortCount(filer, kInt32Size);
  list.clear();
  list.reserve(count);
  for (int i = 0; i < count; ++i) list.push_back(filer.ReadInt32());
}

void WriteInt32List(TKBFiler& filer, const std::vector<std::int32_t>& list) {
  WriteShortCount(filer, list.size());
  for (std::int32_t value : list) filer.WriteInt32(value);
}

}  // namespace

// Fields are assigned as they are read, so a raise part-way leaves the record with some new and
// some old values.
void TAuditRecord::Read(TKBFiler& filer) {
  const std::uint8_t linkCount = ReadShortCount(filer, kLinkSize);
  Links.clear();
  Links.reserve(linkCount);
  for (int i = 0; i < linkCount; ++i) {
    TAuditLink link;
    link.Kind = filer.ReadUInt8();
    link.Value = filer.ReadInt32();
    filer.Read(link.Extra, sizeof link.Extra);
    Links.push_back(link);
  }
  ReadInt32List(filer, FieldRefs);
  Option10 = filer.ReadUInt8();
  ReadInt32List(filer, Values);
  DefaultCategory = filer.ReadUInt8();
  Option17 = filer.ReadUInt8();
  FilingErrorNumber = filer.ReadInt32();
  Divisions = filer.ReadInt16();
  Label = filer.ReadString();
  EDICode = filer.ReadString();
  Text = filer.ReadString();
}

void TAuditRecord::Write(TKBFiler& filer) const {
  // Every list is checked before the first byte goes out.
  if (Links.size() > 255 || FieldRefs.size() > 255 || Values.size() > 255) {
    throw EWriteError("Too many entries for a short list");
  }
  WriteShortCount(filer, Links.size());
  for (const TAuditLink& link : Links) {
    filer.WriteUInt8(link.Kind);
    filer.WriteInt32(link.Value);
    filer.Write(link.Extra, sizeof link.Extra);
  }
  WriteInt32List(filer, FieldRefs);
  filer.WriteUInt8(Option10);
  WriteInt32List(filer, Values);
  filer.WriteUInt8(DefaultCategory);
  filer.WriteUInt8(Option17);
  filer.WriteInt32(FilingErrorNumber);
  filer.WriteInt16(Divisions);
  filer.WriteString(Label);
  filer.WriteString(EDICode);
  filer.WriteString(Text);
}

std::size_t TAuditRecord::StoredSize(std::span<const std::uint8_t> bytes) {
  TStoredCursor cursor(bytes);
  cursor.ShortList(kLinkSize);
  cursor.ShortList(kInt32Size);
  cursor.Take(sizeof Option10);
  cursor.ShortList(kInt32Size);
  // These four lie next to each other in the stream and go in one step of 1 + 1 + 4 + 2 = 8 bytes;
  // Option10 is taken on its own because it stands between two lists.
  cursor.Take(sizeof DefaultCategory + sizeof Option17 + sizeof FilingErrorNumber + sizeof Divisions);
  for (int text = 0; text < 3; ++text) cursor.Text();  // Label, EDICode, Text
  return cursor.Used();
}
