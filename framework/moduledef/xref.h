// Cross references of the module definition: the 5-byte TXRef that names a
// page, or a field on a page, and the short lists (a UInt8 count, then the
// entries) that hold such references, group numbers and field references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/fieldref.h"
#include "framework/shortcount.h"

class TKBFiler;

// Stored bytes of one entry of a list of cross references and of field
// references.
constexpr std::size_t kXRefSize = 5;
constexpr std::size_t kQReferenceSize = 8;
// A reference from its kQReferenceSize stored bytes, as ReadQReference
// reads them.
TQReference UnpackQReference8(const std::uint8_t* bytes);

constexpr std::uint8_t kXRefMainPlace = 4;
constexpr std::uint8_t kXRefSecondaryPlace = 5;

struct TXRef {
  std::uint8_t Kind = 0;   // 4 the main place, 5 a secondary place
  std::int16_t Form = 0;   // the page (form number)
  std::int16_t Field = 0;  // the field number on the page

  bool operator==(const TXRef&) const = default;
};

void ReadXRefs(TKBFiler& filer, std::vector<TXRef>& list);
void WriteXRefs(TKBFiler& filer, const std::vector<TXRef>& list);
void ReadGroupIds(TKBFiler& filer, TGroupIDList& list);
void WriteGroupIds(TKBFiler& filer, const TGroupIDList& list);
// Lists of 8-byte field references (ReadQReference and WriteQReference are in fieldref.h).
void ReadQRefs(TKBFiler& filer, TQReferenceArray& list);
void WriteQRefs(TKBFiler& filer, const TQReferenceArray& list);
