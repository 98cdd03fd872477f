// The heap a program's start fills, on huge pages where the system allows.
//
// The window's start fills a few megabytes of heap a small piece at a time,
// and the first touch of each 4 KB page costs a page fault: hundreds of
// them, much of the start's system time. Where the kernel backs memory with
// transparent huge pages on request ("madvise" in
// /sys/kernel/mm/transparent_hugepage/enabled, the common default), the heap
// grows now by the given size in one step, the stretch from its first huge
// page boundary on is asked to be backed by huge pages, and the heap's free
// top moves up to that boundary (the address space below it stays unused):
// the start then touches its heap with a few faults, each bringing a whole
// huge page in. Where the kernel does not, the stretch is only reserved
// address space and the heap's pages are touched as before.
#pragma once

#include <cstddef>

// Before the program's threads start, on its main thread; once.
void GrowStartHeap(std::size_t bytes);
