// The print list of a one-form run.
#include <memory>

#include "app/print/run/pagerules.h"
#include "app/print/run/printlist.h"
#include "framework/object.h"

// The caller takes ownership of the returned list, which is empty rather than null when nothing is
// to print.
TPrintList* SingleFormList(IKBClient* client, const TFormPrintRequest& request) {
  auto list = std::make_unique<TPrintList>();
  list->Client = client;
  const std::optional<std::int32_t> mask = PageRangeMask(request.PageFrom, request.PageTo);
  if (!mask) return list.release();  // an empty range prints nothing
  // Copies of 3 adds items with Sequence 3, 2 and 1; zero or a negative count skips the loop.
  for (std::int16_t n = request.Copies; n >= 1; --n) {
    auto* item = NewRecord<TPrintItem>();
    item->FormNumber = request.FormNumber;
    item->Copy = request.Copy;
    item->Flags = request.ViewFlags;
    item->PageRangeKind = kPageRangeMask;
    item->PageMask = *mask;
    item->Sequence = n;
    list->Add(item);
  }
  return list.release();
}
