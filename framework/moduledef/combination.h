// The combinations of a module: which pages and which groups of the data
// structure make up one form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/collection.h"
#include "framework/fieldref.h"
#include "framework/moduledef/xref.h"
#include "framework/recordblock.h"

struct TCombinationGroup {
  std::uint8_t Shared = 0;   // non-zero: shared between the two clients of a couple
  std::vector<TXRef> Links;  // the pages of the combination
  TGroupIDList GroupIds;     // group numbers of the data structure
};

// Records. Stored: Ownership byte, Int32 count, then per item Shared, a
// UInt8 count and the 5-byte links, a UInt8 count and the Int16 group
// numbers. The groups a load into an empty list reads lie in one block
// sized from the stored count; any other is made with NewRecord.
class TCombinationList : public TKBCollection {
 public:
  // The fewest bytes a group is stored in: Shared and two empty counts.
  static constexpr std::size_t kLeastStoredItemBytes = 3;

  TCombinationList();
  ~TCombinationList() override;

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  void FreeItem(void* item) override;
  void FreeAll() override;
  void Load(TKBFiler& filer) override;

  TCombinationGroup* Item(int32_t index) const { return static_cast<TCombinationGroup*>(At(index)); }

 private:
  TRecordBlock<TCombinationGroup> block_;
};
