// One audit definition of the module: its links, the fields its message
// marks, its texts and its default category. A definition's number is its
// index in the module's audit collection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
// A link of a definition: 7 bytes as stored.
struct TAuditLink {
  std::uint8_t Kind = 0;     // 4: the definition belongs to a form
  std::int32_t Value = 0;    // the form number for Kind 4
  std::uint8_t Extra[2] = {};  // kept as read
};
#pragma pack(pop)
static_assert(sizeof(TAuditLink) == 7);

struct TAuditRecord {
  std::vector<TAuditLink> Links;
  // Packed field references (framework/fieldref.h) of the fields the message
  // marks; -1 is an empty place.
  std::vector<std::int32_t> FieldRefs;
  std::uint8_t Option10 = 0;  // kept as read
  std::vector<std::int32_t> Values;  // kept as read
  std::uint8_t DefaultCategory = 0;  // used when a caller asks for category 21
  std::uint8_t Option17 = 0;  // kept as read
  std::int32_t FilingErrorNumber = 0;  // the gateway error described; 0 or below when none
  std::int16_t Divisions = 0;
  std::string Label;
  std::string EDICode;
  std::string Text;
};
