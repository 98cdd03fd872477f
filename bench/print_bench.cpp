// From the print command to the first page on the PDF printer: a return's
// print lists as Print Selection opens them, or one form as Form > Print
// asks for it, run through the program's print run and page printers until
// the first page is drawn; the run is then stopped. The return is a new one
// from the built module with the main return and an employment page worked
// on. The printer is made afresh each time, as after Print setup.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/print/run/printrun.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/run/qt/runpages.h"
#include "app/print/run/testing/quietview.h"
#include "app/print/selection/printselection.h"
#include "app/print/selection/testing/modulejobsreturn.h"
#include "app/print/selection/testing/namedpdfprompt.h"
#include "platform/testing/temphome.h"

namespace {

using Clock = std::chrono::steady_clock;

// The run's page printers, stopping the run once the first page is drawn.
class FirstPageOnly : public TItemPrinters {
 public:
  FirstPageOnly(TItemPrinters& printers, std::function<void()> onFirstPage)
      : printers_(printers), onFirstPage_(std::move(onFirstPage)) {}
  void ClearClient() override { printers_.ClearClient(); }
  void SetCurrencyValue(std::int64_t value) override { printers_.SetCurrencyValue(value); }
  std::unique_ptr<TItemPages> Prepare(const TItemRequest& request) override {
    std::unique_ptr<TItemPages> pages = printers_.Prepare(request);
    return pages ? std::make_unique<Pages>(std::move(pages), *this) : nullptr;
  }

 private:
  class Pages : public TItemPages {
   public:
    Pages(std::unique_ptr<TItemPages> pages, FirstPageOnly& owner) : pages_(std::move(pages)), owner_(owner) {}
    std::int32_t PageCount() override { return pages_->PageCount(); }
    void PrintPage(std::int32_t page, int position, const std::string& watermark) override {
      pages_->PrintPage(page, position, watermark);
      if (owner_.onFirstPage_) std::exchange(owner_.onFirstPage_, nullptr)();
    }

   private:
    std::unique_ptr<TItemPages> pages_;
    FirstPageOnly& owner_;
  };
  TItemPrinters& printers_;
  std::function<void()> onFirstPage_;
};

struct BenchPrint {
  platform::testing::TempHome home{"print-bench"};
  TModuleJobsReturn ret;
};

BenchPrint& Bench() {
  static BenchPrint bench;
  return bench;
}

// Seconds from the command to the first page drawn; Lists makes the print
// lists as the command does.
double FirstPageSeconds(const std::function<std::vector<std::unique_ptr<TPrintList>>()>& lists) {
  const Clock::time_point command = Clock::now();
  TQtPrinterDriver driver(true);
  TKBPrinter printer(driver);
  TNamedPdfPrompt prompt;
  prompt.name = (Bench().home.Temp() / "bench.pdf").string();
  TQtPdfOutput pdf(printer, driver, prompt);
  TPrintRun* running = nullptr;
  TRunPagePrinters pages([&running] { return running != nullptr && running->Stopped(); });
  Clock::time_point firstPage{};
  QuietView view;
  TPrintRun* stopping = nullptr;
  FirstPageOnly first(pages, [&] {
    firstPage = Clock::now();
    stopping->Abort();
  });
  TPrintRun run(printer, first, view, &pdf);
  run.PrinterIndex = PDFPrinterIndex(printer);
  ConnectHeaderText(pages, run);
  running = stopping = &run;
  run.Run(lists());
  if (firstPage == Clock::time_point{}) throw std::runtime_error("no page was printed");
  return std::chrono::duration<double>(firstPage - command).count();
}

void BM_WholeReturnToFirstPage(benchmark::State& state) {
  IKBClient* client = Bench().ret.Taxpayer();
  for (auto _ : state) {
    state.SetIterationTime(FirstPageSeconds([client] {
      TPrintSelection selection(FamilyFilesOf(client));
      return selection.BuildPrintLists();
    }));
  }
}
BENCHMARK(BM_WholeReturnToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OneFormToFirstPage(benchmark::State& state) {
  IKBClient* client = Bench().ret.Taxpayer();
  TFormPrintRequest wholeForm;  // once, every page
  wholeForm.FormNumber = TModuleJobsReturn::kMainReturn;
  for (auto _ : state) {
    state.SetIterationTime(FirstPageSeconds([client, wholeForm] {
      std::vector<std::unique_ptr<TPrintList>> lists;
      lists.emplace_back(SingleFormList(client, wholeForm));
      return lists;
    }));
  }
}
BENCHMARK(BM_OneFormToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
