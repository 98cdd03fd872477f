// The heap a program's start fills, on large pages where the system allows.
//
// The window's start fills a few megabytes of heap a small piece at a time,
// and every 4 KB page it touches first costs a page fault: hundreds of
// them, most of the start's system time. Where the kernel backs memory with
// transparent huge pages on request ("madvise" in
// /sys/kernel/mm/transparent_hugepage/enabled, the common default), the heap
// grows now by the given size in one step and that stretch is asked to be
// backed by huge pages: the start then touches it with a few faults. Where
// the kernel does not, the stretch is only reserved address space and the
// heap's pages are touched as before.
#pragma once

#include <cstddef>

// Before the program's threads start, on its main thread.
void GrowStartHeap(std::size_t bytes);
