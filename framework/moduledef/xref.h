// Cross references of the module definition: the 5-byte TXRef that names a
// page, or a field on a page, and the short lists (a UInt8 count, then the
// entries) that hold such references, group numbers and field references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/fieldref.h"

class TKBFiler;

constexpr std::uint8_t kXRefMainPlace = 4;
constexpr std::uint8_t kXRefSecondaryPlace = 5;

struct TXRef {
  std::uint8_t Kind = 0;    // 4 the main place, 5 a secondary place
  std::int16_t Form = 0;    // the page (form number)
  std::int16_t Field = 0;   // the field number on the page

  bool operator==(const TXRef&) const = default;
};

// The UInt8 count of a short list whose entries take EntrySize bytes each;
// EReadError when the bytes left cannot hold them.
std::uint8_t ReadShortCount(TKBFiler& filer, std::size_t entrySize);
// EWriteError for a list of more than 255 entries, before anything is
// written: a cut count would misplace everything stored after the list.
void WriteShortCount(TKBFiler& filer, std::size_t count);

void ReadXRefs(TKBFiler& filer, std::vector<TXRef>& list);
void WriteXRefs(TKBFiler& filer, const std::vector<TXRef>& list);
void ReadGroupIds(TKBFiler& filer, TGroupIDList& list);
void WriteGroupIds(TKBFiler& filer, const TGroupIDList& list);
// Lists of 8-byte field references (ReadQReference and WriteQReference are in fieldref.h).
void ReadQRefs(TKBFiler& filer, TQReferenceArray& list);
void WriteQRefs(TKBFiler& filer, const TQReferenceArray& list);
