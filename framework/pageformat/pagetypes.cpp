/*
 * Converts the small records shared by page objects to and from their stored bytes. Records are
 * handled field by field rather than as memory blocks, so padding never reaches the stream, and
 * each writer must mirror its reader. Lists carry a count byte, which is checked when reading and
 * when writing.
 */
#include "framework/pageformat/pagetypes.h"

#include <cstring>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/shortcount.h"
#include "framework/stream.h"

namespace {
// Kind, target, flags and form.
constexpr std::size_t kPageLinkSize = 1 + 4 + 2 + 2;
}  // namespace

TPageLink ReadPageLink(TKBFiler& filer) {
  TPageLink link;
  link.Kind = filer.ReadUInt8();
  link.Target = filer.ReadInt32();
  link.Flags = filer.ReadUInt16();
  link.Form = filer.ReadInt16();
  return link;
}

void WritePageLink(TKBFiler& filer, const TPageLink& link) {
  filer.WriteUInt8(link.Kind);
  filer.WriteInt32(link.Target);
  filer.WriteUInt16(link.Flags);
  filer.WriteInt16(link.Form);
}

TPageLinks ReadPageLinks(TKBFiler& filer) {
  // The stored size of 9 is used, not sizeof, which includes padding. A count of 255 needs 2295
  // bytes left, so a damaged count fails before memory is reserved.
  const uint8_t count = ReadShortCount(filer, kPageLinkSize);
  TPageLinks links;
  links.reserve(count);
  for (int i = 0; i < count; ++i) links.push_back(ReadPageLink(filer));
  return links;
}

void WritePageLinks(TKBFiler& filer, const TPageLinks& links) {
  WriteShortCount(filer, links.size());
  for (const TPageLink& link : links) WritePageLink(filer, link);
}

TTextAttr ReadTextAttr(TKBFiler& filer) {
  TTextAttr attr;
  attr.BackColor = filer.ReadUInt8();
  attr.TextColor = filer.ReadUInt8();
  attr.Style = filer.ReadUInt16();
  attr.Font = filer.ReadUInt8();
  return attr;
}

void WriteTextAttr(TKBFiler& filer, const TTextAttr& attr) {
  filer.WriteUInt8(attr.BackColor);
  filer.WriteUInt8(attr.TextColor);
  filer.WriteUInt16(attr.Style);
  filer.WriteUInt8(attr.Font);
}

TTabStop ReadTabStop(TKBFiler& filer) {
  TTabStop stop;
  stop.Position = filer.ReadInt16();
  stop.Kind = filer.ReadUInt8();
  // All four leader bytes are kept, even those beyond its length, so that saving gives back the
  // same bytes.
  filer.Read(stop.Leader, sizeof stop.Leader);
  return stop;
}

void WriteTabStop(TKBFiler& filer, const TTabStop& stop) {
  filer.WriteInt16(stop.Position);
  filer.WriteUInt8(stop.Kind);
  filer.Write(stop.Leader, sizeof stop.Leader);
}

TColorEntry ReadColorEntry(TKBFiler& filer) {
  TColorEntry entry;
  for (int32_t& color : entry.Colors) color = filer.ReadInt32();
  return entry;
}

void WriteColorEntry(TKBFiler& filer, const TColorEntry& entry) {
  for (int32_t color : entry.Colors) filer.WriteInt32(color);
}

void CheckByteCount(std::size_t count) {
  // A larger count would be cut to its low byte on writing and no longer match the entries after
  // it.
  if (count > kMaxShortCount) {
    throw EWriteError(
        FormatMessage1("A list of %d entries is longer than a page can store", static_cast<long long>(count)));
  }
}

std::string FixedText(const uint8_t* bytes, std::size_t size) {
  // The search stops at size, so a text that fills its whole field needs no zero byte: four
  // characters in a four-byte field give all four.
  const void* zero = std::memchr(bytes, 0, size);
  std::size_t length = zero == nullptr ? size : static_cast<const uint8_t*>(zero) - bytes;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

std::string TabLeaderText(const TTabStop& stop) {
  // The length byte comes from the stream and may be up to 255, but only three characters follow
  // it in the array. A length of 2 gives two characters, 200 gives three.
  std::size_t length = stop.Leader[0] < 3 ? stop.Leader[0] : 3;
  return std::string(reinterpret_cast<const char*>(stop.Leader + 1), length);
}
