#include "platform/startheap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Below the size from which malloc maps a block of its own, so that each
// block comes from the heap's top.
constexpr std::size_t kStepBlock = 64 * 1024;
// More blocks than the heap's top gives before it grows, and than a huge
// page holds.
constexpr std::size_t kMostBlocks = 64;
// A huge page of the x86-64 and AArch64 kernels with 4 KB pages.
constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
// The size field malloc keeps before each block, and its least block.
constexpr std::uintptr_t kBlockHeader = sizeof(std::size_t);
constexpr std::uintptr_t kLeastBlock = 4 * sizeof(std::size_t);

// The blocks below the boundary: kept for good, so that they are in use,
// not lost.
std::array<void*, kMostBlocks> fillers{};

std::uintptr_t ProgramBreak() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }
// Where malloc's free space at the top of the heap starts.
std::uintptr_t TopStart() { return ProgramBreak() - mallinfo2().keepcost; }

// Blocks taken from the top until the heap grows, and given back: the heap
// keeps the stretch (malloc gives back only what lies beyond the size it
// keeps on top). Malloc writes beside the blocks only, no further than a
// block beyond the old end of the heap.
void GrowHeap() {
  const std::uintptr_t before = ProgramBreak();
  std::array<void*, kMostBlocks> blocks{};
  std::size_t taken = 0;
  while (taken < kMostBlocks && ProgramBreak() == before) blocks[taken++] = std::malloc(kStepBlock);
  for (std::size_t i = 0; i < taken; ++i) std::free(blocks[i]);
}

// The top of the heap moves up to the boundary under blocks that hold
// address space, not memory (malloc writes only beside each): what the start
// takes next lies on whole huge pages.
void FillTopTo(std::uintptr_t boundary) {
  std::uintptr_t top = TopStart();
  for (void*& filler : fillers) {
    if (boundary - top < kLeastBlock) break;
    filler = std::malloc(std::min<std::uintptr_t>(kStepBlock, boundary - top) - kBlockHeader);
    const std::uintptr_t moved = TopStart();
    if (filler == nullptr || moved == top) break;  // not from the top
    top = moved;
  }
}

}  // namespace

void GrowStartHeap(std::size_t bytes) {
  // Each growth of the heap from now on takes the size beside what it needs.
  if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 0) return;
  const std::uintptr_t before = ProgramBreak();
  GrowHeap();
  const std::uintptr_t end = ProgramBreak();
  // A huge page comes with the first touch of a stretch left untouched
  // since the advice: the first boundary past what malloc wrote.
  const std::uintptr_t written = std::max(TopStart(), before + 2 * kStepBlock);
  const std::uintptr_t boundary = (written + kHugePage - 1) & ~(kHugePage - 1);
  if (end <= boundary) return;
  // Advice only: a kernel without huge pages leaves the heap as it was.
  madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
  FillTopTo(boundary);
}
