// The print run's page decisions.
#include "app/print/run/pagerules.h"

#include "app/lib/printer/devicemode.h"
#include "app/lib/printer/kbprinter.h"

// The arithmetic runs in int, so no pair of 16-bit page numbers overflows it.
std::optional<std::int32_t> PageRangeMask(std::int16_t from, std::int16_t to) {
  if (to < from) return std::nullopt;
  // From here the span is at least 32 pages and wraps over all 32 bits; pages 0 to 30 differ by 30
  // and still take the loop, giving 0x7FFFFFFF.
  if (to - from >= 31) return static_cast<std::int32_t>(0xFFFFFFFFU);
  std::uint32_t mask = 0;
  for (int page = from; page <= to; ++page) mask |= 1U << (static_cast<unsigned>(page) & 31U);
  return static_cast<std::int32_t>(mask);
}

// The range test keeps the shift valid and leaves pages from 32 on to a mask of 0.
bool PageInMask(std::int32_t mask, std::int32_t page) {
  return mask == 0 || (page >= 0 && page < 32 && ((static_cast<std::uint32_t>(mask) >> page) & 1U) != 0);
}

// Answering true at Count() lets a caller ask about index + 1 to learn whether an item is the last
// of its group.
bool StartsNewGroup(const TPrintList& list, std::int32_t index) {
  if (index <= 0 || index >= list.Count()) return true;
  const TPrintItem& before = *list.Item(index - 1);
  const TPrintItem& item = *list.Item(index);
  return before.PrintSet != item.PrintSet || before.Flags != item.Flags;
}

TPrintItem MergeFollowing(const TPrintList& list, std::int32_t& index) {
  TPrintItem merged = *list.Item(index);
  while (index + 1 < list.Count() && !StartsNewGroup(list, index + 1)) {
    const TPrintItem& next = *list.Item(index + 1);
    // Masks 1, 2, 4 in a row fold to 7, since each exceeds the union so far; 2 followed by 1 stays
    // two items, so pages listed backwards keep their order.
    if (next.PageRangeKind != kPageRangeMask || next.FormNumber != merged.FormNumber || next.Copy != merged.Copy ||
        next.Flags != merged.Flags || next.PageRangeKind != merged.PageRangeKind || next.PageMask <= merged.PageMask)
      break;
    merged.PageMask |= next.PageMask;
    ++index;
  }
  return merged;
}

int NextQuarter(int quarter) {
  if (quarter == 0) return 0;
  return quarter == 4 ? 1 : quarter + 1;
}

bool PageSelected(int quarter, std::uint8_t pageChoice, int pageCounter) {
  if (quarter != 0) return true;
  switch (pageChoice) {
    case kEvenPages: return pageCounter % 2 == 0;
    case kOddPages: return pageCounter % 2 != 0;
    default: return true;
  }
}

void PrintPageRun(TPageWalk& walk, std::int32_t pageCount, std::int32_t mask, const std::string& watermark,
                  TPageSink& sink) {
  for (std::int32_t page = 0; page < pageCount && !sink.Aborted(); ++page) {
    if (PageSelected(walk.Quarter, walk.PageChoice, walk.PageCounter) && PageInMask(mask, page)) {
      // A sheet opens at position 0 or 1 and closes at 0 or 4. Three pages from quarter 1 leave
      // Quarter at 4 and the sheet open, so the next item's first page fills it.
      if (walk.Quarter < 2) sink.NewPage();
      sink.PrintPage(page, walk.Quarter, walk.Quarter == 0 ? watermark : std::string());
      if (walk.Quarter == 0 || walk.Quarter == 4) sink.EndPage();
      walk.Quarter = NextQuarter(walk.Quarter);
      walk.Printed = true;
    }
    // Pages left out count too, so odd and even follow a page's place in the print set, across
    // items.
    ++walk.PageCounter;
  }
}

std::vector<std::vector<TBookletPlace>> BookletSides(std::int32_t pageCount) {
  // Rounded up to whole sheets: 6 pages take 8 positions on 4 sides. Side 0 gets page 0 alone, its
  // partner 7 being past the end; side 2 gets pages 2 and 5, side 3 pages 3 and 4.
  const std::int32_t positions = (pageCount + 3) / 4 * 4;
  std::vector<std::vector<TBookletPlace>> sides;
  for (std::int32_t side = 0; side < positions / 2; ++side) {
    const bool even = side % 2 == 0;
    const std::int32_t back = positions - 1 - side;
    std::vector<TBookletPlace> places;
    if (side < pageCount) places.push_back({side, even ? 2 : 1});
    if (back < pageCount) places.push_back({back, even ? 1 : 2});
    sides.push_back(std::move(places));
  }
  return sides;
}

// Neither a mask nor the odd/even choice applies here, and PageCounter and Quarter stay as they
// were.
void PrintBooklet(TPageWalk& walk, std::int32_t pageCount, TPageSink& sink) {
  for (const auto& side : BookletSides(pageCount)) {
    if (sink.Aborted()) break;
    sink.NewPage();
    for (const TBookletPlace& place : side) sink.PrintPage(place.Page, place.Position, std::string());
    sink.EndPage();
    walk.Printed = true;
  }
}

std::int32_t PagesInMask(std::int32_t pageCount, std::uint8_t pageRangeKind, std::int32_t mask) {
  if (pageRangeKind != kPageRangeMask) return pageCount;
  std::int32_t pages = 0;
  for (std::int32_t page = 0; page < pageCount; ++page) pages += PageInMask(mask, page) ? 1 : 0;
  return pages;
}

bool NeedsEvenPagesBlank(std::uint8_t pageChoice, int pageCounter) {
  // The counter is already one past the last page: after 3 pages it stands at 4, and page 3 was
  // the one left out.
  return pageChoice == kEvenPages && pageCounter % 2 == 0;
}

bool NeedsDuplexSheetBlank(unsigned capabilities, int duplex, int pageNumber) {
  return (capabilities & pcDuplex) != 0 && (duplex == kDuplexVertical || duplex == kDuplexHorizontal) &&
         pageNumber % 2 != 0;
}
