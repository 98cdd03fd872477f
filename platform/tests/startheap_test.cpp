#include "platform/startheap.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kGrowth = 8 * 1024 * 1024;

// The "VmFlags" line of the mapping of /proc/self/smaps holding the address.
std::string MappingFlags(std::uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> start >> dash >> end && dash == '-') inside = start <= address && address < end;
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return {};
}

// What the start finds after the growth, or an empty text when all holds.
std::string HeapAfterGrowth() {
  GrowStartHeap(kGrowth);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t top = end - mallinfo2().keepcost;  // malloc's free space at the top
  if (top % kHugePage != 0) return "the heap's free top starts off a huge page boundary";
  if (end - top < kGrowth - kHugePage) return "the heap kept too little room on top";
  if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled") &&
      MappingFlags(top).find(" hg") == std::string::npos)
    return "the heap's top is not advised to huge pages: " + MappingFlags(top);
  return {};
}

// In a process of its own: the growth changes how its malloc works.
TEST(StartHeap, TheHeapGrowsAtOnceAndWhatTheStartTakesNextLiesOnHugePages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps no heap";
#endif
  EXPECT_EXIT(
      {
        const std::string fault = HeapAfterGrowth();
        std::fputs(fault.c_str(), stderr);
        std::_Exit(fault.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
