// The print run's page decisions, apart from any printer: which items start a
// new group and which fold together, which pages of an item print, where the
// pages of four-per-page sheets and booklets go, and when a blank page keeps
// the next print set or form on a sheet of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/print/run/printlist.h"

// The pages From to To inclusive (bit n: page n, 0-based; bit numbers taken
// modulo 32). An empty range (To below From) is nullopt: a mask of 0 would
// mean every page.
std::optional<std::int32_t> PageRangeMask(std::int16_t from, std::int16_t to);

// Page n of an item prints when its mask is 0 or holds bit n.
bool PageInMask(std::int32_t mask, std::int32_t page);

// Item index starts a new group: the first, past the end, or a change of
// print set or flags from the item before.
bool StartsNewGroup(const TPrintList& list, std::int32_t index);

// A working copy of the item at index with the following items of the same
// form, copy, flags and a range mask greater than its own folded into its
// mask; index moves to the last item folded.
TPrintItem MergeFollowing(const TPrintList& list, std::int32_t& index);

// Four-per-page positions: 0 whole page, 1 to 4 a quarter of the sheet.
int NextQuarter(int quarter);

// The odd/even choice applies to whole pages only; PageCounter is 1-based.
bool PageSelected(int quarter, std::uint8_t pageChoice, int pageCounter);

// Where the pages of the run go.
class TPageSink {
 public:
  virtual ~TPageSink() = default;
  virtual void NewPage() = 0;
  // Position: 0 whole page, 1 to 4 a quarter; in a booklet 1 or 2 a half.
  virtual void PrintPage(std::int32_t page, int position, const std::string& watermark) = 0;
  virtual void EndPage() = 0;
  virtual bool Aborted() = 0;
};

// The state one print set's pages share.
struct TPageWalk {
  std::uint8_t PageChoice = kAllPages;
  int PageCounter = 1;  // next page of the set, counting pages left out
  int Quarter = 0;
  bool Printed = false;
};

// Pages 0 to pageCount-1 of one item, whole or four a sheet. The watermark
// goes on whole pages only.
void PrintPageRun(TPageWalk& walk, std::int32_t pageCount, std::int32_t mask, const std::string& watermark,
                  TPageSink& sink);

// A booklet: the pages folded two a side onto sheets of four positions.
struct TBookletPlace {
  std::int32_t Page = 0;  // 0-based
  int Position = 0;       // 1 or 2
};
std::vector<std::vector<TBookletPlace>> BookletSides(std::int32_t pageCount);
void PrintBooklet(TPageWalk& walk, std::int32_t pageCount, TPageSink& sink);

// The pages an item lays out within its mask (the odd/even choice aside).
std::int32_t PagesInMask(std::int32_t pageCount, std::uint8_t pageRangeKind, std::int32_t mask);

// At a print set's end with the even-pages choice: the set left out its last
// page and one blank page takes its place.
bool NeedsEvenPagesBlank(std::uint8_t pageChoice, int pageCounter);

// A duplex printer whose document stands at an odd page: one blank page
// brings the next output onto a new sheet.
bool NeedsDuplexSheetBlank(unsigned capabilities, int duplex, int pageNumber);
