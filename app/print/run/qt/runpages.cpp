// The page printers of a print run.
#include "app/print/run/qt/runpages.h"

#include <algorithm>
#include <string>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/print/attach/auditprinter.h"
#include "app/print/attach/memoprinter.h"
#include "app/print/attach/tapeprinter.h"
#include "app/print/run/printrun.h"
#include "app/print/schedule/qt/printer/rsiprinter.h"
#include "app/print/schedule/rsiformdata.h"
#include "app/viewer/frames/frameviewer.h"
#include "app/viewer/printer/htmlprinter.h"
#include "app/viewer/printer/pagesettings.h"
#include "app/viewer/printer/viewerprint.h"
#include "framework/filer.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "framework/pageformat/pagedata.h"

namespace {

// The audit categories the audit report prints (0, 1, 4 to 9 and 14 to 17)
// and the one the audit list prints (13).
constexpr std::int32_t kAuditReportCategories = 0x3C3F3;
// A category's bit is its own number: 13 gives 1 << 13 = 0x2000. The two masks share no bit.
constexpr std::int32_t kAuditListCategories = 0x2000;

// The page printer keeps the page it was set up with, so the item's pages
// hold it until they are printed.
class FormPages : public TItemPages {
 public:
  // Takes over the page but only refers to the printer, which TRunPagePrinters owns and sets up
  // again for the next form. An item's pages must therefore be finished before another form page
  // is prepared, and must not outlive the page printers.
  FormPages(THTMLPrinter& printer, std::unique_ptr<THTMLData> page) : printer_(printer), page_(std::move(page)) {}
  std::int32_t PageCount() override { return printer_.GetPageCount(); }
  void PrintPage(std::int32_t page, int position, const std::string& watermark) override {
    // The position is narrowed to a byte, so it has to lie within 0 to 255; 256 would arrive as 0.
    printer_.PrintPage(page, static_cast<std::uint8_t>(position), watermark);
  }

 private:
  THTMLPrinter& printer_;
  std::unique_ptr<THTMLData> page_;
};

// Holds no page data of its own: PrepareSchedulePage has already moved it into the one shared
// schedule printer. The next schedule item prepares that same printer again, so these pages have
// to be printed first.
class SchedulePages : public TItemPages {
 public:
  explicit SchedulePages(TKBRSIPrinter& printer) : printer_(printer) {}
  std::int32_t PageCount() override { return printer_.PageCount(); }
  void PrintPage(std::int32_t page, int position, const std::string& watermark) override {
    printer_.PrintPage(page, static_cast<std::uint8_t>(position), watermark);
  }

 private:
  TKBRSIPrinter& printer_;
};

// An attachment printer owned for the item; its four-per-page mapping is
// undone when the item is done.
class AttachmentPages : public TItemPages {
 public:
  // The device is kept by reference and used again in the destructor, so it must outlive this
  // object.
  AttachmentPages(std::unique_ptr<TCommonPrinter> printer, TKBPrinter& device)
      : printer_(std::move(printer)), device_(device) {}
  // The canvas is looked up afresh rather than kept from printing; with no canvas the restore is
  // skipped. The body runs before the members are destroyed, so printer_ is still there to be
  // called.
  ~AttachmentPages() override {
    if (QPainter* canvas = PrinterCanvas(device_)) printer_->RestoreMapping(*canvas);
  }
  std::int32_t PageCount() override { return printer_->PageCount(); }
  // The watermark is dropped here, as the attachment printers' PrintPage has no parameter for it.
  void PrintPage(std::int32_t page, int position, const std::string&) override {
    printer_->PrintPage(device_, page, static_cast<std::uint8_t>(position));
  }

 private:
  std::unique_ptr<TCommonPrinter> printer_;
  TKBPrinter& device_;
};

// The default PageSource. The resource's name is the form number in decimal, so form 11 loads
// "11"; a missing resource gives null, which PrepareFormPage passes on as nothing to print.
std::unique_ptr<THTMLData> ModulePage(IKBFormSet& formSet, std::int32_t form, std::uint16_t languageId) {
  std::unique_ptr<TKBFiler> filer = formSet.GetResourceFiler(std::to_string(form), languageId);
  if (filer == nullptr) return nullptr;
  auto page = std::make_unique<THTMLData>();
  page->Load(*filer);
  return page;
}

}  // namespace

// The callback keeps references to both the run and the page printer, so the run must stay alive
// for as long as pages are printed through it. The page count is read at each call and so belongs
// to the form then set up.
void ConnectHeaderText(TRunPagePrinters& pages, const TPrintRun& run) {
  THTMLPrinter& printer = pages.PagePrinter();
  printer.OnSystemText = [&run, &printer](std::int32_t page, std::int32_t kind, std::string& text,
                                          std::uint16_t languageId, std::int32_t param) {
    // Without a header from the run the text keeps what the page printer put in it.
    if (auto header = run.HeaderText(page, kind, languageId, param, printer.GetPageCount())) text = *header;
  };
}

// Margins go over unscaled, in tenths of a millimetre: 200 is 2 cm.
TPrintPageSettings PageSettings(const TKBPrinterInformation& options) {
  TPrintPageSettings settings;
  settings.PrintFlags = options.Options;
  settings.CentrePage = options.CentreHorizontally;
  settings.FitToWidth = options.SizeToFit;
  settings.LeftMargin = options.LeftMargin;
  settings.RightMargin = options.RightMargin;
  settings.TopMargin = options.TopMargin;
  settings.BottomMargin = options.BottomMargin;
  settings.ShowStatusIndicators = options.PrintStatusIndicators;
  settings.PrintColorMode = options.PrintColor;
  settings.ChartFillType = options.GraphFillType;
  return settings;
}

// Prepare calls stopped without testing it, so it must hold a callable; an empty std::function
// would throw there.
TRunPagePrinters::TRunPagePrinters(std::function<bool()> stopped)
    : PageSource(ModulePage),
      stopped_(std::move(stopped)),
      pagePrinter_(CreateHTMLPrinter()),
      schedulePrinter_(std::make_unique<TKBRSIPrinter>()) {}

// Defined here because the header only declares the printer classes, and unique_ptr needs the
// complete types to delete them.
TRunPagePrinters::~TRunPagePrinters() = default;

void TRunPagePrinters::ClearClient() { pagePrinter_->ClearClient(); }

void TRunPagePrinters::SetCurrencyValue(std::int64_t value) { pagePrinter_->SetCurrencyValue(value); }

// Picks the printer for one item and readies it. Null means there is nothing to print: no form
// set, no page resource, or a kind that no printer handles.
std::unique_ptr<TItemPages> TRunPagePrinters::Prepare(const TItemRequest& request) {
  // The run's stop reaches the printers before each item.
  pagePrinter_->Cancelled = stopped_();
  schedulePrinter_->Aborted = stopped_();
  const TPrintPageSettings settings = PageSettings(request.Options);
  // Form.Kind counts only when Info is present; without it the item is taken as kind 0 and goes
  // down the form and schedule path.
  const std::uint8_t kind = request.Info != nullptr ? request.Form.Kind : 0;
  if (kind <= fkLastFormPage || kind == fkSchedulePage) {
    SetNumberFormat(request);
    // Page 0 is a valid schedule page, and a number from 0 up makes the item a schedule page
    // whatever its form kind.
    if (request.RSIPage >= 0 || kind == fkSchedulePage) return PrepareSchedulePage(request, settings);
    return PrepareFormPage(request, settings);
  }
  return PrepareAttachment(request, settings);
}

// Passes the language's separators, mask and captions to the page printer. With no form set or
// language set it returns early, and the page printer keeps the settings of the item before.
void TRunPagePrinters::SetNumberFormat(const TItemRequest& request) {
  IKBLanguageSet* language =
      request.FormSet != nullptr ? request.FormSet->GetLanguageSet(request.Language, true) : nullptr;
  if (language == nullptr) return;
  pagePrinter_->SetDecimalSeparator(language->GetDecimalSeparator());
  pagePrinter_->SetThousandSeparator(language->GetThousandSeparator());
  pagePrinter_->SetLanguageID(language->GetLanguageID());
  if (const char* map = language->GetMaskCharMap()) {
    // The map has to hold at least maskCharMap_.size() entries. The printer gets the address of
    // the member, which stays valid between items though its contents change with the language.
    std::copy(map, map + maskCharMap_.size(), maskCharMap_.begin());
    pagePrinter_->SetMaskCharMap(&maskCharMap_);
  } else {
    // Clears the map a previous item's language may have set.
    pagePrinter_->SetMaskCharMap(nullptr);
  }
  pagePrinter_->SetBooleanCaptions(language->GetBooleanCaptions());
}

std::unique_ptr<TItemPages> TRunPagePrinters::PrepareFormPage(const TItemRequest& request,
                                                              const TPrintPageSettings& settings) {
  if (request.FormSet == nullptr) return nullptr;
  std::unique_ptr<THTMLData> page = PageSource(*request.FormSet, request.Item->FormNumber, request.LanguageID);
  if (page == nullptr) return nullptr;
  std::uint32_t options = ViewOptions;
  // The item alone decides on review marks: the bit is set or cleared in a local copy, so
  // ViewOptions stays the same for the next item.
  if ((request.Item->Flags & kPrintReviewMarks) != 0) options |= voShowReviewMarks;
  else options &= ~static_cast<std::uint32_t>(voShowReviewMarks);
  pagePrinter_->SetRowNumberOffset(request.PagesBefore);
  pagePrinter_->SetRowNumberBase(request.SetTotalPages);
  pagePrinter_->SetupPage(*request.Printer, page.get(), request.Client, request.FormSet, options, 0, FieldCodeOption,
                          request.Item->Copy, request.FourPerPage, settings);
  // Moving the unique_ptr leaves the page at the same address, so the pointer given to SetupPage
  // still holds.
  return std::make_unique<FormPages>(*pagePrinter_, std::move(page));
}

std::unique_ptr<TItemPages> TRunPagePrinters::PrepareSchedulePage(const TItemRequest& request,
                                                                  const TPrintPageSettings& settings) {
  if (request.FormSet == nullptr) return nullptr;
  auto data = std::make_unique<TRSIFormData>();
  {
    // The resource is named by the schedule page, not the form number: page 3 loads "3". The inner
    // block closes the filer before the data is handed on.
    std::unique_ptr<TKBFiler> filer =
        request.FormSet->GetResourceFiler(std::to_string(request.RSIPage), request.LanguageID);
    if (filer == nullptr) return nullptr;
    data->Load(*filer);
  }
  // The printer takes over the data. Info can be null here, when an item without it has a schedule
  // page number.
  schedulePrinter_->Prepare(*request.Printer, std::move(data), settings, request.FourPerPage, request.Item->Copy,
                            request.Client, request.Info);
  return std::make_unique<SchedulePages>(*schedulePrinter_);
}

// Makes a new printer for each item, unlike the shared form and schedule printers. Without a
// client the audit printers get 0 as the client's categories.
std::unique_ptr<TItemPages> TRunPagePrinters::PrepareAttachment(const TItemRequest& request,
                                                                const TPrintPageSettings& settings) {
  IKBClient* client = request.Client;
  std::unique_ptr<TCommonPrinter> printer;
  switch (request.Form.Kind) {
    case fkAuditReport:
      printer = std::make_unique<TAuditPrinter>(client, kAuditReportCategories, 0,
                                                client != nullptr ? client->GetAuditCategories() : 0);
      break;
    case fkMemos: printer = std::make_unique<TMemoPrinter>(client); break;
    case fkTapes: printer = std::make_unique<TTapePrinter>(client); break;
    case fkAuditList:
      printer = std::make_unique<TAuditPrinter>(client, kAuditListCategories, 0,
                                                client != nullptr ? client->GetAuditCategories() : 0);
      break;
    default: return nullptr;
  }
  // Lays out with the four-per-page choice whose mapping the AttachmentPages destructor undoes on
  // the same device.
  printer->Layout(*request.Printer, settings, request.FourPerPage);
  return std::make_unique<AttachmentPages>(std::move(printer), *request.Printer);
}
