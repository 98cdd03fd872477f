// One audit definition of the module: its links, the fields its message
// marks, its texts and its default category. A definition's number is its
// index in the module's audit collection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TKBFiler;

#pragma pack(push, 1)
// A link of a definition: 7 bytes as stored.
struct TAuditLink {
  std::uint8_t Kind = 0;       // 4: the definition belongs to a form
  std::int32_t Value = 0;      // the form number for Kind 4
  std::uint8_t Extra[2] = {};  // kept as read
};
#pragma pack(pop)
static_assert(sizeof(TAuditLink) == 7);

struct TAuditRecord {
  std::vector<TAuditLink> Links;
  // Packed field references (framework/fieldref.h) of the fields the message
  // marks; -1 is an empty place.
  std::vector<std::int32_t> FieldRefs;
  std::uint8_t Option10 = 0;           // kept as read
  std::vector<std::int32_t> Values;    // kept as read
  std::uint8_t DefaultCategory = 0;    // used when a caller asks for category 21
  std::uint8_t Option17 = 0;           // kept as read
  std::int32_t FilingErrorNumber = 0;  // the gateway error described; 0 or below when none
  std::int16_t Divisions = 0;
  std::string Label;
  std::string EDICode;
  std::string Text;

  // The stored form: the link count and its 7-byte links, the field count
  // and its Int32 references, Option10, the value count and its Int32
  // values, DefaultCategory, Option17, FilingErrorNumber, Divisions, then
  // Label, EDICode and Text as strings. Counts the bytes left cannot hold
  // raise EReadError; a list of more than 255 entries raises EWriteError
  // before anything is written.
  void Read(TKBFiler& filer);
  void Write(TKBFiler& filer) const;
  // The bytes the stored definition at the start of Bytes takes, found
  // without reading it; EReadError wherever Read of the same bytes raises.
  static std::size_t StoredSize(std::span<const std::uint8_t> bytes);
};
