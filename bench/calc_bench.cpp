// Recalculating a couple's return (the calculator's input file the
// calculation tests run over), and opening, recalculating and saving it,
// through the calculation module loaded from the program folder as the
// main program loads it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/module/ikbfile.h"
#include "platform/testing/temphome.h"
#include "tools/lib/retcalc/moduleload.h"
#include "tools/lib/retcalc/returnentry.h"

namespace {

struct CoupleReturn {
  CoupleReturn() {
    module = retcalc::LoadReturnModule(CALC_BENCH_MODULE_PATH);
    file = module->CreateFile(kWordFalse);
    std::ifstream input(CALC_BENCH_FIXTURE_PATH);
    if (!input) throw std::runtime_error("the couple's return cannot be read");
    retcalc::EnterLines(*file.Get(), input);
    file->Recalculate();
    name = (home.Temp() / "couple.S03").u16string();
    file->SaveFileAs(name, nullptr, false, false, false, false);
  }

  platform::testing::TempHome home{"fiscora-bench"};
  com::ComPtr<IKBModule> module;
  com::ComPtr<IKBFile> file;
  std::u16string name;
};

void BM_Recalculate(benchmark::State& state) {
  CoupleReturn couple;
  for (auto _ : state) couple.file->Recalculate();
}

void BM_OpenRecalculateSave(benchmark::State& state) {
  CoupleReturn couple;
  couple.file = nullptr;  // releases the open file
  for (auto _ : state) {
    com::ComPtr<IKBFile> file = couple.module->OpenFile(couple.name, false);
    file->Recalculate();
    file->SaveFileAs(couple.name, nullptr, false, false, false, false);
  }
}

BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenRecalculateSave)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
