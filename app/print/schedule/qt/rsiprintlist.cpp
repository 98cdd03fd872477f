/*
 * Keeps print elements ordered by their top edge, with equal tops in the order they were added,
 * which is also the order they are painted in.
 */
#include "app/print/schedule/qt/rsiprintlist.h"

#include <algorithm>

namespace {

bool AboveOf(const std::unique_ptr<TRSIPrintElement>& a, const std::unique_ptr<TRSIPrintElement>& b) {
  return a->Rect.Top < b->Rect.Top;
}

}  // namespace

TRSIPrintElement& TRSIPrintList::Add(TRSIPrintElement element) {
  auto item = std::make_unique<TRSIPrintElement>(std::move(element));
  auto at = std::upper_bound(items_.begin(), items_.end(), item, AboveOf);
  // The reference outlives later insertions, because the vector moves pointers and not the
  // elements.
  return **items_.insert(at, std::move(item));
}

void TRSIPrintList::Resort() { std::stable_sort(items_.begin(), items_.end(), AboveOf); }
