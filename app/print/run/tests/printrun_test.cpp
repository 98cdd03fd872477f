// The print run over the recording printer backend: documents, pages,
// device modes and blank pages, the IR-mark count, PDF names, and what a
// return records once printed.
#include "app/print/run/printrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/testing/measureddriver.h"
#include "app/print/setup/printerutils.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/header/clientinfo.h"
#include "framework/header/history.h"
#include "framework/module/testing/stubclient.h"
#include "framework/module/testing/stubfile.h"
#include "framework/moduledef/formdef.h"
#include "framework/object.h"
#include "platform/cp1252.h"

namespace {

class RunFormSet : public PlainFormSet {
 public:
  // A form the test did not add has no definition and gives null. The run prints such a form too,
  // as ReturnPrintsOneDocumentAndIsListedAsPrinted shows with form 10.
  TFormInformationAbstract* GetFormInfo(std::int32_t form, std::int32_t) override {
    auto found = forms.find(form);
    return found != forms.end() ? found->second.get() : nullptr;
  }
  std::string GetFormCaption(std::int32_t, TFormInformationAbstract*, std::uint16_t, std::uint32_t,
                             IKBClient*) override {
    return "form";
  }
  // A form printed under the category, with the draft flag when asked.
  void AddForm(std::int32_t form, std::int16_t category, std::uint8_t flags = 0) {
    auto info = std::make_unique<TFormInformation>();
    // The category is the position of an AddCategory call, counted from 0: category 1 is the
    // second one added.
    info->Attributes.Attribute27 = category;
    info->Attributes.Attribute29 = -1;
    info->Attributes.Attribute13 = flags;
    forms[form] = std::move(info);
  }
  // A category on the named printer with options and, when given, its own
  // device mode.
  void AddCategory(const std::string& printer, std::uint8_t options = 0, std::optional<TDeviceMode> mode = {}) {
    auto* info = NewRecord<TKBPrinterInformation>();
    info->PanelInfo.PrinterName = printer;
    info->Options = options;
    if (mode) info->DeviceMode = EncodeDeviceMode(*mode);
    Printers.Add(info);
  }
  std::map<std::int32_t, std::unique_ptr<TFormInformation>> forms;
};

class RunFile : public StubFile {
 public:
  void Recalculate() override { ++recalculated; }
  // Tells a couple's two clients apart: an unnamed client other than this one is named as the
  // spouse.
  IKBClient* GetClient() override { return firstClient; }
  int recalculated = 0;
  IKBClient* firstClient = nullptr;  // the return's first client
};

class RunClient : public StubClient {
 public:
  IKBFormSet* GetFormSet() override { return formSet; }
  std::string GetClientName() override { return name; }
  // The heading with what it was asked with: the argument, the date flag.
  std::string GetPrintHeading(std::int32_t argument, std::uint8_t dateFlag, std::uint16_t) override {
    return headingName + " " + std::to_string(argument) + (dateFlag == 1 ? " dated" : "");
  }
  std::string name = "Smith";
  std::string headingName = "J Smith";
  std::string fileNameStem = "smith";  // the module's file name for the client
  void AddHistoryOfPreparer(std::uint8_t action, std::int32_t, const std::string&, double) override {
    history.push_back(action);
  }
  std::int32_t Get_ClientStatus() override { return status; }
  void Set_ClientStatus(std::int32_t value) override { status = value; }
  std::int64_t GetIRMark() override { return irMark; }
  IKBFile* GetFile() override { return &file; }
  std::int16_t EnsureFormCopy(std::int32_t, std::int16_t copy) override { return copy; }
  std::string MakeClientFileName(const std::string& extension) override { return fileNameStem + extension; }
  TSnapShotAbstract* AddSnapShot(std::uint8_t kind) override {
    snapshots.push_back(kind);
    return nullptr;
  }
  bool IsFormBlocked(TFormInformationAbstract* form, std::string& message) override {
    if (form == nullptr || form->GetCategory() != kBlockedCategory) return false;
    // A message that is already set is kept, so the first blocked form's text is the one that
    // survives.
    if (message.empty()) message = "cannot print";
    return true;
  }
  static constexpr std::int16_t kBlockedCategory = 99;

  IKBFormSet* formSet = nullptr;
  RunFile file;
  std::vector<std::uint8_t> history;
  std::int32_t status = 0;
  std::int64_t irMark = 0;
  std::vector<std::uint8_t> snapshots;
};

// Page printers whose forms have a fixed page count; pages are logged into
// the driver's log so that they stand between the page calls.
class FakePages : public TItemPrinters {
 public:
  explicit FakePages(std::vector<std::string>& log) : log_(log) {}
  void ClearClient() override {}
  void SetCurrencyValue(std::int64_t value) override { log_.push_back("IRMark " + std::to_string(value)); }
  std::unique_ptr<TItemPages> Prepare(const TItemRequest& request) override {
    // Copies the item at once, since the request points to the run's working copy with its merged
    // masks. A counting pass calls Prepare as well, so its items are recorded here too.
    prepared.push_back(*request.Item);
    setTotals.push_back(request.SetTotalPages);
    return std::make_unique<Pages>(*this, request.Item->FormNumber);
  }
  std::map<std::int32_t, std::int32_t> pageCounts;
  std::vector<TPrintItem> prepared;
  std::vector<std::int32_t> setTotals;
  std::function<void()> onPrint;

 private:
  class Pages : public TItemPages {
   public:
    Pages(FakePages& owner, std::int32_t form) : owner_(owner), form_(form) {}
    // A form missing from pageCounts gets 0 pages, because operator[] adds it with that value.
    std::int32_t PageCount() override { return owner_.pageCounts[form_]; }
    void PrintPage(std::int32_t page, int position, const std::string& watermark) override {
      // The hook runs before the page is logged, so a hook that throws leaves no Print entry.
      if (owner_.onPrint) owner_.onPrint();
      owner_.log_.push_back("Print " + std::to_string(form_) + "/" + std::to_string(page + 1) + "@" +
                            std::to_string(position) + (watermark.empty() ? "" : " " + watermark));
    }

   private:
    FakePages& owner_;
    std::int32_t form_;
  };
  std::vector<std::string>& log_;
};

class FakeView : public TPrintRunView {
 public:
  void ShowReturn(const std::string&, const std::string&) override {}
  void ShowForm(const std::string&) override {}
  void ShowPrinter(const std::string&) override {}
  void SetReturnState(std::int32_t index, const std::string& state) override { states[index] = state; }
  void ProcessEvents() override {
    if (onEvents) onEvents();
  }
  std::map<std::int32_t, std::string> states;
  std::function<void()> onEvents;
};

class FakePdf : public TPdfOutput {
 public:
  int PrinterIndex() override { return index; }
  void SetDefaultFileName(const std::string& name) override { fileName = name; }
  void StartNewFile() override { calls.push_back("new"); }
  void ContinueFile() override { calls.push_back("continue"); }
  void SetResolution(int) override {}
  bool FinishFile() override {
    calls.push_back("finish");
    return true;
  }
  std::optional<std::string> AskFileName(const std::string& preset) override {
    calls.push_back("ask " + preset);
    // When the scripted answers run out, the prompt counts as cancelled, the same as an explicit
    // nullopt.
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void ShowInvalidFolder() override { calls.push_back("invalid"); }
  bool ConfirmOverwrite() override { return overwrite; }

  int index = -1;
  std::vector<std::optional<std::string>> answers;
  bool overwrite = true;
  std::string fileName;
  std::vector<std::string> calls;
};

TDeviceMode DuplexMode() {
  TDeviceMode mode;
  mode.Fields = dmDuplex | dmOrientation;
  return mode;
}

// Drives a TPrintRun over fakes and reads the result back from one log. NewList and Add build the
// lists, RunAll runs them and copies out the outcome, and Output and Count read the driver's log,
// into which FakePages writes its own lines. The order of page starts, printed pages and mode
// changes can thus be compared in a single sequence.
class PrintRunTest : public ::testing::Test {
 protected:
  PrintRunTest() {
    ClearPrinterCaches();
    client.formSet = &formSet;
    driver.AddPrinter("Duplexer", {}, DuplexMode());
    // This printer comes at index 2 of the printer list, the value that the PDF tests give
    // pdf.index.
    driver.AddPrinter("PDF", {}, TDeviceMode{});
    formSet.SettingsLoaded = true;
  }

  TPrintList& NewList() {
    lists.push_back(std::make_unique<TPrintList>());
    lists.back()->Client = &client;
    // Gives the list sets 0 to 5 without names or IR marks; an item's PrintSet is an index into
    // them, so it must stay below 6.
    lists.back()->PrintSets.resize(6);
    return *lists.back();
  }
  static void Add(TPrintList& list, std::int32_t form, std::int16_t printSet = 0, std::uint8_t flags = 0,
                  std::int32_t mask = 0) {
    auto* item = NewRecord<TPrintItem>();
    item->FormNumber = form;
    item->PrintSet = printSet;
    item->Flags = flags;
    // A mask of 0 means no page range, so the form prints whole.
    item->PageRangeKind = mask != 0 ? kPageRangeMask : 0;
    item->PageMask = mask;
    item->Sequence = static_cast<std::int16_t>(list.Count());
    list.Insert(item);
  }
  void RunAll() {
    TPrintRun run(printer, pages, view, &pdf);
    // If Run throws, the three members below keep the values they had before.
    run.Run(lists);
    printed = run.Printed();
    aborted = run.Aborted();
    blocked = run.BlockedFormMessage();
  }
  // The driver's log without the contexts made; a page's start is named
  // without the orientation the driver may add.
  std::vector<std::string> Output() const {
    std::vector<std::string> out;
    for (const std::string& entry : driver.log) {
      if (entry == "CreateDC") continue;
      out.push_back(entry.rfind("StartPage", 0) == 0 ? std::string("StartPage") : entry);
    }
    return out;
  }
  long Count(const std::string& entry) const {
    // Compares the whole entry: Print 10/1@0 does not match the same page with a watermark after
    // it.
    const auto out = Output();
    return std::count(out.begin(), out.end(), entry);
  }

  // Declared before the printer and the pages, which refer to the driver and its log and are
  // destroyed first.
  TMeasuredDriver driver;
  TKBPrinter printer{driver};
  RunFormSet formSet;
  RunClient client;
  FakePages pages{driver.log};
  FakeView view;
  FakePdf pdf;
  std::vector<std::unique_ptr<TPrintList>> lists;
  std::vector<TPrintedReturn> printed;
  bool aborted = false;
  std::string blocked;
};

using Log = std::vector<std::string>;

TEST_F(PrintRunTest, ListWithoutItemsIsNoAction) {
  NewList();
  RunAll();
  EXPECT_EQ(view.states[0], kStateNoAction);
  // Not even the IR-mark call is logged, so an empty list is settled before any set begins.
  EXPECT_TRUE(Output().empty());
  EXPECT_TRUE(printed.empty());
}

// The run reads the return only: it lists the return as printed, with what
// its list asks to be recorded, and writes nothing into it.
TEST_F(PrintRunTest, ReturnPrintsOneDocumentAndIsListedAsPrinted) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 2}};
  client.status = csWorkInProcess;
  TPrintList& list = NewList();
  list.StatusAfter = csCompleted;
  list.TakeSnapShot = true;
  Add(list, 10);
  RunAll();
  // The mark is handed over before the document opens, 0 because the set has none. Position 0 is
  // the whole page rather than a quarter or a booklet half.
  EXPECT_EQ(Output(), (Log{"IRMark 0", "StartDoc Smith", "StartPage", "Print 10/1@0", "EndPage", "StartPage",
                           "Print 10/2@0", "EndPage", "EndDoc"}));
  EXPECT_EQ(view.states[0], kStateCompleted);
  EXPECT_FALSE(printer.Printing());
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].Client, &client);
  EXPECT_EQ(printed[0].StatusAfter, csCompleted);
  EXPECT_TRUE(printed[0].TakeSnapShot);
  EXPECT_TRUE(client.history.empty());
  EXPECT_EQ(client.status, csWorkInProcess);
  EXPECT_TRUE(client.snapshots.empty());
  EXPECT_EQ(client.file.recalculated, 0);
}

TEST_F(PrintRunTest, AbortBetweenSheetsStopsTheRunAndRecordsNothing) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 3}};
  Add(NewList(), 10);
  Add(NewList(), 10);
  TPrintRun run(printer, pages, view, &pdf);
  view.onEvents = [&] {
    // Fires after the first sheet ends. Two pages of form 10 and the whole second return are still
    // to come, so one StartPage and no state for return 1 prove the stop.
    if (Count("EndPage") == 1) run.Abort();
  };
  run.Run(lists);
  EXPECT_TRUE(run.Aborted());
  EXPECT_EQ(Count("StartPage"), 1);
  EXPECT_EQ(Count("AbortDoc"), 1);
  EXPECT_EQ(view.states[0], kStateAborted);
  EXPECT_EQ(view.states.count(1), 0U);
  EXPECT_TRUE(run.Printed().empty());
}

TEST_F(PrintRunTest, RisingMasksOfOneFormPrintOnce) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 3}};
  TPrintList& list = NewList();
  Add(list, 10, 0, 0, 1);
  Add(list, 10, 0, 0, 6);
  Add(list, 10, 0, 0, 1);  // falls: prints on its own
  RunAll();
  ASSERT_EQ(pages.prepared.size(), 2U);
  // The masks 1 and 6 join to 7, pages 1 to 3. The last mask 1 is below 6, so it stands alone and
  // page 1 comes out a second time.
  EXPECT_EQ(pages.prepared[0].PageMask, 7);
  EXPECT_EQ(pages.prepared[1].PageMask, 1);
  EXPECT_EQ(Count("Print 10/1@0"), 2);
}

TEST_F(PrintRunTest, EvenPagesOfAThreePageSetPrintPageTwoAndABlank) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 3}};
  TPrintList& list = NewList();
  list.PageChoice = kEvenPages;
  Add(list, 10);
  RunAll();
  // The blank is a StartPage with no Print before its EndPage. It backs page 3, which the even
  // pass leaves out, so that the sheets match those of the odd pass.
  EXPECT_EQ(Output(), (Log{"IRMark 0", "StartDoc Smith", "StartPage", "Print 10/2@0", "EndPage", "StartPage", "EndPage",
                           "EndDoc"}));
}

TEST_F(PrintRunTest, DuplexOddFormGetsABlankPageUnlessMergingIsAllowed) {
  for (const bool merge : {false, true}) {
    SCOPED_TRACE(merge);
    driver.log.clear();
    lists.clear();
    // Both rounds share one fixture. Left in place, the first round's category would stay at index
    // 0 and the second round would print by its options.
    formSet.Printers.FreeAll();
    formSet.AddCategory("Duplexer", merge ? poAllowDuplexMerging : 0);
    formSet.AddForm(10, 0);
    formSet.AddForm(11, 0);
    pages.pageCounts = {{10, 1}, {11, 1}};
    TPrintList& list = NewList();
    Add(list, 10, 0, kPrintDuplex);
    Add(list, 11, 0, kPrintDuplex);
    RunAll();
    // Form 10 ends on the front of a sheet, so form 11 would land on its back; the empty page
    // pushes it to the next front. With merging allowed it takes the back.
    const Log blank{"Print 10/1@0", "EndPage", "StartPage", "EndPage", "StartPage", "Print 11/1@0"};
    const Log merged{"Print 10/1@0", "EndPage", "StartPage", "Print 11/1@0"};
    const Log out = Output();
    EXPECT_NE(std::search(out.begin(), out.end(), (merge ? merged : blank).begin(), (merge ? merged : blank).end()),
              out.end());
  }
}

TEST_F(PrintRunTest, FourPerPageFivePagesOnTwoSheetsWithoutWatermark) {
  formSet.AddCategory("Sheet");
  formSet.AddForm(10, 0, kFormDraft);
  pages.pageCounts = {{10, 5}};
  // The form is a draft, but quarter pages carry no watermark. Four pages fill the first sheet and
  // page 5 takes quarter 1 of the second.
  Add(NewList(), 10, 0, kPrintFourPerPage);
  RunAll();
  EXPECT_EQ(Count("StartPage"), 2);
  EXPECT_EQ(Count("Print 10/5@1"), 1);
  for (const std::string& entry : Output()) EXPECT_EQ(entry.find("DRAFT"), std::string::npos) << entry;
}

TEST_F(PrintRunTest, BookletCategoryFoldsFivePagesOntoFourSides) {
  // Folding comes from the category's option, not from a flag of the item.
  formSet.AddCategory("Sheet", poBooklet);
  formSet.AddForm(10, 0);
  pages.pageCounts = {{10, 5}};
  Add(NewList(), 10);
  RunAll();
  EXPECT_EQ(Output(), (Log{"IRMark 0", "StartDoc Smith", "StartPage", "Print 10/1@2", "EndPage", "StartPage",
                           "Print 10/2@1", "EndPage", "StartPage", "Print 10/3@2", "EndPage", "StartPage",
                           "Print 10/4@1", "Print 10/5@2", "EndPage", "EndDoc"}));
}

TEST_F(PrintRunTest, DraftFormCarriesTheWatermarkOnWholePages) {
  formSet.AddCategory("Sheet");
  formSet.AddForm(10, 0, kFormDraft);
  pages.pageCounts = {{10, 1}};
  Add(NewList(), 10);
  RunAll();
  EXPECT_EQ(Count("Print 10/1@0 DRAFT"), 1);
}

TEST_F(PrintRunTest, SecondCategoryOnTheSamePrinterChangesTheModeAtThePageBreak) {
  TDeviceMode landscape = DuplexMode();
  // What the mode changes is the duplex setting; the orientation is left as DuplexMode made it.
  landscape.Duplex = kDuplexVertical;
  formSet.AddCategory("Duplexer");
  formSet.AddCategory("Duplexer", 0, landscape);
  formSet.AddForm(10, 0);
  formSet.AddForm(11, 1);
  pages.pageCounts = {{10, 1}, {11, 1}};
  TPrintList& list = NewList();
  Add(list, 10);
  Add(list, 11);
  RunAll();
  EXPECT_EQ(Count("StartDoc Smith"), 1);
  const Log out = Output();
  // ResetDC must fall between EndPage and StartPage, as a device context cannot be reset in the
  // middle of a page. The document stays open across the change.
  const Log pageBreak{"Print 10/1@0", "EndPage", "ResetDC", "StartPage", "Print 11/1@0"};
  EXPECT_NE(std::search(out.begin(), out.end(), pageBreak.begin(), pageBreak.end()), out.end());
}

TEST_F(PrintRunTest, IRMarkSetCountsItsPagesFirstThenHandsOverTheMark) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 2}, {11, 3}};
  client.irMark = 123456;
  TPrintList& list = NewList();
  list.PrintSets[0].IRMark = true;
  Add(list, 10);
  Add(list, 11);
  // Form 12 is not in pageCounts, so it has no pages; it is here to make the run move to an
  // unmarked set.
  Add(list, 12, 1);  // the next set: no mark
  RunAll();
  // Two counted, then the same two printed, each told the set's total.
  EXPECT_EQ(pages.setTotals, (std::vector<std::int32_t>{0, 2, 5, 5, 0}));
  const Log out = Output();
  // The mark is the first entry because counting logs nothing; the unmarked set that follows
  // accounts for the single IRMark 0.
  EXPECT_EQ(out.front(), "IRMark 123456");
  EXPECT_EQ(Count("IRMark 0"), 1);
  EXPECT_EQ(Count("StartDoc Smith"), 1) << "counting draws nothing";
}

TEST_F(PrintRunTest, IRMarkSetOnThePdfPrinterAsksForItsNameOnce) {
  pdf.index = 2;
  pdf.answers = {(std::filesystem::temp_directory_path() / "mark.pdf").string()};
  formSet.AddCategory("PDF");
  pages.pageCounts = {{10, 1}};
  TPrintList& list = NewList();
  list.PrintSets[0].IRMark = true;
  Add(list, 10);
  RunAll();
  EXPECT_EQ(pdf.calls, (Log{"ask smith.pdf", "new", "finish"}));
  // Two Prepare calls for one page: the count with total 0, then the print with total 1.
  EXPECT_EQ(pages.setTotals, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(PrintRunTest, BlockedFormPrintsNothingAndKeepsItsMessage) {
  formSet.AddCategory("Sheet");
  formSet.AddForm(10, 0);
  formSet.forms[10]->Attributes.Category = RunClient::kBlockedCategory;
  pages.pageCounts = {{10, 1}, {11, 1}};
  TPrintList& list = NewList();
  Add(list, 10);
  Add(list, 11);
  RunAll();
  EXPECT_EQ(blocked, "cannot print");
  EXPECT_EQ(Count("Print 10/1@0"), 0);
  EXPECT_EQ(Count("Print 11/1@0"), 1);
}

TEST_F(PrintRunTest, PdfNameIsAskedOncePerReturnAndContinuedAfterASwitch) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  pdf.index = 2;
  pdf.answers = {(folder / "a.pdf").string(), (folder / "b.pdf").string()};
  formSet.AddCategory("PDF");
  formSet.AddCategory("Sheet");
  formSet.AddForm(10, 0);
  formSet.AddForm(11, 1);
  pages.pageCounts = {{10, 1}, {11, 1}};
  // Each return goes PDF, sheet printer, PDF, since form 11 belongs to the second category.
  // Leaving the PDF printer ends its document, so the third item needs another one.
  for (int r = 0; r < 2; ++r) {
    TPrintList& list = NewList();
    Add(list, 10, 0);
    Add(list, 11, 1);
    Add(list, 10, 2);
  }
  RunAll();
  // The third item continues the file without a prompt, and the second return asks anew. The
  // finish call comes once per return, after its last document.
  EXPECT_EQ(pdf.calls,
            (Log{"ask smith.pdf", "new", "continue", "finish", "ask smith.pdf", "new", "continue", "finish"}));
  EXPECT_EQ(pdf.fileName, (folder / "b.pdf").string());
  EXPECT_FALSE(aborted);
}

// The module names an unnamed client's file "NoName" for both clients of a
// couple: each is offered its own file, named as the user knows the client,
// so confirming the second never overwrites the first.
TEST_F(PrintRunTest, EachUnnamedClientOfACoupleIsOfferedItsOwnPdf) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  RunClient spouse;
  spouse.formSet = &formSet;
  for (RunClient* one : {&client, &spouse}) {
    one->name = "<NoName>";
    one->fileNameStem = (folder / "NoName").string();
    // Both files name the same first client, which makes client the taxpayer and spouse the other
    // one.
    one->file.firstClient = &client;
  }
  pdf.index = 2;
  pdf.answers = {(folder / "a.pdf").string(), (folder / "b.pdf").string()};
  formSet.AddCategory("PDF");
  pages.pageCounts = {{10, 1}};
  Add(NewList(), 10);
  Add(NewList(), 10);
  lists.back()->Client = &spouse;
  RunAll();
  EXPECT_EQ(pdf.calls, (Log{"ask " + (folder / "Taxpayer.pdf").string(), "new", "finish",
                            "ask " + (folder / "Spouse.pdf").string(), "new", "finish"}));
}

TEST_F(PrintRunTest, PdfPromptRepeatsForAMissingFolderOrARefusedOverwrite) {
  const std::filesystem::path existing = std::filesystem::temp_directory_path() / "printrun-existing.pdf";
  // The temporary stream closes at the end of the statement, so the file is on disk before the run
  // looks for it.
  std::ofstream(existing) << "old";
  pdf.index = 2;
  pdf.overwrite = false;
  // One answer for each way back to the prompt, then a cancel: a folder that does not exist, a
  // file the user will not overwrite, and nullopt.
  pdf.answers = {"/no/such/folder/a.pdf", existing.string(), std::nullopt};
  formSet.AddCategory("PDF");
  pages.pageCounts = {{10, 1}};
  Add(NewList(), 10);
  RunAll();
  // The calls new and finish still follow the cancelled prompt; that the run gave up shows in
  // aborted.
  EXPECT_EQ(pdf.calls, (Log{"ask smith.pdf", "invalid", "ask smith.pdf", "ask smith.pdf", "new", "finish"}));
  EXPECT_TRUE(aborted);
  std::filesystem::remove(existing);
}

// The name typed is the program's Windows-1252 text; the folder and the file
// it names on disk have UTF-8 names.
TEST_F(PrintRunTest, AnAccentedPdfNameFindsItsFolderAndAsksBeforeOverwriting) {
  // The literal is split because a hex escape takes in as many hex digits as follow, and the e of
  // es would be read as part of the escape.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       "printrun-donn\xC3\xA9"
                                       "es";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Zo\xC3\xAB.pdf") << "old";
  pdf.index = 2;
  pdf.overwrite = false;
  // The folder path is converted along with the name, as the prompt returns the whole path in the
  // program's encoding.
  pdf.answers = {platform::cp1252::FromUtf8((folder / "Zo\xC3\xAB.pdf").string()), std::nullopt};
  formSet.AddCategory("PDF");
  pages.pageCounts = {{10, 1}};
  Add(NewList(), 10);
  RunAll();
  // No invalid entry means the folder was found, and the second ask means the existing file was
  // noticed. Overwriting is refused, then the prompt is cancelled.
  EXPECT_EQ(pdf.calls, (Log{"ask smith.pdf", "ask smith.pdf", "new", "finish"}));
  EXPECT_TRUE(aborted);
  std::ifstream kept(folder / "Zo\xC3\xAB.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
  std::filesystem::remove_all(folder);
}

TEST_F(PrintRunTest, CancelledPdfPromptAbortsTheRunAndLeavesNoFile) {
  pdf.index = 2;
  formSet.AddCategory("PDF");
  pages.pageCounts = {{10, 1}};
  Add(NewList(), 10);
  Add(NewList(), 10);
  RunAll();
  EXPECT_TRUE(aborted);
  EXPECT_EQ(view.states[0], kStateAborted);
  EXPECT_EQ(view.states.count(1), 0U) << "the second return is not started";
  EXPECT_EQ(Count("StartPage"), 0);
  EXPECT_FALSE(pdf.fileName.empty());
  EXPECT_FALSE(std::filesystem::exists(pdf.fileName)) << "the temporary file is deleted";
  EXPECT_TRUE(printed.empty());
}

TEST_F(PrintRunTest, ExceptionWhilePrintingAbortsTheDocumentAndPassesOn) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 1}};
  pages.onPrint = [] { throw std::runtime_error("paint failed"); };
  Add(NewList(), 10);
  EXPECT_THROW(RunAll(), std::runtime_error);
  // The printer must be free for another run: the document is aborted, not ended, before the
  // exception leaves Run.
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(Count("AbortDoc"), 1);
  EXPECT_EQ(Count("EndDoc"), 0);
}

// No default printer and nothing else to print on: the run stops before any
// document with a message naming the setting that chooses a printer, for
// the category's printer and for "Default printer" alike.
TEST_F(PrintRunTest, WithoutAnyUsablePrinterTheMessageNamesTheSettingToChange) {
  struct Case {
    std::uint16_t options;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {0, {"\"SA forms\"", "\"Gone\"", "File > Print setup"}},
      {print_option::kUseDefaultPrinter, {"\"Default printer\"", "Print Selection", "File > Print setup"}},
  };
  // Takes away the default printer, so neither it nor the unknown printer Gone can be used.
  driver.defaultPrinter = "";
  for (const Case& c : cases) {
    formSet.Printers.FreeAll();
    formSet.AddCategory("Gone");
    // The message quotes the category's own name as well as its printer, so the two are made
    // different here.
    formSet.Printers.Items(0)->Name = "SA forms";
    // Option 0 prints on the category's printer; kUseDefaultPrinter bypasses it, and the message
    // then names another setting.
    formSet.SetPrintOptions(c.options);
    lists.clear();
    pages.pageCounts = {{10, 1}};
    Add(NewList(), 10);
    try {
      RunAll();
      ADD_FAILURE() << "a run without a printer";
    } catch (const EPrinter& error) {
      for (const std::string& part : c.named)
        EXPECT_NE(error.Message().find(part), std::string::npos) << part << " in " << error.Message();
    }
    EXPECT_EQ(Count("StartDoc Smith"), 0);
    EXPECT_TRUE(client.history.empty());
  }
}

// A document is titled with the return's name: its file's name without
// folder and extension; the client's name while the return has no file name.
TEST_F(PrintRunTest, DocumentIsTitledWithTheReturnsName) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 1}};
  client.file.SetFileName(u"/home/user/Documents/J.Smith and Partner 2003.S03");
  Add(NewList(), 10);
  RunAll();
  // Only the last extension goes: the dot in J.Smith stays.
  EXPECT_EQ(Count("StartDoc J.Smith and Partner 2003"), 1);
}

TEST_F(PrintRunTest, HeadingNamesTheSetAndFooterCountsPages) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 1}};
  TPrintList& list = NewList();
  list.PrintSets[1].SetName = "Client copy";
  Add(list, 10, 0);
  Add(list, 10, 1);
  // Built here instead of in RunAll, because the hook has to call HeaderText on the running
  // object.
  TPrintRun run(printer, pages, view, &pdf);
  std::vector<std::string> texts;
  // Called once for each of the two printed pages. The first page runs with the date option off,
  // and the toggle at its end turns it on for the second, hence the dated heading in the second
  // half of the expected texts.
  pages.onPrint = [&] {
    texts.push_back(*run.HeaderText(1, 1, 2057, 5, 3));
    texts.push_back(*run.HeaderText(1, 2, 2057, 0, 3));
    texts.push_back(*run.HeaderText(1, 2, 3084, 0, 3));
    // The second argument picks the text: 1 the heading, 2 the page count. Here 7 picks neither
    // and gives an empty string, not nullopt.
    texts.push_back(*run.HeaderText(1, 7, 2057, 0, 3));
    // "Date in heading" asks the client for the dated heading.
    formSet.PrintOptions ^= print_option::kDateInHeading;
  };
  run.Run(lists);
  // Set 0 has no name and shows the bare heading; set 1 puts its name in front.
  EXPECT_EQ(texts, (std::vector<std::string>{"J Smith 5", "Page 1 of 3", "Page 1 de 3", "",
                                             "Client copy: J Smith 5 dated", "Page 1 of 3", "Page 1 de 3", ""}));
  EXPECT_FALSE(run.HeaderText(1, 1, 2057, 0, 3)) << "no return is being printed";
}

// A client not named yet prints as the window names it: the second client
// of a couple's return as "Spouse", a return's own client as "Taxpayer", in
// the heading and the document's title alike.
TEST_F(PrintRunTest, AnUnnamedClientPrintsAsTheUserKnowsIt) {
  formSet.AddCategory("Sheet");
  pages.pageCounts = {{10, 1}};
  // The client's name and its heading are both the placeholder, so each must be replaced.
  client.name = client.headingName = "<NoName>";
  StubClient taxpayer;
  struct Case {
    IKBClient* firstClient;
    std::string known;
  };
  // Decided by the return's first client: another client makes this one Spouse, the client itself
  // makes it Taxpayer.
  for (const Case& c : {Case{&taxpayer, "Spouse"}, Case{&client, "Taxpayer"}}) {
    client.file.firstClient = c.firstClient;
    lists.clear();
    Add(NewList(), 10);
    TPrintRun run(printer, pages, view, &pdf);
    std::string heading;
    pages.onPrint = [&] { heading = run.HeaderText(1, 1, 2057, 5, 1).value_or(""); };
    run.Run(lists);
    EXPECT_EQ(heading, c.known + " 5");
    // The log is kept from round to round, but the titles differ, so each is counted once.
    EXPECT_EQ(Count("StartDoc " + c.known), 1) << c.known;
  }
}

}  // namespace
