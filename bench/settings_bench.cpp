// Saving the form set's settings to the user's registry hive as the main
// window's close does, on the hive's real disk (the temporary home lies on
// the same file system as the user's folders):
//   BM_FirstClose       a hive that holds none of them yet (the first close)
//   BM_ChangedClose     every option flipped since the save before
//   BM_UnchangedClose   nothing changed since the save before
// Each reports `replaces`: how many times the hive file was replaced per save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "framework/formset/testing/plainformset.h"
#include "platform/incbin.h"
#include "platform/registry.h"
#include "platform/testing/hivewrites.h"
#include "platform/testing/temphome.h"
#include "ret2003blobdigest.h"  // a new blob, a new object (never a cached one)
#include "ret2003paths.h"

FISCORA_INCBIN(bench_settings_blob, RET2003_BLOB_PATH_ASM);

namespace {

ModuleHandle LinkedModule() {
  static const ModuleHandle handle = ResourceModule::FromStatic(
      bench_settings_blob_begin, static_cast<std::size_t>(bench_settings_blob_end - bench_settings_blob_begin));
  return handle;
}

std::uint64_t HiveWrites() {
  return platform::testing::HiveWrites(platform::RegistryStore::ForHive(platform::Hive::CurrentUser).File());
}

class FormSetSettings {
 public:
  FormSetSettings() : home_("fiscora-settings-bench") {
    formSet_ = new PlainFormSet();
    formSet_->AddRef();
    formSet_->LoadModuleDefinition(LinkedModule(), "Ret2003", "\\Software\\Orvane\\Fiscora2003\\Ret2003");
    formSet_->LoadSettings("", {}, {});
  }
  ~FormSetSettings() { formSet_->Release(); }

  void Save() { formSet_->SaveSettings("", {}, {}); }
  // Every Boolean option and the templates change, as a user's session may.
  void Change() {
    formSet_->PrintOptions = static_cast<uint16_t>(~formSet_->PrintOptions);
    formSet_->KeepSelections = !formSet_->KeepSelections;
    formSet_->DataLockWarning = !formSet_->DataLockWarning;
    formSet_->EmailTemplate += "x";
    formSet_->FileTemplate += "x";
  }
  void ForgetHive() { std::filesystem::remove(platform::RegistryStore::ForHive(platform::Hive::CurrentUser).File()); }

 private:
  platform::testing::TempHome home_;
  PlainFormSet* formSet_ = nullptr;
};

enum class Close { First, Changed, Unchanged };

void SaveAsTheCloseDoes(benchmark::State& state, Close kind) {
  FormSetSettings settings;
  settings.Save();
  double replaces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (kind == Close::First) settings.ForgetHive();
    if (kind == Close::Changed) settings.Change();
    const std::uint64_t before = HiveWrites();
    state.ResumeTiming();
    settings.Save();
    state.PauseTiming();
    replaces += static_cast<double>(HiveWrites() - before);
    state.ResumeTiming();
  }
  state.counters["replaces"] = benchmark::Counter(replaces, benchmark::Counter::kAvgIterations);
}

void BM_FirstClose(benchmark::State& state) { SaveAsTheCloseDoes(state, Close::First); }
void BM_ChangedClose(benchmark::State& state) { SaveAsTheCloseDoes(state, Close::Changed); }
void BM_UnchangedClose(benchmark::State& state) { SaveAsTheCloseDoes(state, Close::Unchanged); }

BENCHMARK(BM_FirstClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangedClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedClose)->Unit(benchmark::kMillisecond);

}  // namespace
