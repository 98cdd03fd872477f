// Every form page of a return through the page viewer: laid out and
// painted on an image as the screen shows them, and printed to one PDF at
// printer resolution. The return is a new one from the built module holding
// one copy of every form, with a few entered values.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/viewer/shot/shotrender.h"
#include "app/viewer/shot/shotreturn.h"
#include "framework/pageformat/pagedata.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"

namespace {

constexpr int16_t kLastForm = 999;  // form numbers searched for pages

struct BenchReturn {
  BenchReturn() : ret(ModuleLibraryPath()) {
    ret.Open("");
    ret.SetFields(
        {{"SAInfo", 1, 2, "Smith"}, {"SA100", 0, 2, "1234.56"}, {"SA100", 0, 87, "99"}, {"SA101", 0, 2, "23456.78"}});
    for (int16_t form = 0; form <= kLastForm; ++form) {
      std::unique_ptr<THTMLData> page;
      try {
        page = ret.LoadPage(form);
      } catch (const std::exception&) {
        continue;  // not a form with a page
      }
      ret.EnsureCopy(form, 0);
      pages.emplace_back(form, std::move(page));
    }
    // Every page must render: a fault stops the benchmark rather than
    // leaving the page out of the figures. The one exception is a working
    // sheet the recalculation takes away again because no row of the return
    // uses it (a disposal's working sheets): it is counted, not measured.
    std::vector<std::pair<int16_t, std::unique_ptr<THTMLData>>> shown;
    for (auto& page : pages) {
      try {
        RenderPageImage(Shot(page), {});
        shown.push_back(std::move(page));
      } catch (const std::exception& e) {
        if (std::string(e.what()) != "Invalid form no.")
          throw std::runtime_error("form " + std::to_string(page.first) + ": " + e.what());
        ++unusedWorkingSheets;
      }
    }
    pages = std::move(shown);
  }
  TShotPage Shot(const std::pair<int16_t, std::unique_ptr<THTMLData>>& page) {
    return {page.second.get(), ret.Client(), ret.FormSet(), page.first, 0, {}};
  }

  TShotReturn ret;
  std::vector<std::pair<int16_t, std::unique_ptr<THTMLData>>> pages;
  int unusedWorkingSheets = 0;
};

BenchReturn& Return() {
  static BenchReturn bench;
  return bench;
}

void BM_LayOutAndPaintEveryPage(benchmark::State& state) {
  BenchReturn& bench = Return();
  int64_t pixels = 0;
  for (auto _ : state) {
    for (const auto& page : bench.pages) {
      const QImage image = RenderPageImage(bench.Shot(page), {});
      pixels += int64_t{image.width()} * image.height();
    }
  }
  state.counters["pages"] = static_cast<double>(bench.pages.size());
  state.counters["unused_sheets"] = bench.unusedWorkingSheets;
  state.counters["Mpixels"] = static_cast<double>(pixels) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayOutAndPaintEveryPage)->Unit(benchmark::kMillisecond);

void BM_PrintEveryPageToPdf(benchmark::State& state) {
  BenchReturn& bench = Return();
  platform::testing::TempHome home;
  const QString path = QString::fromStdString((home.Home() / "return.pdf").string());
  int64_t sheets = 0;
  for (auto _ : state) {
    TPdfPagePrinter printer(path);
    for (const auto& page : bench.pages) sheets += printer.Print(bench.Shot(page));
  }
  state.counters["pages"] = static_cast<double>(bench.pages.size());
  state.counters["sheets"] = static_cast<double>(sheets) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrintEveryPageToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
