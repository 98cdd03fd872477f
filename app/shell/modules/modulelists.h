// The registered modules: one record per module, kept in two orders. The
// display order sorts by the high 16 bits of the module's sort key, the
// recognition order (which module is asked first about a file) by the low
// 16 bits; among equal keys the module registered last comes first.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"

// One registered module. The module keeps an uncounted pointer to it.
struct TKBModuleRecord {
  GUID ClassID{};
  // The module as it was registered: its form set for a calculation
  // module, its module interface for the converter.
  com::ComPtr<IKBModule> Module;
  std::uint32_t SortKey = 0;
  std::int32_t SmallImageIndex = -1;
  std::int32_t LargeImageIndex = -1;
};

class TKBSortedModuleList {
 public:
  TKBSortedModuleList() = default;
  virtual ~TKBSortedModuleList() = default;
  TKBSortedModuleList(const TKBSortedModuleList&) = delete;
  TKBSortedModuleList& operator=(const TKBSortedModuleList&) = delete;

  // The display-order key: the high 16 bits of the sort key.
  virtual std::uint16_t KeyOf(const TKBModuleRecord& record) const;
  // Before the first record whose key is not below the record's own.
  void Insert(TKBModuleRecord* record);

  int Count() const { return static_cast<int>(records_.size()); }
  TKBModuleRecord* At(int index) const { return records_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<TKBModuleRecord*> records_;
};

// The recognition order over the same records: the low 16 bits.
class TKBScanModuleList : public TKBSortedModuleList {
 public:
  std::uint16_t KeyOf(const TKBModuleRecord& record) const override;
};
