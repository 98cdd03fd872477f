// A return printed to PDF through the "Print Status" dialog: the file holds
// its box values and as many pages as the run started; the return records
// the printing and stays modified.
#include "app/print/run/qt/dlgprintstatus.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/lib/text/clientname.h"
#include "app/print/run/printlist.h"
#include "app/print/run/printrun.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/run/qt/runpages.h"
#include "app/print/run/testing/quietview.h"
#include "app/viewer/shot/shotreturn.h"
#include "base/localclock.h"
#include "framework/datamodel.h"
#include "framework/formset/formset.h"
#include "framework/header/history.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/formcaption.h"
#include "framework/moduledef/printers.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/stream.h"
#include "module/calc/fields/sa103.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

namespace fs = std::filesystem;

// Form's pages from 0 to LastPage, Copies times.
TFormPrintRequest FormPages(std::int32_t form, std::int16_t lastPage, std::int16_t copies) {
  TFormPrintRequest request;
  request.FormNumber = form;
  request.PageTo = lastPage;
  request.Copies = copies;
  return request;
}

constexpr std::uint8_t kHeading = 1;
constexpr std::uint8_t kFooter = 2;

// Answers the name prompt from a script; an empty script cancels.
class ScriptedPrompt : public TPdfNamePrompt {
 public:
  std::optional<std::string> AskFileName(const std::string&) override {
    ++asked;
    if (onAsk) onAsk();
    if (names.empty()) return std::nullopt;
    std::string name = names.front();
    names.erase(names.begin());
    return name;
  }
  void ShowInvalidFolder() override {}
  bool ConfirmOverwrite() override { return true; }
  std::vector<std::string> names;
  int asked = 0;
  std::function<void()> onAsk;
};

std::string RunTool(const QString& tool, const QString& file) {
  QProcess process;
  process.start(tool, tool == "pdftotext" ? QStringList{"-layout", file, "-"} : QStringList{file});
  EXPECT_TRUE(process.waitForFinished(30000));
  return process.readAllStandardOutput().toStdString();
}

int PdfPageCount(const QString& file) {
  const std::string info = RunTool("pdfinfo", file);
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

class PrintStatusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  PrintStatusTest() {
    ret.Open("");
    ret.SetFields({{"SA100", 1, 5, "Alexandra"}, {"SA100", 1, 6, "Quinton"}});
    pdfIndex = PDFPrinterIndex(printer);
  }

  static constexpr std::int32_t kMainPage = 11;

  // The paper job alone, as the selection dialog hands it over.
  std::vector<std::unique_ptr<TPrintList>> PaperJobList() {
    auto* jobs = ret.Client()->GetPrintJobs(false);
    for (std::int32_t i = 0; i < jobs->Count(); ++i) jobs->Job(i)->Active = i == 0 ? 1 : 0;
    // The main page ticked for the job's first set, as the selection tree does.
    TClientPrintJobAbstract& paper = *jobs->Job(0);
    for (std::int32_t e = 0; e < paper.Count(); ++e)
      if (paper.Entry(e)->FormNo == kMainPage) paper.Entry(e)->EntryByteA = 1;
    std::vector<std::unique_ptr<TPrintList>> lists;
    lists.emplace_back(BuildPrintList(*jobs, false, false));
    return lists;
  }

  // The return as it would be saved.
  std::vector<std::uint8_t> SavedBytes() {
    auto stream = std::make_shared<TMemoryStream>();
    ret.File()->WriteStream(stream);
    return stream->Bytes();
  }

  platform::testing::TempHome home{"print-status"};
  TShotReturn ret{ModuleLibraryPath()};
  TQtPrinterDriver driver{true};
  TKBPrinter printer{driver};
  ScriptedPrompt prompt;
  TQtPdfOutput pdf{printer, driver, prompt};
  int pdfIndex = -1;
};

// The run only reads the return: the bytes it saves to are the same after
// the run, and the run lists it as printed for its caller to record.
TEST_F(PrintStatusTest, ReturnPrintsToPdfWithItsValuesAndLeavesTheReturnAsItWas) {
  ASSERT_GE(pdfIndex, 0);
  const fs::path file = home.Temp() / "smith.pdf";
  prompt.names = {file.string()};
  auto lists = PaperJobList();
  ASSERT_GT(lists.front()->Count(), 0) << "the paper job lists forms";
  const std::vector<std::uint8_t> before = SavedBytes();

  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  EXPECT_EQ(dialog.Run(std::move(lists)), QDialog::Accepted);

  EXPECT_EQ(prompt.asked, 1);
  ASSERT_TRUE(fs::exists(file));
  const QString name = QString::fromStdString(file.string());
  EXPECT_EQ(PdfPageCount(name), dialog.SheetsPrinted());
  const std::string text = RunTool("pdftotext", name);
  EXPECT_NE(text.find("Alexandra"), std::string::npos);
  EXPECT_NE(text.find("Quinton"), std::string::npos);
  EXPECT_EQ(SavedBytes(), before);
  EXPECT_EQ(ret.Client()->GetLastHistoryRecord(caPrinted).Action, caNoAction);
  ASSERT_EQ(dialog.Printed().size(), 1u);
  EXPECT_EQ(dialog.Printed()[0].Client, ret.Client());

  // The return's line shows its state; the labels the form and printer last printed.
  auto* returns = dialog.findChild<QListWidget*>("ClientListBox");
  ASSERT_NE(returns, nullptr);
  ASSERT_EQ(returns->count(), 1);
  EXPECT_TRUE(returns->item(0)->text().endsWith(QString("\t") + kStateCompleted));
  ExpectLooksLikeReference(dialog, "app/print/run/qt/tests/printstatus.png");
}

// A name from the return is Windows-1252: "Zoë" and "£" show as such in the
// return's line and in the "Client:" label, not as UTF-8 misread.
TEST_F(PrintStatusTest, TheReturnsNameShowsItsAccentsAndPoundSign) {
  ASSERT_GE(pdfIndex, 0);
  ret.SetFields({{"SA100", 1, 5, "Zo\xEB"},
                 {"SA100", 1, 6,
                  "\xA3"
                  "ewis"}});
  prompt.names = {(home.Temp() / "zoe.pdf").string()};
  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  EXPECT_EQ(dialog.Run(PaperJobList()), QDialog::Accepted);

  const QString zoe = QString::fromUtf16(u"Zoë"), pound = QString::fromUtf16(u"£ewis");
  auto* returns = dialog.findChild<QListWidget*>("ClientListBox");
  ASSERT_NE(returns, nullptr);
  ASSERT_EQ(returns->count(), 1);
  const QString line = returns->item(0)->text();
  EXPECT_TRUE(line.contains(zoe) && line.contains(pound)) << line.toStdString();
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
    return label->text().contains(zoe) && label->text().contains(pound);
  })) << "the Client: label";
}

// The texts of the dialog's labels, in order: client, file, form, printer.
std::vector<std::string> LabelTexts(const QDialog& dialog) {
  std::vector<std::string> texts;
  for (const char* name : {"ClientName", "FileName", "FormName", "PrinterName"}) {
    const auto* label = dialog.findChild<QLabel*>(name);
    texts.push_back(label != nullptr ? label->text().toStdString() : "<no label " + std::string(name) + ">");
  }
  return texts;
}

// A couple's return to PDF, each client a file of its own: while the
// spouse's file name is asked for, the box names the spouse and the
// spouse's form, never the taxpayer's last one; so it does for the
// taxpayer's first. A client that prints nothing has no form named.
TEST_F(PrintStatusTest, EachClientsNamePromptComesWithThatClientsFormNamed) {
  ASSERT_GE(pdfIndex, 0);
  IKBClient* spouse = ret.File()->CreateSecondClient();
  ASSERT_NE(spouse, nullptr);
  prompt.names = {(home.Temp() / "taxpayer.pdf").string(), (home.Temp() / "spouse.pdf").string()};
  std::vector<std::unique_ptr<TPrintList>> lists;
  lists.emplace_back(SingleFormList(ret.Client(), FormPages(fields::SA103::kForm, 0, 1)));
  lists.emplace_back(SingleFormList(spouse, FormPages(kMainPage, 0, 1)));
  IKBFormSet& forms = *ret.Client()->GetFormSet();
  const auto caption = [&](std::int32_t form, IKBClient* client) {
    return forms.GetFormCaption(kCaptionTitle, forms.GetFormInfo(form, kCurrentLanguageSet), 0, 1, client);
  };

  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  std::vector<std::vector<std::string>> shown;
  prompt.onAsk = [&] { shown.push_back(LabelTexts(dialog)); };
  EXPECT_EQ(dialog.Run(std::move(lists)), QDialog::Accepted);

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0][0], ClientNameForUser(*ret.Client()));
  EXPECT_EQ(shown[0][2], caption(fields::SA103::kForm, ret.Client()));
  EXPECT_EQ(shown[1][0], ClientNameForUser(*spouse));
  EXPECT_EQ(shown[1][2], caption(kMainPage, spouse));

  // A spouse's list that prints nothing leaves no form of the taxpayer named.
  prompt.names = {(home.Temp() / "again.pdf").string()};
  lists.clear();
  lists.emplace_back(SingleFormList(ret.Client(), FormPages(fields::SA103::kForm, 0, 1)));
  lists.emplace_back(SingleFormList(spouse, FormPages(kMainPage, 0, 0)));
  TDlgPrintStatus again(nullptr, printer, &pdf);
  again.PrinterIndex = pdfIndex;
  EXPECT_EQ(again.Run(std::move(lists)), QDialog::Accepted);
  const std::vector<std::string> last = LabelTexts(again);
  EXPECT_EQ(last[0], ClientNameForUser(*spouse));
  EXPECT_EQ(last[2], "");
  EXPECT_EQ(last[3], "");
}

TEST_F(PrintStatusTest, CancelledNamePromptAbortsAndLeavesNoFile) {
  ASSERT_GE(pdfIndex, 0);
  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  EXPECT_EQ(dialog.Run(PaperJobList()), QDialog::Rejected);
  EXPECT_TRUE(dialog.Aborted());
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_TRUE(fs::is_empty(home.Temp())) << "no PDF and no temporary file stay behind";
  EXPECT_EQ(ret.Client()->GetLastHistoryRecord(caPrinted).Action, caNoAction);
}

// A PDF file in a folder nobody may write to (/proc, even for root): the
// run stops with the PDF printer's own message, and nothing is recorded.
TEST_F(PrintStatusTest, PdfFileThatCannotBeMadeSaysThePdfPrinterCannotBeCreated) {
  ASSERT_GE(pdfIndex, 0);
  prompt.names = {"/proc/smith.pdf"};
  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  try {
    dialog.Run(PaperJobList());
    FAIL() << "the run printed into /proc";
  } catch (const EPrinter& error) {
    EXPECT_EQ(error.Message(), kPdfPrinterCreateFailed);
  }
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(ret.Client()->GetLastHistoryRecord(caPrinted).Action, caNoAction);
}

TEST_F(PrintStatusTest, EveryFormOfThePaperJobGoesIntoTheOneFile) {
  ASSERT_GE(pdfIndex, 0);
  const fs::path file = home.Temp() / "whole.pdf";
  prompt.names = {file.string()};
  auto* jobs = ret.Client()->GetPrintJobs(false);
  for (std::int32_t i = 0; i < jobs->Count(); ++i) jobs->Job(i)->Active = i == 0 ? 1 : 0;
  TClientPrintJobAbstract& paper = *jobs->Job(0);
  for (std::int32_t e = 0; e < paper.Count(); ++e) paper.Entry(e)->EntryByteA = paper.Entry(e)->EntryByteB;
  std::vector<std::unique_ptr<TPrintList>> lists;
  lists.emplace_back(BuildPrintList(*jobs, false, false));
  const std::int32_t forms = lists[0]->Count();
  ASSERT_GT(forms, 1);

  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  EXPECT_EQ(dialog.Run(std::move(lists)), QDialog::Accepted);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_GE(dialog.SheetsPrinted(), forms);
  EXPECT_EQ(PdfPageCount(QString::fromStdString(file.string())), dialog.SheetsPrinted());
}

TEST_F(PrintStatusTest, OneFormWithAReversedPageRangePrintsNothing) {
  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  TFormPrintRequest reversed;
  reversed.FormNumber = kMainPage;
  reversed.PrinterIndex = static_cast<std::int16_t>(pdfIndex);
  reversed.PageFrom = 2;
  reversed.PageTo = 1;
  EXPECT_EQ(dialog.RunSingleForm(ret.Client(), reversed), QDialog::Accepted);
  EXPECT_EQ(prompt.asked, 0);
  EXPECT_EQ(dialog.SheetsPrinted(), 0);
  auto* returns = dialog.findChild<QListWidget*>("ClientListBox");
  ASSERT_EQ(returns->count(), 1);
  EXPECT_TRUE(returns->item(0)->text().endsWith(QString("\t") + kStateNoAction));
  EXPECT_EQ(dialog.RunSingleForm(nullptr, reversed), QDialog::Rejected) << "no return";
}

// Pages that stop the run while the first of them prints.
class AbortingPages : public TItemPrinters {
 public:
  void ClearClient() override {}
  void SetCurrencyValue(std::int64_t) override {}
  std::unique_ptr<TItemPages> Prepare(const TItemRequest&) override { return std::make_unique<Pages>(*this); }
  TPrintRun* run = nullptr;

 private:
  struct Pages : TItemPages {
    explicit Pages(AbortingPages& owner) : owner_(owner) {}
    std::int32_t PageCount() override { return 2; }
    void PrintPage(std::int32_t, int, const std::string&) override { owner_.run->Abort(); }
    AbortingPages& owner_;
  };
};

std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PrintStatusTest, ExistingFileIsReplacedOnlyWhenItsDocumentEndsWell) {
  ASSERT_GE(pdfIndex, 0);
  const fs::path file = home.Temp() / "kept.pdf";
  std::ofstream(file) << "old";
  prompt.names = {file.string(), file.string()};

  AbortingPages pages;
  QuietView view;
  TPrintRun run(printer, pages, view, &pdf);
  pages.run = &run;
  run.PrinterIndex = pdfIndex;
  std::vector<std::unique_ptr<TPrintList>> lists;
  lists.emplace_back(SingleFormList(ret.Client(), FormPages(kMainPage, 1, 1)));
  run.Run(lists);
  EXPECT_TRUE(run.Aborted());
  EXPECT_EQ(Content(file), "old");

  TDlgPrintStatus dialog(nullptr, printer, &pdf);
  dialog.PrinterIndex = pdfIndex;
  EXPECT_EQ(dialog.Run(PaperJobList()), QDialog::Accepted);
  EXPECT_EQ(Content(file).rfind("%PDF", 0), 0U);
}

// Pages that write one word a fixed number of printer pixels in from the
// sheet's left edge: where the word lands shows the resolution printed at.
class MarkedPages : public TItemPrinters {
 public:
  static constexpr double kMarkPixels = 300;
  void ClearClient() override {}
  void SetCurrencyValue(std::int64_t) override {}
  std::unique_ptr<TItemPages> Prepare(const TItemRequest& request) override {
    return std::make_unique<Pages>(*request.Printer);
  }

 private:
  struct Pages : TItemPages {
    explicit Pages(TKBPrinter& printer) : printer_(printer) {}
    std::int32_t PageCount() override { return 1; }
    void PrintPage(std::int32_t, int, const std::string&) override {
      if (QPainter* canvas = PrinterCanvas(printer_)) canvas->drawText(QPointF(kMarkPixels, kMarkPixels), "Marked");
    }
    TKBPrinter& printer_;
  };
};

// The form set's PDF resolution is the one the file is drawn at: 300
// pixels at 150 dots an inch lie two inches (144 points) in.
TEST_F(PrintStatusTest, PdfIsDrawnAtTheFormSetsResolution) {
  ASSERT_GE(pdfIndex, 0);
  const fs::path file = home.Temp() / "resolution.pdf";
  prompt.names = {file.string()};
  ret.Client()->GetFormSet()->SetPDFResolution(150);
  MarkedPages pages;
  QuietView view;
  TPrintRun run(printer, pages, view, &pdf);
  run.PrinterIndex = pdfIndex;
  std::vector<std::unique_ptr<TPrintList>> lists;
  lists.emplace_back(SingleFormList(ret.Client(), FormPages(kMainPage, 0, 1)));
  run.Run(lists);

  const QString words = Poppler("pdftotext", {"-bbox", QString::fromStdString(file.string()), "-"});
  const QRegularExpression marked(R"re(<word xMin="([\d.]+)"[^>]*>Marked</word>)re");
  const QRegularExpressionMatch match = marked.match(words);
  ASSERT_TRUE(match.hasMatch()) << words.toStdString();
  EXPECT_NEAR(match.captured(1).toDouble(), 144, 1);
}

// A page of one line of text between a heading and a footer frame.
std::unique_ptr<THTMLData> HeadedPage() {
  auto page = std::make_unique<THTMLData>();
  TColorEntry white, black, none;
  std::fill(std::begin(white.Colors), std::end(white.Colors), 0xFFFFFF);
  std::fill(std::begin(black.Colors), std::end(black.Colors), 0);
  std::fill(std::begin(none.Colors), std::end(none.Colors), kNoColor);
  page->Colors[0] = white;
  const std::uint8_t ink = page->AddColor(black);
  const std::uint8_t clear = page->AddColor(none);
  const auto systemText = [&](std::uint8_t kind) {
    auto frame = std::make_unique<THTMLDataFrame>();
    frame->SystemText = kind;
    frame->ContentWidth = 1500;
    frame->BackColor = clear;
    frame->Attr = {clear, ink, 0, 0};
    page->AddFormat(frame.release(), {});
  };
  systemText(kHeading);
  auto text = std::make_unique<THTMLText>();
  text->Text = "Pay from this employment";
  text->Attr = {clear, ink, 0, 0};
  page->AddFormat(text.release(), {});
  systemText(kFooter);
  return page;
}

TEST_F(PrintStatusTest, FormPagesCarryTheSetHeadingAndThePageFooter) {
  ASSERT_GE(pdfIndex, 0);
  const fs::path file = home.Temp() / "headed.pdf";
  prompt.names = {file.string()};
  TRunPagePrinters pages([] { return false; });
  pages.PageSource = [](IKBFormSet&, std::int32_t, std::uint16_t) { return HeadedPage(); };
  QuietView view;
  TPrintRun run(printer, pages, view, &pdf);
  ConnectHeaderText(pages, run);
  run.PrinterIndex = pdfIndex;
  std::vector<std::unique_ptr<TPrintList>> lists;
  lists.emplace_back(SingleFormList(ret.Client(), FormPages(kMainPage, 0, 1)));
  lists[0]->PrintSets.push_back({{}, "Paper", "Client copy", false});
  run.Run(lists);

  const std::string text = RunTool("pdftotext", QString::fromStdString(file.string()));
  EXPECT_NE(text.find("Pay from this employment"), std::string::npos) << text;
  EXPECT_NE(text.find("Client copy: " + ret.Client()->GetPrintHeading(0, 1, 2057)), std::string::npos) << text;
  EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
}

// Prints one form of the return whole through the run and the module's
// own page to the PDF file; the text of each printed page.
std::vector<std::string> PrintFormPages(TKBPrinter& printer, TQtPdfOutput& pdf, ScriptedPrompt& prompt, int pdfIndex,
                                        IKBClient* client, std::int32_t form, const fs::path& file) {
  prompt.names = {file.string()};
  TRunPagePrinters pages([] { return false; });
  QuietView view;
  TPrintRun run(printer, pages, view, &pdf);
  ConnectHeaderText(pages, run);
  run.PrinterIndex = pdfIndex;
  std::vector<std::unique_ptr<TPrintList>> lists;
  lists.emplace_back(SingleFormList(client, FormPages(form, 30, 1)));
  run.Run(lists);
  const QString name = QString::fromStdString(file.string());
  std::vector<std::string> texts;
  for (int page = 1; page <= PdfPageCount(name); ++page) {
    const QString number = QString::number(page);
    texts.push_back(Poppler("pdftotext", {"-layout", "-f", number, "-l", number, name, "-"}).toStdString());
  }
  return texts;
}

// Each printed page of a module's form carries the return's heading, dated
// as "Date in heading" (on for a new return) asks, and its page number.
TEST_F(PrintStatusTest, EveryPrintedPageOfAModuleFormHasItsHeadingAndFooter) {
  ASSERT_GE(pdfIndex, 0);
  ASSERT_NE(ret.Client()->GetFormSet()->GetPrintOptions() & print_option::kDateInHeading, 0);
  setenv(kFixedTodayVariable, "31/01/2003", 1);
  const std::vector<std::string> pages =
      PrintFormPages(printer, pdf, prompt, pdfIndex, ret.Client(), kMainPage, home.Temp() / "main.pdf");
  unsetenv(kFixedTodayVariable);
  ASSERT_GT(pages.size(), 1u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_NE(pages[i].find("Quinton, Alexandra - 31/01/2003"), std::string::npos) << "page " << i + 1 << pages[i];
    const std::string footer = "Page " + std::to_string(i + 1) + " of " + std::to_string(pages.size());
    EXPECT_NE(pages[i].find(footer), std::string::npos) << footer << " in:\n" << pages[i];
  }
}

// The lines of a printed page's body: trimmed, blanks collapsed, the
// heading and footer left out.
std::vector<std::string> BodyLines(const std::string& page, const std::string& heading) {
  std::vector<std::string> lines;
  const QRegularExpression footer(R"(^Page \d+ of \d+$)");
  for (const QString& line : QString::fromStdString(page).split('\n')) {
    const QString text = line.simplified();
    if (text.isEmpty() || footer.match(text).hasMatch() || text.contains(QString::fromStdString(heading))) continue;
    lines.push_back(text.toStdString());
  }
  return lines;
}

// The self-employment page printed with margins of 0, 1 and 2 cm: no row
// of its tables is cut at a page break. A row cut in two prints its text on
// both pages, the end of one page and the start of the next.
TEST_F(PrintStatusTest, NoTableRowIsCutAtAPageBreakWhateverTheMargins) {
  ASSERT_GE(pdfIndex, 0);
  constexpr std::size_t kNearTheBreak = 3;
  const std::string name = ret.Client()->GetClientName();
  for (const std::int16_t margin : {0, 100, 200}) {
    TKBPrinterCollection& categories = *ret.Client()->GetFormSet()->GetPrinters();
    for (std::int32_t i = 0; i < categories.Count(); ++i) {
      TKBPrinterInformation& category = *categories.Items(i);
      category.LeftMargin = category.RightMargin = category.TopMargin = category.BottomMargin = margin;
    }
    const std::vector<std::string> pages =
        PrintFormPages(printer, pdf, prompt, pdfIndex, ret.Client(), fields::SA103::kForm,
                       home.Temp() / ("business" + std::to_string(margin) + ".pdf"));
    ASSERT_GT(pages.size(), 2u) << margin;
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
      const std::vector<std::string> before = BodyLines(pages[page], name), after = BodyLines(pages[page + 1], name);
      ASSERT_FALSE(before.empty() || after.empty());
      for (std::size_t i = before.size() - std::min(before.size(), kNearTheBreak); i < before.size(); ++i)
        for (std::size_t j = 0; j < std::min(after.size(), kNearTheBreak); ++j)
          EXPECT_NE(before[i], after[j]) << "cut at the end of page " << page + 1 << ", margins " << margin / 10
                                         << " mm: " << before[i];
    }
  }
}

}  // namespace
