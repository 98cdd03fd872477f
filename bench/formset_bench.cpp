// Loading the form set on the path of opening every return: INDEX, the
// module's language index, and then the field dictionary on the first
// field look-up, from the blob as it is linked into the library.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "framework/formset/testing/plainformset.h"
#include "platform/incbin.h"
#include "ret2003blobdigest.h"  // a new blob, a new object (never a cached one)
#include "ret2003paths.h"

FISCORA_INCBIN(bench_resource_blob, RET2003_BLOB_PATH_ASM);

namespace {

ModuleHandle LinkedModule() {
  static const ModuleHandle handle = ResourceModule::FromStatic(
      bench_resource_blob_begin, static_cast<std::size_t>(bench_resource_blob_end - bench_resource_blob_begin));
  return handle;
}

// FreshPages gives the memory of each load back to the system before the
// next, so every load touches fresh pages as the one load of a program run
// does; without it the loads reuse the pages of the one before. With the
// default threshold, whether a load's frees give its pages back depends on
// where the last block left alive happens to lie: the threshold is raised
// so that they never do, and only FreshPages gives them back.
void LoadFormSet(benchmark::State& state, bool withDictionary, bool freshPages = false) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  for (auto _ : state) {
    if (freshPages) {
      state.PauseTiming();
      malloc_trim(0);
      state.ResumeTiming();
    }
    auto* formSet = new PlainFormSet();
    formSet->AddRef();
    formSet->LoadModuleDefinition(LinkedModule(), "Ret2003", "\\Software\\Bench");
    if (withDictionary) benchmark::DoNotOptimize(formSet->CurrentLanguage()->Dictionary().Count());
    benchmark::DoNotOptimize(formSet->DataStructure.Count());
    formSet->Release();
  }
}

// One load in a child process of its own, timed there: the heap the load
// grows is the child's, as in a program run, whatever the loads before left
// in this process's heap. The child's time is the iteration's.
struct ChildLoad {
  double Seconds = 0;
  double CpuSeconds = 0;
  long PageFaults = 0;
};

rusage SelfUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

double CpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_LoadFormSetWithDictionaryFreshProcess(benchmark::State& state) {
  LinkedModule();
  double faults = 0, cpuMs = 0;
  for (auto _ : state) {
    malloc_trim(0);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return state.SkipWithError("pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      const rusage before = SelfUsage();
      const auto start = std::chrono::steady_clock::now();
      auto* formSet = new PlainFormSet();
      formSet->AddRef();
      formSet->LoadModuleDefinition(LinkedModule(), "Ret2003", "\\Software\\Bench");
      benchmark::DoNotOptimize(formSet->CurrentLanguage()->Dictionary().Count());
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const rusage after = SelfUsage();
      const ChildLoad load{seconds, CpuSeconds(after) - CpuSeconds(before), after.ru_minflt - before.ru_minflt};
      const bool written = write(pipeEnds[1], &load, sizeof load) == sizeof load;
      _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    ChildLoad load;
    const bool read = child > 0 && ::read(pipeEnds[0], &load, sizeof load) == sizeof load;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!read || status != 0) return state.SkipWithError("the child's load failed");
    state.SetIterationTime(load.Seconds);
    faults += static_cast<double>(load.PageFaults);
    cpuMs += load.CpuSeconds * 1e3;
  }
  state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

void BM_LoadFormSet(benchmark::State& state) { LoadFormSet(state, false); }
void BM_LoadFormSetWithDictionary(benchmark::State& state) { LoadFormSet(state, true); }
void BM_LoadFormSetWithDictionaryFreshPages(benchmark::State& state) { LoadFormSet(state, true, true); }

BENCHMARK(BM_LoadFormSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFormSetWithDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFormSetWithDictionaryFreshPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFormSetWithDictionaryFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
