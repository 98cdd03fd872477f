// Saving and opening a filled 2003 return: a couple whose pages hold a few
// hundred entered values, written to a temporary folder and read back
// through the module, as the main program opens and saves returns.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "framework/module/ret2003classids.h"
#include "framework/variantstream.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/ret2003module.h"
#include "platform/com/comobject.h"
#include "platform/incbin.h"
#include "platform/testing/temphome.h"
#include "ret2003blobdigest.h"  // a new blob, a new object (never a cached one)
#include "ret2003paths.h"

FISCORA_INCBIN(return_bench_blob, RET2003_BLOB_PATH_ASM);

namespace {

constexpr int kFilledValues = 300;

com::ComObjectBase* NewModule() {
  static const ModuleHandle handle = ResourceModule::FromStatic(
      return_bench_blob_begin, static_cast<std::size_t>(return_bench_blob_end - return_bench_blob_begin));
  return new TRet2003Module(handle);
}

// The module served in this program as the library serves it.
com::ClassFactory moduleFactory(ret2003::kModuleClassId, NewModule, com::Instancing::Single);

// Enters values into the number fields of the client's pages, in group
// order, until Count values are set.
void FillPages(TKBClient& client, int count) {
  TGroupCollection& groups = client.GetGroups();
  for (std::int32_t g = 0; g < groups.Count() && count > 0; ++g) {
    auto* page = dynamic_cast<TSingleGroup*>(groups.Group(g));
    if (!page) continue;
    for (std::int16_t field = 0; field < page->GetNumberCount() && count > 0; ++field, --count) {
      page->SetNumber(field, (count * 137 + 1) * 100);
    }
  }
}

struct FilledReturn {
  FilledReturn() {
    void* object = nullptr;
    moduleFactory.CreateInstance(nullptr, IKBModule::kIid, &object);
    module = com::ComPtr<IKBModule>::Attach(static_cast<IKBModule*>(object));
    file = module->CreateFile(kWordFalse);
    file->CreateSecondClient();
    auto& created = static_cast<TRet2003File&>(*file->GetFileObject());
    FillPages(*created.FirstClient(), kFilledValues);
    FillPages(*created.SecondClient(), kFilledValues / 3);
    name = Utf8ToWide((home.Temp() / "bench.S03").string());
    file->SaveFileAs(name, nullptr, false, false, false, false);
  }

  platform::testing::TempHome home{"fiscora-bench"};
  com::ComPtr<IKBModule> module;
  com::ComPtr<IKBFile> file;
  std::u16string name;
};

void BM_SaveReturn(benchmark::State& state) {
  FilledReturn filled;
  for (auto _ : state) filled.file->SaveFileAs(filled.name, nullptr, false, false, false, false);
}

void BM_OpenReturn(benchmark::State& state) {
  FilledReturn filled;
  filled.file = nullptr;  // releases the open file
  for (auto _ : state) benchmark::DoNotOptimize(filled.module->OpenFile(filled.name, true));
}

BENCHMARK(BM_SaveReturn)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenReturn)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
