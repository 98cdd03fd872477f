// The print list of a one-form run.
#include <memory>

#include "app/print/run/pagerules.h"
#include "app/print/run/printlist.h"
#include "framework/object.h"

TPrintList* SingleFormList(IKBClient* client, std::int32_t formNumber, std::int16_t copy, std::uint8_t flags,
                           std::int16_t pageFrom, std::int16_t pageTo, std::int16_t copies) {
  auto list = std::make_unique<TPrintList>();
  list->Client = client;
  const std::optional<std::int32_t> mask = PageRangeMask(pageFrom, pageTo);
  if (!mask) return list.release();  // an empty range prints nothing
  for (std::int16_t n = copies; n >= 1; --n) {
    auto* item = NewRecord<TPrintItem>();
    item->FormNumber = formNumber;
    item->Copy = copy;
    item->Flags = flags;
    item->PageRangeKind = kPageRangeMask;
    item->PageMask = *mask;
    item->Sequence = n;
    list->Add(item);
  }
  return list.release();
}
