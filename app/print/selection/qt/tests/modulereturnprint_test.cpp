// A new return printed with the module's own print jobs as Print Selection
// opens them: the run prints every page of the main return and of its
// employment page into one PDF file.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <map>
#include <numeric>
#include <vector>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/print/run/printrun.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/run/qt/runpages.h"
#include "app/print/run/testing/quietview.h"
#include "app/print/selection/printselection.h"
#include "app/print/selection/testing/modulejobsreturn.h"
#include "app/print/selection/testing/namedpdfprompt.h"
#include "platform/cp1252.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// The run's page printers, noting each form's page count and the pages it
// printed.
class NotedPages : public TItemPrinters {
 public:
  // Keeps a reference only, so the wrapped printers must outlive this object.
  explicit NotedPages(TItemPrinters& printers) : printers_(printers) {}
  void ClearClient() override { printers_.ClearClient(); }
  void SetCurrencyValue(std::int64_t value) override { printers_.SetCurrencyValue(value); }
  std::unique_ptr<TItemPages> Prepare(const TItemRequest& request) override {
    std::unique_ptr<TItemPages> pages = printers_.Prepare(request);
    // A form without pages is passed on unnoted and appears in neither map.
    if (!pages) return pages;
    const std::int32_t form = request.Item->FormNumber;
    pageCounts[form] = pages->PageCount();
    // The lookup creates the form's entry before any page is printed. Noted can hold a reference
    // to it because later insertions into a std::map don't move existing elements.
    return std::make_unique<Noted>(std::move(pages), printed[form]);
  }

  std::map<std::int32_t, std::int32_t> pageCounts;
  std::map<std::int32_t, std::vector<std::int32_t>> printed;

 private:
  // Passes each call to the real pages and records page numbers in the list owned by NotedPages,
  // which therefore has to outlive it.
  class Noted : public TItemPages {
   public:
    Noted(std::unique_ptr<TItemPages> pages, std::vector<std::int32_t>& printed)
        : pages_(std::move(pages)), printed_(printed) {}
    std::int32_t PageCount() override { return pages_->PageCount(); }
    void PrintPage(std::int32_t page, int position, const std::string& watermark) override {
      printed_.push_back(page);
      pages_->PrintPage(page, position, watermark);
    }

   private:
    std::unique_ptr<TItemPages> pages_;
    std::vector<std::int32_t>& printed_;
  };
  TItemPrinters& printers_;
};

// The expected record of a complete print, counted from zero: 3 gives 0, 1, 2, and a count of zero
// or less gives an empty list.
std::vector<std::int32_t> AllPages(std::int32_t count) {
  std::vector<std::int32_t> pages(static_cast<std::size_t>(std::max(count, 0)));
  std::iota(pages.begin(), pages.end(), 0);
  return pages;
}

// The members are declared in the order they depend on each other: the printer needs the driver,
// and the PDF output needs the printer, driver and prompt. They are destroyed in reverse.
class ModuleReturnPrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  platform::testing::TempHome home{"module-return-print"};
  TModuleJobsReturn ret;
  TQtPrinterDriver driver{true};
  TKBPrinter printer{driver};
  TNamedPdfPrompt prompt;
  TQtPdfOutput pdf{printer, driver, prompt};
};

TEST_F(ModuleReturnPrintTest, RunPrintsEveryPageOfTheMainReturnAndItsEmploymentPage) {
  const std::filesystem::path file = home.Temp() / "return.pdf";
  prompt.name = file.string();
  TPrintSelection selection(FamilyFilesOf(ret.Taxpayer()));
  const auto lists = selection.BuildPrintLists();

  // The page printers need a stop check before the run exists, so the check goes through this
  // pointer. It answers false while the pointer is null, which it is before and after the run.
  TPrintRun* running = nullptr;
  TRunPagePrinters pages([&running] { return running != nullptr && running->Stopped(); });
  NotedPages noted(pages);
  QuietView view;
  TPrintRun run(printer, noted, view, &pdf);
  run.PrinterIndex = PDFPrinterIndex(printer);
  // A negative index means no PDF printer was found, and the run would have nowhere to print.
  ASSERT_GE(run.PrinterIndex, 0);
  ConnectHeaderText(pages, run);
  running = &run;
  run.Run(lists);
  running = nullptr;
  ASSERT_FALSE(run.Aborted());

  // A form that was never prepared reads as 0 here and fails the checks below.
  const std::int32_t mainPages = noted.pageCounts[TModuleJobsReturn::kMainReturn];
  const std::int32_t employmentPages = noted.pageCounts[TModuleJobsReturn::kEmployment];
  EXPECT_GT(mainPages, 1) << "the main return runs over several pages";
  EXPECT_GT(employmentPages, 0);
  // Comparing whole lists catches a page that is missing, repeated or out of order.
  EXPECT_EQ(noted.printed[TModuleJobsReturn::kMainReturn], AllPages(mainPages));
  EXPECT_EQ(noted.printed[TModuleJobsReturn::kEmployment], AllPages(employmentPages));
  // Both forms were looked up just above, so a size of 2 means that no third form was prepared.
  EXPECT_EQ(noted.printed.size(), 2u) << "only the forms worked on";

  const QString name = QString::fromStdString(file.string());
  // The line break closes the number: with 8 + 2 pages the pattern takes "Pages: 10" but not
  // "Pages: 105".
  const QRegularExpression pageCount(QString("Pages:\\s+%1\\n").arg(mainPages + employmentPages));
  EXPECT_TRUE(Poppler("pdfinfo", {name}).contains(pageCount)) << "one PDF page a printed page";
  const QString text = Poppler("pdftotext", {"-layout", name, "-"});
  const QString info = Poppler("pdfinfo", {name});
  // The title is expected without the extension, so a suggested "name.ext" becomes "name". It is
  // escaped below because a file name may hold characters special to a regular expression.
  const std::string fileTitle =
      std::filesystem::path(platform::cp1252::FromUtf16(ret.ret.File()->SuggestFileName())).stem().string();
  EXPECT_TRUE(info.contains(QRegularExpression(
      QString("Title:\\s+%1\\n").arg(QRegularExpression::escape(QString::fromStdString(fileTitle))))))
      << "the return's name: " << fileTitle << "\n"
      << info.toStdString();
  EXPECT_TRUE(text.contains("Alexandra"));
  EXPECT_TRUE(text.contains("Employment"));
  EXPECT_FALSE(text.contains("Working")) << "the links to the working pages are for the screen";
}

}  // namespace
