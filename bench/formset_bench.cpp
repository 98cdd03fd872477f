// Loading the form set on the path of opening every return: INDEX, the
// module's language index, and then the field dictionary on the first
// field look-up, from the blob as it is linked into the library.
#include <benchmark/benchmark.h>
#include <malloc.h>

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
// does; without it the loads reuse the pages of the one before.
void LoadFormSet(benchmark::State& state, bool withDictionary, bool freshPages = false) {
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

void BM_LoadFormSet(benchmark::State& state) { LoadFormSet(state, false); }
void BM_LoadFormSetWithDictionary(benchmark::State& state) { LoadFormSet(state, true); }
void BM_LoadFormSetWithDictionaryFreshPages(benchmark::State& state) { LoadFormSet(state, true, true); }

BENCHMARK(BM_LoadFormSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFormSetWithDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFormSetWithDictionaryFreshPages)->Unit(benchmark::kMillisecond);

}  // namespace
