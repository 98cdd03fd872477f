// Reading a registry hive of many keys, as a start does with a large hive:
//   BM_ReadSiblingKeys/N   a hive of N sibling keys, each with one value,
//                          read anew and its last key's value found
// Each reports `comparisons`: the key and value names compared per read,
// which grows with N (not with N squared) while each key is found by name.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry.h"
#include "platform/testing/temphome.h"

namespace {

void BM_ReadSiblingKeys(benchmark::State& state) {
  const platform::testing::TempHome home("fiscora-hive-bench");
  const auto count = static_cast<int>(state.range(0));
  const std::filesystem::path hive = home.Root() / "bench.reg";
  {
    std::ofstream out(hive);
    for (int i = 0; i < count; ++i) out << "[Many\\Key" << i << "]\n\"V\"=dword:01000000\n";
  }
  const std::string last = "Many\\Key" + std::to_string(count - 1);
  const std::uint64_t before = platform::RegistryNameComparisons();
  for (auto _ : state) {
    platform::RegistryStore store(hive);
    benchmark::DoNotOptimize(store.GetValue(last, "V"));
  }
  state.counters["comparisons"] = benchmark::Counter(static_cast<double>(platform::RegistryNameComparisons() - before),
                                                     benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ReadSiblingKeys)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
