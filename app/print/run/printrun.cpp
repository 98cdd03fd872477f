// The print run over the program's printer.
#include "app/print/run/printrun.h"

#include <filesystem>
#include <system_error>

#include "app/lib/printer/devicemode.h"
#include "app/lib/printer/kbprinter.h"
#include "app/lib/text/clientname.h"
#include "app/print/run/noprinter.h"
#include "app/print/setup/printerutils.h"
#include "base/daycount.h"
#include "base/language.h"
#include "base/tempfile.h"
#include "framework/datamodel.h"
#include "framework/header/clientinfo.h"
#include "framework/header/history.h"
#include "framework/messages.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formcaption.h"
#include "framework/moduledef/printers.h"
#include "framework/pageformat/pageframes.h"
#include "framework/textutil.h"
#include "platform/cp1252.h"

namespace {

constexpr char kPdfExtension[] = ".pdf";
constexpr std::int16_t kLetterPaper = 1;      // the schedule column's paper
constexpr std::uint8_t kGreyScale = 1;        // TKBPrinterInformation::PrintColor
constexpr std::int16_t kPatternedColour = 2;  // TKBPrinterInformation::GraphFillType

// The index by which MessageIn picks a text: 1 for Canadian French, 0 for any other language.
int LanguageIndex(std::uint16_t languageId) { return SameLanguageID(languageId, kLocaleFrenchCanada) ? 1 : 0; }

// A document's title: the return's name as its window shows it (its file's
// name without folder and extension), the client's name for a return
// without a file name.
std::string ReturnTitle(IKBClient* client) {
  if (client == nullptr) return {};
  IKBFile* file = client->GetFile();
  const std::string fileName = file != nullptr ? platform::cp1252::FromUtf16(file->SuggestFileName()) : std::string();
  // An empty name has an empty stem, so a return without a file or file name falls through to the
  // client's name.
  const std::string stem = std::filesystem::path(fileName).stem().string();
  return stem.empty() ? ClientNameForUser(*client) : stem;
}

// The PDF name proposed for a client: beside the return, after the client's
// name; an unnamed client's after its place in the return, so the two
// clients of a couple's return are never offered the same file.
std::string PdfNamePreset(IKBClient& client) {
  const std::string preset = client.MakeClientFileName(kPdfExtension);
  if (client.GetClientName() != kNoPersonName) return preset;
  // Keeps the folder of the preset and replaces only the file name.
  return (std::filesystem::path(preset).parent_path() / (ClientNameForUser(client) + kPdfExtension)).string();
}

// Fills the "%d" places of a message text in order.
std::string FormatNumbers(std::string text, std::initializer_list<std::int32_t> numbers) {
  std::size_t from = 0;
  for (std::int32_t number : numbers) {
    const std::size_t at = text.find("%d", from);
    if (at == std::string::npos) break;
    const std::string value = std::to_string(number);
    text.replace(at, 2, value);
    // Searching resumes behind the inserted number. "%d / %d" with 3 and 12 becomes "3 / 12";
    // surplus numbers are dropped and surplus places stay as they are.
    from = at + value.size();
  }
  return text;
}

// Both tests are ranges over the fk constants and depend on their numeric order.
bool IsPagePrinterKind(std::uint8_t kind) { return kind <= fkLastFormPage || kind == fkSchedulePage; }
bool IsAttachmentKind(std::uint8_t kind) { return kind >= fkAuditReport && kind <= fkAuditList; }

}  // namespace

// The paper, printer category and duplex of one item.
struct TPrintRun::TItemSetup {
  // Stays negative for an ordinary form page; PrintItem allows a booklet only then.
  std::int32_t RSIPage = -1;
  int Orientation = 0;
  std::int16_t PaperSize = 0, PaperWidth = 0, PaperLength = 0;
  std::int32_t Category = 0;
  int DuplexMode = kSimplex;
  // A copy of the category's record, so that PrintItem can override options for a PDF without
  // changing the form set's own.
  TKBPrinterInformation Options;
};

// Pages of an item go to the printer while the run is not stopped.
class TPrintRun::TPrinterSink : public TPageSink {
 public:
  // Keeps references only, so it must not outlive the run and the item pages; PrintPages holds it
  // as a local.
  TPrinterSink(TPrintRun& run, TItemPages& pages) : run_(run), pages_(pages) {}
  void NewPage() override { run_.NewSheet(); }
  void PrintPage(std::int32_t page, int position, const std::string& watermark) override {
    pages_.PrintPage(page, position, watermark);
  }
  void EndPage() override {
    run_.EndOpenPage();
    run_.view_.ProcessEvents();  // the window answers, and "Abort" is seen, between sheets
  }
  bool Aborted() override { return run_.stopped_; }

 private:
  TPrintRun& run_;
  TItemPages& pages_;
};

TPrintRun::TPrintRun(TKBPrinter& printer, TItemPrinters& pages, TPrintRunView& view, TPdfOutput* pdf)
    : printer_(printer), pages_(pages), view_(view), pdf_(pdf) {}

// Does nothing outside a run, so a late press leaves the last result alone. stopped_ ends the
// loops for whatever reason, while aborted_ marks a stop by the user; an exception sets only the
// former.
void TPrintRun::Abort() {
  if (!running_) return;
  stopped_ = true;
  aborted_ = true;
}

// Prints the lists in order, each through PrintClientFile, which goes group by group and item by
// item. Nothing is interrupted from outside: Abort() sets flags while ProcessEvents runs, and the
// loops look at them before going on. Finish is reached on both the normal and the failing path.
void TPrintRun::Run(const std::vector<std::unique_ptr<TPrintList>>& lists) {
  aborted_ = stopped_ = false;
  blockedFormMessage_.clear();
  printedReturns_.clear();
  // -1 stands for no document started and no printer selected; SelectFixedPrinter and
  // SelectCategoryPrinter rely on both.
  documentCategory_ = currentPrinterIndex_ = -1;
  printed_ = pageOpen_ = toPdf_ = pdfUsed_ = false;
  sheetsPrinted_ = 0;
  pdfFileName_.clear();
  pdfClient_ = nullptr;
  running_ = true;
  try {
    for (std::size_t i = 0; i < lists.size() && !stopped_; ++i) {
      pages_.ClearClient();
      PrintClientFile(static_cast<std::int32_t>(i), *lists[i]);
    }
  } catch (...) {
    // A document cut short by an error is not delivered as if complete.
    stopped_ = true;
    Finish();
    throw;
  }
  Finish();
}

void TPrintRun::Finish() {
  // Cleared first, so that Abort() and HeaderText no longer act while the document is being
  // closed.
  running_ = false;
  try {
    // A document is still open here when an exception left PrintClientFile early; it is then
    // aborted, as Run has set stopped_.
    if (printer_.Printing()) EndDocument(stopped_);
    FinishPdfFile();
  } catch (...) {
    if (!tempPdfFile_.empty()) std::filesystem::remove(tempPdfFile_);
    tempPdfFile_.clear();
    throw;
  }
  if (!tempPdfFile_.empty()) {
    std::error_code error;
    // The error code form doesn't throw, so a temporary file that can't be deleted doesn't make
    // the run fail.
    std::filesystem::remove(tempPdfFile_, error);
    tempPdfFile_.clear();
  }
}

void TPrintRun::PrintClientFile(std::int32_t index, TPrintList& list) {
  currentList_ = &list;
  client_ = list.Client;
  formSet_ = client_ != nullptr ? client_->GetFormSet() : nullptr;
  if (client_ != nullptr) client_->NotifyPrinting();
  // Runs before the form set's print options and printer categories are consulted for the items.
  if (formSet_ != nullptr && !formSet_->GetSettingsLoaded() && LoadSettings) LoadSettings(*formSet_);

  view_.SetReturnState(index, kStatePrinting);
  if (client_ != nullptr) {
    IKBFile* file = client_->GetFile();
    const std::u16string name = file != nullptr ? file->SuggestFileName() : std::u16string();
    view_.ShowReturn(ClientNameForUser(*client_), platform::cp1252::FromUtf16(name));
  }

  currentPrintSet_ = -1;
  // A fresh walk for each return: page counter 1, whole pages, and this list's odd/even choice.
  walk_ = TPageWalk{list.PageChoice};
  for (std::int32_t i = 0; i < list.Count() && !stopped_; ++i) {
    if (StartsNewGroup(list, i)) StartGroup(list, i);
    // Moves i to the last item folded in, so the test of i + 1 below looks at the first item not
    // yet printed.
    const TPrintItem item = MergeFollowing(list, i);
    // Adds up the pages of the group so far, which PrintItem hands to the next item's pages.
    pagesBefore_ += PrintItem(item, false);
    if (!stopped_ && StartsNewGroup(list, i + 1) && printer_.Printing()) EndGroup(list);
  }

  // Only a return that got to its end without a stop, with something printed, is reported for
  // recording. The test has to come before printed_ is cleared below.
  if (printed_ && !stopped_ && printer_.Printing() && client_ != nullptr)
    printedReturns_.push_back({client_, list.StatusAfter, list.TakeSnapShot});

  // A category of -1 means no item got as far as starting a document, and the return is shown as
  // needing no action.
  if (documentCategory_ >= 0) {
    if (printer_.Printing()) {
      const bool completed = printed_ && !stopped_;
      // A document in which no page printed is aborted, not sent out empty.
      EndDocument(!completed);
      view_.SetReturnState(index, completed ? kStateCompleted : kStateAborted);
    }
    printed_ = false;
    documentCategory_ = -1;
  } else {
    view_.SetReturnState(index, kStateNoAction);
  }
  FinishPdfFile();
  // Makes the next return select its printer and start a document of its own, even on the same
  // printer.
  currentPrinterIndex_ = -1;
}

void TPrintRun::StartGroup(const TPrintList& list, std::int32_t index) {
  const TPrintItem& first = *list.Item(index);
  currentPrintSet_ = first.PrintSet;
  walk_.PageCounter = 1;
  pagesBefore_ = 0;
  // A four-per-page sheet left partly filled by the group before is closed, so that print sets
  // never share one. ResetQuarter then picks whole pages or quarter 1 from the new group's flags.
  EndOpenPage();
  ResetQuarter(first);
  setTotalPages_ = 0;
  const bool irMark = currentPrintSet_ >= 0 && static_cast<std::size_t>(currentPrintSet_) < list.PrintSets.size() &&
                      list.PrintSets[static_cast<std::size_t>(currentPrintSet_)].IRMark;
  if (!irMark) {
    pages_.SetCurrencyValue(0);
    return;
  }
  // The set's pages show its page total, so count them first.
  for (std::int32_t i = index; i < list.Count() && (i == index || !StartsNewGroup(list, i)); ++i) {
    const TPrintItem item = MergeFollowing(list, i);
    setTotalPages_ += PrintItem(item, true);
  }
  pages_.SetCurrencyValue(client_ != nullptr ? client_->GetIRMark() : 0);
  // Counting may have selected a printer without opening a document. Left in place, its index
  // would send SelectCategoryPrinter down the branch that only sets up the page, BeginDoc would be
  // skipped, and PrintItem would print nothing.
  currentPrinterIndex_ = -1;
}

void TPrintRun::EndGroup(const TPrintList& list) {
  EndOpenPage();
  // This blank comes first because the duplex test after it reads the page number anew, with that
  // blank already sent.
  if (NeedsEvenPagesBlank(list.PageChoice, walk_.PageCounter)) BlankPage();
  if (NeedsDuplexSheetBlank(printer_.Capabilities(), printer_.Duplex(), printer_.PageNumber())) BlankPage();
}

// Handles counting and printing along one path, so both choose the same paper, options and pages.
// With countOnly nothing is sent to the printer. Returns the number of pages the item lays out, or
// 0 when it is blocked, its form number is out of range, the run has stopped, or no document is
// open to print into.
std::int32_t TPrintRun::PrintItem(const TPrintItem& item, bool countOnly) {
  const std::int32_t language = (item.Flags & kPrintFrench) != 0 ? kSecondaryLanguageSet : kCurrentLanguageSet;
  const std::uint16_t languageId = formSet_ != nullptr ? formSet_->GetLanguageID(language) : 0;
  TFormInformationAbstract* info = formSet_ != nullptr ? formSet_->GetFormInfo(item.FormNumber, language) : nullptr;
  if (info != nullptr && client_ != nullptr && client_->IsFormBlocked(info, blockedFormMessage_)) return 0;

  const TFormPrintInfo form = info != nullptr ? FormPrintInfo(*info) : TFormPrintInfo{};
  const std::string watermark =
      info != nullptr && (form.Flags & kFormDraft) != 0 ? MessageIn(kMsgDraft, LanguageIndex(languageId)) : "";
  if (item.FormNumber > TFieldInformation::kLastFormNumber) return 0;

  // The form is named before its printer is chosen: choosing the PDF
  // printer may ask for the file's name, and the box then names this form.
  const std::int16_t copy = client_ != nullptr ? client_->EnsureFormCopy(item.FormNumber, item.Copy) : item.Copy;
  // The mask holds only for items with a page range; 0 names the form as a whole.
  const std::uint32_t pageMask = item.PageRangeKind == kPageRangeMask ? static_cast<std::uint32_t>(item.PageMask) : 0;
  view_.ShowForm(
      formSet_ != nullptr && info != nullptr
          ? formSet_->GetFormCaption(kCaptionTitle, info, static_cast<std::uint16_t>(copy), pageMask, client_)
          : std::string());

  TItemSetup setup = SetUpItem(item, form, info != nullptr);
  // Has to precede the PDF adjustments: starting a document is what settles toPdf_.
  SelectPrinter(setup, item, countOnly);
  if (toPdf_) {
    // A PDF page takes no printer options, grey text and patterned charts.
    setup.Options.Options = 0;
    setup.Options.PCLGraphicsPassthrough = false;
    setup.Options.PrintColor = kGreyScale;
    setup.Options.GraphFillType = kPatternedColour;
  }

  const auto& printers = printer_.Printers();
  const int printerIndex = printer_.PrinterIndex();
  view_.ShowPrinter(printerIndex >= 0 && static_cast<std::size_t>(printerIndex) < printers.size()
                        ? printers[static_cast<std::size_t>(printerIndex)].EntryText()
                        : std::string());
  // "Abort" may arrive during this call, which is why the flags are tested straight after it.
  view_.ProcessEvents();

  // When counting, no open document is needed.
  if (aborted_ || stopped_ || (!printer_.Printing() && !countOnly)) return 0;
  // Duplex is set between sheets only; a quarter page joining an open sheet takes that sheet's
  // setting.
  if (!pageOpen_ && !countOnly) PrepareDuplex(setup);

  const std::uint8_t kind = info != nullptr ? form.Kind : 0;
  std::int32_t pages = 0;
  if (IsPagePrinterKind(kind) || IsAttachmentKind(kind)) {
    // A copy carrying the ensured copy number. The request points to it, so the prepared pages are
    // used and released within this block.
    TPrintItem printed = item;
    printed.Copy = copy;
    TItemRequest request{
        &printer_,     &printed,           info,         form,           setup.RSIPage, language, languageId,
        setup.Options, walk_.Quarter != 0, pagesBefore_, setTotalPages_, client_,       formSet_};
    std::unique_ptr<TItemPages> itemPages = pages_.Prepare(request);
    // Without prepared pages the item counts as 0 pages and the run goes on.
    if (itemPages != nullptr) {
      const std::int32_t count = itemPages->PageCount();
      // Counts by the mask alone, so page numbers and the set's total stay those of the full set
      // when only odd or even pages print.
      pages = PagesInMask(count, item.PageRangeKind, item.PageMask);
      const bool formPages = kind <= fkLastFormPage && setup.RSIPage < 0;
      if (!countOnly)
        PrintPages(setup, printed, *itemPages, IsPagePrinterKind(kind) ? watermark : std::string(), formPages);
    }
  }

  // A duplex form that must not share a sheet with the next one.
  if (!countOnly && walk_.Quarter == 0 && (item.Flags & kPrintDuplex) != 0 && (item.Flags & kPrintFourPerPage) == 0 &&
      (setup.Options.Options & poAllowDuplexMerging) == 0 && printer_.Printing() && !pageOpen_ &&
      NeedsDuplexSheetBlank(printer_.Capabilities(), printer_.Duplex(), printer_.PageNumber()))
    BlankPage();
  return pages;
}

// Works out the setup from the form and the item's flags without touching the printer. Without
// form information it stays at the defaults, with the options of category 0 if there is one.
TPrintRun::TItemSetup TPrintRun::SetUpItem(const TPrintItem& item, const TFormPrintInfo& form, bool hasInfo) const {
  TItemSetup setup;
  if (hasInfo && (item.Flags & kPrintRSIColumn) != 0) {
    setup.RSIPage = form.RSIPage;
    setup.PaperSize = kLetterPaper;
    // A negative RSI category means none of its own, and the form's usual one serves.
    setup.Category = form.RSIPrinterCategory >= 0 ? form.RSIPrinterCategory : form.PrinterCategory;
  } else if (hasInfo) {
    setup.RSIPage = form.Kind == fkSchedulePage ? form.RSIPage : -1;
    setup.Orientation = form.Orientation;
    setup.PaperSize = form.PaperSize;
    setup.PaperWidth = form.PaperWidth;
    setup.PaperLength = form.PaperLength;
    setup.Category = form.PrinterCategory;
  }
  if (const TKBPrinterInformation* category = Category(setup.Category)) setup.Options = *category;
  if (hasInfo && (item.Flags & kPrintRSIColumn) == 0 && (item.Flags & kPrintDuplex) != 0)
    setup.DuplexMode = (setup.Options.Options & poFlipPagesUp) != 0 ? kDuplexVertical : kDuplexHorizontal;
  return setup;
}

// Null for a missing form set or an index out of range; callers then go on with default options
// or, when looking for a printer, no printer name.
const TKBPrinterInformation* TPrintRun::Category(std::int32_t category) const {
  TKBPrinterCollection* printers = formSet_ != nullptr ? formSet_->GetPrinters() : nullptr;
  if (printers == nullptr || category < 0 || category >= printers->Count()) return nullptr;
  return printers->Items(category);
}

void TPrintRun::PrepareDuplex(const TItemSetup& setup) {
  const std::uint8_t options = setup.Options.Options;
  // A booklet without poUsePrinterDuplex leaves the printer's duplex setting as it stands.
  // Otherwise the item's mode applies, reduced to simplex on a printer that can't duplex, unless
  // the printer's own default is asked for below.
  if ((options & (poBooklet | poUsePrinterDuplex)) == 0)
    printer_.SetDuplex((printer_.Capabilities() & pcDuplex) != 0 ? setup.DuplexMode : kSimplex);
  if ((options & poUsePrinterDuplex) != 0) printer_.SetDuplex(printer_.DefaultDuplex());
}

void TPrintRun::PrintPages(const TItemSetup& setup, const TPrintItem& item, TItemPages& pages,
                           const std::string& watermark, bool formPages) {
  TPrinterSink sink(*this, pages);
  const std::int32_t count = pages.PageCount();
  // Reset per item, whereas printed_ gathers over the document: an item that prints no page must
  // not clear what earlier ones achieved.
  walk_.Printed = false;
  if (formPages && (setup.Options.Options & poBooklet) != 0) {
    PrintBooklet(walk_, count, sink);
  } else {
    PrintPageRun(walk_, count, item.PageRangeKind == kPageRangeMask ? item.PageMask : 0, watermark, sink);
  }
  if (walk_.Printed) printed_ = true;
}

void TPrintRun::SelectPrinter(const TItemSetup& setup, const TPrintItem& item, bool countOnly) {
  // Counting lays pages out on the printer as it stands: it never touches
  // an open document.
  if (countOnly && printer_.Printing()) {
    currentPrinterIndex_ = printer_.PrinterIndex();
    return;
  }
  // One printer serves everything when the form set says so or the run was given an index; with
  // kCategoryPrinters (-1) and no such option, each item goes by its category.
  const bool fixed = (formSet_ != nullptr && (formSet_->GetPrintOptions() & print_option::kUseDefaultPrinter) != 0) ||
                     PrinterIndex >= 0;
  if (fixed) SelectFixedPrinter(setup, item, countOnly);
  else SelectCategoryPrinter(setup, item, countOnly);
  currentPrinterIndex_ = printer_.PrinterIndex();
}

// The first item opens the document and later ones join it, whatever their category. If the form
// set's option brought us here with PrinterIndex at -1, the default printer is used.
void TPrintRun::SelectFixedPrinter(const TItemSetup& setup, const TPrintItem& item, bool countOnly) {
  printer_.Title = ReturnTitle(client_);
  if (documentCategory_ < 0) {
    StartDocument(setup, PrinterIndex, false, countOnly);
  } else {
    // A sheet can't change orientation once begun, so a partly filled one is closed and the
    // quarters start over.
    if (printer_.OrientationDiffers(setup.Orientation) && pageOpen_) {
      EndOpenPage();
      ResetQuarter(item);
    }
    if (!pageOpen_) ApplyPageSetup(setup, false);
  }
  // Here 0 only marks that a document has been started; it does not refer to category 0.
  if (!countOnly) documentCategory_ = 0;
}

void TPrintRun::SelectCategoryPrinter(const TItemSetup& setup, const TPrintItem& item, bool countOnly) {
  const TKBPrinterInformation* category = Category(setup.Category);
  const int nameIndex = FindPrinterIndex(printer_, category != nullptr ? category->PanelInfo.PrinterName : "");
  if (nameIndex < 0) throw EPrinter(NoPrinterMessage(category));  // not installed, and no default
  // The document goes on when the category is unchanged or a different category resolves to the
  // same printer, so a new one starts only where the printer changes.
  if (printer_.Printing() && (setup.Category == documentCategory_ || nameIndex == printer_.PrinterIndex())) {
    if (printer_.OrientationDiffers(setup.Orientation) && pageOpen_) {
      EndOpenPage();
      ResetQuarter(item);
    }
    if (!pageOpen_) ApplyPageSetup(setup, true);
  } else {
    printer_.Title = ReturnTitle(client_);
    // Met while counting with no document open: the first counted item selected this printer, and
    // those after it need just their page setup.
    if (nameIndex == currentPrinterIndex_) {
      EndOpenPage();
      ResetQuarter(item);
      ApplyPageSetup(setup, true);
    } else {
      // The next category prints elsewhere, so this document ends here, aborted if it holds no
      // page.
      if (printer_.Printing()) EndDocument(!printed_);
      ResetQuarter(item);
      printed_ = false;
      StartDocument(setup, nameIndex, true, countOnly);
    }
  }
  if (!countOnly) documentCategory_ = setup.Category;
}

// The order matters: the printer must be selected before it is known to be the PDF one, and paper
// and orientation are set before BeginDoc. After a cancelled name prompt the document still
// begins, but PrintItem sees the flags and prints nothing into it.
void TPrintRun::StartDocument(const TItemSetup& setup, int printerIndex, bool withDeviceMode, bool countOnly) {
  SelectDocumentPrinter(withDeviceMode ? Category(setup.Category) : nullptr, printerIndex);
  // Counting only measures: the PDF name is asked when the pages print.
  if (!countOnly && PromptPDFFileName(printer_.PrinterIndex())) {
    stopped_ = true;
    aborted_ = true;
  }
  printer_.SetNumCopies(1);
  ApplyPageSetup(setup, withDeviceMode);
  if (!countOnly) printer_.BeginDoc(true);
}

// Index -1 asks for the default printer; without one the run stops with a
// message naming the setting that chooses a printer.
void TPrintRun::SelectDocumentPrinter(const TKBPrinterInformation* category, int printerIndex) {
  try {
    printer_.SetPrinterIndex(printerIndex);
  } catch (const EPrinter& error) {
    // Only the missing default printer gets the longer message; other printer errors pass through
    // unchanged.
    if (error.Message() != kNoDefaultPrinter) throw;
    throw EPrinter(NoPrinterMessage(category));
  }
}

void TPrintRun::ApplyPageSetup(const TItemSetup& setup, bool withDeviceMode) {
  // The stored device mode goes first, because it would otherwise overwrite the form's orientation
  // and paper. One that can't be decoded is passed over.
  if (withDeviceMode) {
    const TKBPrinterInformation* category = Category(setup.Category);
    if (category != nullptr && !category->DeviceMode.empty()) {
      if (auto mode = DecodeDeviceMode(category->DeviceMode)) printer_.SetDeviceMode(*mode);
    }
  }
  printer_.SetOrientation(setup.Orientation);
  printer_.SetPaperSize(setup.PaperSize, setup.PaperWidth, setup.PaperLength);
}

// Returns true only when the user cancels the name prompt. For a printer other than the PDF one it
// returns false and leaves toPdf_ off, so the PDF adjustments end with a change of printer.
bool TPrintRun::PromptPDFFileName(int printerIndex) {
  toPdf_ = false;
  if (pdf_ == nullptr || printerIndex < 0 || printerIndex != pdf_->PrinterIndex()) return false;
  toPdf_ = true;
  bool cancelled = false;
  // A return that moves to another printer and back adds to the file already named, without asking
  // again; a different client gets a new prompt.
  if (!pdfFileName_.empty() && pdfClient_ == client_) {
    pdf_->ContinueFile();
  } else {
    const std::string preset = client_ != nullptr ? PdfNamePreset(*client_) : std::string();
    const std::optional<std::string> entered = AskPdfFileName(*pdf_, preset);
    cancelled = !entered;
    if (entered) pdfFileName_ = *entered;
    if (cancelled) {
      // Whatever is printed before the run stops goes to a file deleted at its end.
      pdfFileName_ = MakeTempFileName();
      tempPdfFile_ = pdfFileName_;
    }
    pdfClient_ = client_;
    pdf_->StartNewFile();
  }
  // From now on FinishPdfFile has a file to close.
  pdfUsed_ = true;
  pdf_->SetDefaultFileName(pdfFileName_);
  if (formSet_ != nullptr) pdf_->SetResolution(formSet_->GetPDFResolution());
  return cancelled;
}

void TPrintRun::FinishPdfFile() {
  if (!pdfUsed_ || pdf_ == nullptr) return;
  // A finished file takes no more pages: the next return asks for its own.
  pdfUsed_ = false;
  pdfFileName_.clear();
  pdfClient_ = nullptr;
  // Called last, with the state already cleared: if it throws, the second call from Finish finds
  // nothing to do.
  pdf_->FinishFile();
}

void TPrintRun::EndOpenPage() {
  // May be called at any time; without an open sheet it does nothing.
  if (!pageOpen_) return;
  printer_.EndPage();
  pageOpen_ = false;
}

void TPrintRun::ResetQuarter(const TPrintItem& item) { walk_.Quarter = (item.Flags & kPrintFourPerPage) != 0 ? 1 : 0; }

void TPrintRun::NewSheet() {
  printer_.NewPage();
  // Set after the call, so a failing NewPage doesn't leave a sheet marked as open.
  pageOpen_ = true;
  ++sheetsPrinted_;
}

void TPrintRun::BlankPage() {
  NewSheet();
  EndOpenPage();
}

void TPrintRun::EndDocument(bool abort) {
  // Cleared without an EndPage, since the whole document is closed or aborted next.
  pageOpen_ = false;
  if (abort) printer_.Abort();
  else printer_.EndDoc();
}

// No value means no print run is supplying the text; an empty string means a run is on but has
// nothing for this kind.
std::optional<std::string> TPrintRun::HeaderText(std::int32_t pageIndex, std::int32_t kind, std::uint16_t languageId,
                                                 std::int32_t headingArgument, std::int32_t pageCount) const {
  if (client_ == nullptr || !running_) return std::nullopt;
  if (kind == kSystemTextHeading) {
    std::string text;
    if (currentList_ != nullptr && currentPrintSet_ >= 0 &&
        static_cast<std::size_t>(currentPrintSet_) < currentList_->PrintSets.size()) {
      const std::string& name = currentList_->PrintSets[static_cast<std::size_t>(currentPrintSet_)].SetName;
      // A set with the copy name "File" puts "File: " in front of the heading; an unnamed set adds
      // nothing.
      if (!name.empty()) text = name + ": ";
    }
    IKBFormSet* formSet = client_->GetFormSet();
    const bool dated = formSet != nullptr && (formSet->GetPrintOptions() & print_option::kDateInHeading) != 0;
    return text + WithClientNameForUser(*client_, client_->GetPrintHeading(headingArgument, dated ? 1 : 0, languageId));
  }
  if (kind == kSystemTextFooter)
    return FormatNumbers(MessageIn(kMsgPageOf, LanguageIndex(languageId)), {pageIndex, pageCount});
  return std::string();
}
