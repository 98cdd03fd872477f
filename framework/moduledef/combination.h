// The combinations of a module: which pages and which groups of the data
// structure make up one form.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/collection.h"
#include "framework/fieldref.h"
#include "framework/moduledef/xref.h"

struct TCombinationGroup {
  std::uint8_t Shared = 0;     // non-zero: shared between the two clients of a couple
  std::vector<TXRef> Links;    // the pages of the combination
  TGroupIDList GroupIds;       // group numbers of the data structure
};

// Records (TCombinationGroup made with NewRecord). Stored: Ownership byte,
// Int32 count, then per item Shared, a UInt8 count and the 5-byte links, a
// UInt8 count and the Int16 group numbers.
class TCombinationList : public TKBCollection {
 public:
  TCombinationList();

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  TCombinationGroup* Item(int32_t index) const { return static_cast<TCombinationGroup*>(At(index)); }
};
