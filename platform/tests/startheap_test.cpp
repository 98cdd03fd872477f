#include "platform/startheap.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// AddressSanitizer's allocator takes the place of malloc's heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedAllocator = true;
#else
constexpr bool kSanitizedAllocator = false;
#endif
#else
constexpr bool kSanitizedAllocator = false;
#endif

constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kGrowth = 8 * 1024 * 1024;

// The lines of /proc/self/smaps on the mapping holding the address.
std::string Mapping(std::uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line, mapping;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> start >> dash >> end && dash == '-') inside = start <= address && address < end;
    if (inside) mapping += line + "\n";
  }
  return mapping;
}

// The kernel backs memory with huge pages on request.
bool HugePagesOnRequest() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(enabled, modes);
  return modes.find("[madvise]") != std::string::npos || modes.find("[always]") != std::string::npos;
}

// What the start finds after the growth, or an empty text when all holds.
std::string HeapAfterGrowth() {
  GrowStartHeap(kGrowth);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t top = end - mallinfo2().keepcost;  // malloc's free space at the top
  if (top % kHugePage != 0) return "the heap's free top starts off a huge page boundary";
  if (end - top < kGrowth - 2 * kHugePage) return "the heap kept too little room on top";
  if (!HugePagesOnRequest()) return {};
  if (Mapping(top).find("VmFlags:") == std::string::npos || Mapping(top).find(" hg") == std::string::npos)
    return "the heap's top is not advised to huge pages:\n" + Mapping(top);
  // A block the start takes from the top lies on a huge page.
  auto* block = static_cast<char*>(std::malloc(64 * 1024));
  block[0] = 1;
  const std::string mapping = Mapping(reinterpret_cast<std::uintptr_t>(block));
  if (mapping.find("AnonHugePages:         0 kB") != std::string::npos)
    return "the block from the top is on small pages:\n" + mapping;
  return {};
}

// In a process of its own: the growth changes how its malloc works.
TEST(StartHeap, TheHeapGrowsAtOnceAndWhatTheStartTakesNextLiesOnHugePages) {
  if (kSanitizedAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps no heap";
  EXPECT_EXIT(
      {
        const std::string fault = HeapAfterGrowth();
        std::fputs(fault.c_str(), stderr);
        std::_Exit(fault.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
